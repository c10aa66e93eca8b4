/*
 * Keeps rendered lines in a list ordered by last use and searches it from the front by text and
 * font. A hit moves to the front and is returned as a copy; a miss is rendered, put in front, and
 * the last line dropped once the list exceeds kCachedTextLines.
 */
#include "platform/pixbase/text_render_cache.h"

#include <cstring>
#include <list>
#include <mutex>
#include <string>

#include "platform/pixbase/text_render.h"

namespace pixbase {
namespace {

struct CachedLine {
  std::u16string text;
  FontDescription font;
  TextImage image;
};

bool SameFont(const FontDescription& a, const FontDescription& b) {
  return a.height == b.height && a.width == b.width && a.escapement == b.escapement &&
         a.orientation == b.orientation && a.weight == b.weight && a.italic == b.italic &&
         a.underline == b.underline && a.strikeOut == b.strikeOut && a.charSet == b.charSet &&
         a.outPrecision == b.outPrecision && a.clipPrecision == b.clipPrecision && a.quality == b.quality &&
         a.pitchAndFamily == b.pitchAndFamily && FaceName(a) == FaceName(b);
}

struct LineCache {
  std::mutex lock;
  std::list<CachedLine> lines;  // the most recent first
};

LineCache& Cache() {
  static LineCache cache;
  return cache;
}

}  // namespace

std::optional<TextImage> RenderTextCached(std::u16string_view text, const FontDescription& font) {
  LineCache& cache = Cache();
  {
    std::lock_guard<std::mutex> guard(cache.lock);
    for (auto it = cache.lines.begin(); it != cache.lines.end(); ++it) {
      if (it->text != text || !SameFont(it->font, font)) continue;
      // Splicing relinks the node without copying its image.
      cache.lines.splice(cache.lines.begin(), cache.lines, it);
      return cache.lines.front().image;
    }
  }
  // Rendering runs without the lock so that other threads can use the cache meanwhile. Two threads
  // that miss the same line may both add it; the search then stops at the newer entry and the
  // older one ages out.
  std::optional<TextImage> image = RenderText(text, font);
  // Failures are not kept, so the next call tries again.
  if (!image) return image;
  std::lock_guard<std::mutex> guard(cache.lock);
  cache.lines.push_front({std::u16string(text), font, *image});
  if (cache.lines.size() > kCachedTextLines) cache.lines.pop_back();
  return image;
}

}  // namespace pixbase
