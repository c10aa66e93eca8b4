#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/kernel/handle.h"

namespace kernel {

// The boot argument area: 104 bytes that the unit's boot fills in and the launcher and the updater
// read (on the original unit a fixed physical address). It is a section of the unit under a
// well-known name that lives as long as the unit.
inline constexpr std::u16string_view kBspArgsName = u"BspArgs";
inline constexpr std::size_t kBspArgsSize = 104;
inline constexpr std::size_t kBspBootModeOffset = 88;    // 32-bit BOOTMODE
inline constexpr std::size_t kBspFrameEventOffset = 100;  // 32-bit handle of the microcontroller-frame event

// Maps the area (creating it zero-filled when the boot has not yet); null on failure. The view
// stays for the life of the process.
std::uint8_t* MapBspArgs();

// The microcontroller-frame event whose handle lies at offset 100, made (unnamed, auto-reset) and
// written there when the area holds none yet; kNoHandle on failure.
Handle BspFrameEvent();

}  // namespace kernel
