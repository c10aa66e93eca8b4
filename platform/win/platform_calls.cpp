/*
 * Takes display escapes, platform calls and kernel I/O controls, and records the first two in the
 * shared table. Each of these has a ring of fixed size and a running count: the count modulo the
 * size picks the slot to write, and the readers work back from the same count to return the
 * surviving entries, oldest first. The table's lock is held for each write and read. Escapes go on
 * to the display driver once recorded, platform calls end at the record, and of the I/O controls
 * only the unit restart is carried out.
 */
#include "platform/win/platform_calls.h"

#include <cstring>
#include <string>

#include "platform/kernel/error.h"
#include "platform/pixbase/display_driver.h"
#include "platform/win/table_access.h"
#include "platform/win/unit_restart.h"
#include "platform/win/win_log.h"

namespace win {
namespace {

// Without a table nothing is recorded, but the escape still reaches the driver.
void RecordEscape(const EscapeCall& call) {
  detail::WinTable* table = detail::Table();
  if (!table) return;
  detail::Locked lock(*table);
  table->escapes[table->escapeCount % detail::kRecordedEscapes] = detail::EscapeRecord{call.code, call.value,
                                                                                       call.hasValue};
  ++table->escapeCount;
}

}  // namespace

int SendDisplayEscape(DeviceContext context, std::uint32_t code, std::int32_t inputSize, const void* input,
                  std::int32_t, void*) {
  // Calls refused by this check or the next are logged, but neither recorded nor passed to the
  // driver.
  if (!IsDeviceContext(context)) {
    detail::DebugLine("display escape " + detail::Hex(code) + ": " + detail::Hex(context) + " is no device context");
    return 0;
  }
  if (inputSize < 0 || (inputSize > 0 && input == nullptr)) {
    detail::DebugLine("display escape " + detail::Hex(code) + ": input of " + std::to_string(inputSize) +
                      " bytes is not there");
    return 0;
  }
  // The value is the first four bytes of the input; shorter input leaves it 0 with hasValue false.
  // The copy by memcpy puts no alignment demand on the caller's buffer.
  EscapeCall call{code, 0, inputSize >= 4};
  if (call.hasValue) std::memcpy(&call.value, input, sizeof call.value);
  RecordEscape(call);
  detail::DebugLine("display escape " + detail::Hex(code) + (call.hasValue ? " value " + std::to_string(call.value) : ""));
  // The display driver acts on it (the display level, the LCD) and says whether it knew the code.
  return DisplayDriverEscape(code, input, static_cast<std::uint32_t>(inputSize));
}

std::vector<EscapeCall> RecordedEscapes() {
  std::vector<EscapeCall> calls;
  detail::WinTable* table = detail::Table();
  if (!table) return calls;
  detail::Locked lock(*table);
  // If the ring held 4 entries, a count of 6 would keep 4 and read i from 2 to 5, in slots 2, 3, 0
  // and 1.
  const std::uint32_t kept = std::min(table->escapeCount, detail::kRecordedEscapes);
  for (std::uint32_t i = table->escapeCount - kept; i != table->escapeCount; ++i) {
    const detail::EscapeRecord& record = table->escapes[i % detail::kRecordedEscapes];
    calls.push_back(EscapeCall{record.code, record.value, record.hasValue != 0});
  }
  return calls;
}

std::uint32_t EscapeCount() {
  detail::WinTable* table = detail::Table();
  if (!table) return 0;
  detail::Locked lock(*table);
  // Counts every recorded escape, including those since overwritten in the ring.
  return table->escapeCount;
}

int PlatformCall(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  detail::DebugLine("platform call (" + detail::Hex(a) + ", " + detail::Hex(b) + ", " + detail::Hex(c) + ", " +
                    detail::Hex(d) + ")");
  detail::WinTable* table = detail::Table();
  // The result is 1 with or without a table; only the record is lost.
  if (!table) return 1;
  detail::Locked lock(*table);
  table->platformCalls[table->platformCallCount % detail::kRecordedPlatformCalls] =
      detail::PlatformCallRecord{{a, b, c, d}};
  ++table->platformCallCount;
  return 1;
}

std::vector<std::array<std::uint32_t, 4>> RecordedPlatformCalls() {
  std::vector<std::array<std::uint32_t, 4>> calls;
  detail::WinTable* table = detail::Table();
  if (!table) return calls;
  detail::Locked lock(*table);
  const std::uint32_t kept = std::min(table->platformCallCount, detail::kRecordedPlatformCalls);
  for (std::uint32_t i = table->platformCallCount - kept; i != table->platformCallCount; ++i) {
    const auto& values = table->platformCalls[i % detail::kRecordedPlatformCalls].values;
    calls.push_back({values[0], values[1], values[2], values[3]});
  }
  return calls;
}

bool KernelControl(std::uint32_t code, const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t* returned) {
  // Cleared first, so the caller reads 0 bytes returned on success and on failure.
  if (returned) *returned = 0;
  if (code == kIoctlRestartUnit) {
    detail::DebugLine("kernel I/O control " + detail::Hex(code) + ": unit restart requested");
    RequestUnitRestart();
    return true;
  }
  detail::DebugLine("kernel I/O control " + detail::Hex(code) + ": not supported");
  kernel::SetLastError(kernel::kErrorInvalidParameter);
  return false;
}

}  // namespace win
