#pragma once
// Calls on the media board simulator of this process's unit, over its control endpoint
// (media_board_link.h; the requests are the board's, sim/mediaboard/board_control.h): what the
// microcontroller simulator, the control command (`unit ctl media`) and the tests use.
#include <cstdint>
#include <string>
#include <string_view>

namespace devices {

// A manual-reset event of the unit, set while a board serves it.
inline constexpr std::u16string_view kBoardReadyEventName = u"MediaBoardSimulatorReady";

struct BoardReply {
  bool ok = false;
  std::string text;  // the answer's text, or why there is none
};

// One request and its answer, waiting for the answer at most timeoutMs.
BoardReply SendBoardRequest(std::string_view request, int timeoutMs = 5000);

// Waits until a board serves the unit, at most timeoutMs of the unit clock.
bool WaitForBoard(std::uint32_t timeoutMs);

}  // namespace devices
