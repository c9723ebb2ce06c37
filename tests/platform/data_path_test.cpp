/*
 * Checks how relative names with either separator and in any case become real paths, which names
 * are refused, and how whole files and the program's own folder are found. The path tests build
 * small file trees in a headless host's folder and compare the resolved path with the spelling on
 * disk.
 */
#include <gtest/gtest.h>

#include "platform/byte_file.h"
#include "platform/data_path.h"
#include "platform/program_folder.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

struct PathCase {
  const char* name;
  const char* relative;
  // Appended directly to ExeDir, which therefore has to end in a slash.
  const char* expected; // relative to ExeDir
};

class DataPath : public ::testing::TestWithParam<PathCase> {};

// Files on disk: gdata/textures/int/logo.KVT, gdata/models/Vorli/a.kvm, Vorlix.dat
TEST_P(DataPath, MatchesEachElementWithoutCase) {
  const PathCase& c = GetParam();
  THeadlessHost host;
  host.WriteFile("gdata/textures/int/logo.KVT", {1});
  host.WriteFile("gdata/models/Vorli/a.kvm", {1});
  host.WriteFile("Vorlix.dat", {1});
  EXPECT_EQ(ResolveDataPath(host.Form().ExeDir, c.relative), host.Form().ExeDir + c.expected);
}

// Elements that exist take their spelling from disk. From the first one that is missing, the rest
// keeps its case and only the separators change: "gdata\\Sounds\\Logo.KVT" becomes
// "gdata/Sounds/Logo.KVT".
INSTANTIATE_TEST_SUITE_P(
    Cases, DataPath,
    ::testing::Values(
        PathCase{"Exact", "Vorlix.dat", "Vorlix.dat"},
        PathCase{"Backslashes", "gdata\\textures\\int\\logo.KVT", "gdata/textures/int/logo.KVT"},
        PathCase{"MixedCase", "GDATA\\Textures\\INT\\Logo.kvt", "gdata/textures/int/logo.KVT"},
        PathCase{"FolderWithClosingSeparator", "gdata\\models\\vorli\\", "gdata/models/Vorli/"},
        PathCase{"ForwardSlashes", "gdata/models/VORLI/A.KVM", "gdata/models/Vorli/a.kvm"},
        PathCase{"DoubledSeparators", "gdata\\\\models\\Vorli\\a.kvm", "gdata/models/Vorli/a.kvm"},
        PathCase{"MissingFileKeptAsWritten", "gdata\\textures\\int\\Missing.kvt",
                 "gdata/textures/int/Missing.kvt"},
        PathCase{"MissingFolderKeepsTheRest", "gdata\\Sounds\\Logo.KVT", "gdata/Sounds/Logo.KVT"}),
    [](const auto& info) { return info.param.name; });

TEST(DataPath, ExeDirWithoutClosingSlash) {
  THeadlessHost host;
  host.WriteFile("gdata/langu.dat", {1});
  // Dir() gives the folder without a closing slash, so the resolver has to put one in.
  std::string dir = host.Dir().string();
  EXPECT_EQ(ResolveDataPath(dir, "GDATA\\LANGU.DAT"), dir + "/gdata/langu.dat");
}

TEST(DataPath, ExactNameWinsOverOtherCase) {
  THeadlessHost host;
  // The two folders differ only in case, so this test needs a case-sensitive file system. 'V'
  // comes before 'v' in byte order, which is why "VORLI" leads to "Vorli".
  host.WriteFile("Vorli/x", {1});
  host.WriteFile("vorli/y", {1});
  EXPECT_EQ(ResolveDataPath(host.Form().ExeDir, "vorli\\y"), host.Form().ExeDir + "vorli/y");
  EXPECT_EQ(ResolveDataPath(host.Form().ExeDir, "Vorli\\x"), host.Form().ExeDir + "Vorli/x");
  // Neither spelling written: the first in byte order.
  EXPECT_EQ(ResolveDataPath(host.Form().ExeDir, "VORLI\\x"), host.Form().ExeDir + "Vorli/x");
}

struct NameCase {
  const char* name;
  // A std::string, because the row with a NUL must carry all 4 bytes; a plain C string would end
  // after "a".
  std::string text;
  bool safe;
};

class SafeName : public ::testing::TestWithParam<NameCase> {};

// A ".." counts only as a whole element, so "a..b.kvt" passes, while "gdata/.." is refused
// although it climbs no higher than the starting folder. A leading separator, a drive letter, a
// NUL and an empty name are refused too.
TEST_P(SafeName, RefusesPathsThatLeaveTheDataFolder) {
  EXPECT_EQ(IsSafeRelativeName(GetParam().text), GetParam().safe);
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeName,
                         ::testing::Values(NameCase{"Plain", "gdata\\textures\\a.kvt", true},
                                           NameCase{"DotsInName", "a..b.kvt", true},
                                           NameCase{"SingleDot", ".\\a.kvt", true},
                                           NameCase{"Empty", "", false},
                                           NameCase{"AbsoluteSlash", "/etc/passwd", false},
                                           NameCase{"AbsoluteBackslash", "\\gdata\\a", false},
                                           NameCase{"DriveLetter", "C:\\a.kvt", false},
                                           NameCase{"DriveRelative", "c:a.kvt", false},
                                           NameCase{"ParentFirst", "..\\a.kvt", false},
                                           NameCase{"ParentInside", "gdata\\..\\..\\a.kvt", false},
                                           NameCase{"ParentLast", "gdata/..", false},
                                           NameCase{"NulInside", std::string("a\0/b", 4), false}),
                         [](const auto& info) { return info.param.name; });

TEST(ByteFile, ReadsWholeFilesAndRefusesFolders) {
  THeadlessHost host;
  host.WriteFile("a.bin", {1, 2, 3});
  host.WriteFile("empty.bin", {});
  std::vector<uint8_t> data;
  ASSERT_TRUE(ReadWholeFile((host.Dir() / "a.bin").string(), data));
  EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3}));
  // The vector still holds the three bytes of the previous read, so this also shows that reading
  // an empty file clears it.
  ASSERT_TRUE(ReadWholeFile((host.Dir() / "empty.bin").string(), data));
  EXPECT_TRUE(data.empty());
  // On Linux a folder can be opened for reading, so a successful open alone does not prove that
  // the path is a file.
  EXPECT_FALSE(ReadWholeFile(host.Dir().string(), data));
  EXPECT_FALSE(ReadWholeFile((host.Dir() / "missing").string(), data));
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramWithClosingSlash) {
  std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
  // Relies on the test binary being named tests_platform; renaming that program means changing
  // this line.
  EXPECT_TRUE(FileExists(folder + "tests_platform"));
}

} // namespace
