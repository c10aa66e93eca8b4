/*
 * Checks the layout shared by the colours of a pack, and the bytes encoded for it, on images small
 * enough to work out by hand. Most tests start from the same three images and change one thing in
 * a copy, so that a refusal can be traced to that change.
 */
#include "skin/pack_layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/pixbase/pak_format.h"

namespace {

using pixbase::PixelFormat;
using skin::ImageSet;
using skin::Rgba;
using skin::SourceImage;

// As they stand, "bg" takes 8 * 4 * 2 = 64 bytes and "button" 3 * 3 * 2 = 18. The fully
// transparent "icon" needs alpha in every test: 5 * 3 = 15 bytes.
ImageSet Skin() {
  return {SourceImage("bg", 8, 4, Rgba{1, 2, 3, 255}), SourceImage("button", 3, 3, Rgba{9, 9, 9, 255}),
          SourceImage("icon", 5, 1, Rgba{0, 0, 0, 0})};
}

// The default limit of 1 MiB is far above these images, so size matters only where a test passes
// its own limit. The pointers refer to the caller's sets and are used only during the call.
std::optional<pixbase::PakIndex> Lay(const std::vector<ImageSet>& colours, size_t limit = 1 << 20,
                                     std::string* fault = nullptr) {
  std::vector<const ImageSet*> sets;
  for (const auto& c : colours) sets.push_back(&c);
  return skin::LayOutPack(sets, limit, fault);
}

// One translucent pixel in the second colour gives "button" an alpha plane for both colours: 9 * 3
// = 27 bytes from offset 64 end at 91, and "icon" starts at 92. The total is not rounded up after
// the last image.
TEST(PackLayout, ImagesLieBackToBackAlignedWithAlphaOnlyWhereNeeded) {
  ImageSet second = Skin();
  second[1].At(1, 1).a = 200;  // the button is translucent in one colour only
  auto layout = Lay({Skin(), second});
  ASSERT_TRUE(layout.has_value());
  const auto& e = layout->entries;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].offset, 0u);
  EXPECT_EQ(e[0].format, PixelFormat::Rgb565);
  EXPECT_EQ(e[1].offset, 64u);
  EXPECT_EQ(e[1].format, PixelFormat::Rgb565A8);  // 27 bytes...
  EXPECT_EQ(e[2].offset, 92u);                    // ...rounded up to 28
  EXPECT_EQ(e[2].format, PixelFormat::Rgb565A8);
  EXPECT_EQ(layout->dataLength, 92u + 15);
  // The limit is inclusive: data of exactly dataLength bytes still passes.
  EXPECT_TRUE(pixbase::FindPakIndexFault(*layout, layout->dataLength).empty());
}

// Red is 0xF800 and green 0x07E0, each stored low byte first. The alpha bytes follow after both
// pixels, and green keeps its full value although its alpha is 100, so nothing is premultiplied.
TEST(PackLayout, ImageDataHoldsRgb565ThenAlpha) {
  ImageSet skin = {SourceImage("dot", 2, 1, Rgba{255, 0, 0, 255})};
  skin[0].At(1, 0) = Rgba{0, 255, 0, 100};
  auto layout = Lay({skin});
  ASSERT_TRUE(layout.has_value());
  auto data = skin::EncodeImageData(*layout, skin, nullptr);
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(*data, (std::vector<unsigned char>{0x00, 0xF8, 0xE0, 0x07, 255, 100}));
}

struct Mismatch {
  const char* name;
  std::function<void(ImageSet&)> change;  // applied to the second colour
  size_t limit = 1 << 20;
};

// The last case changes no image. With "button" opaque the data is 64 + 18 = 82, aligned to 84,
// plus 15 = 99 bytes, one more than its limit.
TEST(PackLayout, ColoursThatDoNotShareOneLayoutAreRefused) {
  const Mismatch cases[] = {
      {"an image missing", [](ImageSet& s) { s.pop_back(); }},
      {"an image more", [](ImageSet& s) { s.push_back(SourceImage("extra", 1, 1)); }},
      {"another name", [](ImageSet& s) { s[2].name = "icon2"; }},
      {"another size", [](ImageSet& s) { s[1] = SourceImage("button", 3, 4); }},
      {"two images of one name", [](ImageSet& s) { s[2].name = "BUTTON"; }},
      {"pixels that do not fill the size", [](ImageSet& s) { s[0].pixels.pop_back(); }},
      {"image without pixels", [](ImageSet& s) { s[0] = SourceImage("bg", 0, 4); }},
      {"more data than the region holds", [](ImageSet&) {}, 98},  // 99 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps the changes from adding up.
    ImageSet second = Skin();
    c.change(second);
    std::string fault;
    EXPECT_FALSE(Lay({Skin(), second}, c.limit, &fault).has_value());
    EXPECT_FALSE(fault.empty());
  }
}

// An opaque layout has no room for the alpha of a translucent pixel, so encoding fails instead of
// dropping it.
TEST(PackLayout, ColourNotMatchingTheLayoutIsNotEncoded) {
  auto layout = Lay({Skin()});
  ASSERT_TRUE(layout.has_value());
  ImageSet other = Skin();
  other[0].At(0, 0).a = 10;  // "bg" was laid out opaque
  EXPECT_FALSE(skin::EncodeImageData(*layout, other, nullptr).has_value());
  // Restored first, so that the missing image is the only difference.
  other = Skin();
  other.pop_back();
  EXPECT_FALSE(skin::EncodeImageData(*layout, other, nullptr).has_value());
}

}  // namespace
