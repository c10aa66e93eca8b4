#pragma once
// Requests to the Bluetooth module simulator of this process's unit over its control endpoint, as
// `unit ctl bt ...` sends them (kControlUsage): "lines" (every command line received), "send TEXT"
// (a reply as text with \r, \n, \t, \\ and \xHH), "sendhex HEX", "silent on|off", "split N"
// (replies in pieces of N bytes), "drop N" (the n-th reply from now is not sent), "baud N" (the
// baud it listens at); and the phone's events: "ring [NUMBER [NAME]]" (a call comes in; without a
// number it rings as a withheld number), "call NUMBER" (dialled on the phone), "answer", "end",
// "audio" (the call's audio moves between phone and unit), "linkdown hf|music", "linkup hf|music",
// "track next|prev", "play stop|play|pause", "phonebook N" (entries), "calldelay MS" (an outgoing
// call is answered after MS of the unit clock; 0: never by itself), "pairing ok|fail"; and the
// mirror box's: "box send TAG TEXT" (a box message), "box dc 0|1", "box hdmi 0|1|2" (the data
// link's and the box display's reports), "box calibrate W H A B" (the phone's size and the marks'
// distances, then the box's side of the calibration), "box upload PATH [badchecksum K] [wrongsum]
// [stopafter K] [noconfirm] [afterabort]" (the file sent as an upload), "box lines" (the messages
// to the box and the HID lines received); and the
// upgrade side: "upgrade" (what the last upgrade captured), "upgrade block N" (the block size
// vendor request 9 offers), "upgrade crc on|off", "upgrade fault KIND STEP [VALUE [TIMES]]" (KIND
// one of kUpgradeFaultNames, STEP as dfu_module_model.h names them), "upgrade fault none".
// Each answer message is "line TEXT" for a line, then "ok TEXT" or "error TEXT".
#include <cstdint>
#include <string_view>

#include "sim/btmodule/simulator.h"

namespace sim::btmodule {

inline constexpr std::string_view kControlUsage =
    "lines | send TEXT | sendhex HEX | silent on|off | split N | drop N | baud N | ring [NUMBER [NAME]] | "
    "call NUMBER | answer | end | audio | linkdown hf|music | linkup hf|music | track next|prev | "
    "play stop|play|pause | phonebook N | calldelay MS | pairing ok|fail | box send TAG TEXT | box dc 0|1 | "
    "box hdmi 0|1|2 | box calibrate W H A B | "
    "box upload PATH [badchecksum K] [wrongsum] [stopafter K] [noconfirm] [afterabort] | box lines | "
    "upgrade | upgrade block N | upgrade crc on|off | upgrade fault KIND STEP [VALUE [TIMES]] | upgrade fault none";

ControlResult SendControlRequest(std::string_view request);

// Waits until a simulator serves the unit, at most timeoutMs of the unit clock.
bool WaitForSimulator(std::uint32_t timeoutMs);

}  // namespace sim::btmodule
