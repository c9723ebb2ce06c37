#include "human/mind.h"

#include <algorithm>
#include <cmath>

#include "human/places.h"

namespace {

constexpr size_t kSlideSightings = 13; // the sightings a reading of the slide takes
constexpr int kSlideSpan = 6;          // frames between the two paces it compares
constexpr double kMovedFar = 1.0;      // a sighting this far from the reckoning starts it anew
constexpr double kPullToSight = 0.35, kPullPace = 0.06;
constexpr double kSpawnerRange = 9.5; // spawners throw while the creature is this near
constexpr double kBonusTaken = 0.8, kBonusStill = 0.4;
constexpr int kGrowth = 1, kGrowthLength = 14, kLongestTongue = 45;
constexpr double kSameShooter = 1.5;

// How far a unit of this kind shoots; 0 for those that do not.
double ShootingRange(int32_t kind) {
  switch (kind) {
  case 8:
  case 9:
    return 6; // cactus
  case 10:
  case 11:
    return 3.5; // snowman
  case 12:
    return 6; // robot, which walks up to shoot
  default:
    return 0;
  }
}

} // namespace

TMind::TMind(bool finale, float eyeError) : finale_(finale), tracks_(eyeError) {}

void TMind::See(const TPercept& p, const TKeys& pressed) {
  lastFrame_ = p.Frame;
  if (held_.size() <= size_t(p.Frame)) held_.resize(p.Frame + 1);
  held_[p.Frame] = pressed;
  map_.See(p);
  SeeSelf(p);
  tracks_.See(p, map_);
  NoteBonuses(p);
  NoteThrows(p);
  NoteShooters(p);
  finaleLight_ = p.Light.g > 0.9f && p.Light.r < 0.6f && p.Light.b < 0.6f;
  if (p.TeleportSeen) doorMoving_ = p.DoorSunk > 0;
  if (p.CreatureSeen) tail_ = p.Tail;
}

TKeys TMind::HeldAt(int frame) const {
  return frame >= 0 && size_t(frame) < held_.size() ? held_[frame] : TKeys{};
}

// Where the creature is: reckoned on from its last sighting with the keys held since, and
// pulled toward it wherever it shows. A dark screen (a death) loses it until it shows again.
void TMind::SeeSelf(const TPercept& p) {
  if (p.Dark) {
    dark_ = true;
    located_ = false;
    selfSeen_.clear();
    return;
  }
  dark_ = false;
  if (located_)
    for (int f = seenFrame_ + 1; f <= p.Frame; ++f) model_.Step(self_, HeldAt(f), map_);
  seenFrame_ = p.Frame;
  if (!p.CreatureSeen) return;
  if (!located_ || Across(p.Creature, self_.Pos) > kMovedFar) {
    self_ = {};
    self_.Pos = p.Creature;
    located_ = true;
    selfSeen_.clear();
  } else {
    const double rx = p.Creature.x - self_.Pos.x, rz = p.Creature.z - self_.Pos.z;
    self_.Pos.x = static_cast<float>(self_.Pos.x + kPullToSight * rx);
    self_.Pos.z = static_cast<float>(self_.Pos.z + kPullToSight * rz);
    self_.Pos.y = p.Creature.y;
    self_.Vx += kPullPace * rx;
    self_.Vz += kPullPace * rz;
  }
  selfSeen_.push_back({p.Frame, p.Creature});
  if (selfSeen_.size() > kSlideSightings) selfSeen_.erase(selfSeen_.begin());
  LearnGrip(p);
}

// The ground's grip, read off the slide: with no arrow held along an axis the pace falls by
// the same share every step. Two paces, each over kSlideSpan frames of sightings, one after the
// other, give that share to the power kSlideSpan.
void TMind::LearnGrip(const TPercept& p) {
  const int span = 2 * kSlideSpan;
  if (selfSeen_.size() < kSlideSightings || selfSeen_.front().Frame != p.Frame - span) return;
  auto at = [&](int back, int axis) {
    const TVec3& q = selfSeen_[selfSeen_.size() - 1 - back].Pos;
    return axis == 0 ? q.x : q.z;
  };
  for (int axis = 0; axis < 2; ++axis) {
    bool coasting = true;
    for (int f = p.Frame - span + 1; f <= p.Frame && coasting; ++f)
      coasting = (axis == 0 ? HeldAt(f).Dx : HeldAt(f).Dz) == 0;
    if (!coasting) continue;
    const double early = at(kSlideSpan, axis) - at(span, axis),
                 late = at(0, axis) - at(kSlideSpan, axis);
    if (std::fabs(early) < 0.05 * kSlideSpan || early * late <= 0) continue;
    const double share = late / early;
    if (share < 0.3 || share > 1.05) continue; // a wall stopped it, or the eyes erred
    gripSamples_.push_back(std::pow(share, 1.0 / kSlideSpan));
    if (gripSamples_.size() > 60) gripSamples_.erase(gripSamples_.begin());
    if (gripSamples_.size() < 5) continue;
    std::vector<double> sorted = gripSamples_;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    model_.Grip = std::clamp(sorted[sorted.size() / 2], 0.85, 0.995);
  }
}

// A growth bonus that was at the head and is gone has lengthened the tongue.
void TMind::NoteBonuses(const TPercept& p) {
  if (p.CreatureSeen)
    for (const TSeenThing& b : bonuses_) {
      if (b.Kind != kGrowth || Across(b.Pos, p.Creature) > kBonusTaken) continue;
      const bool still = std::any_of(p.Bonuses.begin(), p.Bonuses.end(), [&](const TSeenThing& n) {
        return n.Kind == b.Kind && Across(n.Pos, b.Pos) < kBonusStill;
      });
      if (!still) model_.TongueMax = std::min(kLongestTongue, model_.TongueMax + kGrowthLength);
    }
  bonuses_ = p.Bonuses;
}

// Which spawners throw: the time spent near each, and the balls that first show over one.
void TMind::NoteThrows(const TPercept& p) {
  for (const TCell s : map_.Spawners())
    if (std::none_of(spawnerNotes_.begin(), spawnerNotes_.end(),
                     [&](const TSpawnerNote& n) { return n.At.X == s.X && n.At.Z == s.Z; }))
      spawnerNotes_.push_back({s});
  for (TSpawnerNote& n : spawnerNotes_) {
    if (located_ && Across(self_.Pos, CentreOf(n.At)) < kSpawnerRange) ++n.NearFrames;
    for (const TBallTrack& b : tracks_.Balls())
      if (b.FirstFrame == p.Frame && Across(b.FirstSeen, CentreOf(n.At)) < 1.0) ++n.Throws;
  }
}

// Where the units that shoot stand: a player remembers them when they are out of sight.
void TMind::NoteShooters(const TPercept& p) {
  for (const TSeenThing& u : p.Units) {
    if (ShootingRange(u.Kind) == 0) continue;
    auto known = std::find_if(shooters_.begin(), shooters_.end(), [&](const TSeenThing& s) {
      return s.Kind == u.Kind && Across(s.Pos, u.Pos) < kSameShooter;
    });
    if (known == shooters_.end())
      shooters_.push_back(u);
    else
      known->Pos = u.Pos;
  }
}

// How many of the shooters remembered reach the point.
double TMind::ShotAt(const TVec3& p) const {
  double n = 0;
  for (const TSeenThing& s : shooters_)
    if (Across(s.Pos, p) < ShootingRange(s.Kind)) n += 1;
  return n;
}

// The creature before the step of this frame: the reckoning carried on with the keys held.
TSelf TMind::SelfAt(int frame) const {
  TSelf s = self_;
  for (int f = seenFrame_ + 1; f < frame; ++f) model_.Step(s, HeldAt(f), map_);
  return s;
}
