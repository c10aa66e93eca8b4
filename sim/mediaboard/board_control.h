#pragma once
// The board's control requests, one text message each on <root>/run/mediaboard-control.sock; the
// answer is one message, "ok <text>" or "error <text>":
//   usb insert|remove, sd insert|remove      the media
//   ipod on|off, ipod control N, ipod audiobook K, ipod page next|prev, ipod enter ROW, ipod back
//   root [NAME]                              folder 0's name; none: the unnamed root "-"
//   codepage N                               the code page names are sent in
//   select usb|sd|ipod|disc|none             the source that plays (nothing plays yet)
//   play CATALOGUE FOLDER ITEM               1 music, 2 photo, 3 video; folder and item from 0
//   play first                               the medium's first music file
//   playing                                  "CATALOGUE FOLDER ITEM FILES SECONDS" of the playing item
//   next, prev                               the next and previous item, wrapping in the folder
//   state                                    what the board plays, in words
#include <string>
#include <string_view>

#include "sim/mediaboard/board_model.h"

namespace sim::mediaboard {

inline constexpr std::size_t kMaxBoardRequestBytes = 512;

struct BoardAnswer {
  bool ok = false;
  std::string text;
  bool played = false;  // a new item plays: its data are ready a while later
};

BoardAnswer ApplyBoardRequest(BoardModel& model, std::string_view request);

// What `state` answers.
std::string DescribeBoard(const BoardModel& model);

}  // namespace sim::mediaboard
