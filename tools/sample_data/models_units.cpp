/*
 * Builds the models of the hero and the units from spheres, boxes, cylinders and loose triangles.
 * Each Build function registers its materials, opens a mesh and feeds a TMeshBuilder, whose
 * Material, Smoothing and Offset hold for the shapes added after them, so the order of statements
 * matters. The phone, robot and boss have one mesh per part and then a node tree that turns the
 * moving parts. A frame argument changes the geometry or, for the phone, the jaw's angle.
 */
#include "tools/sample_data/models_units.h"

#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

void Eyes(TMeshBuilder& b, TVec centre, float spread, float size, TVec forward) {
  // This is forward turned a quarter in the ground plane: (1, 0, 0) gives (0, 1, 0), so a spread
  // of 20 puts the spheres 20 to either side of centre. forward must have length 1, or the spread
  // scales with it.
  TVec side{-forward.y, forward.x, 0};
  b.Sphere(centre + side * spread, {size, size, size}, 8, 6);
  b.Sphere(centre - side * spread, {size, size, size}, 8, 6);
}

} // namespace

TGenModel BuildHeroHead(int frame) {
  TGenModel m;
  int skin = AddMaterial(m, "Skin", {200, 200, 200, 255}, "skin.bmp", 0.5f);
  int eye = AddMaterial(m, "Eye", {90, 60, 30, 255}, "eye.bmp", 0.9f);
  int tongue = AddMaterial(m, "Tongue", {240, 90, 120, 255}, "", 0.6f);
  TGenMesh& mesh = AddMesh(m, "Head");
  TMeshBuilder b(mesh);
  b.Material = skin;
  b.Smoothing = 1;
  b.Sphere({0, 0, 45}, {52, 48, 45}, 16, 10);
  b.Material = eye;
  b.Smoothing = 2;
  Eyes(b, {34, 0, 72}, 20, 13, {1, 0, 0});
  b.Material = tongue;
  b.Smoothing = 4;
  // Grows by 8.82 per frame, so frame 10 gives 88.2. At frame 0 it is 0 and the tongue's box would
  // have no depth, hence the separate lips.
  float length = 0.21f * 0.21f * frame / 0.005f;
  if (frame == 0) {
    b.Box({44, -14, 28}, {50, 14, 34}); // the closed lips
  } else {
    b.Box({40, -7, 27}, {40 + length, 7, 35});
    b.Sphere({40 + length, 0, 31}, {11, 11, 9}, 8, 6);
  }
  return m;
}

TGenModel BuildBall() {
  TGenModel m;
  int ball = AddMaterial(m, "Ball", {220, 220, 220, 255}, "ball.bmp", 0.8f);
  TGenMesh& mesh = AddMesh(m, "Ball");
  TMeshBuilder b(mesh);
  b.Material = ball;
  b.Smoothing = 1;
  b.Sphere({0, 0, 0}, {36, 36, 36}, 14, 9);
  return m;
}

TGenModel BuildDisk() {
  TGenModel m;
  int metal = AddMaterial(m, "Disk", {200, 80, 220, 255}, "metal4.bmp", 0.9f);
  TGenMesh& mesh = AddMesh(m, "Disk");
  TMeshBuilder b(mesh);
  b.Material = metal;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 10}, 85, 60, 25, 20);
  b.Smoothing = 2;
  b.Sphere({0, 0, 40}, {35, 35, 20}, 12, 6);
  b.Smoothing = 0;
  // The bar runs through the body and shows at both ends: the rim narrows from 85 at z = 10 to 77
  // at z = 18, while the bar reaches 90.
  b.Box({-90, -8, 18}, {90, 8, 28});
  return m;
}

TGenModel BuildFish() {
  TGenModel m;
  int skin = AddMaterial(m, "Shark", {110, 120, 140, 255}, "shark.bmp", 0.4f);
  TGenMesh& mesh = AddMesh(m, "Shark");
  TMeshBuilder b(mesh);
  b.Material = skin;
  b.Smoothing = 1;
  b.Sphere({0, 0, 0}, {700, 180, 200}, 16, 10);
  b.Smoothing = 0;
  // The fins are flat triangles in the plane y = 0, added twice with opposite winding and
  // direction, because TwoSided is not set on this material. The back fin's base and the tail's
  // front point lie inside the body, so no gap shows.
  uint16_t f0 = b.Vertex({-100, 0, 150}, 0, 0), f1 = b.Vertex({150, 0, 150}, 1, 0);
  uint16_t f2 = b.Vertex({-150, 0, 500}, 0, 1);
  b.Triangle(f0, f1, f2, {0, 1, 0});
  b.Triangle(f0, f2, f1, {0, -1, 0});
  uint16_t t0 = b.Vertex({-650, 0, 0}, 0, 0), t1 = b.Vertex({-1000, 0, 300}, 1, 0);
  uint16_t t2 = b.Vertex({-1000, 0, -300}, 0, 1);
  b.Triangle(t0, t1, t2, {0, 1, 0});
  b.Triangle(t0, t2, t1, {0, -1, 0});
  return m;
}

// The phone: a handset body (root) and its jaw (a child node) that opens on a hinge at the
// back; the frame is the jaw opening, shut at 0 and widest at 10 (the phone counts it up and
// down again).
TGenModel BuildPhone(int frame) {
  TGenModel m;
  int shell = AddMaterial(m, "Shell", {220, 60, 60, 255}, "phone.bmp", 0.6f);
  int keys = AddMaterial(m, "Keys", {240, 240, 240, 255}, "keys.bmp", 0.3f);
  {
    TGenMesh& body = AddMesh(m, "Body");
    TMeshBuilder b(body);
    b.Material = shell;
    b.Box({-45, -60, 0}, {45, 60, 45});
    b.Material = keys;
    // While the jaw is shut, its box covers z = 45 to 70 and hides these keys; they show as it
    // opens.
    b.Box({-30, -40, 45}, {30, 30, 50});
  }
  {
    TGenMesh& jaw = AddMesh(m, "Jaw");
    // The hinge is the body's upper back edge. Pivot below repeats the point, so change both
    // together.
    jaw.Origin = {0, 60, 45};
    TMeshBuilder b(jaw);
    b.Material = shell;
    b.Box({-45, -60, 45}, {45, 60, 70});
    b.Material = keys;
    b.Box({-25, -55, 70}, {25, -35, 76});
  }
  m.Nodes.push_back(Node("Body", -1));
  TGenNode jaw = Node("Jaw", 0);
  jaw.Pivot = {0, 60, 45};
  jaw.Axis = {1, 0, 0};
  // Gives 0 at frame 0, about 0.64 at 5 and 0.9 at 10, opening fast and easing out. The product is
  // a float from the left, so dividing by 10 does not truncate as frame / 10 alone would.
  jaw.Angle = 0.9f * std::sin(kPi / 2 * frame / 10);
  m.Nodes.push_back(jaw);
  return m;
}

TGenModel BuildCactus() {
  TGenModel m;
  int green = AddMaterial(m, "Cactus", {70, 150, 70, 255}, "cactus.bmp", 0.2f);
  int flower = AddMaterial(m, "Flower", {250, 90, 160, 255}, "", 0.5f);
  TGenMesh& mesh = AddMesh(m, "Cactus");
  TMeshBuilder b(mesh);
  b.Material = green;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 0}, 35, 32, 140, 10);
  // The cap's radius of 32 equals the trunk's top radius, so the two meet without a step. The arms
  // stand with their axes close to the trunk's skin, about half sunk in it.
  b.Sphere({0, 0, 140}, {32, 32, 26}, 10, 6);
  b.Smoothing = 2;
  b.Cylinder({32, 0, 60}, 14, 14, 50, 8);
  b.Cylinder({-32, 0, 80}, 14, 14, 40, 8);
  b.Material = flower;
  b.Smoothing = 4;
  b.Sphere({0, 0, 168}, {12, 12, 8}, 8, 5);
  return m;
}

TGenModel BuildSnowman() {
  TGenModel m;
  int snow = AddMaterial(m, "Snow", {245, 245, 255, 255}, "snow.bmp", 0.3f);
  int coal = AddMaterial(m, "Coal", {20, 20, 20, 255}, "", 0.1f);
  int carrot = AddMaterial(m, "Carrot", {250, 130, 30, 255}, "", 0.3f);
  TGenMesh& mesh = AddMesh(m, "Snowman");
  TMeshBuilder b(mesh);
  b.Material = snow;
  b.Smoothing = 1;
  b.Sphere({0, 0, 50}, {55, 55, 50}, 14, 8);
  b.Sphere({0, 0, 130}, {40, 40, 36}, 12, 8);
  b.Sphere({0, 0, 190}, {28, 28, 26}, 12, 8);
  b.Material = coal;
  b.Smoothing = 2;
  Eyes(b, {24, 0, 198}, 11, 5, {1, 0, 0});
  b.Smoothing = 0;
  b.Cylinder({0, 0, 212}, 24, 24, 8, 10);
  b.Cylinder({0, 0, 220}, 16, 16, 30, 10);
  b.Material = carrot;
  b.Yaw = 0;
  // Puts the nose's base ring at x = 26, just inside the head's radius of 28, and its tip at 61;
  // the head hides the open base.
  b.Offset = {26, 0, 188};
  b.Smoothing = 4;
  // A cone along +x: build upright, then lay it by placing its points.
  uint16_t tip = b.Vertex({35, 0, 0}, 0.5f, 1);
  for (int i = 0; i < 6; ++i) {
    float a0 = 2 * kPi * i / 6, a1 = 2 * kPi * (i + 1) / 6;
    uint16_t p = b.Vertex({0, 6 * std::cos(a0), 6 * std::sin(a0)}, 0, 0);
    uint16_t q = b.Vertex({0, 6 * std::cos(a1), 6 * std::sin(a1)}, 1, 0);
    // The middle angle of a side serves as its outward direction: the first side spans 0 to 60
    // degrees and faces 30.
    float am = (a0 + a1) / 2;
    b.Triangle(p, q, tip, {0.3f, std::cos(am), std::sin(am)});
  }
  return m;
}

// The robot: a body (root) with an arm (child) raised in the frame-0 pose.
TGenModel BuildRobot() {
  TGenModel m;
  int steel = AddMaterial(m, "Steel", {150, 160, 180, 255}, "robot.bmp", 0.7f);
  int eye = AddMaterial(m, "Visor", {255, 40, 40, 255}, "", 0.9f);
  {
    TGenMesh& body = AddMesh(m, "Torso");
    TMeshBuilder b(body);
    b.Material = steel;
    b.Box({-30, -50, 0}, {30, -15, 90});
    b.Box({-30, 15, 0}, {30, 50, 90});
    b.Box({-60, -70, 90}, {60, 70, 230});
    b.Box({-35, -35, 230}, {35, 35, 290});
    b.Material = eye;
    b.Box({35, -25, 250}, {40, 25, 270});
  }
  {
    TGenMesh& arm = AddMesh(m, "Arm");
    arm.Origin = {0, 80, 220};
    TMeshBuilder b(arm);
    b.Material = steel;
    // Modelled hanging straight down beside the torso's face at y = 70; the node's Angle does the
    // raising.
    b.Box({-15, 70, 100}, {15, 100, 220});
  }
  m.Nodes.push_back(Node("Torso", -1));
  TGenNode arm = Node("Arm", 0);
  arm.Pivot = {0, 85, 215};
  arm.Axis = {0, 1, 0};
  arm.Angle = -1.2f;
  m.Nodes.push_back(arm);
  return m;
}

TGenModel BuildRadar() {
  TGenModel m;
  int dish = AddMaterial(m, "Dish", {220, 220, 230, 255}, "metal.bmp", 0.8f);
  m.Materials[dish].TwoSided = true;
  TGenMesh& mesh = AddMesh(m, "Radar");
  TMeshBuilder b(mesh);
  b.Material = dish;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 290}, 6, 6, 40, 6);
  b.Smoothing = 2;
  b.Offset = {0, 0, 330};
  b.Cylinder({0, 0, 0}, 10, 60, 25, 12, false);
  // Without this reset the box, given in model coordinates, would be raised by another 330.
  b.Offset = {};
  b.Smoothing = 0;
  b.Box({50, -5, 340}, {75, 5, 348});
  return m;
}

TGenModel BuildTurret() {
  TGenModel m;
  int armour = AddMaterial(m, "Armour", {110, 120, 90, 255}, "turret.bmp", 0.5f);
  int barrel = AddMaterial(m, "Barrel", {50, 50, 60, 255}, "metal2.bmp", 0.8f);
  TGenMesh& mesh = AddMesh(m, "Turret");
  TMeshBuilder b(mesh);
  b.Material = armour;
  b.Smoothing = 1;
  b.Cylinder({0, 0, 0}, 110, 90, 80, 16);
  b.Sphere({0, 0, 80}, {85, 85, 70}, 14, 8);
  b.Material = barrel;
  b.Smoothing = 0;
  b.Box({40, -40, 110}, {200, -20, 130});
  b.Box({40, 20, 110}, {200, 40, 130});
  b.Cylinder({0, 0, 150}, 10, 10, 140, 6);
  return m;
}

TGenModel BuildKol(int frame) {
  TGenModel m;
  int shell = AddMaterial(m, "Shell", {200, 200, 200, 255}, "kol.bmp", 0.7f);
  int fuse = AddMaterial(m, "Fuse", {250, 200, 60, 255}, "", 0.5f);
  TGenMesh& mesh = AddMesh(m, "Kol");
  TMeshBuilder b(mesh);
  // 0 at frames 0 and 10, 1 at 5 and -1 at 15; frame 20 would equal frame 0, so the walk loops.
  float swing = std::sin(2 * kPi * frame / 20);
  b.Material = shell;
  b.Smoothing = 1;
  b.Sphere({0, 0, 150}, {85, 85, 85}, 14, 9);
  b.Smoothing = 0;
  for (int side = -1; side <= 1; side += 2) {
    // The sign of side sets the legs against each other: at frame 5 one stands at y = -45 and the
    // other at 45. The feet reach further toward -y, the way this model faces.
    float step = 45 * swing * side;
    b.Offset = {side * 40.0f, 0, 0};
    b.Box({-12, step - 12, 0}, {12, step + 12, 90});
    b.Box({-15, step - 40, 0}, {15, step + 12, 15});
    b.Offset = {};
  }
  b.Material = fuse;
  b.Smoothing = 2;
  // The height steps through 40, 45, 50, 55 and 60 and starts over every 5 frames, a divisor of
  // the 20-frame walk, so both loop together.
  b.Cylinder({0, 0, 230}, 8, 5, 40 + 5 * float(frame % 5), 6);
  b.Sphere({0, -60, 170}, {14, 10, 14}, 8, 5);
  return m;
}

// The boss: a hull (root) with two cannons (children) turned in the frame-0 pose.
TGenModel BuildBoss() {
  TGenModel m;
  int hull = AddMaterial(m, "Hull", {120, 60, 140, 255}, "boss.bmp", 0.7f);
  int gun = AddMaterial(m, "Gun", {60, 60, 70, 255}, "metal2.bmp", 0.9f);
  {
    TGenMesh& body = AddMesh(m, "Hull");
    TMeshBuilder b(body);
    b.Material = hull;
    b.Smoothing = 1;
    b.Cylinder({0, 0, 0}, 180, 150, 90, 20);
    b.Sphere({0, 0, 90}, {150, 150, 70}, 18, 8);
  }
  for (int side = -1; side <= 1; side += 2) {
    TGenMesh& cannon = AddMesh(m, side < 0 ? "CannonL" : "CannonR");
    cannon.Origin = {0, side * 130.0f, 100};
    TMeshBuilder b(cannon);
    b.Material = gun;
    b.Box({0, side * 130.0f - 18, 85}, {200, side * 130.0f + 18, 115});
  }
  m.Nodes.push_back(Node("Hull", -1));
  // Mirrors the cannons, with angles -0.35 and 0.35. Axis stays as Node returns it, whereas the
  // phone and the robot set their own.
  for (int side = -1; side <= 1; side += 2) {
    TGenNode n = Node(side < 0 ? "CannonL" : "CannonR", 0);
    n.Pivot = {0, side * 130.0f, 100};
    n.Angle = 0.35f * side;
    m.Nodes.push_back(n);
  }
  return m;
}

TGenModel BuildDome() {
  TGenModel m;
  int glass = AddMaterial(m, "Dome", {120, 200, 255, 255}, "dome.bmp", 1.0f);
  // The far wall is seen from its inner side through the clear near one, so back faces have to
  // show too.
  m.Materials[glass].TwoSided = true;
  m.Materials[glass].Transparency = 0.4f;
  TGenMesh& mesh = AddMesh(m, "Dome");
  TMeshBuilder b(mesh);
  b.Material = glass;
  b.Smoothing = 1;
  b.Sphere({0, 0, 60}, {200, 200, 190}, 20, 10);
  return m;
}
