/*
 * Draws a pattern through the program's drawing calls, saves a screenshot, reads the PNG back and
 * compares each pixel with the drawing buffer.
 */
#include "tools/ctl/screenshot.h"

#include <gtest/gtest.h>

#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "skin/png_images.h"

namespace {

// The control command's screenshot holds exactly what a program put on the unit screen, each
// RGB565 channel widened to 8 bits (so white stays white).
TEST(Screenshot, HoldsWhatAProgramShowed) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  uint16_t* buffer = DD_GetBufferAddr();
  // Each channel stays within its bits: x / 25 reaches 31, y / 8 reaches 59 of 63, and blue is
  // masked to 5 bits.
  for (int y = 0; y < pixbase::kScreenHeight; ++y)
    for (int x = 0; x < pixbase::kScreenWidth; ++x)
      buffer[y * pixbase::kScreenWidth + x] = uint16_t(((x / 25) << 11) | ((y / 8) << 5) | ((x * 7 + y) & 0x1F));
  buffer[0] = 0xFFFF;
  DD_ReleaseBuffer();
  DD_Show();

  const std::string png = unit.root() + "/shot.png";
  ASSERT_TRUE(ctl::SaveScreenshot(png));
  std::string fault;
  auto image = skin::ReadPng(png, &fault);
  ASSERT_TRUE(image) << fault;
  ASSERT_EQ(image->width, pixbase::kScreenWidth);
  ASSERT_EQ(image->height, pixbase::kScreenHeight);
  EXPECT_EQ(image->At(0, 0), (skin::Rgba{255, 255, 255, 255}));
  // Counting mismatches gives one failure with a total instead of one for each pixel.
  size_t wrong = 0;
  for (int y = 0; y < pixbase::kScreenHeight; ++y) {
    for (int x = 0; x < pixbase::kScreenWidth; ++x) {
      const skin::Rgba p = image->At(x, y);
      // Widening keeps the original bits on top, so shifting the low bits away restores the exact
      // RGB565 value.
      if ((((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3)) != buffer[y * pixbase::kScreenWidth + x]) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0u);
}

}  // namespace
