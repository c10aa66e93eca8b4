// Drawing on device contexts: memory contexts hold their bitmap's pixels, a window's context lands
// on the unit screen inside the window only while it is shown, and text comes in its colour.
#include "platform/win/device_context.h"

#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "platform/win/tests/win_test_unit.h"

namespace win::testing {
namespace {

// Reads one pixel under the screen's lock. Rows follow each other, so on a screen 800 wide (100,
// 50) is index 50 * 800 + 100 = 40100. The point is not checked and must lie on the screen.
std::uint16_t ScreenAt(int x, int y) {
  pixbase::ScreenLock lock;
  return pixbase::ScreenPixels()[y * pixbase::kScreenWidth + x];
}

// Sets every pixel to 0, so a colour found later comes from the test's own drawing.
void ClearScreen() {
  pixbase::ScreenLock lock;
  std::fill_n(pixbase::ScreenPixels(), pixbase::kScreenPixels, std::uint16_t{0});
}

class DeviceContextTest : public WinUnitTest {};

TEST_F(DeviceContextTest, AMemoryContextFillsAndCopiesWithinItsBitmap) {
  const DeviceContext memory = CreateMemoryContext();
  const Bitmap bitmap = CreateBitmapOfSize(10, 4);
  EXPECT_EQ(SelectBitmap(memory, bitmap), 0u);
  // The rectangle is left, top, right, bottom, with the last two outside it. Cut to the 10 by 4
  // bitmap it leaves columns 0 to 3 of rows 0 and 1, so index 13 is red while 14 and 20 stay 0.
  ASSERT_TRUE(FillRectangle(memory, {-5, -5, 4, 2}, RgbColour(255, 0, 0)));
  BitmapPixels pixels;
  ASSERT_TRUE(LockBitmap(bitmap, &pixels));
  EXPECT_EQ(pixels.pixels[0], pixbase::Rgb565(255, 0, 0));
  EXPECT_EQ(pixels.pixels[1 * 10 + 3], pixbase::Rgb565(255, 0, 0));
  EXPECT_EQ(pixels.pixels[1 * 10 + 4], 0) << "right edge outside";
  EXPECT_EQ(pixels.pixels[2 * 10 + 0], 0) << "bottom edge outside";

  // Onto the screen at (100, 50); the part past the screen's edge is left out.
  ClearScreen();
  const DeviceContext screen = GetDeviceContext(kNoWindow);
  ASSERT_TRUE(CopyPixels(screen, 100, 50, 10, 4, memory, 0, 0));
  // Columns 796 to 805 are asked for and only 796 to 799 exist, so the source's red columns 0 to 3
  // land and the last of them is at 799.
  ASSERT_TRUE(CopyPixels(screen, 796, 0, 10, 4, memory, 0, 0));
  EXPECT_EQ(ScreenAt(100, 50), pixbase::Rgb565(255, 0, 0));
  EXPECT_EQ(ScreenAt(104, 50), 0);
  EXPECT_EQ(ScreenAt(799, 0), pixbase::Rgb565(255, 0, 0));
  // Selecting 0 takes the bitmap out of the context before either of them is deleted.
  SelectBitmap(memory, 0);
  EXPECT_TRUE(DeleteMemoryContext(memory));
  EXPECT_TRUE(DeleteBitmap(bitmap));
}

// One context is used before and after showing the window, so visibility has to be looked up at
// each drawing and not when the context is obtained. Drawing while hidden still returns true.
TEST_F(DeviceContextTest, AWindowsContextDrawsInsideTheWindowOnlyWhileItIsShown) {
  const Hwnd window = MakeWindow(u"Drawn", 0, false);
  ASSERT_TRUE(PlaceWindow(window, HWND_TOP, 200, 100, 50, 30, SWP_NOZORDER));
  ClearScreen();
  const DeviceContext context = GetDeviceContext(window);
  ASSERT_TRUE(FillRectangle(context, {0, 0, 800, 480}, RgbColour(0, 0, 255)));
  EXPECT_EQ(ScreenAt(210, 110), 0) << "a hidden window draws nothing";

  ShowWindowAs(window, SW_SHOWNA);
  // Far larger than the window, to force the clipping: 50 by 30 at (200, 100) covers columns 200
  // to 249 and rows 100 to 129, so 250 is the first column outside.
  ASSERT_TRUE(FillRectangle(context, {0, 0, 800, 480}, RgbColour(0, 0, 255)));
  const std::uint16_t blue = pixbase::Rgb565(0, 0, 255);
  EXPECT_EQ(ScreenAt(200, 100), blue) << "the window's origin";
  EXPECT_EQ(ScreenAt(249, 129), blue);
  EXPECT_EQ(ScreenAt(250, 110), 0) << "right of the window";
  EXPECT_EQ(ScreenAt(199, 100), 0) << "left of the window";

  // Reading back: the window's pixels at its own coordinates.
  const DeviceContext memory = CreateMemoryContext();
  const Bitmap bitmap = CreateBitmapOfSize(2, 1);
  SelectBitmap(memory, bitmap);
  // Reads window columns 49 and 50: the first is the window's last column, the second lies past
  // its right edge.
  ASSERT_TRUE(CopyPixels(memory, 0, 0, 2, 1, context, 49, 0));
  BitmapPixels pixels;
  ASSERT_TRUE(LockBitmap(bitmap, &pixels));
  EXPECT_EQ(pixels.pixels[0], blue);
  EXPECT_EQ(pixels.pixels[1], 0) << "outside the window nothing is read";
}

TEST_F(DeviceContextTest, TextIsDrawnInTheTextColourCentredInItsRectangle) {
  const DeviceContext memory = CreateMemoryContext();
  const Bitmap bitmap = CreateBitmapOfSize(300, 60);
  SelectBitmap(memory, bitmap);
  pixbase::FontDescription description{};
  description.height = 40;
  pixbase::SetFaceName(description, u"Tahoma");
  const Font font = CreateFontFrom(description);
  EXPECT_EQ(DrawTextIn(memory, u"OK", {0, 0, 300, 60}, DT_CENTER | DT_VCENTER), 0) << "no font selected";
  SelectFont(memory, font);
  SetBackgroundMode(memory, TRANSPARENT);
  SetTextColour(memory, RgbColour(255, 255, 255));
  // The result is the height of the drawn text, here the 40 asked for in the font description.
  ASSERT_EQ(DrawTextIn(memory, u"OK", {0, 0, 300, 60}, DT_CENTER | DT_VCENTER), 40);
  BitmapPixels pixels;
  ASSERT_TRUE(LockBitmap(bitmap, &pixels));
  // The bounds start at the opposite ends, so the first white pixel sets both.
  int white = 0, left = 300, right = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 300; ++x) {
      // Only full white counts; a pixel blended with the background at a glyph's edge is passed
      // over.
      if (pixels.pixels[y * 300 + x] != 0xFFFF) continue;
      ++white;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(white, 20);
  // Allows the middle of the text to lie from 145 to 155.
  EXPECT_LT(std::abs((left + right) / 2 - 150), 6) << "centred across: " << left << ".." << right;
  EXPECT_TRUE(DeleteFont(font));
}

}  // namespace
}  // namespace win::testing
