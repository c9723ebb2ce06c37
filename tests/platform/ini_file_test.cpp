/*
 * Parses INI text held in memory and looks up one key in one section, comparing the result byte
 * for byte. The table fixes the format's rules: names match without regard to case or surrounding
 * blanks, while a value keeps its blanks and 8-bit characters. A separate test covers paths that
 * cannot be read as a file.
 */
#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct IniCase {
  const char* name;
  const char* text;
  const char* section;
  const char* key;
  const char* value; // nullptr: not found
};

class IniLookup : public ::testing::TestWithParam<IniCase> {};

TEST_P(IniLookup, FindsTheValueAsItStands) {
  const IniCase& c = GetParam();
  std::optional<std::string> v = FindIniValue(ParseIniText(c.text), c.section, c.key);
  if (c.value) {
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.value);
  } else {
    // The streamed *v is evaluated only when the expectation fails, which is just when v holds a
    // value.
    EXPECT_FALSE(v.has_value()) << *v;
  }
}

// Sections of the same name are not merged: with k=2 in a second [S], looking up k in s stops at
// the first [s] and finds nothing. A header without its closing bracket opens no section, so k=1
// after "[t" still belongs to s.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniLookup,
    ::testing::Values(IniCase{"Plain", "[Vorlix settings]\nPlamusic_Tag=1\n", "Vorlix settings",
                              "Plamusic_Tag", "1"},
                      IniCase{"NamesWithoutCase", "[VORLIX Settings]\nplamusic_TAG=1\n",
                              "vorlix settings", "PLAMUSIC_tag", "1"},
                      IniCase{"ValueKeepsItsBlanks", "[s]\nk= 1 \n", "s", "k", " 1 "},
                      IniCase{"CrLfEndsTheLine", "[s]\r\nk=abc\r\nj=2\r\n", "s", "k", "abc"},
                      IniCase{"LastLineWithoutBreak", "[s]\nk=abc", "s", "k", "abc"},
                      IniCase{"BlanksAroundNames", "  [ s ]  \n  k  =v\n", "s", "k", "v"},
                      IniCase{"SecondEqualsSignStaysInValue", "[s]\nk=a=b\n", "s", "k", "a=b"},
                      IniCase{"EmptyValue", "[s]\nk=\n", "s", "k", ""},
                      IniCase{"FirstKeyWins", "[s]\nk=1\nK=2\n", "s", "k", "1"},
                      IniCase{"FirstSectionWins", "[s]\na=1\n[S]\nk=2\n", "s", "k", nullptr},
                      IniCase{"KeyOfAnotherSection", "[a]\nk=1\n[b]\nj=2\n", "b", "k", nullptr},
                      IniCase{"SectionWithDots", "[Vorlix settings.langu_Lines]\nCount=3\n",
                              "Vorlix settings.langu_Lines", "Count", "3"},
                      IniCase{"SectionNameIsWhole", "[Vorlix settings.langu_Lines]\nCount=3\n",
                              "Vorlix settings", "Count", nullptr},
                      IniCase{"KeyBeforeAnySection", "k=1\n[s]\n", "s", "k", nullptr},
                      IniCase{"CommentLine", "[s]\n;k=1\n", "s", ";k", nullptr},
                      IniCase{"LineWithoutEqualsSign", "[s]\nk\nk=2\n", "s", "k", "2"},
                      IniCase{"UnclosedSectionIgnored", "[s]\n[t\nk=1\n", "s", "k", "1"},
                      IniCase{"ByteOrderMark", "\xEF\xBB\xBF[s]\nk=1\n", "s", "k", "1"},
                      IniCase{"EightBitValue", "[s]\nk=Gr\xFC\xDF\n", "s", "k", "Gr\xFC\xDF"}),
    [](const auto& info) { return info.param.name; });

TEST(IniFile, MissingFileIsEmptyAndReportsFailure) {
  TIniFile ini;
  // Put in beforehand to show that a failed load empties the object instead of leaving old
  // sections behind.
  ini.Sections.push_back({"s", {}});
  EXPECT_EQ(LoadIniFile("/nonexistent/Vorlix.dat", ini), TIniRead::Unreadable);
  EXPECT_TRUE(ini.Sections.empty());
  // On Linux a folder can be opened for reading and only the read itself fails, so a successful
  // open does not prove there is a file.
  EXPECT_EQ(LoadIniFile("/tmp", ini), TIniRead::Unreadable); // a folder
}

} // namespace
