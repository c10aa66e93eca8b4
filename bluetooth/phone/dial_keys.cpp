/*
 * Turns button ids into typed characters and call commands. The dial page, the favourite editor
 * and the in-call keypad each fill their own buffer in PageState, and all three let the length
 * stop at the last index, so a filled last place is what marks a full buffer. DtmfKey also sends
 * each digit as it is typed, while a dialled number waits for its own key. Key 22 is shared over
 * time: a short press types 0 through the page's key handler, and LongPressPlus types + instead.
 */
#include "bluetooth/phone/dial_keys.h"

#include <cstring>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/command_table.h"
#include "bluetooth/phone/favourites_file.h"
#include "bluetooth/touch/touch_steps.h"
#include "platform/kernel/clock.h"

namespace bluetooth {
namespace {

constexpr std::uint8_t DIAL_LAST = 39;
constexpr std::uint32_t DTMF_LAST = 29;
constexpr std::uint8_t EDITOR_LAST = 38;
constexpr std::uint32_t SHORT_PRESS_MS = 500;
constexpr std::size_t REDIAL_BYTES = 30;

// The characters of ids 9-23 on the number pad; 0 for the keys that do not type.
char PadCharacter(std::uint32_t id) {
  // The zeros fill ids 12, 16 and 20, which are the editing and action keys. The literal is split
  // after each zero because a digit right behind \0 would be read as part of the octal escape.
  static constexpr char PAD[] = "123\0" "456\0" "789\0*0#";
  return id >= 9 && id <= 23 ? PAD[id - 9] : 0;
}

// A full buffer drops its oldest character, so the last `last + 1` characters remain.
template <typename Length>
void AppendDropOldest(char* buffer, Length& length, Length last, char c) {
  // Length alone cannot tell full from one short. With last = 29, the 30th character goes to index
  // 29 and the length stays 29; the 31st finds that place filled and shifts the rest down first.
  if (length == last && buffer[last] != 0) std::memmove(buffer, buffer + 1, last);
  buffer[length] = c;
  if (length < last) ++length;
}

void AppendDial(char c) { AppendDropOldest<std::uint8_t>(Bt().Pages.DialBuffer, Bt().Pages.DialLength, DIAL_LAST, c); }

// A full editor buffer takes no more characters; false then.
bool AppendEditor(char c) {
  PageState& p = Bt().Pages;
  if (p.FavouriteEditLength == EDITOR_LAST && p.FavouriteEditBuffer[EDITOR_LAST] != 0) return false;
  p.FavouriteEditBuffer[p.FavouriteEditLength] = c;
  if (p.FavouriteEditLength < EDITOR_LAST) ++p.FavouriteEditLength;
  return true;
}

void Backspace(char* buffer, std::uint8_t& length, std::uint8_t last) {
  // In a full buffer the length already points at the last character, so that one is cleared
  // without stepping back. Otherwise the length steps back first; at 0 it stays there.
  if (length < last || buffer[length] == 0) {
    if (length > 0) --length;
  }
  buffer[length] = 0;
}

void Clear(char* buffer, std::size_t bytes, std::uint8_t& length) {
  length = 0;
  std::memset(buffer, 0, bytes);
}

// A press of exactly 500 ms still counts as short.
bool ShortPress() { return kernel::TickCount() - Bt().Pages.KeyDownTick < SHORT_PRESS_MS + 1; }

void CancelEditorBuffer() {
  PageState& p = Bt().Pages;
  p.FavouriteEditSlot = 0;
  Clear(p.FavouriteEditBuffer, sizeof p.FavouriteEditBuffer, p.FavouriteEditLength);
}

void StoreFavourite() {
  PageState& p = Bt().Pages;
  p.FavouriteEditing = 0;
  p.FavouriteTexturesBuilt = 0;
  // Slots count from 1. Slot 0 or one beyond the table stores nothing, yet the table is still
  // saved and loaded.
  if (p.FavouriteEditSlot >= 1 && p.FavouriteEditSlot <= FAVOURITE_COUNT) {
    std::memcpy(p.FavouritesTable[p.FavouriteEditSlot - 1], p.FavouriteEditBuffer, FAVOURITE_BYTES);
  }
  SaveFavourites();
  LoadFavourites();
  // Comes last because it zeroes both the slot and the text that the copy above needs.
  CancelEditorBuffer();
  Acknowledge();
}

}  // namespace

void DtmfKey(std::uint32_t id) {
  static constexpr char KEYS[] = "123456789*0#";
  // The bounds match the twelve characters of KEYS: id 5 is 1 and id 16 is #.
  if (id < 5 || id > 16) return;
  const char c = KEYS[id - 5];
  Acknowledge();
  SendLineWith("fk", &c, 1);
  PageState& p = Bt().Pages;
  AppendDropOldest<std::uint32_t>(p.DtmfBuffer, p.DtmfLength, DTMF_LAST, c);
}

void CallButton(std::uint32_t id) {
  BtState& bt = Bt();
  const std::uint8_t call = bt.Status.CallState;
  switch (id) {
    case 17:
      if (call == CallActive) {
        bt.Views.InCallKeypad = 1;
        Acknowledge();
      }
      break;
    case 19:
      if (call == CallActive || call == CallOnPhone) {
        // The same line is sent for both directions; the command before it depends on where the
        // call is now.
        SendGroup20(call == CallActive ? CMD_AUDIO_TO_PHONE : CMD_AUDIO_TO_UNIT);
        SendLine("ft");
      }
      break;
    case 21:
      if (call == CallOutgoing || call == CallActive || call == CallIncoming) {
        SendGroup20(CMD_CALL_ENDS);
        SendLine("fh");
        bt.PhonePage = DialPage;
        // The state moves to ended at once rather than waiting for the module to report it.
        bt.Status.CallState = CallEnded;
        // While the notice is armed, another hang-up sends its commands again but does not restart
        // the timers.
        if (bt.HangupNoticeArmed == 0) {
          SetBtTimer(TIMER_HANGUP_REPEAT, 300);
          SetBtTimer(TIMER_HANGUP_NOTICE, 2000);
          bt.HangupNoticeArmed = 1;
        }
      }
      break;
    case 22:
      if (call == CallIncoming) {
        Acknowledge();
        SendLine("fa");
      }
      break;
    default: break;
  }
}

void DialPageKey(std::uint32_t id) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  switch (id) {
    case 12: Backspace(p.DialBuffer, p.DialLength, DIAL_LAST); break;
    case 16: Clear(p.DialBuffer, sizeof p.DialBuffer, p.DialLength); break;
    case 20:
      Acknowledge();
      // With an empty number the first press brings back the last one dialled, and a second press
      // dials it. The bounded length count copes with a number that fills all 30 bytes without a
      // terminator.
      if (p.DialLength == 0) {
        std::memcpy(p.DialBuffer, bt.Status.DialNumber, REDIAL_BYTES);
        p.DialLength = static_cast<std::uint8_t>(strnlen(p.DialBuffer, REDIAL_BYTES));
      } else {
        DialNumberText(p.DialBuffer);
      }
      return;
    case 22:
      if (!ShortPress()) return;
      AppendDial('0');
      break;
    default:
      if (PadCharacter(id) == 0) return;
      AppendDial(PadCharacter(id));
      break;
  }
  Acknowledge();
}

void EditorKey(std::uint32_t id) {
  PageState& p = Bt().Pages;
  switch (id) {
    case 12: Backspace(p.FavouriteEditBuffer, p.FavouriteEditLength, EDITOR_LAST); break;
    case 16: Clear(p.FavouriteEditBuffer, sizeof p.FavouriteEditBuffer, p.FavouriteEditLength); break;
    case 20: StoreFavourite(); return;
    case 22:
      // A long press or a full buffer returns before Acknowledge, so a key that typed nothing is
      // not confirmed.
      if (!ShortPress() || !AppendEditor('0')) return;
      break;
    default:
      if (PadCharacter(id) == 0 || !AppendEditor(PadCharacter(id))) return;
      break;
  }
  Acknowledge();
}

void LongPressPlus() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  if (p.PressedButton == 22) {
    if (p.FavouriteEditing == 1 && bt.PhonePage == FavouritesPage) {
      if (AppendEditor('+')) Acknowledge();
    } else if (bt.PhonePage == DialPage || bt.PhonePage == DialPageShown) {
      AppendDial('+');
      Acknowledge();
    }
  }
  // Runs whether or not a + was typed, so one press gives at most one.
  KillBtTimer(TIMER_LONG_PRESS);
}

}  // namespace bluetooth
