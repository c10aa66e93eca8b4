// A held steering-wheel key: the 0x50 frame with it every 100 ms of the unit clock for the time it
// is held, then one without it.
#include "platform/devices/hex_bytes.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/wait.h"
#include "sim/mcu/sim_log.h"
#include "sim/mcu/simulator.h"

namespace sim::mcu {
namespace {

constexpr std::uint32_t kKeyRepeatMs = 100;

}  // namespace

std::string McuSimulator::HoldWheelKey(WheelKey key, std::uint32_t ms) {
  StopWheelKey();
  {
    std::lock_guard guard(lock_);
    if (model_.current().size() < 2 || model_.current()[1] != kBluetoothMode) {
      return "error the unit does not show BlueTooth (ModeCode 50); a wheel key comes in its frames";
    }
  }
  wheelStop_.reset(kernel::CreateEvent(u"", kernel::ResetMode::Manual, false));
  const kernel::Handle stop = wheelStop_.get();
  // The frames are due at fixed times from the start, so a clock that moved on meanwhile makes the
  // next one due at once instead of delaying every later one.
  wheel_ = std::jthread([this, key, ms, stop] {
    const std::uint64_t start = kernel::UnitMilliseconds();
    std::uint64_t due = start;
    bool stopped = false;
    do {
      {
        std::lock_guard guard(lock_);
        model_.bt().Hold(key);
        Show(model_.FrameOf(kBluetoothMode));
      }
      due += kKeyRepeatMs;
      stopped = kernel::WaitForAnyUntil({&stop, 1}, due) != kernel::kWaitTimeout;
    } while (!stopped && due - start < ms);
    std::lock_guard guard(lock_);
    model_.bt().Release();
    if (!stopped) Show(model_.FrameOf(kBluetoothMode));
  });
  const std::uint8_t keys[] = {key.callKeys, key.musicKey};
  SimLine("holds the wheel keys " + devices::FormatHexBytes(keys) + " for " + std::to_string(ms) + " ms");
  return "holds the key for " + std::to_string(ms) + " ms";
}

void McuSimulator::StopWheelKey() {
  if (!wheel_.joinable()) return;
  kernel::SetEvent(wheelStop_.get());
  wheel_.join();
  wheelStop_.reset();
}

}  // namespace sim::mcu
