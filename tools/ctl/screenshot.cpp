/*
 * Turns the RGB565 unit screen into an opaque 8-bit RGBA image and writes it as a PNG; the screen
 * lock covers only the pixel loop, not the slower file writing.
 */
#include "tools/ctl/screenshot.h"

#include "platform/pixbase/screen.h"
#include "skin/png_images.h"

namespace ctl {

bool SaveScreenshot(const std::string& hostPath) {
  skin::SourceImage image("screen", pixbase::kScreenWidth, pixbase::kScreenHeight);
  {
    pixbase::ScreenLock lock;
    const uint16_t* pixels = pixbase::ScreenPixels();
    for (size_t i = 0; i < pixbase::kScreenPixels; ++i) {
      const uint16_t p = pixels[i];
      // Each channel widened by repeating its top bits, so white stays 255.
      const uint8_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
      // A 5-bit 16 becomes 128 | 4 = 132, and 31 becomes 248 | 7 = 255.
      image.pixels[i] = {uint8_t((r << 3) | (r >> 2)), uint8_t((g << 2) | (g >> 4)), uint8_t((b << 3) | (b >> 2)), 255};
    }
  }
  return skin::WritePng(hostPath, image);
}

}  // namespace ctl
