// The generated data folder holds every file the game loads, under the names the game uses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "game/form.h"
#include "game/settings.h"
#include "gdata_support.h"
#include "support/host.h"

namespace {

// Checks the generated data folder on disk against hard-coded lists of the names the game asks
// for. Name builders return paths relative to a subfolder, the tests put the "gdata\\..." prefix
// in front, and Exists turns the result into a real path through GamePath. Other tests read the
// settings, interface lines and height map back and compare their contents, and the last one adds
// up the folder's size. The tests share no state, and each first skips itself when there is no
// sample data.
std::vector<std::string> TextureNames() {
  std::vector<std::string> t = {
      "int\\Loading.kvt",  "int\\font1.kvt",    "int\\font2.kvt",     "int\\fontr.kvt",
      "int\\Newgame.kvt",  "int\\Continue.kvt", "int\\Topscores.kvt", "int\\Credits.kvt",
      "int\\Exit.kvt",     "int\\Arrow.kvt",    "int\\Startgame.kvt", "int\\Selecthero.kvt",
      "int\\Easy.kvt",     "int\\Normal.kvt",   "int\\Hard.kvt",      "int\\Difficulty.kvt",
      "Brisk.kvt",         "int\\Gameover.kvt", "int\\Logo.kvt",      "int\\Star.kvt",
      "int\\ins.kvt",      "int\\mr.kvt",       "int\\Cursor.kvt",    "int\\rainon.kvt",
      "int\\rainoff.kvt",  "int\\snowon.kvt",   "int\\snowoff.kvt",   "effects\\Halo.kvt",
      "int\\end.kvt",      "int\\end2.kvt",     "int\\thend.kvt",     "effects\\Ring.kvt",
      "int\\y.kvt",        "int\\t.kvt",        "int\\s.kvt",         "int\\timer.kvt",
      "effects\\glow.kvt", "effects\\smok.kvt", "Units\\Phosha.kvt",
  };
  // Numbered families follow the fixed names: seven rounds of five names here, so n = 3 gives
  // "int\\c3.kvt" up to "worlds\\world3\\bottom.kvt". The worlds' Sky.kvt is not in this list
  // because a separate test looks for it.
  for (int n = 1; n <= 7; ++n) {
    t.push_back("int\\c" + std::to_string(n) + ".kvt");
    t.push_back("int\\head" + std::to_string(n) + ".kvt");
    t.push_back("int\\lhead" + std::to_string(n) + ".kvt");
    t.push_back("worlds\\world" + std::to_string(n) + "\\otrbmp.kvt");
    t.push_back("worlds\\world" + std::to_string(n) + "\\bottom.kvt");
  }
  for (int n = 1; n <= 3; ++n) t.push_back("effects\\snow" + std::to_string(n) + ".kvt");
  for (int n = 1; n <= 5; ++n) {
    t.push_back("Vorli\\" + std::to_string(n) + "\\Shadow.kvt");
    t.push_back("Vorli\\" + std::to_string(n) + "\\Ballsa.kvt");
  }
  return t;
}

std::vector<std::string> ModelNames() {
  std::vector<std::string> m = {
      "Glass.kvm",
      "Elka.kvm",
      "Palma.kvm",
      "Sari.kvm",
      "Lantern.kvm",
      "Lantern2.kvm",
      "Barrel.kvm",
      "Grass.kvm",
      "Vesi.kvm",
      "Vesi2.kvm",
      "Strelka.kvm",
      "Tele.kvm",
      "Glas.kvm",
      "Vorli.kvm",
      "Ball.kvm",
      "Disk.kvm",
      "Fish.kvm",
      "Lamp.kvm",
      "Lamp2.kvm",
      "Phone.kvm",
      "Kaktus.kvm",
      "Snowman.kvm",
      "Robot.kvm",
      "Radar.kvm",
      "Turret.kvm",
      "kol.kvm",
      "Boss.kvm",
      "Kupol.kvm",
      // The shared board pieces.
      "top.kvm",
      "topL.kvm",
      "topR.kvm",
      "topU.kvm",
      "topD.kvm",
      "topUL.kvm",
      "topUR.kvm",
      "topDL.kvm",
      "topDR.kvm",
      "thorn.kvm",
      "Bridge.kvm",
      "Top_DR.kvm",
      "Top_DL.kvm",
      "Top_UL.kvm",
      "Top_UR.kvm",
  };
  // The numbers start at 1 and carry no leading zeros, so this runs from Vorli1.kvm to
  // Vorli45.kvm. The unnumbered Vorli, Phone and kol models are separate files, listed above.
  for (int k = 1; k <= 45; ++k) m.push_back("Vorli" + std::to_string(k) + ".kvm");
  for (int k = 1; k <= 10; ++k) m.push_back("Phone" + std::to_string(k) + ".kvm");
  for (int k = 1; k <= 19; ++k) m.push_back("kol" + std::to_string(k) + ".kvm");
  return m;
}

// The fifteen shared board pieces under one world's number. The number goes straight after the
// stem and before any direction suffix: for n = 3, topL becomes top3L and Top_DR becomes Top3_DR.
// A piece added to the shared list needs its counterpart here.
std::vector<std::string> OwnPieceNames(int n) {
  const std::string w = std::to_string(n);
  return {"top" + w + ".kvm",    "top" + w + "L.kvm",   "top" + w + "R.kvm",
          "top" + w + "U.kvm",   "top" + w + "D.kvm",   "top" + w + "UL.kvm",
          "top" + w + "UR.kvm",  "top" + w + "DL.kvm",  "top" + w + "DR.kvm",
          "thorn" + w + ".kvm",  "Bridge" + w + ".kvm", "Top" + w + "_DR.kvm",
          "Top" + w + "_DL.kvm", "Top" + w + "_UL.kvm", "Top" + w + "_UR.kvm"};
}

// A directory of the same name does not count, and a missing path gives false, so the caller's
// expectation fails with the name attached.
bool Exists(const std::string& gameName) {
  return std::filesystem::is_regular_file(GamePath(gameName));
}

// Expectations rather than assertions, so one run reports every missing file. The levels add 14 x
// 3 = 42 names, from level1.vlv to level14.vbn.
TEST(GdataFiles, EveryTextureModelAndLevelTheGameLoadsExists) {
  SKIP_WITHOUT_SAMPLE_DATA();
  for (const std::string& t : TextureNames()) EXPECT_TRUE(Exists("gdata\\textures\\" + t)) << t;
  for (const std::string& m : ModelNames()) EXPECT_TRUE(Exists("gdata\\models\\" + m)) << m;
  for (int n = 1; n <= 14; ++n)
    for (const char* ext : {".vlv", ".vun", ".vbn"})
      EXPECT_TRUE(Exists("gdata\\levels\\level" + std::to_string(n) + ext)) << n << ext;
}

TEST(GdataFiles, OneWorldBringsItsOwnPiecesAndEveryWorldHasASky) {
  SKIP_WITHOUT_SAMPLE_DATA();
  int ownWorlds = 0;
  for (int n = 1; n <= 7; ++n) {
    // The plain top piece decides whether a world has its own set. If top3.kvm exists, all fifteen
    // names for world 3 must exist too; without it nothing more is asked of that world's models.
    if (Exists("gdata\\models\\top" + std::to_string(n) + ".kvm")) {
      ++ownWorlds;
      for (const std::string& m : OwnPieceNames(n)) EXPECT_TRUE(Exists("gdata\\models\\" + m)) << m;
    }
    EXPECT_TRUE(Exists("gdata\\textures\\worlds\\world" + std::to_string(n) + "\\Sky.kvt")) << n;
  }
  // Without this the test would pass with no own set at all, since the piece checks above would
  // never run.
  EXPECT_GE(ownWorlds, 1);
}

// Read back as the game reads them: every setting at its default but music and sounds on, and
// the 17 interface lines.
TEST(GdataFiles, InterfaceTextsAndSettings) {
  SKIP_WITHOUT_SAMPLE_DATA();
  THeadlessHost host;
  Tvform& f = host.Form();
  RestoreSettings(f, GamePath("Vorlix.dat"));
  // A freshly constructed TSettings supplies the expected display values, so these follow a change
  // of the defaults. The values compared with literals below have to be edited by hand.
  TSettings defaults;
  EXPECT_EQ(f.Settings.DisplayWidth, defaults.DisplayWidth);
  EXPECT_EQ(f.Settings.DisplayHeight, defaults.DisplayHeight);
  EXPECT_EQ(f.Settings.DisplayBitCount, defaults.DisplayBitCount);
  EXPECT_EQ(f.Settings.DisplayFixedBitCount, defaults.DisplayFixedBitCount);
  EXPECT_EQ(f.Settings.DisplayFixedRatio, defaults.DisplayFixedRatio);
  EXPECT_EQ(f.Settings.DisplayFixedSize, defaults.DisplayFixedSize);
  EXPECT_EQ(f.Settings.Texquality, 0);
  EXPECT_EQ(f.Settings.Motblur, 0);
  EXPECT_EQ(f.Settings.Smoothing, 0);
  EXPECT_EQ(f.Settings.Plamusic, 1);
  EXPECT_EQ(f.Settings.Plasound, 1);
  EXPECT_EQ(f.Settings.MusicVolume, 80);
  EXPECT_EQ(f.Settings.SoundsVolume, 80);

  // Matching values do not prove that a key is written in the file, so the raw text is searched as
  // well.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(GamePath("Vorlix.dat"), bytes));
  std::string ini(bytes.begin(), bytes.end());
  // Each key is sought right after a newline, so it must begin a line and cannot match inside a
  // longer key. A key on the file's very first line would not be found.
  for (const char* key :
       {"ddraw_DisplayWidth=", "ddraw_DisplayHeight=", "ddraw_DisplayBitCount=",
        "ddraw_DisplayFixedBitCount=", "ddraw_DisplayFixedRatio=", "ddraw_DisplayFixedSize=",
        "Texquality_Tag=", "Motblur_Tag=", "Smoothing_Tag=", "Plamusic_Tag=", "Plasound_Tag=",
        "t_musicvolume_Position=", "t_soundsvolume_Position=", "FormVersion="})
    EXPECT_NE(ini.find(std::string("\n") + key), std::string::npos) << key;

  ASSERT_TRUE(LoadInterfaceLines(f, GamePath("gdata\\langu.dat")));
  // Stops the test on a wrong count, which keeps the indexing up to 16 below within bounds.
  ASSERT_EQ(f.Langu.size(), 17u);
  EXPECT_EQ(f.Langu[0], "Pause");
  EXPECT_EQ(f.Langu[2], "Save&Exit");
  EXPECT_EQ(f.Langu[16], "Load saved game");
}

// The seabed height map is a 128 x 128 24-bit Windows bitmap despite its extension.
TEST(GdataFiles, SeabedHeightMapIsABitmap) {
  SKIP_WITHOUT_SAMPLE_DATA();
  std::vector<uint8_t> b;
  ASSERT_TRUE(ReadWholeFile(GamePath("gdata\\height.kvt"), b));
  // 54 bytes are the 14-byte file header plus the 40-byte info header. Asserting them first keeps
  // the fixed offsets read below inside the buffer.
  ASSERT_GE(b.size(), 54u);
  // Joins four bytes with the lowest first, as bitmap headers store them: 128, 0, 0, 0 gives 128.
  auto u32 = [&](size_t at) {
    return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
  };
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32(18), 128u);
  // The height is read unsigned, so a top-down bitmap, which stores it as a negative number, fails
  // here.
  EXPECT_EQ(u32(22), 128u);
  EXPECT_EQ(b[28], 24);
  // A row takes 128 x 3 = 384 bytes, already a multiple of four, so there is no row padding. The
  // exact size, 49206 bytes, also rules out a palette or trailing data.
  EXPECT_EQ(b.size(), 54u + 128 * 128 * 3);
}

TEST(GdataFiles, FolderStaysSmall) {
  SKIP_WITHOUT_SAMPLE_DATA();
  uintmax_t total = 0;
  // "gdata" is appended without a separator, so GdataRoot() has to end with one or be empty. The
  // iterator throws on a missing folder, which is why the skip comes first.
  for (const auto& e : std::filesystem::recursive_directory_iterator(GdataRoot() + "gdata"))
    if (e.is_regular_file()) total += e.file_size();
  EXPECT_LT(total, 60u * 1024 * 1024);
}

} // namespace
