/*
 * Works out the free memory the unit's programs are shown, from a total and an in-use figure in
 * the shared table header plus the private memory of certain live processes. The table is read
 * under its lock into a local list, and the per-process figures are gathered after the lock is
 * released, so other users of the table don't wait for them.
 */
#include "platform/kernel/memory_status.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/kernel/attachment.h"
#include "platform/kernel/proc_stat.h"
#include "platform/kernel/table_lock.h"

namespace kernel {
namespace {

constexpr std::string_view kSuitePrograms[] = {"Corvane.exe", "Setting.exe", "Tuner.exe",   "BlueTooth.exe",
                                               "Movix.exe",   "Demo.exe",    "Refitter.exe"};

// Sizes are compared first, which keeps std::equal from reading past the end of b. The casts
// matter because tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The whole name has to match: "TUNER.EXE" does, a name with a folder in front does not.
bool IsSuiteProgram(std::string_view imageName) {
  return std::any_of(std::begin(kSuitePrograms), std::end(kSuitePrograms),
                     [&](std::string_view program) { return EqualsIgnoringCase(program, imageName); });
}

MemoryStatus GetMemoryStatus() {
  detail::UnitTable* table = detail::Table();
  if (!table) return {0, 0};
  // The id alone isn't enough once the lock is gone, since the process may end and its id pass to
  // another.
  std::vector<std::pair<int, std::uint64_t>> counted;  // id and start time
  std::uint64_t total = 0;
  std::uint64_t inUse = 0;
  {
    detail::TableLock lock(*table);
    total = table->header.memoryTotal;
    inUse = table->header.memoryInUse;
    for (const detail::Object& object : table->objects) {
      if (object.type != detail::ObjectType::Process) continue;
      const detail::ProcessState& process = object.process;
      if (process.phase == detail::ProcessPhase::Ended || process.pid == 0) continue;
      // Processes that attached by themselves, platform services and suite programs are left out
      // of the sum.
      if (!process.startedByUnit || process.platformService || IsSuiteProgram(process.image)) continue;
      counted.emplace_back(process.pid, process.startTime);
    }
  }
  std::uint64_t used = inUse;
  for (const auto& [pid, startTime] : counted) {
    const std::optional<std::uint64_t> bytes = detail::PrivateMemoryBytes(pid);
    // A process that has ended or whose id now has a different start time adds nothing.
    if (bytes && detail::ProcessStartTime(pid) == startTime) used += *bytes;
  }
  // Unsigned subtraction would wrap: with a total of 128 MB and 130 MB used the answer is 0, not a
  // huge number.
  return {total, used >= total ? 0 : total - used};
}

void SetUnitMemorySize(std::uint64_t bytes) {
  if (detail::UnitTable* table = detail::Table()) {
    detail::TableLock lock(*table);
    table->header.memoryTotal = bytes;
  }
}

void SetMemoryInUse(std::uint64_t bytes) {
  if (detail::UnitTable* table = detail::Table()) {
    detail::TableLock lock(*table);
    table->header.memoryInUse = bytes;
  }
}

std::uint64_t MemoryInUse() {
  detail::UnitTable* table = detail::Table();
  if (!table) return 0;
  detail::TableLock lock(*table);
  return table->header.memoryInUse;
}

}  // namespace kernel
