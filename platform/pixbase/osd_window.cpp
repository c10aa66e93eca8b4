/*
 * Keeps a private window of 16-bit palette indexes that blocks, fills and texts draw into, and
 * converts it to RGB565 in the shared screen section when shown. Drawing only changes the window
 * and marks its rows; OSDWin_Show converts the marked rows that differ from the last presentation
 * and recomposes the screen. Blocks need an atlas from OSDWin_init, and texts are first rendered
 * into a slot, then stamped from it. The window's state is guarded by one mutex, and where both
 * locks are held, the window's is taken before the screen's.
 */
#include "platform/pixbase/osd_window.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/osd_rows.h"
#include "platform/pixbase/pixbase_log.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/text_image.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_render.h"
#include "platform/pixbase/text_render_cache.h"

namespace pixbase {
namespace {

// Coverage from which a glyph pixel takes the text's index: the layer has no blending.
constexpr std::uint8_t kInkCoverage = 128;

// A rendered text before it has a palette index: the colour is matched against the palette at each
// draw, so a texture made before a palette change is drawn with the new one.
struct OsdTexture {
  TextImage image;
  std::uint32_t colour = 0;  // 0x00BBGGRR
};

// The lock is not recursive, so a helper that takes it, such as TextureIn or DrawText, must be
// called without it held.
struct OsdWindow {
  std::mutex lock;
  std::array<std::uint32_t, kOsdPaletteEntries> palette{};
  std::optional<ImageView> atlas;
  std::vector<std::uint16_t> pixels = std::vector<std::uint16_t>(kScreenPixels, kOsdTransparent);
  std::array<std::shared_ptr<const OsdTexture>, kOsdTextureSlots> slots;
  // What OSDWin_Show needs to convert only the rows that changed: the indexes it presented last
  // and the section's serial of that presentation (0: none, or the palette changed since), the
  // rows drawn since, and the rows that may hold an opaque pixel.
  std::vector<std::uint16_t> presented = std::vector<std::uint16_t>(kScreenPixels, kOsdTransparent);
  std::uint32_t presentedSerial = 0;
  // Set by drawing and clearing, reset by OSDWin_Show.
  std::array<bool, kScreenHeight> drawn{};
  // Set by drawing, reset by OSDWin_Clear but not by OSDWin_Show: a row that was shown still has
  // to be wiped later. A row with false here is wholly transparent, which lets OSDWin_Clear skip
  // it.
  std::array<bool, kScreenHeight> inked{};

  // Whatever writes pixels must mark its rows, or OSDWin_Show may leave them unconverted and
  // OSDWin_Clear may leave them filled. The range is half open and cut to the window; an empty or
  // reversed one marks nothing.
  void MarkRows(int top, int bottom) {
    for (int row = std::max(top, 0); row < std::min(bottom, kScreenHeight); ++row) drawn[row] = inked[row] = true;
  }
};

OsdWindow& Window() {
  static OsdWindow* window = new OsdWindow;  // never destroyed: a redraw thread may paint at exit
  return *window;
}

// The part of [start, start + length) inside [0, limit), as a start and a length (0: nothing).
struct Span {
  int start;
  int length;
};
// With a limit of 800, start -10 and length 30 give {0, 20}, and start 790 gives {790, 10}. A
// negative length counts as 0.
Span Clip(int start, int length, int limit) {
  const int from = std::max(start, 0);
  const int to = std::min(start + std::max(length, 0), limit);
  return {from, std::max(to - from, 0)};
}

void CopyBlock(std::uint32_t xs, std::uint32_t ys, int width, int height, bool keepZero) {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  if (!window.atlas) return;
  const ImageView& atlas = *window.atlas;
  // The low half is the place in the window, the high half the place in the atlas: 0x00100020
  // copies from column 16 to column 32. Both are 0..65535, so only the right and bottom edges need
  // clipping.
  const int dstX = static_cast<int>(xs & 0xFFFF), srcX = static_cast<int>(xs >> 16);
  const int dstY = static_cast<int>(ys & 0xFFFF), srcY = static_cast<int>(ys >> 16);
  // Each pixel of the block that lies inside both the atlas and the window, a row at a time.
  const int columns = std::min({width, atlas.width - srcX, kScreenWidth - dstX});
  // Returns before marking, as no pixel changes; rows of 0 or less need no such test, since the
  // marking and the loop below then do nothing.
  if (columns <= 0) return;
  const int rows = std::min({height, atlas.height - srcY, kScreenHeight - dstY});
  window.MarkRows(dstY, dstY + rows);
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* from = atlas.indexes + std::size_t(srcY + row) * atlas.width + srcX;
    std::uint16_t* to = window.pixels.data() + std::size_t(dstY + row) * kScreenWidth + dstX;
    if (keepZero) CopyIndexesKeepingZero(from, to, columns);
    else CopyIndexes(from, to, columns);
  }
}

bool SlotInRange(int slot, const char* call) {
  if (slot >= 0 && slot < kOsdTextureSlots) return true;
  LogLine(std::string(call) + ": slot " + std::to_string(slot) + " is not 0.." + std::to_string(kOsdTextureSlots - 1));
  return false;
}

// Squared distance, at most 3 * 255 * 255 = 195075. The entry's red is in its high byte, unlike a
// text colour, so the caller passes the text's channels already split.
int Distance(std::uint32_t rgb, int red, int green, int blue) {
  const int dr = int(rgb >> 16 & 0xFF) - red, dg = int(rgb >> 8 & 0xFF) - green, db = int(rgb & 0xFF) - blue;
  return dr * dr + dg * dg + db * db;
}

// The palette entry nearest a 0x00BBGGRR colour; the first of equals.
std::uint16_t NearestIndex(const std::array<std::uint32_t, kOsdPaletteEntries>& palette, std::uint32_t colour) {
  // Text colours have red in the low byte: 0x000000FF is pure red and matches the palette entry
  // 0x00FF0000 at distance 0.
  const int red = colour & 0xFF, green = colour >> 8 & 0xFF, blue = colour >> 16 & 0xFF;
  int best = 0;
  for (int i = 1; i < kOsdPaletteEntries; ++i) {
    if (Distance(palette[i], red, green, blue) < Distance(palette[best], red, green, blue)) best = i;
  }
  return static_cast<std::uint16_t>(best);
}

// Stamps the texture where the clip, the image and the window overlap. At x = -5 the first column
// drawn is 0 and reads image column 5. Pixels below kInkCoverage leave the window as it was, so a
// text has no background of its own.
void DrawText(const OsdTexture& texture, int x, int y, const PixRect& clip) {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  const std::uint16_t index = NearestIndex(window.palette, texture.colour);
  const int left = std::max({clip.left, x, 0}), right = std::min({clip.right, x + texture.image.width, kScreenWidth});
  const int top = std::max({clip.top, y, 0}), bottom = std::min({clip.bottom, y + texture.image.height, kScreenHeight});
  if (left < right) window.MarkRows(top, bottom);
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      if (texture.image.At(column - x, row - y) >= kInkCoverage)
        window.pixels[std::size_t(row) * kScreenWidth + column] = index;
    }
  }
}

// Hands out a share of the texture, so that it outlives a replacement or release of the slot while
// the caller still draws it. The slot must already be checked by SlotInRange.
std::shared_ptr<const OsdTexture> TextureIn(int slot) {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  return window.slots[slot];
}

std::uint16_t PaletteColour(std::uint32_t rgb) { return Rgb565(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

// The process in the section's osdOwner.
std::uint32_t ProcessTag() { return static_cast<std::uint32_t>(getpid()); }

}  // namespace

std::uint16_t OsdWindowIndex(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return kOsdTransparent;
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  return window.pixels[std::size_t(y) * kScreenWidth + x];
}

// The indexes in `presented` may stay, because a presentedSerial of 0 makes the next OSDWin_Show
// convert every row. The screen section is not touched.
void ResetOsdWindow() {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  window.palette.fill(0);
  window.atlas.reset();
  std::fill(window.pixels.begin(), window.pixels.end(), kOsdTransparent);
  for (auto& slot : window.slots) slot.reset();
  window.presentedSerial = 0;
  window.drawn.fill(false);
  window.inked.fill(false);
}

}  // namespace pixbase

using namespace pixbase;

int OSDWin_init(const std::uint32_t* palette, const char* atlasName, int) {
  if (palette == nullptr) {
    LogLine("OSDWin_init: no palette");
    return 0;
  }
  // A missing atlas does not fail the call: it replaces the former one with none, and CopyBlock
  // then returns early.
  std::optional<ImageView> atlas = atlasName ? FindIndexImage(atlasName) : std::nullopt;
  if (!atlas) LogLine(std::string("OSDWin_init: the pack has no atlas ") + (atlasName ? atlasName : "(none)"));
  {
    OsdWindow& window = Window();
    std::lock_guard guard(window.lock);
    std::copy_n(palette, kOsdPaletteEntries, window.palette.begin());
    window.atlas = atlas;
    window.presentedSerial = 0;  // the colours may change: every row again
  }
  // Taken after the window's lock is released; OSDWin_Show holds the window's lock while it takes
  // this one, so nesting them the other way round could deadlock.
  ScreenLock lock;
  LayerState& layers = lock.section().layers;
  // Only the opening recomposes the screen. On a later call the section's rows keep the colours of
  // the old palette until OSDWin_Show.
  if (layers.osdOpen == 0) {
    layers.osdOpen = 1;
    ComposeScreen(lock.section());
  }
  return 1;
}

void OSDWin_UiObjectShow(std::uint32_t xs, std::uint32_t ys, int width, int height) {
  CopyBlock(xs, ys, width, height, false);
}

void OSDWin_UiObjectShowX(std::uint32_t xs, std::uint32_t ys, int width, int height) {
  CopyBlock(xs, ys, width, height, true);
}

// The index is cut to its low byte, so a fill cannot write kOsdTransparent: -1 becomes the opaque
// index 255. Making pixels transparent is left to OSDWin_Clear.
void OSDWin_BrushRect(int x, int y, int width, int height, int index) {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  const Span sx = Clip(x, width, kScreenWidth), sy = Clip(y, height, kScreenHeight);
  if (sx.length > 0) window.MarkRows(sy.start, sy.start + sy.length);
  for (int row = sy.start; row < sy.start + sy.length; ++row) {
    std::fill_n(window.pixels.begin() + std::ptrdiff_t(row) * kScreenWidth + sx.start, sx.length,
                static_cast<std::uint16_t>(index & 0xFF));
  }
}

void OSDWin_Clear() {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  // Only the rows drawn since the last clear hold anything.
  for (int row = 0; row < kScreenHeight; ++row) {
    if (!window.inked[row]) continue;
    std::fill_n(window.pixels.begin() + std::ptrdiff_t(row) * kScreenWidth, kScreenWidth, kOsdTransparent);
    window.inked[row] = false;
    // The row changed too, so OSDWin_Show has to look at it again and convert it to transparent.
    window.drawn[row] = true;
  }
}

void OSDWin_Show() {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  ScreenLock lock;
  ScreenSection& section = lock.section();
  // The section's rows are this window's last presentation while no other show came since: then
  // only the rows drawn since that differ from it are converted, else all of them.
  LayerState& layers = section.layers;
  // Each show advances the section's serial and records its process, so a show by another process
  // makes this false and the whole window is converted again.
  const bool rowsAreOurs = window.presentedSerial != 0 && layers.osdOwner == ProcessTag() &&
                           layers.osdSerial == window.presentedSerial && layers.osdPresented != 0;
  // The palette's colours once, then each row by its indexes.
  std::array<std::uint16_t, kOsdPaletteEntries> colours;
  for (int i = 0; i < kOsdPaletteEntries; ++i) colours[i] = PaletteColour(window.palette[i]);
  for (int row = 0; row < kScreenHeight; ++row) {
    const std::size_t at = std::size_t(row) * kScreenWidth;
    const std::uint16_t* indexes = window.pixels.data() + at;
    std::uint16_t* last = window.presented.data() + at;
    // A row wiped and redrawn with the same indexes is marked but equal to what was presented, so
    // it is skipped as well.
    if (rowsAreOurs && (!window.drawn[row] || std::equal(indexes, indexes + kScreenWidth, last))) continue;
    section.osdRowCover[row] = static_cast<std::uint8_t>(
        PresentIndexRow(indexes, colours.data(), section.osdPixels + at, section.osdMask + at));
    // Keeps `presented` in step with the section's row; the comparison above relies on it.
    std::copy_n(indexes, kScreenWidth, last);
  }
  window.drawn.fill(false);
  // Steps over 0 on wrap-around, since a presentedSerial of 0 means there is no presentation to
  // build on: after 0xFFFFFFFF comes 1.
  layers.osdSerial = layers.osdSerial + 1 == 0 ? 1 : layers.osdSerial + 1;
  layers.osdOwner = ProcessTag();
  window.presentedSerial = layers.osdSerial;
  layers.osdPresented = 1;
  ComposeScreen(section);
}

int OSD_CreateTexture(const char16_t* text, FontHandle font, int fontHeight, std::uint32_t colour, int slot) {
  if (!SlotInRange(slot, "OSD_CreateTexture")) return 0;
  if (text == nullptr) {
    LogLine("OSD_CreateTexture: no text for slot " + std::to_string(slot));
    return 0;
  }
  auto description = FindTextFont(font);
  if (!description) {
    LogLine("OSD_CreateTexture: no font for slot " + std::to_string(slot));
    return 0;
  }
  if (description->height == 0) description->height = fontHeight;
  std::u16string_view line(text);
  if (line.size() > kMaxTextUnits) line = line.substr(0, kMaxTextUnits);
  auto texture = std::make_shared<OsdTexture>();
  texture->colour = colour;
  if (!line.empty()) {
    // Rendering runs without the window's lock, so other threads can draw meanwhile. A failure
    // returns before the slot is touched and its old texture stays.
    auto image = RenderTextCached(line, *description);
    if (!image) {
      LogLine("OSD_CreateTexture: slot " + std::to_string(slot) + " not rendered");
      return 0;
    }
    texture->image = std::move(*image);
  }
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  window.slots[slot] = std::move(texture);
  return 1;
}

int OSD_DrawTexture(int x, int y, int slot) {
  if (!SlotInRange(slot, "OSD_DrawTexture")) return 0;
  // An empty slot draws nothing and still counts as success.
  if (const auto texture = TextureIn(slot)) DrawText(*texture, x, y, PixRect{0, 0, kScreenWidth, kScreenHeight});
  return 1;
}

int OSD_DrawTextureRect(const PixRect& rect, int placement, int slot, std::uint32_t) {
  if (!SlotInRange(slot, "OSD_DrawTextureRect")) return 0;
  const auto texture = TextureIn(slot);
  // An empty slot is placed as a 0 x 0 image, so that an unknown placement is reported whether or
  // not the slot holds a texture.
  const auto position =
      PlaceTexture(rect, placement, texture ? texture->image.width : 0, texture ? texture->image.height : 0);
  if (!position) {
    LogLine("OSD_DrawTextureRect: placement " + std::to_string(placement) + " is not drawn");
    return 0;
  }
  if (texture) DrawText(*texture, position->x, position->y, position->clip);
  return 1;
}

// Texts already drawn stay in the window, which holds their indexes and not the textures.
void OSDWin_ReleaseAllTexture() {
  OsdWindow& window = Window();
  std::lock_guard guard(window.lock);
  for (auto& slot : window.slots) slot.reset();
}
