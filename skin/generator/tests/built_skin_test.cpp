// The sample skin as the build made it (skin/out/ of the build folder), packs included. Skipped
// when the build has not made it, as when only the tests were built.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/pixbase/pak_format.h"
#include "platform/pixbase/screen_size.h"
#include "skin/generator/tests/inf_decode.h"
#include "skin/generator/tests/temp_folder.h"

namespace {

namespace stdfs = std::filesystem;

// An unset variable gives an empty path, which the test takes as a reason to skip.
stdfs::path BuiltSkinFolder() {
  const char* build = std::getenv("UNIT_BUILD_DIR");
  return build == nullptr ? stdfs::path() : stdfs::path(build) / "skin" / "out";
}

TEST(BuiltSkinTest, BgPakHoldsEveryBackgroundOfBgInfAtScreenSizeWithItsDataInBgDat) {
  const stdfs::path out = BuiltSkinFolder();
  // bg.dat is left out of this condition: when it alone is missing, file_size below throws and the
  // test fails instead of being skipped.
  if (out.empty() || !stdfs::exists(out / "bg.pak") || !stdfs::exists(out / "bg.inf"))
    GTEST_SKIP() << "the build has not packed the sample skin (UNIT_BUILD_DIR/skin/out)";

  const auto pakBytes = skingen_test::ReadBytes((out / "bg.pak").string());
  std::string fault;
  auto index = pixbase::DecodePakIndex(pakBytes, SIZE_MAX, &fault);
  ASSERT_TRUE(index.has_value()) << fault;
  EXPECT_EQ(stdfs::file_size(out / "bg.dat"), index->dataLength) << "bg.dat holds the image data as it is";

  size_t backgrounds = 0;
  for (const auto& line : skingen_test::DecodeInfLines(skingen_test::ReadBytes((out / "bg.inf").string()))) {
    if (!line.starts_with("<Type=IMAGE Name=")) continue;
    // The prefix is 17 characters and the closing "/>" two more, hence 19: a line of 27 characters
    // ending in bg_night/> leaves the 8 of bg_night.
    const std::string name = line.substr(17, line.size() - 19);
    ++backgrounds;
    // Names are compared folded on both sides; if several entries fold alike, the last one is
    // checked.
    const pixbase::PakEntry* found = nullptr;
    for (const auto& entry : index->entries)
      if (pixbase::FoldImageName(entry.name) == pixbase::FoldImageName(name)) found = &entry;
    ASSERT_NE(found, nullptr) << name << " is not in bg.pak";
    EXPECT_EQ(found->width, pixbase::kScreenWidth) << name;
    EXPECT_EQ(found->height, pixbase::kScreenHeight) << name;
    EXPECT_EQ(found->format, pixbase::PixelFormat::Rgb565) << name << " is opaque";
  }
  // Without this count, a bg.inf whose lines no longer match the prefix would pass with nothing
  // checked.
  EXPECT_EQ(backgrounds, 6u);
}

}  // namespace
