#include "human/self_model.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTongueUnit = 0.21 * TSelfModel::kHeadRadius; // a tongue unit, in world units
constexpr double kClimb = 0.02; // a rise the head takes in its stride

double Steer(double v, int key, double grip) {
  if (key < 0) return std::max(v - TSelfModel::kAccel, -TSelfModel::kTopSpeed);
  if (key > 0) return std::min(v + TSelfModel::kAccel, TSelfModel::kTopSpeed);
  return v * grip;
}

// Whether the head's box at (x, z) stands in a wall: ground higher than it can climb in a step.
bool InWall(const TKnownMap& map, double x, double y, double z, double climb) {
  const double r = TSelfModel::kHeadRadius;
  for (const double ox : {-r, r})
    for (const double oz : {-r, r})
      if (map.Blocks(x + ox, z + oz, y + climb)) return true;
  return false;
}

// The ground the head's box rests on: the highest it has seen under its corners and middle.
double Footing(const TKnownMap& map, double x, double z, double y) {
  const double r = TSelfModel::kHeadRadius;
  const double under[5][2] = {{0, 0}, {-r, -r}, {-r, r}, {r, -r}, {r, r}};
  bool seen = false;
  double top = 0;
  for (const auto& d : under) {
    const double px = x + d[0], pz = z + d[1];
    if (!map.Known(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(pz)))) continue;
    top = seen ? std::max(top, map.HeightAt(px, pz)) : map.HeightAt(px, pz);
    seen = true;
  }
  return seen ? top : y;
}

} // namespace

void TSelfModel::Step(TSelf& s, const TKeys& keys, const TKnownMap& map) const {
  s.Vx = Steer(s.Vx, keys.Dx, Grip);
  s.Vz = Steer(s.Vz, keys.Dz, Grip);
  if (std::fabs(s.Vx) > 0.001 || std::fabs(s.Vz) > 0.001) {
    s.Heading = std::atan2(-s.Vz, s.Vx);
    if (s.Heading < 0) s.Heading += 2 * M_PI;
  }
  if (keys.Tongue && s.TongueState == 0) s.TongueState = 1;
  if (s.TongueState == 1) {
    s.TongueLength = std::min(s.TongueLength + 3 + TongueMax / 10.0, double(TongueMax));
    if (s.TongueLength == TongueMax) s.TongueState = 2;
  } else if (s.TongueState == 2) {
    s.TongueLength = std::max(s.TongueLength - 3 - TongueMax / 11.0, 0.0);
    if (s.TongueLength == 0) s.TongueState = 0;
  }

  // A head the model finds inside a wall was put there by a reckoning a little off: it lets
  // it walk out.
  const bool walls = !InWall(map, s.Pos.x, s.Pos.y, s.Pos.z, kClimb);
  if (walls && InWall(map, s.Pos.x + s.Vx, s.Pos.y, s.Pos.z, std::max(kClimb, std::fabs(s.Vx))))
    s.Vx = 0;
  else
    s.Pos.x = static_cast<float>(s.Pos.x + s.Vx);
  if (walls && InWall(map, s.Pos.x, s.Pos.y, s.Pos.z + s.Vz, std::max(kClimb, std::fabs(s.Vz))))
    s.Vz = 0;
  else
    s.Pos.z = static_cast<float>(s.Pos.z + s.Vz);
  // It keeps to the ground it has seen: up the slopes it climbs, down where the ground drops.
  s.Pos.y = static_cast<float>(Footing(map, s.Pos.x, s.Pos.z, s.Pos.y));
}

TVec3 TSelfModel::TonguePoint(const TSelf& s, int k) const {
  const double reach = kTongueUnit * s.TongueLength / k;
  return {static_cast<float>(s.Pos.x + std::cos(s.Heading) * reach), s.Pos.y,
          static_cast<float>(s.Pos.z - std::sin(s.Heading) * reach)};
}

double TSelfModel::Reach() const {
  return kTongueUnit * TongueMax;
}
