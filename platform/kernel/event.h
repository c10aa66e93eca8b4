#pragma once
#include <string_view>

#include "platform/kernel/handle.h"

namespace kernel {

enum class ResetMode {
  Auto,    // a wait that returns it resets it
  Manual,  // stays set until reset
};

// Creates an event, or opens the one of that name keeping its state and mode (last error
// kErrorAlreadyExists). An empty name makes an unnamed event. kNoHandle on failure; a name used by
// a mutex or section fails with kErrorInvalidHandle.
Handle CreateEvent(std::u16string_view name, ResetMode mode, bool initiallySet);

// Opens an existing named event; kNoHandle (kErrorFileNotFound) when there is none.
Handle OpenEvent(std::u16string_view name);

bool SetEvent(Handle event);
bool ResetEvent(Handle event);

}  // namespace kernel
