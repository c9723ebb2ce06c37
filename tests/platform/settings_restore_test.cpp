/*
 * Checks how RestoreSettings turns the text of an ini file into a form's Settings and its Langu
 * lines. Most tests write the file through a fresh THeadlessHost, restore it, and compare fields
 * with stored or default values; parameter tables cover numbers, flags and text lines. Some
 * capture stderr to see what is said about a value or file that cannot be used, and one restores
 * in a child process to measure memory. A new host starts from the defaults, so what a test reads
 * back comes from its own file or from those defaults.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/form.h"
#include "game/program.h"
#include "game/settings.h"
#include "platform/data_path.h"
#include "platform/ini_file.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

// Restores from a "Vorlix.dat" holding text.
void Restore(THeadlessHost& host, const std::string& text) {
  host.WriteFile("Vorlix.dat", Bytes(text));
  // ExeDir is joined to the name without a separator, so it has to end in one, and the name must
  // be the one WriteFile was given.
  RestoreSettings(host.Form(), host.Form().ExeDir + "Vorlix.dat");
}

// The header puts the lines into the section the settings are read from. Each line passed in needs
// its own newline, since callers may append a further section directly behind it.
std::string Section(const std::string& lines) {
  return "[Vorlix settings]\n" + lines;
}

using named_case::PrintTo;

struct ValueCase {
  const char* name;
  const char* lines; // of the "Vorlix settings" section
  // A pointer to member lets one test body check whichever int32_t setting the row is about; .*
  // picks it out of the host's Settings.
  int32_t TSettings::*field;
  int32_t expected;
};

class IntegerValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(IntegerValues, FollowTheValueRules) {
  const ValueCase& c = GetParam();
  THeadlessHost host;
  // The lines set only what the row names, so the other fields stay at their defaults.
  // MissingKeyKeepsDefault relies on this: it stores a sound tag and finds the music volume still
  // at 80.
  Restore(host, Section(c.lines));
  EXPECT_EQ(host.Form().Settings.*c.field, c.expected);
}

// A tag keeps a whole number that fits int32_t, with blanks allowed at the ends; other text counts
// as 0. 4294967297 is 2^32 + 1 and would wrap to 1, so the expected 0 shows that it is refused.
// Volumes are read the same way and then clamped to 0..100: 250 gives 100, and "loud" gives 0, not
// the default 80. Width and height are not clamped but fall back to their defaults: 16385 gives
// 1152, 639 too, while the bounds 640 and 16384 themselves are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerValues,
    ::testing::Values(
        ValueCase{"MusicOneWithBlank", "Plamusic_Tag=1 \n", &TSettings::Plamusic, 1},
        ValueCase{"MusicYesIsNoNumber", "Plamusic_Tag=yes\n", &TSettings::Plamusic, 0},
        ValueCase{"SoundBlanksBothEnds", "Plasound_Tag=\t 1\t\n", &TSettings::Plasound, 1},
        ValueCase{"EmptyIsNoNumber", "Motblur_Tag=\n", &TSettings::Motblur, 0},
        ValueCase{"TagKeepsOtherNumbers", "Smoothing_Tag=2\n", &TSettings::Smoothing, 2},
        ValueCase{"NegativeTag", "Texquality_Tag=-1\n", &TSettings::Texquality, -1},
        ValueCase{"PlusSign", "Texquality_Tag=+1\n", &TSettings::Texquality, 1},
        ValueCase{"HalfANumber", "Plamusic_Tag=1x\n", &TSettings::Plamusic, 0},
        ValueCase{"Fraction", "Plamusic_Tag=1.0\n", &TSettings::Plamusic, 0},
        ValueCase{"BlankInside", "Plamusic_Tag=1 2\n", &TSettings::Plamusic, 0},
        ValueCase{"TooBigForAnInteger", "Plamusic_Tag=4294967297\n", &TSettings::Plamusic, 0},
        ValueCase{"KeyWithoutCase", "PLAMUSIC_TAG=1\n", &TSettings::Plamusic, 1},
        ValueCase{"MissingKeyKeepsDefault", "Plasound_Tag=1\n", &TSettings::MusicVolume, 80},
        ValueCase{"Volume", "t_musicvolume_Position=35\n", &TSettings::MusicVolume, 35},
        ValueCase{"VolumeAboveRange", "t_musicvolume_Position=250\n", &TSettings::MusicVolume, 100},
        ValueCase{"VolumeBelowRange", "t_soundsvolume_Position=-5\n", &TSettings::SoundsVolume, 0},
        ValueCase{"VolumeNoNumber", "t_soundsvolume_Position=loud\n", &TSettings::SoundsVolume, 0},
        ValueCase{"Width", "ddraw_DisplayWidth=800\n", &TSettings::DisplayWidth, 800},
        ValueCase{"Height", "ddraw_DisplayHeight=600\n", &TSettings::DisplayHeight, 600},
        ValueCase{"WidthLargest", "ddraw_DisplayWidth=16384\n", &TSettings::DisplayWidth, 16384},
        ValueCase{"WidthTooLarge", "ddraw_DisplayWidth=16385\n", &TSettings::DisplayWidth, 1152},
        ValueCase{"WidthZero", "ddraw_DisplayWidth=0\n", &TSettings::DisplayWidth, 1152},
        ValueCase{"HeightNegative", "ddraw_DisplayHeight=-600\n", &TSettings::DisplayHeight, 864},
        ValueCase{"HeightNoNumber", "ddraw_DisplayHeight=big\n", &TSettings::DisplayHeight, 864},
        // Below the smallest picture the screens can be laid out in.
        ValueCase{"WidthSmallest", "ddraw_DisplayWidth=640\n", &TSettings::DisplayWidth, 640},
        ValueCase{"HeightSmallest", "ddraw_DisplayHeight=480\n", &TSettings::DisplayHeight, 480},
        ValueCase{"WidthTooSmall", "ddraw_DisplayWidth=639\n", &TSettings::DisplayWidth, 1152},
        ValueCase{"HeightTooSmall", "ddraw_DisplayHeight=3\n", &TSettings::DisplayHeight, 864},
        ValueCase{"BitCount", "ddraw_DisplayBitCount=16\n", &TSettings::DisplayBitCount, 16}),
    [](const auto& info) { return info.param.name; });

struct FlagCase {
  const char* name;
  const char* lines;
  bool TSettings::*field;
  bool expected;
};

class FlagValues : public ::testing::TestWithParam<FlagCase> {};

TEST_P(FlagValues, TakeTrueOrFalseOnly) {
  const FlagCase& c = GetParam();
  THeadlessHost host;
  Restore(host, Section(c.lines));
  EXPECT_EQ(host.Form().Settings.*c.field, c.expected);
}

// Only the words true and false count, in upper or lower case and with blanks around them; other
// text leaves the field alone. The rows for 1 and 0 aim at fields whose default is the opposite,
// which makes an ignored value visible: DisplayFixedSize starts false and stays so on 1,
// DisplayFixedRatio starts true and stays so on 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlagValues,
    ::testing::Values(FlagCase{"SmallLetters", "ddraw_DisplayFixedSize=true\n",
                               &TSettings::DisplayFixedSize, true},
                      FlagCase{"OneLeavesTheValue", "ddraw_DisplayFixedSize=1\n",
                               &TSettings::DisplayFixedSize, false},
                      FlagCase{"MixedCaseWithBlanks", "ddraw_DisplayFixedSize= tRuE \n",
                               &TSettings::DisplayFixedSize, true},
                      FlagCase{"FalseClears", "ddraw_DisplayFixedRatio=FALSE\n",
                               &TSettings::DisplayFixedRatio, false},
                      FlagCase{"ZeroLeavesTrue", "ddraw_DisplayFixedRatio=0\n",
                               &TSettings::DisplayFixedRatio, true},
                      FlagCase{"EmptyLeavesTrue", "ddraw_DisplayFixedBitCount=\n",
                               &TSettings::DisplayFixedBitCount, true},
                      FlagCase{"FixedBitCountFalse", "ddraw_DisplayFixedBitCount=False\n",
                               &TSettings::DisplayFixedBitCount, false}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsRestore, MissingFileKeepsEveryDefaultAndWritesNothing) {
  THeadlessHost host;
  RestoreSettings(host.Form(), host.Form().ExeDir + "Vorlix.dat");
  const TSettings& s = host.Form().Settings;
  EXPECT_EQ(s.DisplayWidth, 1152);
  EXPECT_EQ(s.DisplayHeight, 864);
  EXPECT_EQ(s.DisplayBitCount, 32);
  EXPECT_TRUE(s.DisplayFixedBitCount);
  EXPECT_TRUE(s.DisplayFixedRatio);
  EXPECT_FALSE(s.DisplayFixedSize);
  // The five tags start at 0, so one sum covers them together.
  EXPECT_EQ(s.Texquality + s.Motblur + s.Smoothing + s.Plamusic + s.Plasound, 0);
  EXPECT_EQ(s.MusicVolume, 80);
  EXPECT_EQ(s.SoundsVolume, 80);
  EXPECT_EQ(host.Form().Langu.size(), 17u);
  // Holds only while the host itself leaves its folder empty; the restore must not create the file
  // it failed to find.
  EXPECT_TRUE(std::filesystem::is_empty(host.Dir()));
}

TEST(SettingsRestore, NegativeFormVersionSkipsEverything) {
  THeadlessHost host;
  // The file stores 1, 10 and "Pausa", but the negative version stops the restore before values of
  // either section are taken, so 0, 80 and "Pause" remain.
  Restore(host, Section("FormVersion=-1\nPlamusic_Tag=1\nt_musicvolume_Position=10\n") +
                    "[Vorlix settings.langu_Lines]\nCount=1\nItem0=Pausa\n");
  EXPECT_EQ(host.Form().Settings.Plamusic, 0);
  EXPECT_EQ(host.Form().Settings.MusicVolume, 80);
  EXPECT_EQ(host.Form().Line(0), "Pause");
}

TEST(SettingsRestore, FormVersionZeroOrNoNumberRestores) {
  // Only a negative version blocks the restore. "new" is no number and must not block it either.
  for (const char* version : {"0", "7", "new"}) {
    THeadlessHost host;
    Restore(host, Section(std::string("FormVersion=") + version + "\nPlamusic_Tag=1\n"));
    EXPECT_EQ(host.Form().Settings.Plamusic, 1) << version;
  }
}

// A size the game cannot lay out makes it unusable: the default, and a word on stderr.
TEST(SettingsRestore, ADisplaySizeTheGameCannotUseIsNamedAndTheDefaultTaken) {
  THeadlessHost host;
  // Capturing has to start before Restore, which writes the messages, and GetCapturedStderr both
  // ends the capture and hands over the text.
  testing::internal::CaptureStderr();
  Restore(host, Section("ddraw_DisplayWidth=4\nddraw_DisplayHeight=3\n"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(host.Form().Settings.DisplayWidth, 1152);
  EXPECT_EQ(host.Form().Settings.DisplayHeight, 864);
  // Width and height are judged separately, so this one file gives two messages. Searching for
  // each keeps the test independent of their order and of other text around them.
  EXPECT_NE(said.find("ddraw_DisplayWidth=4 is outside 640..16384; the game uses 1152."),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("ddraw_DisplayHeight=3 is outside 480..16384; the game uses 864."),
            std::string::npos)
      << said;
}

// The message quotes the value as the file has it, number or not.
class UnusableDisplayWidth : public ::testing::TestWithParam<const char*> {};

TEST_P(UnusableDisplayWidth, IsQuotedAsTheFileHasIt) {
  THeadlessHost host;
  testing::internal::CaptureStderr();
  Restore(host, Section(std::string("ddraw_DisplayWidth=") + GetParam() + "\n"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(host.Form().Settings.DisplayWidth, 1152);
  EXPECT_NE(said.find(std::string("the settings' ddraw_DisplayWidth=") + GetParam() +
                      " is outside 640..16384; the game uses 1152."),
            std::string::npos)
      << said;
}

// Names each text by its position, so the array must keep the order of the values passed to the
// suite below. A value added there needs a name here, or the index runs past the end.
std::string TextName(const ::testing::TestParamInfo<const char*>& info) {
  const char* const names[] = {"Word", "PastInt32", "Exponent", "Hex"};
  return names[info.index];
}

// 1e3 and 0x400 would be 1000 and 1024, both inside 640..16384, if exponents or hex digits were
// understood; the default shows they are not. 99999999999 is above the int32_t maximum of
// 2147483647, yet the message must still quote it digit by digit.
INSTANTIATE_TEST_SUITE_P(Texts, UnusableDisplayWidth,
                         ::testing::Values("abc", "99999999999", "1e3", "0x400"), TextName);

// A settings file is read only as far as one can reach: one at the bound is used, a longer one
// is named and the defaults stay.
TEST(SettingsRestore, AFileLongerThanASettingsFileIsNamedAndNotUsed) {
  const std::string lines = Section("Plamusic_Tag=1\n");
  // Fills the file to exactly kMaxIniFileBytes. The section text ends in a newline, so the
  // semicolons form a line of their own and change no value; one more of them makes the file a
  // byte too long.
  const std::string padding(kMaxIniFileBytes - lines.size(), ';');
  {
    THeadlessHost host;
    Restore(host, lines + padding);
    EXPECT_EQ(host.Form().Settings.Plamusic, 1);
  }
  // A second host, because the first one already holds Plamusic 1 and could not show that the
  // longer file was ignored.
  THeadlessHost host;
  testing::internal::CaptureStderr();
  Restore(host, lines + padding + ";");
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(host.Form().Settings.Plamusic, 0);
  EXPECT_NE(said.find("the settings \"" + host.Form().ExeDir + "Vorlix.dat\" are longer than " +
                      std::to_string(kMaxIniFileBytes) + " bytes"),
            std::string::npos)
      << said;
}

// A huge one (2 GiB, sparse) costs no more memory than a settings file can.
TEST(SettingsRestore, AHugeFileIsNotReadWhole) {
  THeadlessHost host;
  Restore(host, Section("Plamusic_Tag=1\n"));
  const std::string path = host.Form().ExeDir + "Vorlix.dat";
  // Growing the file leaves the valid section at its front. A restore that read just the first
  // part and used it would therefore set Plamusic to 1, which the child reports as a failure.
  std::filesystem::resize_file(path, uint64_t{2} << 30);
  // The restore of the small file has set Plamusic to 1. Back at the defaults, a 1 in the child
  // can only come from the huge file.
  host.Form().Settings = TSettings{};
  // ru_maxrss is a peak that does not fall again, so the measuring gets a process of its own. The
  // child's closed stderr and changed settings do not reach the parent, which learns the outcome
  // from the exit status alone.
  const pid_t child = fork();
  if (child == 0) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    std::fclose(stderr);
    RestoreSettings(host.Form(), path);
    getrusage(RUSAGE_SELF, &after);
    // Linux reports ru_maxrss in KiB, so this is MiB. Reading the whole 2 GiB into memory would
    // add about 2048, far above the limit of 64.
    const long grownMb = (after.ru_maxrss - before.ru_maxrss) / 1024;
    // _exit leaves without running exit handlers or flushing buffers copied from the parent.
    // Returning instead would let the child carry on with the remaining tests.
    _exit(host.Form().Settings.Plamusic == 1 ? 1 : grownMb > 64 ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit; a child ended by a signal fails here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: used as settings, 2: read whole";
}

TEST(SettingsRestore, FullFileWithCrLf) {
  THeadlessHost host;
  // The stored values all differ from the defaults, 1024 against 1152 or 20 against 80 for
  // instance, so a key or value spoiled by the carriage return would show.
  Restore(host, "[Vorlix settings]\r\nddraw_DisplayWidth=1024\r\nddraw_DisplayHeight=768\r\n"
                "ddraw_DisplayBitCount=16\r\nddraw_DisplayFixedSize=True\r\nTexquality_Tag=1\r\n"
                "Motblur_Tag=1\r\nSmoothing_Tag=1\r\nPlamusic_Tag=1\r\nPlasound_Tag=1\r\n"
                "t_musicvolume_Position=20\r\nt_soundsvolume_Position=40\r\n");
  const TSettings& s = host.Form().Settings;
  EXPECT_EQ(s.DisplayWidth, 1024);
  EXPECT_EQ(s.DisplayHeight, 768);
  EXPECT_EQ(s.DisplayBitCount, 16);
  EXPECT_TRUE(s.DisplayFixedSize);
  EXPECT_EQ(s.Texquality + s.Motblur + s.Smoothing + s.Plamusic + s.Plasound, 5);
  EXPECT_EQ(s.MusicVolume, 20);
  EXPECT_EQ(s.SoundsVolume, 40);
}

struct LinesCase {
  const char* name;
  const char* section; // the lines section's body
  // Only the leading lines, compared through Line, while expectedCount is the size of the whole
  // list. An entry past that size expects the empty text: ItemsAsTheyStand has two lines and
  // checks a third.
  std::vector<std::string> expectedFirst;
  size_t expectedCount;
};

class StoredLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(StoredLines, ReplaceTheResourceTextsWhenCountIsPositive) {
  const LinesCase& c = GetParam();
  THeadlessHost host;
  Restore(host, Section("") + "[Vorlix settings.langu_Lines]\n" + c.section);
  const std::vector<std::string>& lines = host.Form().Langu;
  EXPECT_EQ(lines.size(), c.expectedCount);
  for (size_t i = 0; i < c.expectedFirst.size(); ++i)
    EXPECT_EQ(host.Form().Line(int(i)), c.expectedFirst[i]);
}

// Count alone decides. Zero, negative, missing or not a number, it keeps the 17 resource lines
// although Item0 is present. A positive count replaces the whole list: with Count=3 and no Item1
// the middle line is empty, not the resource text. Item texts keep their outer blanks, unlike
// numbers, and a count above 1000 is cut to 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLines,
    ::testing::Values(
        LinesCase{"CountZeroKeepsResource", "Count=0\nItem0=Pausa\n", {"Pause", "Continue"}, 17},
        LinesCase{"NoCountKeepsResource", "Item0=Pausa\n", {"Pause"}, 17},
        LinesCase{"NegativeCountKeepsResource", "Count=-3\nItem0=Pausa\n", {"Pause"}, 17},
        LinesCase{"CountNoNumberKeepsResource", "Count=two\nItem0=Pausa\n", {"Pause"}, 17},
        LinesCase{"ItemsAsTheyStand",
                  "Count=2\nItem0= Pausa \nitem1=Weiter\n",
                  {" Pausa ", "Weiter", ""},
                  2},
        LinesCase{"MissingItemIsEmpty", "Count=3\nItem0=a\nItem2=c\n", {"a", "", "c"}, 3},
        LinesCase{"CountWithBlank", "Count= 1 \nItem0=a\n", {"a"}, 1},
        LinesCase{
            "CountCapped", "Count=2000000000\nItem999=last\nItem1000=beyond\n", {"", ""}, 1000}),
    [](const auto& info) { return info.param.name; });

TEST(SettingsRestore, CappedLinesKeepTheFirstThousand) {
  THeadlessHost host;
  Restore(host, Section("") + "[Vorlix settings.langu_Lines]\nCount=1001\nItem999=last\n"
                              "Item1000=beyond\n");
  // Items count from 0, so a cap of 1000 keeps Item0 to Item999, and Item1000 is the first one
  // dropped.
  EXPECT_EQ(host.Form().Line(999), "last");
  EXPECT_EQ(host.Form().Line(1000), "");
}

TEST(InterfaceLines, ResourceTexts) {
  // Built without a host or a settings file, so these are the texts a form has before anything is
  // restored.
  Tvform f;
  const std::vector<std::string> expected = {"Pause",
                                             "Continue",
                                             "Save&Exit",
                                             "End game",
                                             "Vorli",
                                             "Score",
                                             "Congratulations!",
                                             "You got",
                                             "place in highscores!",
                                             "Name",
                                             "Locked",
                                             "st",
                                             "nd",
                                             "rd",
                                             "th",
                                             "Level",
                                             "Load saved game"};
  EXPECT_EQ(f.Langu, expected);
  // The 17 texts have the indexes 0 to 16. Line answers an index beyond either end with an empty
  // text, so callers need no bounds check of their own.
  EXPECT_EQ(f.Line(17), "");
  EXPECT_EQ(f.Line(-1), "");
}

} // namespace
