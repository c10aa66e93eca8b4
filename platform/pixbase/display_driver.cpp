/*
 * Each driver call takes the screen's lock, updates the display state kept in the screen's section
 * and adds itself to a ring of the latest calls. A call that changes what is visible recomposes
 * the screen under the same lock, so the state and the picture change together. ReadDisplayState
 * copies the state out under that lock; RecentDisplayCalls then unrolls the ring from such a copy
 * and needs no lock.
 */
#include "platform/pixbase/display_driver.h"

#include <cstring>

#include "platform/pixbase/display_state.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/screen_section.h"

namespace pixbase {
namespace {

// The caller must hold the screen's lock. callCount runs on past the ring's size: with 16 slots,
// the 17th call finds it at 16 and overwrites slot 0.
void Record(DisplayState& state, DisplayCallKind kind, uint32_t first, uint32_t second) {
  state.calls[state.callCount % kKeptDisplayCalls] = DisplayCall{kind, first, second};
  ++state.callCount;
}

bool KnownEscape(uint32_t code) {
  return code == kEscapeDisplayLevel || code == kEscapeBeforeLink || code == kEscapeStartupDone ||
         code == kEscapeUpdateDone;
}

}  // namespace

DisplayState ReadDisplayState() {
  ScreenLock lock;
  return lock.section().display;
}

std::vector<DisplayCall> RecentDisplayCalls(const DisplayState& state) {
  const uint32_t kept = state.callCount < kKeptDisplayCalls ? state.callCount : uint32_t{kKeptDisplayCalls};
  std::vector<DisplayCall> calls;
  // Starts at the oldest kept call: after 20 calls i runs from 4 to 19, which reads slots 4 to 15
  // and then 0 to 3.
  for (uint32_t i = state.callCount - kept; i != state.callCount; ++i) calls.push_back(state.calls[i % kKeptDisplayCalls]);
  return calls;
}

}  // namespace pixbase

int DisplayDriverEscape(uint32_t code, const void* input, uint32_t inputBytes) {
  using namespace pixbase;
  uint32_t value = 0;
  const bool hasValue = input != nullptr && inputBytes >= sizeof value;
  // Copied as bytes because input need not be aligned for a uint32_t. Without 4 bytes of input
  // value stays 0, and that is what gets recorded.
  if (hasValue) std::memcpy(&value, input, sizeof value);
  ScreenLock lock;
  DisplayState& state = lock.section().display;
  Record(state, DisplayCallKind::Escape, code, value);
  if (!KnownEscape(code)) return 0;
  if (code == kEscapeDisplayLevel) {
    if (!hasValue || value > 3) return -1;
    state.level = value;
    state.levelKnown = 1;
  }
  return 1;
}

int LcdVidOnOff(int on) {
  using namespace pixbase;
  ScreenLock lock;
  DisplayState& state = lock.section().display;
  state.lcdVideoOn = on != 0;
  state.lcdVideoKnown = 1;
  Record(state, DisplayCallKind::LcdVideo, state.lcdVideoOn, 0);
  return 1;
}

int SetShowHardwareWin(int layer, int on) {
  using namespace pixbase;
  if (layer != 0 && layer != 1) return 0;
  ScreenLock lock;
  DisplayState& state = lock.section().display;
  const uint32_t shown = on != 0 ? 1 : 0;
  // Compared before the store below overwrites the old value; a repeated setting is recorded but
  // does not recompose the screen.
  const bool changed = state.windowShown[layer] != shown;
  state.windowShown[layer] = shown;
  Record(state, DisplayCallKind::HardwareWindow, static_cast<uint32_t>(layer), shown);
  if (changed) ComposeScreen(lock.section());
  return 1;
}

void OSD_Close() {
  using namespace pixbase;
  ScreenLock lock;
  DisplayState& state = lock.section().display;
  ++state.osdCloses;
  Record(state, DisplayCallKind::OsdClose, 0, 0);
  // The layer goes whichever process of the unit opened it, until its next OSDWin_init.
  LayerState& layers = lock.section().layers;
  const bool wasOpen = layers.osdOpen != 0;
  layers.osdOpen = 0;
  if (wasOpen) ComposeScreen(lock.section());
}
