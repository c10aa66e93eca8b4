/*
 * Turns the id of a released button into a microcontroller command, choosing the set of actions by
 * the current screen. RunButtonAction, called from the idle pass, hands the id to the disc, AV or
 * iPod bar's function or handles the small screens itself. Each command goes out through one of
 * three effects, which differ in what they do to Frozen and to the bar's time-out. The disc bar
 * also keeps picture and seek state in Movix(), and its ids depend on AltBarLayout, so actions and
 * hit test must agree on the numbering.
 */
#include "movix/touch/button_actions.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "framework/comm_link.h"
#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/source_state.h"
#include "movix/touch/hit_test.h"
#include "movix/touch/ipod_control.h"
#include "movix/touch/touch_timers.h"

namespace movix {
namespace {

// Contents of frame byte 0x41.
constexpr std::uint8_t CONTENT_VCD = 2;
constexpr std::uint8_t CONTENT_DVD = 3;
constexpr std::uint8_t CONTENT_DISC_PICTURES = 6;
constexpr std::uint8_t CONTENT_DISC_FILES = 7;
// The seek's hours are one byte.
constexpr std::uint32_t SEEK_SECONDS_MAX = 255 * 3600 + 59 * 60 + 59;
constexpr std::uint32_t PICTURE_VALUE_MAX = 12;

using Command = std::array<std::uint8_t, 7>;

void Write(std::span<const std::uint8_t> command) { WriteMcuCommand(command); }

// The command forms.
std::array<std::uint8_t, 2> Key(std::uint8_t code) { return {0x08, code}; }
std::array<std::uint8_t, 2> Short(std::uint8_t code) { return {0x40, code}; }
Command Long(std::uint8_t code) { return {0x40, code, 0, 0, 0, 0, 0}; }

// The effects: a switch freezes Movix until the next screen (at most a second); a bar command ends
// the bar's time-out; a plain one only writes.
void Switch(std::span<const std::uint8_t> command) {
  MovixState& state = Movix();
  // The pen hooks return at once and the idle pass runs no action while Frozen is set, so a second
  // tap cannot send another command during the switch.
  state.Frozen = 1;
  StartTouchTimer(TIMER_UNFREEZE, UNFREEZE_MS);
  Write(command);
  KillTouchTimer(TIMER_BAR_TIMEOUT);
  state.NeedRedraw = 0;
}
void Bar(std::span<const std::uint8_t> command) {
  Write(command);
  KillTouchTimer(TIMER_BAR_TIMEOUT);
}

// Bytes 0x42 to 0x44 are hours, minutes and seconds: 1, 30, 15 gives 5415. Minutes and seconds are
// not held to 59, so three bytes of 255 give 933555.
std::uint32_t TotalSeconds(const StatusBlock& media) {
  return std::uint32_t{media[0x42]} * 3600 + std::uint32_t{media[0x43]} * 60 + media[0x44];
}

// The picture setting's value under the pen on ICON 9's bar: 0-12, in steps of 4 pixels.
void WritePictureValue(std::int32_t x) {
  const MovixState& state = Movix();
  static constexpr std::array<std::uint8_t, 3> ITEM_CODES = {0x40, 0x41, 0x43};
  // PictureItem is 1-based and 0 means no setting is chosen; the check keeps the index below
  // inside the table.
  if (state.PictureItem < 1 || state.PictureItem > ITEM_CODES.size()) return;
  const SkinIcon& bar = Skin().Icons[9];
  if (bar.width <= 0) return;
  std::int32_t d = x - bar.x;
  // Rounding to steps comes before the limit, so a pen well past the right end gives the full
  // width even when that is no multiple of 4. With a width of 480, d = 123 becomes 120 and the
  // value 120 / 480 × 12 = 3.
  d = d <= 0 ? 0 : std::min(d / 4 * 4, bar.width);
  const auto value = static_cast<std::uint8_t>(std::min<std::uint32_t>(
      static_cast<std::uint32_t>(static_cast<double>(d) / bar.width * PICTURE_VALUE_MAX), PICTURE_VALUE_MAX));
  Write(Command{0x40, ITEM_CODES[state.PictureItem - 1], value, 0, 0, 0, 0});
}

void Slider(std::uint32_t id) {
  MovixState& state = Movix();
  state.SeekDrag = 1;
  state.SeekX = state.PenPoint.x;
  if (state.PictureItem != 0) {
    WritePictureValue(state.PenPoint.x);
    return;
  }
  if (state.MediaStatus[0x41] == CONTENT_DISC_PICTURES) return;
  std::uint32_t seconds = 0;
  if (!SeekSecondsAt(state.PenPoint.x, id == 19, &seconds)) return;
  state.SeekSeconds = seconds;
  // SeekSeconds keeps the whole value; only the command is limited, because 933555 s would make
  // 259 hours, which a byte cuts to 3. A seek to 5415 s is written as 1, 30, 15.
  const std::uint32_t held = std::min(seconds, SEEK_SECONDS_MAX);
  Write(Command{0x40, 0x1F, 0x00, static_cast<std::uint8_t>(held / 3600), static_cast<std::uint8_t>(held % 3600 / 60),
                static_cast<std::uint8_t>(held % 60), 0x00});
}

void DiscBarAction(std::uint32_t id) {
  MovixState& state = Movix();
  const std::uint8_t content = state.MediaStatus[0x41];
  const bool mode2 = state.MediaStatus[0x20] == 2;
  const bool pictures = state.PictureMode != 0;
  // The alt layout's ids run one behind the main bar's: 12 to 16 there write the codes that 13 to
  // 17 write in the main bar, and its slider is 18 instead of 19.
  const bool alt = AltBarLayout();
  // The hit test hides these buttons only in mode 2; for disc pictures this flag is what keeps
  // them from writing.
  const bool noModes = content == CONTENT_DISC_PICTURES || mode2;  // ids 12-17 have no repeat or random here
  switch (id) {
    case 1: Switch(Key(0x02)); break;
    case 2:
      if (state.MediaStatus[0x48] & 0x04) Write(Long(0x03));
      break;
    case 3:
      if (state.MediaStatus[0x20] != 0) Switch(Key(0x17));
      break;
    case 4: Switch(Key(0x04)); break;
    case 5:
      // Changing PictureMode can change AltBarLayout, so the next touch may be tested against
      // another table. Clearing PictureItem gives the slider back to the play position until a
      // setting is chosen.
      state.PictureMode = state.PictureMode ? 0 : 1;
      state.PictureItem = 0;
      state.SeekDrag = 0;
      break;
    case 6:
      if (pictures) {
        if (content == CONTENT_VCD) Write(Long(0x0C));
        else if (content == CONTENT_DVD) Write(Long(0x08));
      } else {
        Write(Long(content == CONTENT_DVD ? 0x2E : 0x08));
      }
      break;
    case 7:
      if (pictures) {
        if (content != CONTENT_DISC_PICTURES) Write(Long(0x20));
      } else {
        Write(Long(content == CONTENT_DISC_PICTURES ? 0x2B : 0x0D));
      }
      break;
    case 8:
      if (pictures) Write(Long(0x2C));
      else Write(Long(content == CONTENT_DISC_PICTURES ? 0x2A : content == CONTENT_VCD ? 0x0E : 0x0B));
      break;
    case 9:
    case 10:
    case 11:
      if (pictures) {
        state.PictureItem = id - 8;
        state.SeekDrag = 0;
      } else if (id == 9) {
        if (content == CONTENT_VCD) Write(Long(0x02));
        else if (content == CONTENT_DISC_PICTURES || content == CONTENT_DISC_FILES) Switch(Key(0x01));
        else Write(Long(0x0A));
      } else if (id == 10) {
        // For a VCD the play keys 9, 10, 11 write 0x02, 0x03, 0x01; otherwise the same three codes
        // belong to 10, 11, 12. The long press in OnTimerMessage relies on the same shift.
        Write(Long(content == CONTENT_VCD ? 0x03 : 0x02));
      } else {
        Write(Long(content == CONTENT_VCD ? 0x01 : 0x03));
      }
      break;
    case 12:
      if (!alt) Write(Long(0x01));
      else if (!noModes) Write(Key(0x0D));
      break;
    case 13:
      if (!noModes) Write(Key(alt ? 0x0C : 0x0D));
      break;
    case 14:
      if (!noModes) Write(Key(alt ? 0x09 : 0x0C));
      break;
    case 15:
      if (noModes) break;
      if (alt) Switch(Key(0x0A));
      else Write(Key(0x09));
      break;
    case 16:
      if (!noModes) Switch(Key(alt ? 0x13 : 0x0A));
      break;
    case 17:
      if (content == CONTENT_VCD) {
        if (mode2) Switch(Key(0x18));
      } else if (!noModes) {
        Switch(Key(0x13));
      }
      break;
    case 18:
      if (alt) Slider(id);
      else if (mode2) Switch(Key(0x18));
      break;
    case 19: Slider(id); break;
    case PICTURE_RESET_BUTTON:
      if (state.PictureItem != 0) {
        state.SeekDrag = 0;
        Write(Long(0x45));
      }
      break;
    default: break;
  }
}

void AvBarAction(std::uint32_t id) {
  switch (id) {
    case 1: Switch(Key(0x02)); break;
    case 3: Switch(Key(0x17)); break;
    case 4: Switch(Key(0x04)); break;
    case 5: Write(Key(0x0D)); break;
    case 6: Write(Key(0x0C)); break;
    case 7: Write(Key(0x09)); break;
    case 8: Switch(Key(0x0A)); break;
    case 9: Switch(Key(0x13)); break;
    case 10:
      if (Movix().AuxInputStatus[0x20] == 2) Switch(Key(0x18));
      break;
    default: break;
  }
}

void IpodBarAction(std::uint32_t id) {
  MovixState& state = Movix();
  const bool controlled = IpodControlStatus() == 1;
  // While the unit controls an iPod whose frame byte 0x50 is 5, the play keys are left to it.
  const bool playKeysHeld = controlled && state.MediaStatus[0x50] == 5;
  const auto playKey = [&](std::uint8_t code, bool stopsPreview) {
    // A held key returns before the preview stop too, so the video is left as it is.
    if (playKeysHeld) return;
    Write(Long(code));
    if (stopsPreview) {
      CameraPreviewState(PREVIEW_STOP);
      state.VideoShown = 0;
    }
  };
  switch (id) {
    case 1: Switch(Key(0x02)); break;
    case 3: Switch(Key(0x17)); break;
    case 4: Switch(Key(0x04)); break;
    case 5:
      if (!controlled) Switch(Short(0x26));
      break;
    case 6: Bar(Short(0x27)); break;
    case 7: playKey(0x02, true); break;
    case 8: playKey(0x03, false); break;
    case 9: playKey(0x01, true); break;
    case 10: Write(Key(0x0D)); break;
    case 11: Write(Key(0x0C)); break;
    case 12: Write(Key(0x09)); break;
    case 13: Switch(Key(0x0A)); break;
    case 14: Switch(Key(0x13)); break;
    case 15:
      if (!controlled) Write(Long(0x20));
      break;
    case 16:
      if (state.MediaStatus[0x20] == 2) Switch(Key(0x18));
      break;
    default: break;
  }
}

}  // namespace

// Used by the drag to follow the position and by Slider to write it. With a total of 600 s and a
// width of 300, d = 150 gives 300 s. Past the right end both settings of limitToBar come to the
// total, because of the last min. On false, *seconds is left untouched.
bool SeekSecondsAt(std::int32_t x, bool limitToBar, std::uint32_t* seconds) {
  const SkinIcon& bar = Skin().Icons[3];
  if (bar.width <= 0) return false;
  std::int32_t d = std::max(x - bar.x, 0);
  if (limitToBar) d = std::min(d, bar.width);
  const std::uint32_t total = TotalSeconds(Movix().MediaStatus);
  const auto under = static_cast<std::uint32_t>(static_cast<double>(total) * d / bar.width);
  *seconds = std::min(under, total);
  return true;
}

// The id must come without BUTTON_DOWN_BIT, since with it no case would match; OnIdle passes
// PenUpButton, which is stored from a hit test with down 0.
void RunButtonAction(std::uint32_t button) {
  switch (Movix().ScreenKind) {
    case SCREEN_DISC_BAR: DiscBarAction(button); break;
    case SCREEN_AV_BAR:
    case SCREEN_AV_NO_VIDEO: AvBarAction(button); break;
    case SCREEN_IPOD_NO_VIDEO:
    case SCREEN_IPOD_BAR: IpodBarAction(button); break;
    case SCREEN_SKIN_PAGE:
      if (button == 1) Switch(Key(0x02));
      if (button == 2) Bar(Key(0x01));
      break;
    // Ids 3 to 5 of this screen have no action here: the pen hooks send them through the mirror
    // queue at down and up.
    case SCREEN_MIRROR_SIDE:
      if (button == 1) Switch(Key(0x02));
      if (button == 2) Switch(Key(0x13));
      break;
    case SCREEN_MIRROR_BAR:
      if (button == 1) Switch(Key(0x02));
      if (button == 3) Switch(Key(0x17));
      if (button == 4) Switch(Key(0x04));
      break;
    default: break;
  }
}

}  // namespace movix
