/*
 * Copies the process ids of one system snapshot into the caller's list from index 0, overwriting
 * what an earlier call stored there.
 */
#include "corvane/process_list.h"

#include <string>
#include <vector>

#include "corvane/hex_text.h"
#include "framework/debug_out.h"
#include "platform/kernel/error.h"
#include "platform/kernel/process.h"

std::uint32_t EnumerateProc(ProcessList& list) {
  std::vector<kernel::ProcessEntry> processes;
  if (!kernel::SnapshotProcesses(&processes)) {
    DebugOut(u"Call CreateToolhelp32Snapshot " + HexText(kernel::LastError()) + u"!!\r\n");
    return 0;
  }
  std::uint32_t recorded = 0;
  for (const kernel::ProcessEntry& process : processes) {
    if (recorded < MAX_SYS_PROC) {
      list.Ids[recorded++] = process.processId;
    } else {
      // With 25 processes this line is logged 5 times. Entries past the returned count keep their
      // older ids.
      DebugOut(u"[EnumerateProc]Over the MAX_SYS_PROC!!\r\n");
    }
  }
  return recorded;
}
