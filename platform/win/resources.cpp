/*
 * Answers the program shell's requests for strings, icons, screen size and cursor from memory of
 * this process. The program registers its strings and icons first, and the load calls then look
 * them up by id without regard to the instance passed. One mutex guards both tables, while the
 * cursor is just an atomic count.
 */
#include "platform/win/resources.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/pixbase/screen_size.h"
#include "platform/win/win_log.h"

namespace win {
namespace {

struct Resources {
  std::mutex lock;
  std::map<std::uint32_t, std::u16string> strings;
  std::set<std::uint32_t> icons;
};

Resources& Own() {
  static Resources* resources = new Resources;  // never destroyed: read while the process ends
  return *resources;
}

std::atomic<int> cursorCount{0};

constexpr Instance kInstance = 0x00010000;
constexpr std::uint32_t kIconHandleBase = 0x1C000000;

}  // namespace

Instance ProgramInstance() { return kInstance; }

void SetStringResource(std::uint32_t id, std::u16string_view text) {
  std::lock_guard<std::mutex> guard(Own().lock);
  Own().strings[id] = std::u16string(text);
}

void SetIconResource(std::uint32_t id) {
  std::lock_guard<std::mutex> guard(Own().lock);
  Own().icons.insert(id);
}

// Each setter takes the lock itself, so it must not be held here: std::mutex cannot be locked
// twice by one thread.
void RegisterProgramResources(std::u16string_view title) {
  SetStringResource(kTitleString, title);
  SetStringResource(kClassString, u"VORNAWIN");
  SetIconResource(kProgramIcon);
}

int LoadStringResource(Instance, std::uint32_t id, char16_t* buffer, int bufferUnits) {
  if (!buffer || bufferUnits <= 0) {
    detail::DebugLine("LoadString " + std::to_string(id) + ": no buffer to copy into");
    return 0;
  }
  std::lock_guard<std::mutex> guard(Own().lock);
  const auto found = Own().strings.find(id);
  if (found == Own().strings.end()) {
    // An unknown id still leaves a valid empty string in the buffer, for callers that do not look
    // at the return value.
    buffer[0] = u'\0';
    return 0;
  }
  const std::u16string& text = found->second;
  // One unit is kept for the terminator: a text of 5 units in a buffer of 4 is cut to 3, and 3 is
  // returned.
  const std::size_t units = std::min(text.size(), static_cast<std::size_t>(bufferUnits - 1));
  text.copy(buffer, units);
  buffer[units] = u'\0';
  return static_cast<int>(units);
}

std::uint32_t LoadIconResource(Instance, std::uint32_t id) {
  std::lock_guard<std::mutex> guard(Own().lock);
  // The handle is worked out from the id, so icon 101 gives 0x1C000065 whenever it is registered.
  return Own().icons.count(id) ? kIconHandleBase + id : 0;
}

int SystemMetric(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return pixbase::kScreenWidth;
    case SM_CYSCREEN:
      return pixbase::kScreenHeight;
    default:
      detail::DebugLine("SystemMetric: unknown metric " + std::to_string(index));
      return 0;
  }
}

// Returns the count after the change. Hides add up: after two of them the count is -2, and it
// takes two shows to bring it back to 0, where the pointer no longer counts as hidden.
int ShowPointer(bool show) { return show ? ++cursorCount : --cursorCount; }

bool PointerHidden() { return cursorCount.load() < 0; }

}  // namespace win
