/*
 * Holds up the caller while free memory is at or below the limit. It turns off input to the
 * navigation window, then polls with a pause before each check, and ends the navigation processes
 * if no check finds enough.
 */
#include "corvane/navi/memory_guard.h"

#include <algorithm>
#include <string>

#include "corvane/launcher_shared.h"
#include "corvane/navi/navi_processes.h"
#include "framework/debug_out.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/memory_status.h"
#include "platform/win/window.h"

namespace {

std::uint64_t AvailPhys() { return kernel::GetMemoryStatus().availablePhysical; }

// "%08x" of the figure as the unit's 32-bit memory status holds it.
std::u16string Hex8(std::uint64_t value) {
  // Clamped, not truncated: 0x100000000 prints as ffffffff, not 00000000.
  const std::uint32_t word = static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xFFFFFFFFu));
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  std::u16string text(8, u'0');
  // Fills from the right, lowest four bits first: 0x1A2B gives 00001a2b.
  for (int i = 0; i < 8; ++i) text[7 - i] = kDigits[(word >> (4 * i)) & 0xFu];
  return text;
}

}  // namespace

void GuardMemory() {
  if (AvailPhys() > NAVI_FREE_RAM_LIMIT) return;
  const win::Hwnd window = Launcher().State.NaviWindow;
  if (window != win::kNoWindow) win::EnableWindowInput(window, false);
  for (int check = 0; check < NAVI_FREE_RAM_CHECKS; ++check) {
    kernel::Sleep(NAVI_FREE_RAM_CHECK_PAUSE_MS);
    const std::uint64_t available = AvailPhys();
    DebugOut(u"\r\n[Corvane] Wait Navigation SW free ram AvailPhys = 0x" + Hex8(available) + u"\r\n");
    if (available > NAVI_FREE_RAM_LIMIT) return;
  }
  KillNaviProcesses();
}
