/*
 * Keeps the process's font descriptions in one mutex-guarded table and hands out their numbers as
 * handles. Creating stores a copy and finding returns another, so a description from FindTextFont
 * stays usable after its font is deleted.
 */
#include "platform/pixbase/font_handle.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/pixbase/pixbase_log.h"

namespace pixbase {
namespace {

struct FontTable {
  // Guards both the map and the counter.
  std::mutex lock;
  std::unordered_map<std::uint32_t, FontDescription> fonts;
  // Starts at 1 because 0 is FontHandle::None; CreateTextFont skips 0 again should the counter
  // wrap.
  std::uint32_t next = 1;
};

FontTable& Table() {
  static FontTable table;
  return table;
}

}  // namespace

FontHandle CreateTextFont(const FontDescription& description) {
  FontTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  // Numbers are not reused soon, so a stale handle finds nothing rather than another font.
  while (table.next == 0 || table.fonts.count(table.next) != 0) ++table.next;
  const std::uint32_t id = table.next++;
  table.fonts.emplace(id, description);
  return static_cast<FontHandle>(id);
}

bool DeleteTextFont(FontHandle font) {
  FontTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  if (table.fonts.erase(static_cast<std::uint32_t>(font)) == 0) {
    LogLine("DeleteTextFont: no font " + std::to_string(static_cast<std::uint32_t>(font)));
    return false;
  }
  return true;
}

std::optional<FontDescription> FindTextFont(FontHandle font) {
  FontTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  const auto it = table.fonts.find(static_cast<std::uint32_t>(font));
  if (it == table.fonts.end()) return std::nullopt;
  return it->second;
}

}  // namespace pixbase
