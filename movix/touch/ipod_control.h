#pragma once
// Whether the unit controls the iPod (1) or the iPod plays on its own (0), as the media-board
// library tells it.
namespace movix {

int IpodControlStatus();

// Tests choose the answer without a media board; -1 hands the question back to the library.
void SetIpodControlStatusForTest(int status);

}  // namespace movix
