#pragma once
// "CommMapFile" for people: what the control command prints of a running unit.

#include <string>

#include "framework/comm_map_layout.h"

// Every block decoded: the McuStateRecord with its ModeCode, the ControlBlock, every SystemConfig
// field by name, the AppCommandBlock, the ModeNotice, the LauncherCommand and the NoticeMagic. One
// line a field, each block headed by its name and offset.
std::string DescribeCommMap(const CommMapFile& map);

// The 4,096 bytes in hex, 16 a line, each line led by its offset: "0x800: 73 00 00 00 ...".
std::string HexDumpCommMap(const CommMapFile& map);
