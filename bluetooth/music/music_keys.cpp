/*
 * Turns a music key's id into its effect: ids 9 to 13 and 17 send a byte pair to the
 * microcontroller, while 14 to 16, 21 and 22 send a text line and an acknowledgement. Other ids do
 * nothing.
 */
#include "bluetooth/music/music_keys.h"

#include "bluetooth/bt_state.h"
#include "bluetooth/touch/touch_steps.h"

namespace bluetooth {

void MusicKey(std::uint32_t id) {
  BtState& bt = Bt();
  switch (id) {
    case 9: SendMcuPair(0x08, 0x0D); break;
    case 10: SendMcuPair(0x08, 0x0C); break;
    case 11: SendMcuPair(0x08, 0x09); break;
    case 12: SendMcuPair(0x08, 0x0A); break;
    case 13: SendMcuPair(0x08, 0x13); break;
    case 14:
      SendLine("mb");
      Acknowledge();
      break;
    case 15:
      // UserPaused decides while MusicPlayState still reads as playing: a second press then
      // resumes instead of pausing again.
      if (bt.MusicPlayState == 0 || bt.UserPaused == 1) {
        SendLine("mp");
        bt.UserPaused = 0;
      } else {
        SendLine("mu");
        bt.UserPaused = 1;
      }
      Acknowledge();
      break;
    case 16:
      SendLine("mf");
      Acknowledge();
      break;
    case 17:
      if (bt.MusicLinkState == 1) SendMcuPair(0x08, 0x17);
      break;
    case 21:
      Acknowledge();
      bt.Music.MusicModeKey = 1;
      // Repeat steps through 0, 1, 2 and back: mode 1 asks for "mr23", and 2 or anything else for
      // "mr21".
      SendLine(bt.Music.RepeatMode == 0 ? "mr22" : bt.Music.RepeatMode == 1 ? "mr23" : "mr21");
      break;
    case 22:
      Acknowledge();
      bt.Music.MusicModeKey = 2;
      SendLine(bt.Music.ShuffleMode == 0 ? "mr32" : "mr31");
      break;
    default: break;
  }
}

}  // namespace bluetooth
