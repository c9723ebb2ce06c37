/*
 * Builds the decoration, exit and teleport models out of boxes, cylinders, spheres and single
 * triangles. Each function adds its materials first, because the builder needs their indices, then
 * adds a mesh, points a builder at it and sets placement, material and smoothing before the shapes
 * they apply to. Only the lantern post and the teleport add nodes, to pose a second mesh relative
 * to the first; the other models consist of materials and meshes alone.
 */
#include "tools/sample_data/models_decor.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
// Added to the shapes of cell decoration so that they can be described around a local origin on
// the ground.
const TVec kCellCentre{100, -100, 100};

} // namespace

TGenModel BuildFirTree() {
  TGenModel m;
  int bark = AddMaterial(m, "Bark", {120, 80, 50, 255}, "bark.bmp", 0.05f);
  int needles = AddMaterial(m, "Needles", {40, 130, 60, 255}, "needles.bmp", 0.1f);
  TGenMesh& mesh = AddMesh(m, "Fir");
  TMeshBuilder b(mesh);
  b.Offset = kCellCentre;
  b.Material = bark;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 0}, 18, 14, 120, 8);
  b.Material = needles;
  b.Smoothing = 2;
  // The cones start at 80, 190 and 300 with radii 95, 73 and 51. Each is 170 tall but the step is
  // only 110, so every tier reaches 60 into the one above and no trunk shows between them.
  for (int tier = 0; tier < 3; ++tier)
    b.Cylinder({0, 0, 80.0f + tier * 110}, 95.0f - tier * 22, 0, 170, 10);
  return m;
}

TGenModel BuildPalm() {
  TGenModel m;
  int bark = AddMaterial(m, "Trunk", {150, 110, 70, 255}, "bark2.bmp", 0.05f);
  int leaf = AddMaterial(m, "Leaves", {60, 170, 60, 255}, "palmleaf.bmp", 0.2f);
  // The leaves are single sheets without thickness, so they have to be visible from below too.
  m.Materials[leaf].TwoSided = true;
  TGenMesh& mesh = AddMesh(m, "Palm");
  TMeshBuilder b(mesh);
  b.Material = bark;
  b.Smoothing = 1;
  // The sections rise by 70 but are 72 tall, so they overlap slightly where the trunk bends. The
  // sideways shift grows with the square of k, from 0, 1.5 and 6 up to 37.5.
  for (int k = 0; k < 6; ++k) {
    b.Offset = kCellCentre + TVec{k * k * 1.5f, 0, k * 70.0f};
    b.Cylinder({0, 0, 0}, 16.0f - k, 15.0f - k, 72, 8);
  }
  b.Material = leaf;
  b.Smoothing = 0;
  // Just inside the end of the last trunk section, which is centred at x = 37.5 and ends at z =
  // 422.
  TVec crown = kCellCentre + TVec{37, 0, 420};
  for (int k = 0; k < 6; ++k) {
    float a = k * kPi / 3;
    TVec dir{std::cos(a), std::sin(a), 0}, side{-std::sin(a), std::cos(a), 0};
    // crown already contains kCellCentre; an Offset left over from the trunk would be added a
    // second time.
    b.Offset = {};
    // A leaf is two triangles sharing the l to r edge, raised by 20 in the middle and dropping to
    // 60 below the crown at the tip.
    uint16_t root = b.Vertex(crown, 0, 0.5f);
    uint16_t l = b.Vertex(crown + dir * 80 + side * 30 + TVec{0, 0, 20}, 0.5f, 0);
    uint16_t r = b.Vertex(crown + dir * 80 - side * 30 + TVec{0, 0, 20}, 0.5f, 1);
    uint16_t tip = b.Vertex(crown + dir * 170 + TVec{0, 0, -60}, 1, 0.5f);
    b.Triangle(root, l, r, {0, 0, 1});
    b.Triangle(l, tip, r, {0, 0, 1});
  }
  return m;
}

TGenModel BuildSpawner() {
  TGenModel m;
  int metal = AddMaterial(m, "Chrome", {180, 190, 220, 255}, "metal.bmp", 0.8f);
  int glow = AddMaterial(m, "Orb", {255, 210, 90, 255}, "ball.bmp", 0.9f);
  TGenMesh& mesh = AddMesh(m, "Spawner");
  TMeshBuilder b(mesh);
  b.Offset = kCellCentre;
  b.Material = metal;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 0}, 70, 55, 40, 16);
  b.Cylinder({0, 0, 40}, 25, 25, 60, 12);
  b.Material = glow;
  b.Smoothing = 2;
  // Reaches down to 90, so the orb sinks 10 into the column, which ends at 100.
  b.Sphere({0, 0, 140}, {50, 50, 50}, 14, 8);
  return m;
}

// The post is the root node; its arm is a child node hung from the post's top and turned a
// little in the frame-0 pose.
TGenModel BuildLanternPost(bool blue) {
  TGenModel m;
  int iron = AddMaterial(m, "Iron", blue ? TRgba{70, 120, 230, 255} : TRgba{235, 140, 40, 255},
                         blue ? "iron2.bmp" : "iron.bmp", 0.5f);
  {
    // Each mesh has a block of its own, so the reference and the builder are gone before the next
    // AddMesh can move the meshes.
    TGenMesh& post = AddMesh(m, "Post");
    TMeshBuilder b(post);
    b.Offset = kCellCentre;
    b.Material = iron;
    b.Smoothing = 1;
    b.Cylinder({0, 0, 0}, 34, 26, 24, 10);
    b.Cylinder({0, 0, 24}, 15, 12, 206, 8);
  }
  {
    TGenMesh& arm = AddMesh(m, "Arm");
    // The top of the post, 24 + 206 = 230 above the ground. It matches the node's pivot below, so
    // the arm turns about this point.
    arm.Origin = kCellCentre + TVec{0, 0, 230};
    TMeshBuilder b(arm);
    b.Offset = kCellCentre;
    b.Material = iron;
    b.Box({-40, -5, 220}, {40, 5, 235});
  }
  m.Nodes.push_back(Node("Post", -1));
  // Parent 0 is the "Post" node pushed just before, and the name has to equal the mesh's for the
  // two to be linked.
  TGenNode arm = Node("Arm", 0);
  arm.Pivot = kCellCentre + TVec{0, 0, 230};
  // Radians, about 34 degrees around the default z axis.
  arm.Angle = 0.6f;
  m.Nodes.push_back(arm);
  return m;
}

TGenModel BuildLampHead(bool blue) {
  TGenModel m;
  int lamp = AddMaterial(m, "Light", blue ? TRgba{120, 170, 255, 255} : TRgba{255, 170, 70, 255},
                         blue ? "lamp2.bmp" : "lamp.bmp", 0.9f);
  TGenMesh& mesh = AddMesh(m, "Lamp");
  TMeshBuilder b(mesh);
  b.Offset = kCellCentre;
  b.Material = lamp;
  b.Smoothing = 1;
  b.Sphere({0, 0, 262}, {34, 34, 40}, 12, 8); // just below the lantern's flares
  return m;
}

TGenModel BuildBarrel() {
  TGenModel m;
  int wood = AddMaterial(m, "Staves", {150, 95, 50, 255}, "wood.bmp", 0.2f);
  int band = AddMaterial(m, "Hoops", {90, 90, 100, 255}, "band.bmp", 0.7f);
  TGenMesh& mesh = AddMesh(m, "Barrel");
  TMeshBuilder b(mesh);
  b.Offset = kCellCentre;
  b.Smoothing = 1;
  b.Material = wood;
  // Two frustums meet at the widest radius, 65 at height 70, to give the barrel its belly.
  b.Cylinder({0, 0, 0}, 55, 65, 70, 14);
  b.Cylinder({0, 0, 70}, 65, 55, 70, 14);
  b.Material = band;
  b.Smoothing = 2;
  // The staves have a radius of about 59.3 at height 30 and 60.7 at 40, so a hoop of 61 to 64
  // stands just clear of them. It needs no caps because the barrel fills it.
  b.Cylinder({0, 0, 30}, 61, 64, 10, 14, false);
  b.Cylinder({0, 0, 100}, 64, 61, 10, 14, false);
  return m;
}

TGenModel BuildGrass() {
  TGenModel m;
  int blade = AddMaterial(m, "Blades", {90, 190, 70, 255}, "grass.bmp", 0.1f);
  m.Materials[blade].TwoSided = true;
  TGenMesh& mesh = AddMesh(m, "Tuft");
  TMeshBuilder b(mesh);
  b.Material = blade;
  // A turn of 2.4 radians per blade, about 137.5 degrees, scatters the blades around the centre
  // without visible rows. The radius cycles through 20 to 44 in steps of 6 and the height through
  // 70, 75 and 80.
  for (int k = 0; k < 14; ++k) {
    float a = k * 2.4f, r = 20.0f + 6 * (k % 5);
    TVec base = kCellCentre + TVec{r * std::cos(a), r * std::sin(a), 0};
    TVec lean{std::cos(a) * 25, std::sin(a) * 25, 70.0f + 5 * (k % 3)};
    TVec side{-std::sin(a) * 7, std::cos(a) * 7, 0};
    uint16_t p = b.Vertex(base - side, 0, 0), q = b.Vertex(base + side, 1, 0);
    uint16_t t = b.Vertex(base + lean, 0.5f, 1);
    b.Triangle(p, q, t, {std::cos(a), std::sin(a), 0});
  }
  return m;
}

// finalLevel changes only the plate's colour and texture; the geometry is the same for both.
TGenModel BuildScales(bool finalLevel) {
  TGenModel m;
  int plate =
      AddMaterial(m, "Plate", finalLevel ? TRgba{230, 60, 60, 255} : TRgba{200, 200, 210, 255},
                  finalLevel ? "metal3.bmp" : "metal.bmp", 0.7f);
  int dial = AddMaterial(m, "Dial", {250, 250, 240, 255}, "dial.bmp", 0.3f);
  TGenMesh& mesh = AddMesh(m, "Scales");
  TMeshBuilder b(mesh);
  b.Material = plate;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 0}, 95, 90, 20, 20);
  b.Smoothing = 0;
  b.Box({-10, 70, 20}, {10, 85, 260});
  b.Material = dial;
  // Starts at y = 85, exactly where the upright ends, so the dial lies on its face.
  b.Box({-30, 85, 60}, {30, 92, 250});
  return m;
}

TGenModel BuildNeedle() {
  TGenModel m;
  // With no texture name, the needle is drawn in its plain colour and no picture is written for
  // it.
  int red = AddMaterial(m, "Needle", {230, 30, 30, 255}, "", 0.6f);
  TGenMesh& mesh = AddMesh(m, "Needle");
  TMeshBuilder b(mesh);
  b.Material = red;
  b.Box({-26, 60, 56}, {26, 70, 64});
  return m;
}

TGenModel BuildTeleport() {
  TGenModel m;
  int stone = AddMaterial(m, "Frame", {120, 120, 160, 255}, "metal2.bmp", 0.6f);
  int glowing = AddMaterial(m, "Runes", {120, 240, 255, 255}, "runes.bmp", 0.9f);
  {
    TGenMesh& gate = AddMesh(m, "Gate");
    TMeshBuilder b(gate);
    b.Material = stone;
    b.Smoothing = 1;
    b.Cylinder({0, 0, 0}, 100, 95, 12, 20);
    b.Smoothing = 0;
    b.Box({-100, -20, 0}, {-70, 20, 300});
    b.Box({70, -20, 0}, {100, 20, 300});
    b.Material = glowing;
    // The runes are 5 deeper than the pillar on both faces, so they stand out instead of lying in
    // the same plane.
    b.Box({-95, -25, 100}, {-75, 25, 200});
    b.Box({75, -25, 100}, {95, 25, 200});
  }
  {
    TGenMesh& arch = AddMesh(m, "Arch");
    arch.Origin = {0, 0, 300};
    TMeshBuilder b(arch);
    b.Material = stone;
    b.Box({-110, -25, 300}, {110, 25, 335});
  }
  m.Nodes.push_back(Node("Gate", -1));
  TGenNode arch = Node("Arch", 0);
  arch.Pivot = {0, 0, 300};
  // Widens the arch from 110 to 121 on either side. The pivot lies at its underside, where the
  // pillars end, so it stays seated on them.
  arch.Scale = {1.1f, 1, 1};
  m.Nodes.push_back(arch);
  return m;
}

TGenModel BuildTeleportDoor() {
  TGenModel m;
  int door = AddMaterial(m, "Door", {90, 160, 255, 255}, "door.bmp", 0.8f);
  TGenMesh& mesh = AddMesh(m, "Door");
  TMeshBuilder b(mesh);
  b.Material = door;
  // Fills the gap between the pillars of BuildTeleport, -70 to 70, and ends 20 below the arch.
  b.Box({-70, -10, 0}, {70, 10, 280});
  return m;
}

TGenModel BuildGlassShell() {
  TGenModel m;
  int glass = AddMaterial(m, "Glass", {200, 230, 255, 255}, "glass.bmp", 1.0f);
  // An open, half transparent tube: the inside of the far wall shows through the near one, so both
  // sides must be drawn.
  m.Materials[glass].TwoSided = true;
  m.Materials[glass].Transparency = 0.5f;
  TGenMesh& mesh = AddMesh(m, "Shell");
  TMeshBuilder b(mesh);
  b.Material = glass;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 0}, 70, 70, 280, 16, false);
  return m;
}
