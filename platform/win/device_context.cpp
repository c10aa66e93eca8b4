/*
 * Keeps a table of context states and fonts, looked up by handle, and draws on RGB565 pixels. The
 * selecting and setting calls change an entry under the table's lock. A drawing call instead
 * copies the entry, lets the lock go and builds a Canvas from the copy, which finds the pixels (a
 * bitmap's or the screen's), the offset and the clip. The call then writes only inside that clip
 * and reports the write to the canvas, whose end makes a screen change visible.
 */
#include "platform/win/device_context.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/text_blend.h"
#include "platform/pixbase/text_render.h"
#include "platform/win/window.h"

namespace win {
namespace {

// The top byte tells the two kinds of context apart without a lookup; the low 24 bits tell
// contexts of one kind apart.
constexpr DeviceContext kWindowContextTag = 0xDC000000;
constexpr DeviceContext kMemoryContextTag = 0xDD000000;
constexpr DeviceContext kTagMask = 0xFF000000;

struct ContextState {
  Hwnd window = kNoWindow;  // a window's or the screen's context
  bool memory = false;
  Bitmap bitmap = 0;
  Font font = 0;
  int backgroundMode = OPAQUE;
  Colour textColour = 0;
};

struct Contexts {
  std::mutex lock;
  std::map<DeviceContext, ContextState> contexts;
  std::map<Font, pixbase::FontDescription> fonts;
  DeviceContext nextMemory = 1;
  Font nextFont = 0x1F000001;
};

Contexts& Own() {
  static Contexts* contexts = new Contexts;  // never destroyed: used while the process ends
  return *contexts;
}

// Gives a copy, so drawing runs without the lock. The mutex is not recursive, and DrawTextIn takes
// it again for the font.
std::optional<ContextState> StateOf(DeviceContext context) {
  std::lock_guard guard(Own().lock);
  const auto found = Own().contexts.find(context);
  if (found == Own().contexts.end()) return std::nullopt;
  return found->second;
}

// Where a context's drawing lands: pixel (x, y) of the context is pixels[(y + dy) * stride + x + dx],
// for (x, y) inside `clip` (in the context's coordinates). The screen stays locked meanwhile and is
// shown as changed when the canvas ends after a write.
class Canvas {
 public:
  // Returns early with pixels_ still null when there is nothing to draw on: no bitmap selected, or
  // a window that is gone or not shown. Callers must ask usable() before At().
  explicit Canvas(const ContextState& state) {
    if (state.memory) {
      BitmapPixels bitmap;
      if (state.bitmap == 0 || !LockBitmap(state.bitmap, &bitmap)) return;
      pixels_ = bitmap.pixels;
      stride_ = bitmap.width;
      clip_ = {0, 0, bitmap.width, bitmap.height};
      return;
    }
    PixRect area{0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight};
    if (state.window != kNoWindow) {
      const std::optional<WindowInfo> window = QueryWindow(state.window);
      if (!window || !window->shown) return;
      dx_ = window->x;
      dy_ = window->y;
      area = {std::max(0, window->x), std::max(0, window->y),
              std::min<int>(pixbase::kScreenWidth, window->x + window->width),
              std::min<int>(pixbase::kScreenHeight, window->y + window->height)};
    }
    // Locks the screen before its pixels are taken and holds it for the canvas's life. A second
    // screen canvas must not be made on the same thread until this one has ended.
    screen_.emplace();
    pixels_ = pixbase::ScreenPixels();
    stride_ = pixbase::kScreenWidth;
    // Moves the visible part back into window coordinates. A window 200 wide at x = -20 covers
    // 0..180 of the screen, so the clip runs from 20 to 200 and its first 20 columns are never
    // touched.
    clip_ = {area.left - dx_, area.top - dy_, area.right - dx_, area.bottom - dy_};
  }
  // The body runs before the members are destroyed, so the screen is still locked when the frame
  // is noted. Reading alone notes nothing.
  ~Canvas() {
    if (screen_ && written_) pixbase::NoteFrameShown();
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  bool usable() const { return pixels_ != nullptr; }
  const PixRect& clip() const { return clip_; }
  bool Inside(int x, int y) const { return x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom; }
  // Checks no bounds: (x, y) must lie inside clip(), or the index leaves the pixels.
  std::uint16_t& At(int x, int y) {
    return pixels_[static_cast<std::size_t>(y + dy_) * stride_ + static_cast<std::size_t>(x + dx_)];
  }
  void Wrote() { written_ = true; }

 private:
  std::optional<pixbase::ScreenLock> screen_;
  std::uint16_t* pixels_ = nullptr;
  int stride_ = 0;
  int dx_ = 0, dy_ = 0;
  PixRect clip_{};
  bool written_ = false;
};

// Rectangles that do not meet give right <= left or bottom <= top, which the callers' loops and
// tests treat as empty.
PixRect Intersect(const PixRect& a, const PixRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

DeviceContext GetDeviceContext(Hwnd window) {
  // The handle is computed from the window, so asking again gives the same context: window 0x104
  // gives 0xDC000041. try_emplace leaves an existing entry alone, which keeps its font and text
  // colour.
  const DeviceContext context = kWindowContextTag | ((window >> 2) & 0xFFFFFu);
  std::lock_guard guard(Own().lock);
  Own().contexts.try_emplace(context, ContextState{window});
  return context;
}

// Tests the tag only. The entry stays in the table, so the next GetDeviceContext for the window
// finds its settings again.
bool ReleaseDeviceContext(Hwnd, DeviceContext context) { return (context & kTagMask) == kWindowContextTag; }

bool IsDeviceContext(DeviceContext context) {
  if ((context & kTagMask) == kWindowContextTag) return true;
  std::lock_guard guard(Own().lock);
  return Own().contexts.contains(context);
}

DeviceContext CreateMemoryContext() {
  std::lock_guard guard(Own().lock);
  // The mask keeps the counter from running into the tag byte.
  const DeviceContext context = kMemoryContextTag | (Own().nextMemory++ & 0xFFFFFFu);
  ContextState state;
  state.memory = true;
  Own().contexts[context] = state;
  return context;
}

bool DeleteMemoryContext(DeviceContext context) {
  // Refuses window contexts, whose entries are meant to stay. The selected bitmap is not freed
  // with the context; that is left to its owner.
  if ((context & kTagMask) != kMemoryContextTag) return false;
  std::lock_guard guard(Own().lock);
  return Own().contexts.erase(context) == 1;
}

Bitmap SelectBitmap(DeviceContext context, Bitmap bitmap) {
  std::lock_guard guard(Own().lock);
  const auto found = Own().contexts.find(context);
  // Window contexts take no bitmap. The 0 returned here looks the same as "none was selected
  // before".
  if (found == Own().contexts.end() || !found->second.memory) return 0;
  return std::exchange(found->second.bitmap, bitmap);
}

bool FillRectangle(DeviceContext context, const PixRect& rect, Colour colour) {
  const std::optional<ContextState> state = StateOf(context);
  if (!state) return false;
  Canvas canvas(*state);
  // A known context with nothing to draw on counts as success; only an unknown context gives
  // false.
  if (!canvas.usable()) return true;
  const std::uint16_t pixel = pixbase::TextColour565(colour);
  const PixRect area = Intersect(rect, canvas.clip());
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) canvas.At(x, y) = pixel;
  }
  canvas.Wrote();
  return true;
}

bool CopyPixels(DeviceContext to, int x, int y, int width, int height, DeviceContext from, int fromX, int fromY) {
  const std::optional<ContextState> source = StateOf(from);
  const std::optional<ContextState> target = StateOf(to);
  // An empty size copies nothing and succeeds when both contexts exist. Past this line both sizes
  // are positive, so the products below are taken of positive numbers.
  if (!source || !target || width <= 0 || height <= 0) return source && target;
  // Through a copy: source and target may both lie on the screen, which is locked once at a time.
  std::vector<std::uint16_t> pixels(static_cast<std::size_t>(width) * height);
  // Marks the pixels that were really read. Without it, places outside the source would be painted
  // as 0, black, on the target.
  std::vector<bool> present(pixels.size(), false);
  {
    // The enclosing block ends this canvas, and with it the screen lock, before the target's
    // canvas is made. As all reading is done by then, overlapping areas copy correctly too.
    Canvas canvas(*source);
    if (!canvas.usable()) return true;
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        if (!canvas.Inside(fromX + col, fromY + row)) continue;
        const std::size_t i = static_cast<std::size_t>(row) * width + col;
        pixels[i] = canvas.At(fromX + col, fromY + row);
        present[i] = true;
      }
    }
  }
  Canvas canvas(*target);
  if (!canvas.usable()) return true;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const std::size_t i = static_cast<std::size_t>(row) * width + col;
      if (present[i] && canvas.Inside(x + col, y + row)) canvas.At(x + col, y + row) = pixels[i];
    }
  }
  canvas.Wrote();
  return true;
}

Font CreateFontFrom(const pixbase::FontDescription& description) {
  std::lock_guard guard(Own().lock);
  const Font font = Own().nextFont++;
  Own().fonts[font] = description;
  return font;
}

bool DeleteFont(Font font) {
  std::lock_guard guard(Own().lock);
  return Own().fonts.erase(font) == 1;
}

Font SelectFont(DeviceContext context, Font font) {
  std::lock_guard guard(Own().lock);
  const auto found = Own().contexts.find(context);
  if (found == Own().contexts.end()) return 0;
  return std::exchange(found->second.font, font);
}

// The mode is stored and handed back, but DrawTextIn does not read it.
int SetBackgroundMode(DeviceContext context, int mode) {
  std::lock_guard guard(Own().lock);
  const auto found = Own().contexts.find(context);
  if (found == Own().contexts.end()) return 0;
  return std::exchange(found->second.backgroundMode, mode);
}

Colour SetTextColour(DeviceContext context, Colour colour) {
  std::lock_guard guard(Own().lock);
  const auto found = Own().contexts.find(context);
  if (found == Own().contexts.end()) return 0;
  return std::exchange(found->second.textColour, colour);
}

int DrawTextIn(DeviceContext context, std::u16string_view text, const PixRect& rect, std::uint32_t format) {
  const std::optional<ContextState> state = StateOf(context);
  if (!state) return 0;
  pixbase::FontDescription font;
  {
    std::lock_guard guard(Own().lock);
    const auto found = Own().fonts.find(state->font);
    // A font deleted while still selected ends here, as does a context with no font. The
    // description is copied, so a DeleteFont during the rendering changes nothing.
    if (found == Own().fonts.end()) return 0;
    font = found->second;
  }
  if (font.height == 0) return 0;
  const std::optional<pixbase::TextImage> image = pixbase::RenderText(text, font);
  if (!image) return 0;
  // In a rectangle from 0 to 100, an image 40 wide starts at 30. One 120 wide starts at -10 and
  // loses 10 at each side when clipped.
  const int left = format & DT_CENTER ? rect.left + (rect.right - rect.left - image->width) / 2 : rect.left;
  const int top = format & DT_VCENTER ? rect.top + (rect.bottom - rect.top - image->height) / 2 : rect.top;
  Canvas canvas(*state);
  // The height does not depend on the canvas, so a hidden window still gets it.
  if (!canvas.usable()) return image->height;
  // DT_NOCLIP lifts only the rectangle's limit. The canvas's clip still holds, as At() relies on
  // it.
  const PixRect area = format & DT_NOCLIP ? canvas.clip() : Intersect(rect, canvas.clip());
  const std::uint16_t colour = pixbase::TextColour565(state->textColour);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const int px = left + x, py = top + y;
      const std::uint8_t coverage = image->At(x, y);
      if (coverage == 0 || px < area.left || px >= area.right || py < area.top || py >= area.bottom) continue;
      std::uint16_t& pixel = canvas.At(px, py);
      // Mixes with the pixel already there, so partly covered edges take on the background, and
      // drawing the same text twice makes them heavier.
      pixel = pixbase::Blend565(colour, pixel, pixbase::Alpha8To32(coverage));
    }
  }
  canvas.Wrote();
  return image->height;
}

}  // namespace win
