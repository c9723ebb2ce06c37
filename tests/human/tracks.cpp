#include "human/tracks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kEyeSpread = 4.0 / 3; // how far off a fresh sighting may be, in eye errors
constexpr double kTurnedAside = 0.15;  // a ball this far off its line has turned
constexpr double kBouncedUp = 0.1;     // a ball this much above its fall has bounced
constexpr double kMeanBounce = 0.15;   // the upward pace a bounce gives, on average
constexpr size_t kLineSightings = 14, kUnitSightings = 8;
constexpr int kBallForgotten = 12, kUnitForgotten = 40, kShotForgotten = 3; // frames unseen

struct TLine {
  double X, Z, Vx, Vz; // at the last sighting's frame, and per frame
};

// The straight line a + b (t - t0) through a value of the sightings from first on, by least
// squares in time; flat through a single one.
struct TStraight {
  double At, Pace;
};

template <class TValue>
TStraight FitStraight(const std::vector<TSighting>& seen, size_t first, int t0, TValue value) {
  double n = 0, st = 0, sv = 0, stt = 0, stv = 0;
  for (size_t i = first; i < seen.size(); ++i) {
    const double t = seen[i].Frame - t0, v = value(seen[i]);
    n += 1;
    st += t;
    sv += v;
    stt += t * t;
    stv += t * v;
  }
  const double d = n * stt - st * st;
  if (d <= 0) return {sv / n, 0};
  const double pace = (n * stv - st * sv) / d;
  return {(sv - pace * st) / n, pace};
}

// The line across the ground through the last sightings.
TLine FitLine(const std::vector<TSighting>& seen, size_t most) {
  const size_t first = seen.size() - std::min(seen.size(), most);
  const int t0 = seen.back().Frame;
  const TStraight x = FitStraight(seen, first, t0, [](const TSighting& s) { return s.Pos.x; });
  const TStraight z = FitStraight(seen, first, t0, [](const TSighting& s) { return s.Pos.z; });
  return {x.At, z.At, x.Pace, z.Pace};
}

// The later time at which the fall y0 + u t - g t² / 2 reaches height ground; false if never.
bool Landing(double y0, double u, double g, double ground, double& t) {
  const double disc = u * u + 2 * g * (y0 - ground);
  if (disc < 0 || g <= 0) return false;
  t = (u + std::sqrt(disc)) / g;
  return true;
}

// The flight since the last bounce as y = y0 + u (t - t0) - g (t - t0)² / 2: from the bounce
// when it was seen, else through the sightings.
struct TFlight {
  double T0, Y0, U;
  bool Known; // its pace is taken from sightings
};

TFlight FitFlight(const std::vector<TSighting>& seen, bool bounced, double bounceFrame,
                  double bounceHeight, double g) {
  if (bounced) {
    double num = 0, den = 0;
    for (const TSighting& s : seen) {
      const double t = s.Frame - bounceFrame;
      if (t <= 0) continue;
      num += t * (s.Pos.y - bounceHeight + g / 2 * t * t);
      den += t * t;
    }
    if (den == 0) return {bounceFrame, bounceHeight, kMeanBounce, false};
    return {bounceFrame, bounceHeight, num / den, true};
  }
  // With the fall added back the heights lie on a straight line.
  const int t0 = seen.back().Frame;
  const TStraight y = FitStraight(seen, 0, t0, [&](const TSighting& s) {
    const double t = s.Frame - t0;
    return s.Pos.y + g / 2 * t * t;
  });
  return {double(t0), y.At, y.Pace, seen.size() > 1};
}

} // namespace

TBallTrack::TBallTrack(const TSeenThing& ball, int frame, double eyeSpread)
    : Kind(ball.Kind), Size(ball.Size), FirstFrame(frame), LastFrame(frame), FirstSeen(ball.Pos),
      eyeSpread_(eyeSpread) {
  line_.push_back({frame, ball.Pos});
  flight_.push_back({frame, ball.Pos});
}

TGuess TBallTrack::Along(int frame) const {
  const TLine l = FitLine(line_, kLineSightings);
  const double t = frame - line_.back().Frame;
  const double unsure = line_.size() < 3 ? 0.1 : 0;
  return {{static_cast<float>(l.X + l.Vx * t), 0, static_cast<float>(l.Z + l.Vz * t)},
          eyeSpread_ + unsure + 0.003 * std::max(0, frame - LastFrame)};
}

double TBallTrack::HeightAt(int frame, double gravity, const TKnownMap& map, double& spread) const {
  TFlight f = FitFlight(flight_, bounced_, bounceFrame_, bounceHeight_, gravity);
  spread = f.Known ? eyeSpread_ : std::max(eyeSpread_, 0.1);
  const TGuess where = Along(frame);
  const double ground = map.HeightAt(where.Pos.x, where.Pos.z);
  for (int bounces = 0; bounces < 6; ++bounces) {
    double land = 0;
    if (!Landing(f.Y0, f.U, gravity, ground, land) || f.T0 + land >= frame) break;
    // Down on the ground and up again, at a pace the eyes cannot know yet.
    f = {f.T0 + land, ground, kMeanBounce, false};
    spread = 0.12 + 0.1 * bounces;
  }
  const double dt = frame - f.T0;
  return std::max(ground, f.Y0 + f.U * dt - gravity / 2 * dt * dt);
}

TGuess TBallTrack::At(int frame, double gravity, const TKnownMap& map) const {
  TGuess g = Along(frame);
  double spread = 0;
  g.Pos.y = static_cast<float>(HeightAt(frame, gravity, map, spread));
  g.Spread = std::hypot(g.Spread, spread);
  return g;
}

void TBallTrack::Add(const TSeenThing& ball, int frame, double gravity, const TKnownMap& map) {
  const TSighting seen{frame, ball.Pos};
  const TGuess along = Along(frame);
  if (std::hypot(ball.Pos.x - along.Pos.x, ball.Pos.z - along.Pos.z) > kTurnedAside) line_.clear();
  line_.push_back(seen);
  if (line_.size() > 2 * kLineSightings) line_.erase(line_.begin());

  // Higher than the fall would have it: it came down and bounced since it was last seen.
  const TFlight f = FitFlight(flight_, bounced_, bounceFrame_, bounceHeight_, gravity);
  const double dt = frame - f.T0;
  const double fall = f.Y0 + f.U * dt - gravity / 2 * dt * dt;
  const double ground = map.HeightAt(ball.Pos.x, ball.Pos.z);
  double land = 0;
  if (ball.Pos.y > fall + kBouncedUp) {
    flight_.clear();
    bounced_ = Landing(f.Y0, f.U, gravity, ground, land) && f.T0 + land < frame &&
               f.T0 + land > LastFrame - 1;
    if (bounced_) {
      bounceFrame_ = f.T0 + land;
      bounceHeight_ = static_cast<float>(ground);
    }
  } else if (ball.Pos.y < fall - kBouncedUp) {
    flight_.clear();
    bounced_ = false;
  }
  flight_.push_back(seen);
  Size = ball.Size;
  LastFrame = frame;
}

double TBallTrack::FlightGravity() const {
  if (!bounced_ || flight_.size() < 8) return 0;
  double a = 0, b = 0, c = 0, p = 0, q = 0; // normal equations of y - y0 = u t - (g / 2) t²
  for (const TSighting& s : flight_) {
    const double t = s.Frame - bounceFrame_, y = s.Pos.y - bounceHeight_;
    a += t * t;
    b += t * t * t;
    c += t * t * t * t;
    p += t * y;
    q += t * t * y;
  }
  const double d = a * c - b * b;
  if (d <= 0) return 0;
  const double halfG = -(a * q - b * p) / d;
  return 2 * halfG;
}

TMovingTrack::TMovingTrack(const TSeenThing& thing, int frame, double eyeSpread)
    : Kind(thing.Kind), Size(thing.Size), LastFrame(frame), eyeSpread_(eyeSpread) {
  seen_.push_back({frame, thing.Pos});
}

void TMovingTrack::Add(const TSeenThing& thing, int frame) {
  seen_.push_back({frame, thing.Pos});
  if (seen_.size() > kUnitSightings) seen_.erase(seen_.begin());
  LastFrame = frame;
}

TGuess TMovingTrack::At(int frame) const {
  const TLine l = FitLine(seen_, kUnitSightings);
  const double t = frame - seen_.back().Frame;
  const TSighting& last = seen_.back();
  return {{static_cast<float>(l.X + l.Vx * t), last.Pos.y, static_cast<float>(l.Z + l.Vz * t)},
          eyeSpread_ + 0.01 * std::fabs(t)};
}

namespace {

// Joins each sighting to the track of its kind whose guess lies nearest, within reach of it;
// the others begin tracks of their own. Tracks unseen for too long are let go.
template <class TTrack, class TGuessAt, class TAdd>
void Follow(std::vector<TTrack>& tracks, const std::vector<TSeenThing>& seen, int frame,
            double reach, int forgotten, double eyeSpread, TGuessAt guessAt, TAdd add) {
  std::vector<bool> taken(tracks.size(), false);
  for (const TSeenThing& s : seen) {
    int best = -1;
    double nearest = std::numeric_limits<double>::max();
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (taken[i] || tracks[i].Kind != s.Kind) continue;
      const TGuess g = guessAt(tracks[i], frame);
      const double d = std::hypot(g.Pos.x - s.Pos.x, g.Pos.y - s.Pos.y, g.Pos.z - s.Pos.z);
      if (d < reach + 2 * g.Spread && d < nearest) {
        nearest = d;
        best = static_cast<int>(i);
      }
    }
    if (best >= 0) {
      add(tracks[best], s);
      taken[best] = true;
    } else {
      tracks.emplace_back(s, frame, eyeSpread);
      taken.push_back(true);
    }
  }
  std::erase_if(tracks, [&](const TTrack& t) { return frame - t.LastFrame > forgotten; });
}

} // namespace

TTracks::TTracks(float eyeError) : eyeSpread_(kEyeSpread * eyeError) {}

void TTracks::See(const TPercept& p, const TKnownMap& map) {
  const int f = p.Frame;
  Follow(
      balls_, p.Balls, f, 0.3, kBallForgotten, eyeSpread_,
      [&](const TBallTrack& t, int frame) { return t.At(frame, gravity_, map); },
      [&](TBallTrack& t, const TSeenThing& s) {
        t.Add(s, f, gravity_, map);
        const double g = t.FlightGravity();
        if (g > 0.005 && g < 0.12) gravity_ += 0.1 * (g - gravity_);
      });
  for (TBallTrack& b : balls_)
    if (b.Id == 0) b.Id = ++lastId_;
  Follow(
      units_, p.Units, f, 0.5, kUnitForgotten, eyeSpread_,
      [](const TMovingTrack& t, int frame) { return t.At(frame); },
      [&](TMovingTrack& t, const TSeenThing& s) { t.Add(s, f); });
  Follow(
      shots_, p.Shots, f, 0.4, kShotForgotten, eyeSpread_,
      [](const TMovingTrack& t, int frame) { return t.At(frame); },
      [&](TMovingTrack& t, const TSeenThing& s) { t.Add(s, f); });
}
