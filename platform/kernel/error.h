#pragma once
#include <cstdint>

namespace kernel {

// Error codes of the unit's platform, as the programs print them in their debug lines.
enum ErrorCode : std::uint32_t {
  kErrorSuccess = 0,
  kErrorFileNotFound = 2,
  kErrorPathNotFound = 3,
  kErrorAccessDenied = 5,
  kErrorInvalidHandle = 6,
  kErrorNotEnoughMemory = 8,
  kErrorInvalidParameter = 87,
  kErrorBrokenPipe = 109,
  kErrorInsufficientBuffer = 122,
  kErrorInvalidName = 123,
  kErrorModuleNotFound = 126,
  kErrorProcedureNotFound = 127,
  kErrorAlreadyExists = 183,
  kErrorBadExeFormat = 193,
  kErrorPipeNotConnected = 233,
  kErrorNotOwner = 288,
  kErrorTimeout = 1460,
};

// The calling thread's last error code: set by every call that fails, and by the create-or-open
// calls (kErrorAlreadyExists when the object existed, kErrorSuccess when it is new).
std::uint32_t LastError();
void SetLastError(std::uint32_t code);

}  // namespace kernel
