#pragma once
// The creature (head, body, shadows) and every enemy kind.

#include <cstdint>

#include "game/world.h"

struct TView;
struct TKVOGL_Model;

void DrawUnits(TView& v);
void DrawHero(TView& v);

// Unit i is drawn when active, alive and nearer to the player than Trunc(player y) + 15, or
// anywhere in the editor.
bool UnitShown(const TWorld& w, int32_t i, int32_t player);

// How an enemy kind is placed and shadowed.
enum class TUnitAngle { HeadingPlus90, Heading, Anim };
struct TUnitLook {
  bool Drawn = false;
  float Lift = 0;
  TUnitAngle Angle = TUnitAngle::Heading;
  float Scale = 0;
  int32_t ShadowSlot = 0;
  float ShadowX = 0, ShadowY = 0; // the shadow runs from (-x, -y) to (x, y)
};
TUnitLook UnitLookFor(int32_t kind);
// The Z angle of the model in degrees.
double UnitModelAngle(const TUnitLook& look, const TUnit& u);
// The kind's model for this frame; nullptr for a kind without one or a frame out of its table.
TKVOGL_Model* UnitModel(TView& v, const TUnit& u);

// The creature blinks while protected: drawn on even whole Invulnerability values, always while
// tumbling, and always under a shield (which then glows on the odd values).
bool HeroShown(const TUnitBody& b);
bool HeroShieldGlows(const TUnitBody& b);
bool HeroShadowShown(const TUnitBody& b);
// Segment k carries the swallow bulge.
bool SegmentBulged(int32_t k, float bulgePhase, uint8_t bigBulge);
// The newest tail segment stays hidden until the bulge reaches it.
bool SegmentHidden(int32_t k, int32_t segmentCount, float bulgePhase);
// The head frame model of the hero for a tongue length; nullptr out of the tables.
TKVOGL_Model* HeroHeadModel(TView& v, int32_t hero, float anim);
