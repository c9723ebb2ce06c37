#pragma once
// The board as far as the player has seen it: the cells that have been in the picture, the
// paved way from the start as far as it showed, and where the scales and the teleport stand.
// Unseen cells are neither walked nor planned over.

#include <array>
#include <memory>
#include <vector>

#include "autopilot/route_field.h"
#include "game/world.h"
#include "human/percept.h"

class TKnownMap : public TWalkGround {
public:
  TKnownMap();

  void See(const TPercept& p);

  bool Known(int x, int z) const;
  const TBoardCell& Cell(int x, int z) const { return block_->Board[x][z]; }

  bool Crossable(int x, int z) const override;
  // The ground as the creature meets it: the scales a little raised, the teleport's booth a
  // wall while its door is up.
  double HeightAt(double x, double z) const override;
  // Whether the creature's foot at height y cannot be at (x, z): a wall of the ground or a
  // post, tree or spawner standing there. Unseen ground blocks nothing.
  bool Blocks(double x, double z, double y) const;
  // Ground that kills or calls the sharks: water, the void, a hole, thorns.
  bool Deadly(int x, int z) const;
  bool OnWay(int x, int z) const;

  // The start cell; until a way from it shows, the cell the creature is seen in.
  void SetStart(TCell start);
  // The paved cells joined to the start over seen paving, nearest first.
  const std::vector<TCell>& Way() const { return way_; }
  // The seen path cell farthest along the way from the start that has unseen ground beside it:
  // where the way goes on. False when none is left.
  bool WayOn(TCell& frontier) const;

  bool ScalesKnown() const { return scalesKnown_; }
  bool TeleportKnown() const { return teleportKnown_; }
  TVec3 Scales() const { return scales_; }
  TVec3 Teleport() const { return teleport_; }
  // The teleport's door seen sunk all the way down.
  bool DoorDown() const { return doorDown_; }
  const std::vector<TCell>& Spawners() const { return spawners_; }

private:
  void Trace();

  std::unique_ptr<TLevelBlock> block_; // unseen cells stay empty
  std::array<bool, kBoardSize * kBoardSize> known_{};
  std::array<bool, kBoardSize * kBoardSize> onWay_{};
  std::vector<TCell> way_, spawners_;
  TCell start_{};
  bool hasStart_ = false, pathSeen_ = false;
  bool scalesKnown_ = false, teleportKnown_ = false, doorDown_ = false;
  TVec3 scales_{}, teleport_{};
};
