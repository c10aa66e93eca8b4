#pragma once
// "CommMapFile", the unit's 4096-byte meeting place of the launcher and the programs, as far as the
// display library reads and writes it. All multi-byte fields are little-endian.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pixbase {

inline constexpr std::u16string_view kCommMapName = u"CommMapFile";
inline constexpr std::size_t kCommMapBytes = 4096;

inline constexpr std::size_t kSystemConfigBytes = 484;     // a whole SystemConfig image
inline constexpr std::size_t kLauncherCommandBytes = 132;  // a LauncherCommand

inline constexpr std::size_t kPublishedConfigOffset = 0x800;  // the launcher's published SystemConfig
inline constexpr std::size_t kModeNoticeOffset = 0xC00;       // the ModeNotice of the screen in front
inline constexpr std::size_t kLauncherCommandOffset = 0xD00;  // the one LauncherCommand waiting
inline constexpr std::size_t kNoticeMagicOffset = 0xFFC;      // which of the two is new

// NoticeMagic values.
inline constexpr std::uint32_t kNoticeCommandWaits = 0xA5A50001;  // a LauncherCommand waits at +0xD00
inline constexpr std::uint32_t kNoticeConfigChanged = 0xA5A50100;  // fetch with DD_GetSystemConfig

// This process's view of the unit's "CommMapFile", created here (zero-filled) when no process of
// the unit made it yet, as the microcontroller link or a program may come before the launcher. A
// process without a unit has one of its own. Never null.
std::uint8_t* CommMap();

// Writes NoticeMagic after the block it announces, so that whoever reads the value also reads the
// block written before it.
void PostNoticeMagic(std::uint32_t value);

}  // namespace pixbase
