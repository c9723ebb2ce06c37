/*
 * Loads the interface texts from a language file and checks which source wins at start-up. A
 * headless host supplies a form and a folder to put files in, and collects the messages that would
 * be shown. Lines from the language file replace those stored in the settings file, and those in
 * turn replace the built-in ones; when the language file cannot be opened, one message appears and
 * start-up goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/form.h"
#include "game/program.h"
#include "game/settings.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

// Converts char by char to unsigned bytes, so an 8-bit character such as \xFC reaches the file as
// the one byte FC.
std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

using named_case::PrintTo;

struct LanguCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

class LanguFile : public ::testing::TestWithParam<LanguCase> {};

TEST_P(LanguFile, OneLinePerTextLine) {
  const LanguCase& c = GetParam();
  THeadlessHost host;
  host.WriteFile("gdata/langu.dat", Bytes(c.text));
  // ExeDir is joined to the name without a separator, so it has to end in one itself.
  ASSERT_TRUE(LoadInterfaceLines(host.Form(), host.Form().ExeDir + "gdata/langu.dat"));
  EXPECT_EQ(host.Form().Langu, c.lines);
}

// A break ends a line rather than separating two: "a\n" is one line, "a\n\n" is two, the second
// empty, and an empty file has none. CR LF counts as one break, and a CR alone is a break too.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguFile,
    ::testing::Values(
        LanguCase{"Lf", "Pausa\nWeiter\n", {"Pausa", "Weiter"}},
        LanguCase{"CrLf", "Pausa\r\nWeiter\r\n", {"Pausa", "Weiter"}},
        LanguCase{"NoFinalBreak", "Pausa\r\nWeiter", {"Pausa", "Weiter"}},
        LanguCase{"MixedBreaks", "a\nb\r\nc", {"a", "b", "c"}},
        LanguCase{"EmptyLinesCount", "a\n\n\nb\n", {"a", "", "", "b"}},
        LanguCase{"OnlyABreak", "\n", {""}}, LanguCase{"TwoFinalBreaks", "a\n\n", {"a", ""}},
        LanguCase{"LoneCr", "a\rb", {"a", "b"}}, LanguCase{"BlanksKept", " a \n", {" a "}},
        LanguCase{"EightBit", "Gr\xFC\xDF\n", {"Gr\xFC\xDF"}}, LanguCase{"EmptyFile", "", {}}),
    [](const auto& info) { return info.param.name; });

TEST(LanguFile, MissingFileReportsFailureAndKeepsTheLines) {
  THeadlessHost host;
  // No file was written, so the load fails and the built-in texts remain.
  EXPECT_FALSE(LoadInterfaceLines(host.Form(), host.Form().ExeDir + "gdata/langu.dat"));
  EXPECT_EQ(host.Form().Line(16), "Load saved game");
}

TEST(FormCreate, MissingLanguFileShowsOneMessageAndGoesOn) {
  THeadlessHost host;
  host.WriteFile("Vorlix.dat", Bytes("[Vorlix settings]\nPlamusic_Tag=1\n"));
  FormCreate(host.Form(), host.Form().ExeDir);
  // Asserted, not just expected, because the next line indexes the list.
  ASSERT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Messages[0], "Cannot open file " + host.Form().ExeDir + "gdata/langu.dat");
  EXPECT_EQ(host.Form().Settings.Plamusic, 1);
  EXPECT_EQ(host.Form().Line(0), "Pause");
}

TEST(FormCreate, LanguFileReplacesTheStoredLinesWithMixedCaseNames) {
  THeadlessHost host;
  // The names here differ in case from those the program asks for, so on a case-sensitive file
  // system they are found only by a search that ignores case.
  host.WriteFile("vorlix.DAT",
                 Bytes("[Vorlix settings]\n[Vorlix settings.langu_Lines]\nCount=2\nItem0=x\n"));
  host.WriteFile("GData/Langu.dat", Bytes("Pausa\nWeiter\n"));
  FormCreate(host.Form(), host.Form().ExeDir);
  EXPECT_TRUE(host.Messages.empty());
  EXPECT_EQ(host.Form().Langu, (std::vector<std::string>{"Pausa", "Weiter"}));
}

TEST(FormCreate, StoredLinesStandWhenLanguFileIsMissing) {
  THeadlessHost host;
  host.WriteFile("Vorlix.dat", Bytes("[Vorlix settings.langu_Lines]\nCount=2\nItem0=x\nItem1=y\n"));
  FormCreate(host.Form(), host.Form().ExeDir);
  EXPECT_EQ(host.Messages.size(), 1u);
  EXPECT_EQ(host.Form().Langu, (std::vector<std::string>{"x", "y"}));
}

TEST(FormCreate, LanguFolderInsteadOfFileIsAnOpenFailure) {
  THeadlessHost host;
  // The path exists but is a folder, so checking for existence alone would not catch it.
  std::filesystem::create_directories(host.Dir() / "gdata" / "langu.dat");
  FormCreate(host.Form(), host.Form().ExeDir);
  EXPECT_EQ(host.Messages.size(), 1u);
  // The built-in set, with indexes 0 to 16.
  EXPECT_EQ(host.Form().Langu.size(), 17u);
}

} // namespace
