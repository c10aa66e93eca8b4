// The real sample skin of the repository, generated into temporary folders.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/fs/utf.h"
#include "platform/pixbase/screen_size.h"
#include "skin/generator/fontconfig_leaks.h"
#include "skin/generator/sample_sources.h"
#include "skin/generator/skin_writer.h"
#include "skin/generator/tests/fault_matchers.h"
#include "skin/generator/tests/inf_decode.h"
#include "skin/generator/tests/temp_folder.h"

namespace {

namespace stdfs = std::filesystem;
using skingen::FaultList;

// `folders` is filled in whether or not the run succeeds, and `faults` holds the reasons when `ok`
// stays false.
struct Generated {
  bool ok = false;
  FaultList faults;
  skingen::SkinFolders folders;
};

// Puts the whole output below `subfolder` of the temporary folder. With the default empty name
// that is the temporary folder itself; a name such as "made" lets a test ask afterwards whether
// the run created anything.
Generated Generate(const std::string& sampleDir, const skingen_test::TempFolder& folder,
                   const std::string& subfolder = "") {
  Generated result;
  const stdfs::path base = folder.Path() / subfolder;
  // The manifest packs.txt lies inside the images folder, which is why the comparison with the
  // build has to leave it out.
  result.folders = {(base / "out").string(), (base / "images").string(), (base / "images/packs.txt").string()};
  auto sources = skingen::ReadSampleSources(sampleDir, result.faults);
  // Writing starts only when reading gave sources, as && stops at the first failure; both steps
  // report into the same list.
  result.ok = sources && skingen::WriteSampleSkin(*sources, result.folders, result.faults);
  return result;
}

std::vector<std::string> InfLines(const std::string& path) {
  return skingen_test::DecodeInfLines(skingen_test::ReadBytes(path));
}

// Every regular file below `root`, by its path relative to it, with its bytes.
std::map<std::string, std::vector<unsigned char>> FilesBelow(const stdfs::path& root) {
  // Keys relative to the root let two trees in different places be compared file by file.
  std::map<std::string, std::vector<unsigned char>> files;
  for (const auto& entry : stdfs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files[stdfs::relative(entry.path(), root).string()] = skingen_test::ReadBytes(entry.path().string());
  return files;
}

// A generation of the real sample skin takes some 20 s in the sanitizer build: each test makes one.
class SampleSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generated_ = Generate(SKIN_SAMPLE_DIR, folder_);
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
    // complete output.
    ASSERT_TRUE(generated_.ok) << skingen_test::FaultText(generated_.faults);
  }
  std::string Out(const std::string& name) const { return (stdfs::path(generated_.folders.outDir) / name).string(); }

  skingen_test::TempFolder folder_;
  Generated generated_;
};

// A temporary folder that a test fills before its own generation.
class SampleSkinRerunTest : public ::testing::Test {
 protected:
  skingen_test::TempFolder folder_;
};

TEST_F(SampleSkinTest, EveryBackgroundOfBgInfIsAScreenSizedOpaqueImage) {
  const auto lines = InfLines(Out("bg.inf"));
  // Checked with ASSERT because the indexes up to 8 below depend on it.
  ASSERT_EQ(lines.size(), 9u) << "START, six IMAGE records, END, FILEEND";
  EXPECT_EQ(lines.front(), "<START/>");
  EXPECT_EQ(lines[7], "<END/>");
  EXPECT_EQ(lines[8], "<FILEEND/>");
  for (size_t i = 1; i <= 6; ++i) {
    const std::string& line = lines[i];
    ASSERT_TRUE(line.starts_with("<Type=IMAGE Name=") && line.ends_with("/>")) << line;
    // "<Type=IMAGE Name=" is 17 characters and "/>" is 2. For bg_ember the line has 27, so 27 - 19
    // leaves the 8 of the name.
    const std::string name = line.substr(17, line.size() - 19);
    const std::string png = (stdfs::path(generated_.folders.imagesDir) / "bg" / "default" / (name + ".png")).string();
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    // Cairo gives back a surface in an error state, not null, when the file is missing or
    // unreadable, so the status has to be asked before the size.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << "background " << i - 1 << ": " << png;
    EXPECT_EQ(cairo_image_surface_get_width(image), pixbase::kScreenWidth) << name;
    EXPECT_EQ(cairo_image_surface_get_height(image), pixbase::kScreenHeight) << name;
    // Cairo loads a PNG without an alpha channel as RGB24 and one with alpha as ARGB32, so the
    // format tells whether the picture is opaque.
    EXPECT_EQ(cairo_image_surface_get_format(image), CAIRO_FORMAT_RGB24) << name << " is opaque";
    // The checks since the load are EXPECT, not ASSERT, so a wrong size still reaches this
    // release.
    cairo_surface_destroy(image);
  }
}

TEST_F(SampleSkinTest, TheManifestPacksTheBackgroundsIntoBgPakAndAnUncompressedBgDat) {
  const auto bytes = skingen_test::ReadBytes(generated_.folders.manifestPath);
  const std::string manifest(bytes.begin(), bytes.end());
  // The words are separated by tabs. The newline at the end belongs to the search, so nothing may
  // follow the folder on that line, while other packs may have lines before or after it.
  const std::string bgLine = "--pak\t" + Out("bg.pak") + "\t--raw\t" + Out("bg.dat") + "=" +
                             (stdfs::path(generated_.folders.imagesDir) / "bg" / "default").string() + "\n";
  EXPECT_NE(manifest.find(bgLine), std::string::npos) << manifest;
}

// Setting's text file of each language index, as the program chooses it.
const std::map<int, std::string> kSettingTextFiles = {
    {0, "Setting_homeTxtEN.inf"},     {1, "Setting_homeTxtPOR.inf"},        {2, "Setting_homeTxtESP.inf"},
    {3, "Setting_homeTxtChina.inf"},  {4, "Setting_homeTxtChina_jian.inf"}, {5, "Setting_homeTxtRussia.inf"},
    {6, "Setting_homeTxtHebrew.inf"}, {7, "Setting_homeTxtEN.inf"},         {8, "Setting_homeTxtGerman.inf"},
    {9, "Setting_homeTxtITA.inf"},    {10, "Setting_homeTxtDutch.inf"},     {11, "Setting_homeTxtFrench.inf"}};

// The TextId and Text of a LANGUAGE record.
std::pair<std::string, std::string> IdAndText(const std::string& record) {
  // The 7 and 6 are the lengths of "TextId=" and " Text=". The id ends at the next space; the text
  // runs to the closing "/>", whose 2 characters are taken off. Both words must be in the record,
  // since npos plus an offset would wrap round to a small wrong position.
  const size_t id = record.find("TextId=") + 7;
  const size_t text = record.find(" Text=") + 6;
  return {record.substr(id, record.find(' ', id) - id), record.substr(text, record.size() - 2 - text)};
}

bool HasCodePointIn(const std::string& utf8, char32_t low, char32_t high) {
  // Works on single UTF-16 units, so `low` and `high` must lie in the basic plane, as the ranges
  // used here do. A character outside it appears as two surrogates and matches none of those
  // ranges.
  for (char16_t unit : fs::ToUtf16(utf8))
    if (unit >= low && unit <= high) return true;
  return false;
}

TEST_F(SampleSkinTest, EveryLanguageIndexOfSettingFindsItsFileWithTheSameIds) {
  // The English file is the yardstick: the others must have as many lines and the same id at each
  // position.
  const auto english = InfLines(Out("Setting_homeTxtEN.inf"));
  ASSERT_GE(english.size(), 3u);
  for (const auto& [index, file] : kSettingTextFiles) {
    SCOPED_TRACE("language " + std::to_string(index) + ": " + file);
    const auto bytes = skingen_test::ReadBytes(Out(file));
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const auto lines = skingen_test::DecodeInfLines(bytes);
    // The loop reads english[i] by this file's index, so a different length has to end the test
    // here.
    ASSERT_EQ(lines.size(), english.size());
    EXPECT_EQ(lines.front(), "<START/>");
    EXPECT_EQ(lines.back(), "<END/>");
    // Leaves out <START/> at the front and <END/> at the back; unlike bg.inf, these files have no
    // <FILEEND/>.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].starts_with("<Type=LANGUAGE TextId=")) << lines[i];
      EXPECT_EQ(IdAndText(lines[i]).first, IdAndText(english[i]).first) << "entry " << i - 1;
      // The + 1 steps over the space in front of Text=, so any space found after it would be
      // inside the text.
      EXPECT_EQ(lines[i].find(' ', lines[i].find(" Text=") + 1), std::string::npos) << "spaces are written as _";
    }
  }
}

TEST_F(SampleSkinTest, EachLanguageIsWrittenInItsOwnScript) {
  struct Script {
    const char* file;
    char32_t low, high;
  };
  // The ranges are the Hebrew letters, the Russian letters from А to я, and the main block of CJK
  // ideographs. One unit inside the range is enough, so digits or Latin letters beside it do no
  // harm.
  for (const Script& script :
       {Script{"Setting_homeTxtHebrew.inf", 0x05D0, 0x05EA}, Script{"Setting_homeTxtRussia.inf", 0x0410, 0x044F},
        Script{"Setting_homeTxtChina.inf", 0x4E00, 0x9FFF}, Script{"Setting_homeTxtChina_jian.inf", 0x4E00, 0x9FFF}}) {
    const auto lines = InfLines(Out(script.file));
    // Makes sure that there is an entry between the start and end lines before lines[1] is read.
    ASSERT_GE(lines.size(), 3u) << script.file;
    EXPECT_TRUE(HasCodePointIn(IdAndText(lines[1]).second, script.low, script.high)) << script.file << ": " << lines[1];
  }
  EXPECT_EQ(IdAndText(InfLines(Out("Setting_homeTxtEN.inf"))[1]),
            (std::pair<std::string, std::string>{"MainMenu", "Main_menu"}));
  // Traditional and simplified Chinese are not the same texts.
  EXPECT_NE(InfLines(Out("Setting_homeTxtChina.inf")), InfLines(Out("Setting_homeTxtChina_jian.inf")));
}

// Each file of `made` is in `builtDir` with the same bytes.
void ExpectEveryFileIn(const std::map<std::string, std::vector<unsigned char>>& made, const stdfs::path& builtDir) {
  // Without this an empty generation would pass, having compared nothing. ASSERT needs a function
  // returning void, and it leaves this helper only, not the test that called it.
  ASSERT_FALSE(made.empty());
  for (const auto& [name, bytes] : made) {
    ASSERT_TRUE(stdfs::is_regular_file(builtDir / name)) << name << " is not in the build's " << builtDir;
    // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message; EXPECT_EQ
    // would try to print them.
    EXPECT_TRUE(skingen_test::ReadBytes(builtDir / name) == bytes) << name << " differs from the build's in " << builtDir;
  }
}

// The build made the sample skin with skin-gen, in a process of its own: this generation makes the
// same bytes. The build's layout folder also holds what the pack writer and the test sound wrote
// there, which are none of the generator's files; its image folders hold the generator's alone.
TEST_F(SampleSkinTest, TheSameSourcesMakeTheSameBytes) {
  // Goes one way only: files that are in the build's folder but not in this generation are not
  // reported.
  ExpectEveryFileIn(FilesBelow(generated_.folders.outDir), SKIN_BUILT_OUT_DIR);
  auto images = FilesBelow(generated_.folders.imagesDir);
  images.erase("packs.txt");  // it names the folders, which differ
  ExpectEveryFileIn(images, SKIN_BUILT_IMAGES_DIR);
  std::size_t builtImages = 0;
  for (const auto& entry : stdfs::recursive_directory_iterator(SKIN_BUILT_IMAGES_DIR)) {
    // The condition counts as 1 or 0. packs.txt is left out here as it was from `images`, so the
    // two totals cover the same kinds of files.
    builtImages += entry.is_regular_file() && entry.path().filename() != "packs.txt";
  }
  // Every generated image was already found in the build, so equal totals mean that the build has
  // no others.
  EXPECT_EQ(images.size(), builtImages);
}

// Stale files are planted first, and the generation then goes into the same folder without a
// subfolder, so it meets them. Old_Red.DAT shows that the extension is matched in either case, and
// notes.txt that other files in the output folder stay. Under images both a single leftover
// picture and a whole leftover pack folder must go.
TEST_F(SampleSkinRerunTest, FilesOfAnEarlierRunThatTheSourcesNoLongerMakeAreRemoved) {
  folder_.Write("out/Old_home.inf", "old");
  folder_.Write("out/Old_Red.DAT", "old");
  folder_.Write("out/notes.txt", "not the generator's");
  folder_.Write("images/bg/default/bg_removed.png", "old");
  folder_.Write("images/Gone/Red/x.png", "old");
  Generated again = Generate(SKIN_SAMPLE_DIR, folder_);
  ASSERT_TRUE(again.ok) << skingen_test::FaultText(again.faults);
  EXPECT_FALSE(stdfs::exists(folder_ / "out/Old_home.inf"));
  EXPECT_FALSE(stdfs::exists(folder_ / "out/Old_Red.DAT"));
  EXPECT_TRUE(stdfs::exists(folder_ / "out/notes.txt"));
  EXPECT_TRUE(stdfs::exists(folder_ / "out/bg.inf"));
  EXPECT_FALSE(stdfs::exists(folder_ / "images/bg/default/bg_removed.png"));
  EXPECT_TRUE(stdfs::exists(folder_ / "images/bg/default/bg_midnight.png"));
  EXPECT_FALSE(stdfs::exists(folder_ / "images/Gone"));
}

// A copy of the sample skin that a test may break.
class BrokenSampleTest : public ::testing::Test {
 protected:
  // The target does not exist yet, so the sample's contents land directly in "sample", and the
  // repository's own files stay untouched.
  void SetUp() override { stdfs::copy(SKIN_SAMPLE_DIR, folder_ / "sample", stdfs::copy_options::recursive); }
  // Appends a line to a source; the number of the line.
  int Append(const std::string& relative, const std::string& text) {
    const auto bytes = skingen_test::ReadBytes(folder_ / ("sample/" + relative));
    // The stream is a temporary and closes at the end of this statement, so the text is in the
    // file before a generation reads it.
    std::ofstream(folder_ / ("sample/" + relative), std::ios::app) << text;
    return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  }
  skingen_test::TempFolder folder_;
};

TEST_F(BrokenSampleTest, AFaultInAnySourceStopsTheRunBeforeAnythingIsWritten) {
  // The semicolon is what breaks this entry: a record line holding one is refused, as the reader
  // would skip it as a comment.
  const int line = Append("texts/Setting/Setting_homeTxtRussia.txt", "Hint Стоп; дальше\n");
  Generated result = Generate(folder_ / "sample", folder_, "made");
  EXPECT_FALSE(result.ok);
  // Exactly one fault: the bad line must not bring further ones with it, and there has to be one
  // for All()[0] below.
  ASSERT_EQ(result.faults.Count(), 1u) << skingen_test::FaultText(result.faults);
  const auto& fault = result.faults.All()[0];
  EXPECT_TRUE(fault.place.file.ends_with("Setting_homeTxtRussia.txt")) << fault.place.file;
  EXPECT_EQ(fault.place.line, line);
  // Generate only puts the path together, so the folder would exist only if the writer had made
  // it.
  EXPECT_FALSE(stdfs::exists(folder_ / "made"));
}

TEST_F(BrokenSampleTest, TwoSourcesOfOneFileNameIgnoringCaseAreRefused) {
  // Needs a file system that tells bg.txt from BG.txt; on one that does not, the copy would fail
  // because its target exists.
  stdfs::copy_file(folder_ / "sample/layouts/bg.txt", folder_ / "sample/layouts/BG.txt");
  Generated result = Generate(folder_ / "sample", folder_, "made");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(skingen_test::LineOfFault(result.faults, "makes "), -1) << skingen_test::FaultText(result.faults);
}

TEST_F(BrokenSampleTest, ALayoutNamingAnImageNoPackHasIsRefused) {
  // The added section is well formed by itself, so the refusal has to come from checking its image
  // name against the packs.
  Append("layouts/bg.txt", "<START/>\n<Type=IMAGE Name=bg_missing/>\n<END/>\n");
  Generated result = Generate(folder_ / "sample", folder_, "made");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(skingen_test::LineOfFault(result.faults, "\"bg_missing\""), -1) << skingen_test::FaultText(result.faults);
}

TEST_F(BrokenSampleTest, AGeneralScreenRowWhoseValueRunsOffTheScreenStopsTheRun) {
  // The sample keeps the geometry rules (the build runs them); move tab 1's first row right.
  const stdfs::path layout = folder_ / "sample/layouts/Setting_home.txt";
  const auto bytes = skingen_test::ReadBytes(layout.string());
  std::string text(bytes.begin(), bytes.end());
  // The pattern stops after the coordinates, so the replacement leaves the rest of the record as
  // it was. It moves the row from x 150 to 280, 130 to the right, and keeps y at 106.
  const std::string row = "<Type=TEXT TextId=RowRegion Location=150,106";
  const auto at = text.find(row);
  // With npos the replace below would throw; this gives a readable failure when the sample's first
  // row has changed.
  ASSERT_NE(at, std::string::npos) << "the sample's first row";
  text.replace(at, row.size(), "<Type=TEXT TextId=RowRegion Location=280,106");
  std::ofstream(layout, std::ios::trunc) << text;
  Generated result = Generate(folder_ / "sample", folder_, "made");
  EXPECT_FALSE(result.ok);
  // The message must name the screen, the row, the record and the rectangle drawn, which runs from
  // 626 to 906 across and from 100 to 154 down.
  EXPECT_NE(skingen_test::LineOfFault(result.faults, "general screen, row 1's value: section 2 TEXT 7 draws {626, 100, 906, 154}"),
            -1)
      << skingen_test::FaultText(result.faults);
  // A geometry fault, like a bad line in a source, has to be found before the first file is
  // written.
  EXPECT_FALSE(stdfs::exists(folder_ / "made"));
}

}  // namespace
