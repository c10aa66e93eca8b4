/*
 * Keeps the last error code in a thread-local variable, so threads never overwrite each other's.
 */
#include "platform/kernel/error.h"

namespace kernel {
namespace {

thread_local std::uint32_t lastError = kErrorSuccess;

}  // namespace

std::uint32_t LastError() { return lastError; }
void SetLastError(std::uint32_t code) { lastError = code; }

}  // namespace kernel
