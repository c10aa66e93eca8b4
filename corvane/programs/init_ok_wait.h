#pragma once
// The wait of the start-up handshake: a resumed program sets "InitOK" once its start-up is done. The
// wait also ends when the program's process ends, and gives up after a bound, so that a program that
// dies or hangs in its start-up does not hold the launcher.

#include <cstdint>
#include <string_view>

#include "corvane/app_slot.h"

// The bound is a setting of the unit: HKLM "\Corvane" "InitOKTimeout", in milliseconds.
inline constexpr std::u16string_view LAUNCHER_SETTINGS_KEY = u"\\Corvane";
inline constexpr std::u16string_view INIT_OK_TIMEOUT_VALUE = u"InitOKTimeout";
inline constexpr std::uint32_t INIT_OK_TIMEOUT_DEFAULT_MS = 10000;

enum class InitOkOutcome {
  Set,        // the program finished its start-up
  Ended,      // its process ended first
  TimedOut,   // neither within the bound
  Failed,     // the wait could not be made
};

// The bound in milliseconds: the unit's setting when it is there, else 10 s.
std::uint32_t InitOkTimeoutMs();

// Waits for "InitOK" or the end of the slot's process, at most InitOkTimeoutMs(). Every outcome but
// Set is written as a debug line with the ProgramIndex.
InitOkOutcome AwaitInitOk(const AppSlot& slot, unsigned program);
