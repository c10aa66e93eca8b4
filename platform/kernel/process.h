#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/handle.h"

namespace kernel {

// The exit code of a process that is still running.
inline constexpr std::uint32_t kStillActive = 259;

struct ProcessInfo {
  Handle process = kNoHandle;
  Handle thread = kNoHandle;  // the primary thread: resumes the process, and is signalled when it ends
  std::uint32_t processId = 0;
  std::uint32_t threadId = 0;
};

struct StartOptions {
  // Held before it runs any code of its own (before its program is even loaded) until
  // ResumeThread; otherwise it runs at once.
  bool suspended = true;
  // A simulator of the unit's hardware: a process of the unit like any other, but not listed by
  // SnapshotProcesses and not counted by the memory status.
  bool platformService = false;
};

// Starts the executable at a unit path ("\NandStore\VRN\Tuner.exe") with one command-line argument
// (none when empty). Its environment is this process's with UNIT_ROOT set to the unit's root. False
// with the last error set (kErrorFileNotFound when there is no such file) on failure.
bool StartProcess(std::u16string_view unitPath, std::u16string_view argument, const StartOptions& options,
                  ProcessInfo* started);

// The same for an executable given by its host path.
bool StartHostProcess(const std::string& hostPath, std::u16string_view argument, const StartOptions& options,
                      ProcessInfo* started);

// Lets a process started suspended run. Returns the previous suspend count (1, or 0 when it was
// running already), or kResumeFailed (kErrorInvalidHandle for a handle that is not a process's
// thread, kErrorAccessDenied when another process started it: only the starter holds its gate).
inline constexpr std::uint32_t kResumeFailed = 0xFFFFFFFF;
std::uint32_t ResumeThread(Handle thread);

// A new handle on a process of the unit by its id (also on one that ended while handles to it are
// open); kNoHandle with kErrorInvalidParameter when the unit has no such process.
Handle OpenProcess(std::uint32_t processId);

// Ends the process; its exit code becomes `exitCode`. The end is seen (exit code, signalled
// handle) as soon as the unit's keeper notices it. False (kErrorAccessDenied) when it had ended.
bool TerminateProcess(Handle process, std::uint32_t exitCode);

// The exit code, or kStillActive while the process runs.
bool GetExitCode(Handle process, std::uint32_t* exitCode);

std::uint32_t CurrentProcessId();

struct ProcessEntry {
  std::uint32_t processId;
  std::u16string image;  // the executable's file name: "Tuner.exe"
};

// The processes the unit started that are running (or suspended), in start order. Processes that
// are not the unit's, and the unit's hardware simulators, are never listed.
bool SnapshotProcesses(std::vector<ProcessEntry>* processes);

}  // namespace kernel
