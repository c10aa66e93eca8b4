#pragma once
// The programs' channel to the launcher through "CommMapFile": a LauncherCommand, or a changed
// SystemConfig image that the launcher fetches. After either the program sets the SysSaveEvent;
// the launcher then looks at NoticeMagic (+0xFFC) to tell which came. There is one slot for each:
// a second command before the launcher read the first replaces it, and so does a configuration
// change replace the notice of a command not yet read (and the other way round).
#include <cstddef>
#include <cstdint>

#include "platform/pixbase/comm_map.h"

// Writes the 132-byte LauncherCommand at "CommMapFile"+0xD00, then NoticeMagic 0xA5A50001. 1, or 0
// with nothing written for no command.
int DD_AppSendToCRV(const void* command);

// Hands the first `length` bytes (1..484) of a SystemConfig image over to the launcher: they
// replace the same bytes of the configuration the library keeps for the unit (section
// "PIXBASE_CONFIG"), the bytes past `length` keep what they held, and NoticeMagic becomes
// 0xA5A50100. Setting hands all 484 bytes, the other programs their 420-byte copy. The first
// handover of the unit starts from the configuration the launcher published at +0x800, so that a
// short image never brings zeros for the bytes it lacks. 1, or 0 with nothing changed for no image
// or a length outside 1..484.
int DD_SaveSystemConfig(const void* image, std::size_t length);

// Copies the 484-byte configuration last handed over (by any process of the unit) into `buffer`:
// 1, or 0 with the buffer unchanged when none was ever handed over or there is no buffer.
int DD_GetSystemConfig(void* buffer);
