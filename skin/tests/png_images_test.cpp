/*
 * Runs the PNG reader and writer on real files in the fixture's folder. The tests cover a round
 * trip, a folder of mixed files, and input that must be refused.
 */
#include "skin/png_images.h"

#include <gtest/gtest.h>

#include <fstream>

#include "skin/drawn_images.h"
#include "skin/tests/skin_fixture.h"

namespace {

class PngImagesTest : public skin_test::SkinFolderTest {};

// Comparing the whole vectors covers the colour and alpha of all 17 * 17 = 289 pixels, so the
// round trip must be lossless.
TEST_F(PngImagesTest, WrittenPngReadsBackWithItsAlpha) {
  auto image = skin::RingIcon("icon_ring", 17, 3, {10, 200, 30, 255});
  ASSERT_TRUE(skin::WritePng(SkinHostPath("icon_ring.png"), image));
  std::string fault;
  auto read = skin::ReadPng(SkinHostPath("icon_ring.png"), &fault);
  ASSERT_TRUE(read.has_value()) << fault;
  EXPECT_EQ(read->name, "icon_ring");
  EXPECT_EQ(read->width, 17);
  EXPECT_EQ(read->height, 17);
  EXPECT_EQ(read->pixels, image.pixels);
}

// "b" is written before "a", so the expected order does not follow creation. "a.PNG" checks that
// the case of the extension is ignored, and the text file must be skipped without an error.
TEST_F(PngImagesTest, FolderReadsEveryPngInNameOrder) {
  ASSERT_TRUE(skin::WritePng(SkinHostPath("b.png"), skin::SourceImage("b", 2, 2)));
  ASSERT_TRUE(skin::WritePng(SkinHostPath("a.PNG"), skin::SourceImage("a", 1, 3)));
  std::ofstream(SkinHostPath("notes.txt")) << "not an image";
  std::string fault;
  auto images = skin::ReadPngFolder(SkinFolder().string(), &fault);
  ASSERT_TRUE(images.has_value()) << fault;
  ASSERT_EQ(images->size(), 2u);
  EXPECT_EQ((*images)[0].name, "a");
  EXPECT_EQ((*images)[1].name, "b");
}

// The bad file begins with the correct eight-byte PNG signature, so it has to be refused for what
// follows. The missing folder takes another path: listing fails before any image is opened.
TEST_F(PngImagesTest, DamagedOrMissingPngIsRefused) {
  std::ofstream(SkinHostPath("bad.png"), std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
  std::string fault;
  EXPECT_FALSE(skin::ReadPng(SkinHostPath("bad.png"), &fault).has_value());
  EXPECT_FALSE(fault.empty());
  EXPECT_FALSE(skin::ReadPng(SkinHostPath("none.png"), &fault).has_value());
  EXPECT_FALSE(skin::ReadPngFolder(SkinFolder().string(), &fault).has_value());  // its one PNG is bad
  EXPECT_FALSE(skin::ReadPngFolder((Root() / "no_folder").string(), &fault).has_value());
}

}  // namespace
