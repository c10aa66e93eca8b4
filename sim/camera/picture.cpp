/*
 * Produces screen-sized RGB565 pictures, either drawn for a given frame number or read from a PNG.
 * RenderPicture decides between black, a stored image and the moving bars, and captions only the
 * bars. It keeps no state between calls: all movement comes from the frame number passed in.
 */
#include "sim/camera/picture.h"

#include <string>

#include "platform/fs/utf.h"
#include "platform/pixbase/font_description.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_blend.h"
#include "platform/pixbase/text_render.h"
#include "skin/png_images.h"

namespace sim::camera {
namespace {

using pixbase::kScreenHeight;
using pixbase::kScreenWidth;

constexpr int kBarWidth = kScreenWidth / 8;

// Centres the text: on an 800-pixel screen an image 300 wide starts at x = 250 and its band covers
// columns 242 to 557. Columns are clipped on both sides because a wide text makes x negative; rows
// are clipped only at the bottom, so y must not be negative.
void DrawCaption(std::vector<std::uint16_t>& pixels, const std::string& text, int y, int height) {
  pixbase::FontDescription font{};
  font.height = height;
  font.weight = pixbase::kBoldWeight;
  pixbase::SetFaceName(font, u"Tahoma");
  const auto image = pixbase::RenderText(fs::ToUtf16(text), font);
  if (!image) return;
  const int x = (kScreenWidth - image->width) / 2;
  // A dark band under the caption keeps it readable on every bar.
  for (int row = y; row < y + image->height && row < kScreenHeight; ++row)
    for (int column = x - 8; column < x + image->width + 8; ++column)
      if (column >= 0 && column < kScreenWidth) pixels[std::size_t(row) * kScreenWidth + column] = 0x0000;
  pixbase::BlendTextImage(pixels.data(), *image, x, y, PixRect{0, 0, kScreenWidth, kScreenHeight}, 0xFFFF);
}

}  // namespace

std::vector<std::uint16_t> RenderPicture(const SourceState& state, VideoSource source, std::uint64_t frame) {
  std::vector<std::uint16_t> pixels(pixbase::kScreenPixels, 0x0000);
  // A camera that has not delivered a frame yet gives black here, so the test bars never stand in
  // for it.
  if (!state.signal || (state.device && state.image.empty())) return pixels;
  if (!state.image.empty()) {
    pixels = state.image;
    return pixels;
  }
  // The shift runs from 0 to 796 and repeats every 200 frames. At frame 25 it is 100, one bar
  // width, so the second bar stands at the left edge.
  const int shift = static_cast<int>(frame % (kScreenWidth / kBarStep)) * kBarStep;
  for (int x = 0; x < kScreenWidth; ++x) {
    const std::uint16_t colour = kTestBars[((x + shift) % kScreenWidth) / kBarWidth];
    for (int y = 0; y < kScreenHeight; ++y) pixels[std::size_t(y) * kScreenWidth + x] = colour;
  }
  DrawCaption(pixels, std::string(SourceName(source)) + " test picture", 300, 40);
  DrawCaption(pixels, "frame " + std::to_string(frame) + "  format " + std::to_string(state.format), 360, 32);
  return pixels;
}

std::optional<std::vector<std::uint16_t>> ReadPicture(const std::string& hostPath, std::string* fault) {
  const auto image = skin::ReadPng(hostPath, fault);
  if (!image) return std::nullopt;
  std::vector<std::uint16_t> pixels(pixbase::kScreenPixels);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      // Takes the nearest source pixel without keeping the aspect ratio. For an image 400 wide, x
      // = 799 reads column 399, so the index stays inside the image.
      const skin::Rgba& p = image->At(x * image->width / kScreenWidth, y * image->height / kScreenHeight);
      pixels[std::size_t(y) * kScreenWidth + x] = pixbase::Rgb565(p.r, p.g, p.b);
    }
  return pixels;
}

}  // namespace sim::camera
