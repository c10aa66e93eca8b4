/*
 * Paints the current screen when a redraw is pending, by looking its ScreenKind up in a table of
 * painters. The shared drawing mutex is held from the state checks to the end of the painter. A
 * paint that cannot happen yet leaves NeedRedraw set, so a later call tries again.
 */
#include "movix/osd/paint_dispatch.h"

#include <array>

#include "framework/comm_link.h"
#include "movix/movix_state.h"
#include "movix/osd/painters.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/surfaces.h"

namespace movix {
namespace {

using Painter = void (*)();

// The painter of each ScreenKind; null: nothing is painted.
constexpr std::array<Painter, 22> PAINTERS = [] {
  // The table starts out all null, so kinds without an assignment paint nothing.
  std::array<Painter, 22> table{};
  table[3] = DrawStatusScreen;
  table[6] = DrawVolumeScreen;
  table[7] = DrawVideoOsd;
  table[8] = DrawVideoStatus;
  table[9] = DrawAvInputScreen;
  table[10] = DrawAvInputNoVideo;
  table[11] = DrawIpodNoVideo;
  table[12] = DrawIpodOsdScreen;
  table[13] = DrawDiscNotice;
  table[18] = DrawMirrorScreen;
  table[19] = DrawSkinPage;
  table[20] = DrawMirrorSideScreen;
  table[21] = DrawMirrorBar;
  return table;
}();

constexpr std::uint32_t REGISTERED_BASE = 0x400;

}  // namespace

void PaintCurrentScreen() {
  MovixState& state = Movix();
  if (state.NeedRedraw == 0) return;
  const kernel::Handle mutex = CommLink().DrawingMutex;
  // Without a mutex, or when the wait fails, painting goes on unlocked; `locked` makes sure that
  // only a mutex really taken is released.
  const bool locked = mutex != kernel::kNoHandle && kernel::WaitForObject(mutex, kernel::kInfinite) != kernel::kWaitFailed;
  // Each return after this point has to call it, or the mutex stays held.
  const auto release = [&] {
    if (locked) kernel::ReleaseMutex(mutex);
  };
  if (state.Frozen != 0) {
    release();
    return;
  }
  // A paint due while another program is registered is kept for when Movix is in front.
  if (DD_GetRegisterAppId() != REGISTERED_BASE + state.LastModeCode || DD_GetInitState() == 0) {
    release();
    return;
  }
  const Painter painter = state.ScreenKind < PAINTERS.size() ? PAINTERS[state.ScreenKind] : nullptr;
  if (painter) {
    // Cleared before the painter runs, so a redraw requested during the paint can survive for the
    // next call.
    state.NeedRedraw = 0;
    painter();
  }
  release();
}

}  // namespace movix
