/*
 * Two lookup tables drive the model checks, and neither touches the disk. ModelFolders builds a
 * list pairing each shared model with its texture folders, while kPieces describes the board
 * pieces, whose folders are relative to a world's folder. The models test opens each file and
 * expects every texture its materials name in all the folders listed for it, so an extra folder
 * here demands extra texture files.
 */
#pragma once
// The generated model files with the texture folders the game loads each of them with.

#include <string>
#include <utility>
#include <vector>

// The texture folders the game loads each shared model with (under "gdata\textures\").
inline std::vector<std::pair<std::string, std::vector<std::string>>> ModelFolders() {
  const std::vector<std::string> u = {"units\\"};
  std::vector<std::string> heroes;
  // Folder strings end in a backslash because the texture name is appended to them directly.
  for (int h = 1; h <= 7; ++h) heroes.push_back("vorli\\" + std::to_string(h) + "\\");
  std::vector<std::pair<std::string, std::vector<std::string>>> m = {
      {"Glass.kvm", u},
      {"Elka.kvm", {"units\\Elkas\\", "units\\Elka\\"}},
      {"Palma.kvm", u},
      {"Sari.kvm", u},
      {"Lantern.kvm", u},
      {"Lantern2.kvm", u},
      {"Barrel.kvm", u},
      {"Grass.kvm", {"units\\", "units\\G2\\"}},
      {"Vesi.kvm", u},
      {"Vesi2.kvm", u},
      {"Strelka.kvm", u},
      {"Tele.kvm", u},
      {"Glas.kvm", u},
      {"Vorli.kvm", heroes},
      {"Ball.kvm", heroes},
      {"Disk.kvm", u},
      {"Fish.kvm", u},
      {"Lamp.kvm", u},
      {"Lamp2.kvm", u},
      {"Phone.kvm", {"units\\", "units\\phone\\"}},
      {"Kaktus.kvm", {"units\\K1\\", "units\\K2\\"}},
      {"Snowman.kvm", {"units\\S1\\", "units\\S2\\"}},
      {"Robot.kvm", u},
      {"Radar.kvm", u},
      {"Turret.kvm", u},
      {"kol.kvm", {"units\\koln\\", "units\\kolh\\", "units\\kolu\\"}},
      {"Boss.kvm", u},
      {"Kupol.kvm", u},
  };
  // Animation frames count from 1; the unnumbered model is already in the list above.
  for (int k = 1; k <= 45; ++k) m.push_back({"Vorli" + std::to_string(k) + ".kvm", heroes});
  for (int k = 1; k <= 10; ++k)
    m.push_back({"Phone" + std::to_string(k) + ".kvm", {"units\\", "units\\phone\\"}});
  for (int k = 1; k <= 19; ++k)
    m.push_back(
        {"kol" + std::to_string(k) + ".kvm", {"units\\koln\\", "units\\kolh\\", "units\\kolu\\"}});
  return m;
}

// For world 3, "top" and "L.kvm" give top3L.kvm.
struct TPieceFile {
  const char* Shared; // the shared file; a world's own is Prefix + N + Suffix
  const char* Prefix;
  const char* Suffix;
  // Filled from the front, since readers stop at the first 0; the initializer zeroes unused slots.
  int Kinds[4];           // the piece kinds drawn with it (0: none)
  // Runs parallel to Kinds, so kind 19 in the first row takes "t8\\"; slots past the last kind are
  // null and must not be read.
  const char* Folders[4]; // their texture folders under the world folder
};

// Kinds 1 to 26 each appear once. The surface test judges a row by its first kind: from 23 up, the
// top must cover half a cell, otherwise a whole one.
inline const TPieceFile kPieces[] = {
    {"top.kvm", "top", ".kvm", {1, 2, 19, 20}, {"t2\\", "t1\\", "t8\\", "t7\\"}},
    {"topL.kvm", "top", "L.kvm", {3, 4}, {"t6\\", "t5\\"}},
    {"topR.kvm", "top", "R.kvm", {5, 6}, {"t4\\", "t3\\"}},
    {"topU.kvm", "top", "U.kvm", {7, 8}, {"t6\\", "t5\\"}},
    {"topD.kvm", "top", "D.kvm", {9, 10}, {"t4\\", "t3\\"}},
    {"topUL.kvm", "top", "UL.kvm", {11, 12}, {"t6\\", "t5\\"}},
    {"topUR.kvm", "top", "UR.kvm", {13, 14}, {"t2\\", "t1\\"}},
    {"topDL.kvm", "top", "DL.kvm", {15, 16}, {"t4\\", "t3\\"}},
    {"topDR.kvm", "top", "DR.kvm", {17, 18}, {"t2\\", "t1\\"}},
    {"thorn.kvm", "thorn", ".kvm", {21}, {""}},
    {"Bridge.kvm", "Bridge", ".kvm", {22}, {""}},
    {"Top_DR.kvm", "Top", "_DR.kvm", {23}, {"s1\\"}},
    {"Top_DL.kvm", "Top", "_DL.kvm", {24}, {"s2\\"}},
    {"Top_UL.kvm", "Top", "_UL.kvm", {25}, {"s3\\"}},
    {"Top_UR.kvm", "Top", "_UR.kvm", {26}, {"s4\\"}},
};
