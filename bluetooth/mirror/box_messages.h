#pragma once
// The mirror box's messages, which the module carries as "H#" replies (tag, length n, n text
// bytes, CR LF), and the "h#" messages to the box. Each box message is matched in a fixed order
// and handled by its part (links here and in mirror_links.h, the calibration, the file transfer);
// an answer repeats the tag of the message it answers.
#include <cstdint>
#include <string_view>

#include "bluetooth/module/reply_fields.h"

namespace bluetooth {

// "h#", the tag, the text, CR LF.
void SendBoxMessage(std::string_view text, std::uint8_t tag = 1);

// The whole "H#" reply with its CR LF. A message whose last text byte is zero is dropped (except
// UPD, whose last byte is its sum's low byte); so is one that matches no message of the box.
void OnReplyHSharp(ReplyBytes line);

}  // namespace bluetooth
