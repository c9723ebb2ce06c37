/*
 * Checks that the start-up message names the missing data folder and mentions make-gdata, by
 * writing each case's files under the program folder and searching the text returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/startup.h"
#include "support/host.h"
#include "support/named_case.h"

namespace {

using named_case::PrintTo;

struct TFolderCase {
  const char* Name;
  std::vector<const char*> Files; // written under the program folder
  const char* WantMissing;        // ends the message's folder name; empty: no message
};

// A plain file called gdata counts as a missing folder, and folder names match in any letter case.
const TFolderCase kCases[] = {
    {"NoDataFolder", {}, "/gdata\""},
    {"NoInterfacePictures",
     {"gdata/langu.dat", "gdata/textures/effects/Halo.kvt"},
     "/gdata/textures/int\""},
    {"DataFolderIsAFile", {"gdata"}, "/gdata\""},
    {"Complete", {"gdata/textures/int/Logo.kvt"}, ""},
    {"LetterCaseDoesNotMatter", {"GData/Textures/INT/Logo.kvt"}, ""},
};

class DataFolder : public ::testing::TestWithParam<TFolderCase> {};

TEST_P(DataFolder, MissingFolderIsNamedWithHowToMakeIt) {
  const TFolderCase& c = GetParam();
  THeadlessHost host;
  for (const char* file : c.Files) host.WriteFile(file, {0});
  const std::string exeDir = host.Form().ExeDir;
  const std::string message = MissingDataMessage(exeDir);
  // A complete folder must give an empty message, so the searches below do not apply.
  if (*c.WantMissing == 0) {
    EXPECT_EQ(message, "");
    return;
  }
  EXPECT_NE(message.find(exeDir), std::string::npos) << message;
  // The closing quote in WantMissing pins the end of the path, so "/gdata" cannot match a message
  // about "/gdata/textures/int".
  EXPECT_NE(message.find(std::string(c.WantMissing) + " is missing"), std::string::npos) << message;
  EXPECT_NE(message.find("make-gdata"), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFolder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
