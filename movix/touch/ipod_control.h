#pragma once
// Whether the unit controls the iPod (1) or the iPod plays on its own (0), as the media-board
// library tells it.
namespace movix {

int IpodControlStatus();

// Tests choose the answer (until the media-board library answers it).
void SetIpodControlStatusForTest(int status);

}  // namespace movix
