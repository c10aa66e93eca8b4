#pragma once
// The mirror box's three links as the module and the box report them: the HID link to the phone
// (HC), the data link to the box (DC) and the box's display (its HDMI report), each reported to
// the launcher at once; the box's status questions (HZ, HS); and the timers that give a link up
// when the others stay down and repeat the display notices to the microcontroller.
#include <cstdint>
#include <string_view>

#include "bluetooth/module/reply_fields.h"

namespace bluetooth {

void OnReplyHC(ReplyBytes line);
void OnReplyDC(ReplyBytes line);

// Box messages: HZ, HS and HDMI + digit.
void OnStatusQuery(std::string_view text, std::uint8_t tag);
void OnStatusAsked(std::string_view text, std::uint8_t tag);
void OnDisplayReport(char digit, std::uint8_t tag);

// Timers 9, 20, 26, 28, 29 and 36; false for another id.
bool OnMirrorLinkTimer(std::uint32_t id);

}  // namespace bluetooth
