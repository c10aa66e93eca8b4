/*
 * Finds an image by name and paints it row by row into a screen-sized 16-bit buffer.
 * DD_DrawUiObject looks the image up, makes sure that some of it falls on the screen and passes it
 * to DrawImage, which clips it and picks one row routine for the whole image.
 */
#include "platform/pixbase/draw_image.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "platform/fs/utf.h"
#include "platform/pixbase/clip.h"
#include "platform/pixbase/pixbase_log.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/pixel_rows.h"
#include "platform/pixbase/screen_size.h"

namespace pixbase {
namespace {

// The unused alpha parameter gives this the same signature as the two other row routines, so that
// DrawImage can choose among them with one pointer.
void CopyRow(uint16_t* out, const uint16_t* colour, const uint8_t*, size_t count) {
  std::memcpy(out, colour, count * sizeof(uint16_t));
}

// Names already reported missing, so that a screen painted 50 times a second logs a name once.
bool FirstReportOf(const std::string& name) {
  // Draws on several threads share the set, so the mutex guards it. The second member of insert's
  // result is true just when the name was new.
  static std::mutex lock;
  static std::unordered_set<std::string> reported;
  std::lock_guard guard(lock);
  return reported.insert(name).second;
}

}  // namespace

void DrawImage(uint16_t* buffer, const ImageView& image, int x, int y, AlphaUse use) {
  auto block = ClipToScreen(x, y, image.width, image.height);
  if (!block) return;
  // An image without alpha gets CopyRow whatever the mode, so the other two routines are never
  // handed a null alpha row.
  auto row = image.alpha == nullptr || use == AlphaUse::Ignore ? CopyRow
             : use == AlphaUse::Mask                           ? CopyRowWhereOpaque
                                                               : BlendRowByAlpha;
  for (int r = 0; r < block->height; ++r) {
    // Clipping at the left or top moves the start within the image: at x = -3 a row is read from
    // column 3 and written from column 0.
    size_t from = size_t(block->sourceY + r) * image.width + block->sourceX;
    uint16_t* out = buffer + size_t(block->destY + r) * kScreenWidth + block->destX;
    row(out, image.colour + from, image.alpha != nullptr ? image.alpha + from : nullptr, size_t(block->width));
  }
}

std::optional<ImageView> FindImageToDraw(const char16_t* name, const char* call) {
  if (name == nullptr || name[0] == 0 || std::u16string_view(name) == u"@") return std::nullopt;
  auto image = FindImage(std::u16string_view(name));
  if (!image) {
    std::string utf8 = fs::ToUtf8(name);
    if (FirstReportOf(utf8)) LogLine(std::string(call) + ": no image named " + utf8);
  }
  return image;
}

}  // namespace pixbase

int DD_DrawUiObject(uint16_t* buffer, int, const char16_t* name, int x, int y, uint32_t mode) {
  if (buffer == nullptr) return 0;
  auto image = pixbase::FindImageToDraw(name, "DD_DrawUiObject");
  // DrawImage reports nothing back, so the clip is tested here to return 0 for an image wholly off
  // the screen.
  if (!image || !pixbase::ClipToScreen(x, y, image->width, image->height)) return 0;
  pixbase::DrawImage(buffer, *image, x, y, pixbase::AlphaUseOf(mode));
  return 1;
}
