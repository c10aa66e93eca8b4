#pragma once
// The copy forms of the StatusBlocks: which frame bytes each ModeCode's frame refreshes.
#include <cstdint>

#include "framework/comm_map_layout.h"
#include "movix/movix_state.h"

namespace movix {

enum class CopyForm { Media, Ipod, Mirror, AuxInput, Camera, TouchVideo };

// Refreshes the block's bytes of the form from the frame, only those inside the frame's length
// (byte 0 + 1 bytes); a frame too short for its form gives one debug line. For AuxInput a
// sub-input (frame byte 0x40) other than the stored one also sets NoSignalCount to 0.
void CopyStatusBlock(CopyForm form, const McuStateRecord& frame, StatusBlock& block);

}  // namespace movix
