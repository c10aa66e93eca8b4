#pragma once
// The persistent SystemConfig: the launcher's master copy, its file "\NandStore\SysData.dat" (the raw
// 484-byte image, written and read only by the launcher) and its published copy at
// "CommMapFile"+0x800.

#include <cstdint>
#include <string_view>

inline constexpr std::u16string_view SYS_DATA_PATH = u"\\NandStore\\SysData.dat";

// The version tags the running suite shows, written into the master copy at every start.
inline constexpr std::u16string_view MIRROR_BOX_VERSION_TAG = u"R7316-2.0.20 MIRROR";
inline constexpr std::u16string_view SUITE_VERSION_TAG = u"QLM604-141216 MIRROR";

inline constexpr std::uint32_t DISPLAY_LEVEL_DEFAULT = 3;

// The start-up's load, after the master copy was taken from +0x800. Sets the defaults (display
// level 3, flag word 0x04000000), reads the file over them, then makes the image sound: the flag
// bits 0..15 cleared, a colour, background or Dynamic colour above 5 and a language above 11 made
// 0, a display level above 3 made 3, the navigation path ended with a zero at unit 127, the
// Bluetooth version text and address zeroed, the mailbox head zeroed; then writes the two version
// tags of this suite and publishes the whole image at +0x800. Returns 1, or 0 when the file was
// shorter than 484 bytes: it is deleted, and the bytes it held stay over the defaults. A missing
// file leaves the defaults and returns 1.
int LoadSystemConfig();

// Replaces the file with the master copy as a whole (a temporary file renamed over it), so that a
// crash at any moment leaves the old file or the new one. 1 when the new file is in place.
int SaveSystemConfig();

// Copies the master copy to +0x800 behind the ControlBlock, which stays as it is: a command still
// pending there stays pending, and a pending bit that a reader cleared stays clear.
void PublishSystemConfig();
