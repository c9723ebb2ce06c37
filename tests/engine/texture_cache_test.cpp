/*
 * Checks how material texture names become cached texture ids, without any GL. A name is cleaned,
 * looked up in the slots without regard to case, and only on a miss matched to a .kvt file in the
 * folder and given to a loader. The fixture's loader records each file it is asked for and hands
 * out ids from 101, so the tests can tell a cache hit from a load. Real files in a temporary
 * folder back the file search.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/texture_cache.h"
#include "temp_folder.h"

namespace {

// Byte is an int so that values above 127 stay positive in the table, whatever the sign of char.
struct SanitizeCase {
  int Byte;
  char Expected;
};

void PrintTo(const SanitizeCase& c, std::ostream* os) {
  *os << "byte " << c.Byte;
}

class Sanitize : public ::testing::TestWithParam<SanitizeCase> {};

TEST_P(Sanitize, MapsHighBytesToLetters) {
  const std::string name = std::string("x") + static_cast<char>(GetParam().Byte) + ".bmp";
  EXPECT_EQ(SanitizeFileName(name), std::string("x") + GetParam().Expected + ".bmp");
}

// Both ends of each range are covered. 193 is one past 192 and gives B, 217 is 25 past it and
// gives Z, and 220 and 223 stay at Z instead of running on. The small letters repeat this from
// 224: 233 is 9 further and gives j.
INSTANTIATE_TEST_SUITE_P(Bytes, Sanitize,
                         ::testing::Values(SanitizeCase{'a', 'a'}, SanitizeCase{127, 127},
                                           SanitizeCase{128, 'A'}, SanitizeCase{160, 'A'},
                                           SanitizeCase{192, 'A'}, SanitizeCase{193, 'B'},
                                           SanitizeCase{217, 'Z'}, SanitizeCase{220, 'Z'},
                                           SanitizeCase{223, 'Z'}, SanitizeCase{224, 'a'},
                                           SanitizeCase{233, 'j'}, SanitizeCase{249, 'z'},
                                           SanitizeCase{255, 'z'}));

TEST(SameNameIgnoreCase, FoldsOnlyTheLettersAToZ) {
  EXPECT_TRUE(SameNameIgnoreCase("units\\Wood.bmp", "UNITS\\wood.BMP"));
  EXPECT_TRUE(SameNameIgnoreCase("", ""));
  EXPECT_FALSE(SameNameIgnoreCase("wood", "woods"));
  // These pairs differ by 0x20, just as A and a do, so folding by that bit alone would wrongly
  // call them equal.
  EXPECT_FALSE(SameNameIgnoreCase("[", "{"));
  EXPECT_FALSE(SameNameIgnoreCase("\xe9", "\xc9"));
}

// Holds the two fields that the cache call reads and writes: the name may be rewritten and the id
// filled in.
struct Material {
  std::string TextureName;
  uint32_t TextureId = 0;
};

// The cache over a temporary texture folder with a loader that hands out numbered names.
class MaterialTextures : public ::testing::Test {
protected:
  void SetUp() override { ResetTextureCache(cache); }

  uint32_t Load(const std::string& folder, Material& m) {
    LoadMaterialTexture(cache, folder, m.TextureName, m.TextureId,
                        [this](const std::string& file, uint32_t& id) {
                          // The file is recorded before the failure check, so refused loads count
                          // too. The id is 100 plus the number of calls so far, which makes 101
                          // the first one.
                          loaded.push_back(file);
                          if (file.find("bad") != std::string::npos) return false;
                          id = static_cast<uint32_t>(100 + loaded.size());
                          return true;
                        });
    return m.TextureId;
  }

  // Used is a flag, so adding it counts 1 for each taken slot.
  int UsedSlots() const {
    int n = 0;
    for (const TTextureCacheSlot& s : cache.Slots) n += s.Used;
    return n;
  }

  // The fixture is built anew for each test, so no files, slots or recorded loads carry over.
  TTempFolder files;
  TTextureCache cache;
  std::vector<std::string> loaded;
};

TEST_F(MaterialTextures, SharesOneTextureBetweenNamesThatDifferInCase) {
  files.Touch("units/wood.kvt");
  Material a{"wood.bmp"}, b{"WOOD.BMP"};
  const std::string folder = files.Dir() + "units/";
  EXPECT_EQ(Load(folder, a), 101u);
  EXPECT_EQ(Load(folder, b), 101u);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], files.Dir() + "units/wood.kvt");
  EXPECT_EQ(UsedSlots(), 1);
  // The key is the folder plus the name as first asked for, extension included, not the path of
  // the .kvt file that was found.
  EXPECT_EQ(cache.Slots[0].Name, folder + "wood.bmp");
}

TEST_F(MaterialTextures, FindsTheFileWithoutCaseAndThroughBackslashes) {
  const std::string stone = files.Touch("Units/Sub/Stone.kvt");
  // Three things differ from the disk here: the case of the folder, the case of the name, and the
  // backslash. The loader must still get the path as it is really spelled.
  Material m{"sub\\STONE.TGA"};
  EXPECT_EQ(Load(files.Dir() + "units/", m), 101u);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], stone);
}

TEST_F(MaterialTextures, CleansTheStoredName) {
  files.Touch("t/bjr.kvt");
  // Byte 0xE9 is 233, which cleans to j, so the file searched for is bjr.kvt. The cleaned name is
  // also written back into the material.
  Material m{"b\xe9r.bmp"};
  Load(files.Dir() + "t/", m);
  EXPECT_EQ(m.TextureName, "bjr.bmp");
  EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(MaterialTextures, MissingOrUnloadableFilesTakeNoSlot) {
  files.Touch("t/bad.kvt");
  Material missing{"none.bmp"}, bad{"bad.bmp"}, empty{""};
  EXPECT_EQ(Load(files.Dir() + "t/", missing), 0u);
  EXPECT_EQ(Load(files.Dir() + "t/", bad), 0u);
  EXPECT_EQ(Load(files.Dir() + "t/", empty), 0u);
  EXPECT_EQ(loaded.size(), 1u); // only the bad file was tried
  EXPECT_EQ(UsedSlots(), 0);
  // A bad file is tried again by the next material that names it.
  Load(files.Dir() + "t/", bad);
  EXPECT_EQ(loaded.size(), 2u);
}

TEST_F(MaterialTextures, RefusesNamesThatLeaveTheFolder) {
  // This file lies one level above the texture folder and does exist, so an id of 0 for the two
  // names that climb to it comes from the refusal, not from a missing file.
  files.Touch("secret.kvt");
  files.Touch("t/ab.kvt");
  files.Touch("t/kvt");
  for (const char* name :
       {"..\\secret.bmp", "../secret.bmp", "/etc/passwd.bmp", "C:\\x.bmp", "ab"}) {
    Material m{name};
    EXPECT_EQ(Load(files.Dir() + "t/", m), 0u) << name;
  }
  EXPECT_TRUE(loaded.empty());
  // "drop the last three characters" still holds for a name that is all extension.
  Material ext{"bmp"};
  // Taking three characters off "bmp" leaves nothing, and adding kvt gives t/kvt, the file made
  // above.
  EXPECT_EQ(Load(files.Dir() + "t/", ext), 101u);
}

TEST_F(MaterialTextures, KeepsKeysLongerThan255Characters) {
  // The path starts at 1 character and grows by 37 at a time: 297 is still below 300, so it ends
  // at 334. Each folder name is only 36 characters, well within file system limits. A key cut at
  // 255 would lose the file name.
  std::string deep = "t";
  while (deep.size() < 300) deep += "/abcdefghijklmnopqrstuvwxyz0123456789";
  files.Touch(deep + "/wood.kvt");
  const std::string folder = files.Dir() + deep + "/";
  Material a{"wood.bmp"}, b{"wood.bmp"};
  Load(folder, a);
  Load(folder, b);
  EXPECT_EQ(loaded.size(), 1u);
  EXPECT_EQ(b.TextureId, a.TextureId);
  EXPECT_GT(cache.Slots[0].Name.size(), 255u);
}

TEST_F(MaterialTextures, TheLastMatchingSlotWins) {
  const std::string folder = files.Dir() + "t/";
  // Both slots match "wood.bmp" when case is ignored. No file is made, so the id 8 can only come
  // from the search of the slots, which must not stop at the first match.
  cache.Slots[3] = {true, folder + "Wood.bmp", 7};
  cache.Slots[9] = {true, folder + "WOOD.bmp", 8};
  Material m{"wood.bmp"};
  EXPECT_EQ(Load(folder, m), 8u);
  EXPECT_TRUE(loaded.empty());
}

TEST_F(MaterialTextures, AFullCacheLoadsNothingAndResetFreesEverySlot) {
  files.Touch("t/wood.kvt");
  // No slot matches the wanted name and none is free. The file does exist, so the empty load list
  // shows that the lack of a slot is noticed before the loader is called.
  for (TTextureCacheSlot& s : cache.Slots) s = {true, "other", 1};
  Material m{"wood.bmp"};
  EXPECT_EQ(Load(files.Dir() + "t/", m), 0u);
  EXPECT_TRUE(loaded.empty());
  // A free slot is marked as such, whatever name it held: even a key of "0" can be cached.
  ResetTextureCache(cache);
  EXPECT_EQ(UsedSlots(), 0);
  EXPECT_EQ(Load(files.Dir() + "t/", m), 101u);
  EXPECT_EQ(cache.Slots[0].Name, files.Dir() + "t/wood.bmp");
}

} // namespace
