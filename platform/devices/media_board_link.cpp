/*
 * Builds the media board's two socket paths, asking fs::RunFilePath anew on each call.
 */
#include "platform/devices/media_board_link.h"

#include "platform/fs/unit_layout.h"

namespace devices {

std::string MediaBoardLinkPath() { return fs::RunFilePath("mediaboard-link.sock"); }
std::string MediaBoardControlPath() { return fs::RunFilePath("mediaboard-control.sock"); }

}  // namespace devices
