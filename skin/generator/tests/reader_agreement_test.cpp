// The generator and the programs' reader agree: the files the build made from the sample sources
// load with the framework's reader into the records and texts those sources describe. Skipped when
// the build has not made the sample skin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/language_text.h"
#include "framework/skin_records.h"
#include "framework/skin_section_loader.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "skin/generator/source_lines.h"
#include "skin/generator/tests/temp_folder.h"
#include "skin/generator/text_source.h"

namespace {
namespace stdfs = std::filesystem;

// An empty path means that UNIT_BUILD_DIR is not set; SetUp turns that into a skip, not a failure.
stdfs::path BuiltSkinFolder() {
  const char* build = std::getenv("UNIT_BUILD_DIR");
  return build == nullptr ? stdfs::path() : stdfs::path(build) / "skin" / "out";
}

// The value of one field of a record as the source wrote it: "Text=Main_menu" gives "Main_menu".
std::string FieldOf(const std::string& record, const std::string& field) {
  // The space makes the field start a word, so asking for Font does not match the tail of
  // TextFont=.
  const size_t at = record.find(" " + field + "=");
  if (at == std::string::npos) return {};
  // The 2 covers the leading space and the equals sign: for " Text=" found at 0, the value starts
  // at 6.
  const size_t start = at + field.size() + 2;
  size_t end = record.find(' ', start);
  // A text runs to the closing "/>" even if it holds spaces. Another field ends at the next space,
  // or at the closing when it is the last one.
  if (end == std::string::npos || field == "Text") end = record.rfind("/>");
  return record.substr(start, end - start);
}

// Copies the built .inf files into a temporary unit root, laid out as the reader's paths expect,
// and points the file layer at it before a test loads anything. The folder is made as Skin while a
// test asks for SKIN, so on a case-sensitive file system the lookup has to ignore case.
class ReaderAgreement : public ::testing::Test {
 protected:
  void SetUp() override {
    const stdfs::path out = BuiltSkinFolder();
    // The skip returns from SetUp, and GoogleTest then leaves out the test body, so nothing is
    // loaded from an unprepared root.
    if (out.empty() || !stdfs::exists(out / "bg.inf")) GTEST_SKIP() << "the build has not made the sample skin";
    const stdfs::path skin = root_.Path() / "NandStore" / "VRN" / "Skin";
    stdfs::create_directories(skin);
    for (const auto& entry : stdfs::directory_iterator(out)) {
      if (entry.path().extension() == ".inf") stdfs::copy_file(entry.path(), skin / entry.path().filename());
    }
    fs::SetUnitRoot(root_.Path().string());
  }

  skingen_test::TempFolder root_;
};

TEST_F(ReaderAgreement, BgInfLoadsItsSixBackgroundsInOrder) {
  SkinImage images[6] = {};
  const SkinSection section{.Mask = SKIN_MASK_IMAGE, .Images = images};
  ASSERT_EQ(LoadSkinSections(u"\\NandStore\\VRN\\SKIN\\bg.inf", std::span(&section, 1)), 1);
  const char* expected[] = {"bg_midnight", "bg_carbon", "bg_aurora", "bg_ember", "bg_graphite", "bg_nebula"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fs::ToUtf8(images[i].Name), expected[i]) << "record " << i;
}

TEST_F(ReaderAgreement, EveryLanguageIndexLoadsTheTextsOfItsSource) {
  const stdfs::path texts = stdfs::path(SKIN_SAMPLE_DIR) / "texts" / "Setting";
  for (int index = 0; index <= 12; ++index) {
    const std::u16string path = LanguageFilePath(index, SETTING_LANGUAGE_FILES);
    // The reader's path uses backslashes, which std::filesystem does not split on here, so the
    // file name is cut out by hand before the extension is dropped. The source of the same stem is
    // then read from the sample's texts.
    const std::string stem = stdfs::path(fs::ToUtf8(path.substr(path.rfind(u'\\') + 1))).stem().string();
    skingen::FaultList faults;
    const auto source = skingen::ReadTextSource((texts / (stem + ".txt")).string(), faults);
    ASSERT_TRUE(source) << stem;

    std::vector<TextEntry> table(206);
    ASSERT_EQ(LoadLanguageText(index, table), 1);
    // Keeps the index below inside the table's 206 slots; slots past the source's entries are not
    // compared.
    ASSERT_LE(source->entries.size(), table.size());
    for (size_t i = 0; i < source->entries.size(); ++i) {
      const std::string& record = source->entries[i].record;
      EXPECT_EQ(fs::ToUtf8(table[i].TextId), FieldOf(record, "TextId")) << stem << " entry " << i;
      EXPECT_EQ(fs::ToUtf8(table[i].TextFont), FieldOf(record, "TextFont")) << stem << " entry " << i;
      EXPECT_EQ(fs::ToUtf8(table[i].Text), FieldOf(record, "Text")) << stem << " entry " << i;
    }
  }
}

}  // namespace
