// The music view's player page: the title swipe that skips a track, the view tabs, the panel, the
// play, skip and mode keys by the microcontroller's and the profile's state, the time bar in the
// theme's colour with the two time texts, and the three lines (or the device name).
#include "bluetooth/bt_skin.h"
#include "bluetooth/music/music_parts.h"
#include "bluetooth/music/music_rules.h"
#include "bluetooth/screen_draw.h"
#include "bluetooth/touch/touch_steps.h"
#include "platform/pixbase/brush_rect.h"

namespace bluetooth {
namespace {

// The limit itself does not count: 20 pixels is no swipe, 21 is.
constexpr std::int32_t SWIPE_PIXELS = 20;
// 64 bits wide because position times 453 passes the 32-bit range at about 79 minutes in
// milliseconds.
constexpr std::int64_t BAR_PIXELS = 453;
constexpr std::uint16_t THEME_COLOURS[] = {0xF820, 0xFAC0, 0x64C0, 0x045F, 0xD81F, 0xFD80};
constexpr int PLAY_IMAGES = 6;

// A swipe across the title strip, once the pen is up: left is the next track, right the previous.
void TakeTitleSwipe() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  // While the pen is down the flag stays armed, so the distance is judged once, at release.
  if (p.TitleSwipeArmed != 1 || bt.PenIsDown != 0 || bt.MusicPlayState != 1) return;
  const std::int32_t dx = p.PenPoint.x - p.PenDownPoint.x;
  if (dx < -SWIPE_PIXELS || dx > SWIPE_PIXELS) {
    // From x = 300 to x = 270 dx is -30, which sends "mf".
    SendLine(dx < 0 ? "mf" : "mb");
    Acknowledge();
  }
  // Disarmed even when the move was too short, so that one gesture sends at most one skip.
  p.TitleSwipeArmed = 0;
}

// Paints over the tabs the header has already drawn in this frame. A highlight other than 6 to 8
// leaves the player's own tab marked, at the place of button 4.
void DrawViewTabs(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  switch (Bt().Pages.HighlightButton) {
    case 6: DrawIconAt(buffer, skin.Icons[22], skin.Buttons1[5].x, skin.Buttons1[5].y); break;
    case 7: DrawIcon(buffer, skin.Buttons1[6]); break;
    case 8: DrawIcon(buffer, skin.Buttons1[7]); break;
    default: DrawFlashAt(buffer, skin.Flashes[11], 1, skin.Buttons1[4].x, skin.Buttons1[4].y); break;
  }
}

// The image comes from the flash, the position from the icon it replaces.
void DrawAt(std::uint16_t* buffer, const SkinFlash& flash, int image, const SkinIcon& place) {
  DrawFlashAt(buffer, flash, image, place.x, place.y);
}

void DrawTimeBar(std::uint16_t* buffer) {
  const BtState& bt = Bt();
  const MusicInfo& music = bt.Music;
  const BtSkin& skin = Skin();
  const std::int32_t x = skin.S4Icons[3].x;
  const auto length = static_cast<std::int32_t>(music.TrackLength);
  const auto position = static_cast<std::int32_t>(music.PlayPosition);
  std::int32_t w = 0;
  // A length of 0 would divide by zero, so the bar stays at its start. A position of 60000 in a
  // length of 240000 gives 60000 * 453 / 240000 = 113; one past the end is held at 453.
  if (length > 0) {
    w = position > length ? static_cast<std::int32_t>(BAR_PIXELS)
                          : static_cast<std::int32_t>(std::int64_t{position} * BAR_PIXELS / length);
  }
  const SkinIcon& rail = skin.Icons[37];
  DrawIconAt(buffer, skin.Icons[36], x, skin.Icons[36].y);
  DrawIconAt(buffer, rail, x, rail.y);
  // A colour index of 6 or more leaves out the fill, not the rail or the marker.
  if (bt.Config.ColourIndex < std::size(THEME_COLOURS)) {
    // The fill ends 11 pixels past x + w, so a little colour shows even at w = 0.
    DD_BrushRect(buffer, {x + 6, rail.y + 1, x + w + 11, rail.y + 13}, THEME_COLOURS[bt.Config.ColourIndex]);
  }
  DrawIconAt(buffer, skin.Icons[38], x + w, skin.Icons[38].y);
  const SkinText& times = skin.Texts[21];
  DrawSlot(buffer, TextBox(x, times.y, 100, 21), 0, POSITION_SLOT);
  DrawSlot(buffer, TextBox(times.x, times.y, 100, 21), 0, LENGTH_SLOT);
}

void DrawLines(std::uint16_t* buffer) {
  // For such a profile the track title slot holds the device name, so the three lines must not be
  // drawn from it.
  if (Bt().Music.ProfileVersion < MUSIC_MODE_KEYS_VERSION) {
    DrawDeviceNameLine(buffer);
    return;
  }
  const BtSkin& skin = Skin();
  // The order must match the rows S4Icons[3] to S4Icons[5].
  const int slots[] = {ARTIST_SLOT, ALBUM_SLOT, TRACK_TITLE_SLOT};
  for (int i = 0; i < 3; ++i) {
    const SkinIcon& row = skin.S4Icons[static_cast<std::size_t>(3 + i)];
    DrawIcon(buffer, row);
    DrawSlot(buffer, TextBox(row.x + 30, row.y - 7, 450, 20), 0, slots[i]);
  }
}

}  // namespace

void DrawDeviceNameLine(std::uint16_t* buffer) {
  // An empty name is not rendered by the text code either, so the slot could still hold something
  // else.
  if (Bt().Music.DeviceName[0] == 0) return;
  // The box grows with the font: size 30 gives 30 * 1.4 + 255 = 297.
  const auto bottom = static_cast<std::int32_t>(Skin().Texts[2].FontSize * 1.4 + 255.0);
  DrawSlot(buffer, {390, 240, 1094, bottom}, 0, TRACK_TITLE_SLOT);
}

void DrawPlayerKeys(std::uint16_t* buffer, bool firstPaint) {
  const BtState& bt = Bt();
  const BtSkin& skin = Skin();
  const auto& keys = skin.S4Buttons1;
  const auto& flashes = skin.S4Flashes;
  const std::uint32_t highlight = firstPaint ? 0 : bt.Pages.HighlightButton;
  const std::uint8_t keyLights = bt.Status.McuBytes[8];
  const std::uint8_t playImage = bt.Status.McuBytes[23];
  // The byte counts images from 1, so 3 draws image 2. With 0 or a value above 6 no play key is
  // drawn at all.
  if (playImage >= 1 && playImage <= PLAY_IMAGES) {
    const bool lit = highlight == 9 || (keyLights & 0x01) != 0;
    DrawAt(buffer, flashes[lit ? 6 : 5], playImage - 1, keys[1]);
  }
  // The microcontroller's light bits, not the highlight, select the lit image for the two skip
  // keys.
  if ((keyLights & 0x04) != 0) DrawAt(buffer, flashes[1], 0, keys[2]); else DrawIcon(buffer, keys[2]);
  if ((keyLights & 0x08) != 0) DrawAt(buffer, flashes[1], 1, keys[3]); else DrawIcon(buffer, keys[3]);
  // The first paint always shows the full set, whatever idle state is left over.
  const bool hidden = !firstPaint && MusicIdleHidden();
  for (std::size_t i = 4; i <= 8; ++i) {
    if (i >= 6 && hidden) continue;
    // Entry i has key id i + 8, so entries 4 to 8 are ids 12 to 16. Highlighted, entries 4 and 5
    // use images 2 and 3 of flash 1, after the skip keys' two; entries 6 to 8 use images 0 to 2 of
    // flash 2.
    if (highlight != i + 8) {
      DrawIcon(buffer, keys[i]);
    } else if (i <= 5) {
      DrawAt(buffer, flashes[1], static_cast<int>(i) - 2, keys[i]);
    } else {
      DrawAt(buffer, flashes[2], static_cast<int>(i) - 6, keys[i]);
    }
  }
  if (bt.Status.McuBytes[21] == 1) DrawIconAt(buffer, highlight == 17 ? skin.S4Icons[2] : keys[9], keys[9].x, keys[9].y);
  // Bit 0 of HfState selects between two looks of key 3, each with its own pressed image: 1 with
  // the bit set, 3 without.
  if ((bt.Status.HfState & 1) != 0) {
    DrawAt(buffer, flashes[0], highlight == 3 ? 1 : 0, keys[0]);
  } else if (highlight == 3) {
    DrawAt(buffer, flashes[0], 3, keys[0]);
  } else {
    DrawIcon(buffer, keys[0]);
  }
  // Only the repeat and shuffle keys may follow this exit; other drawing placed below would vanish
  // for profiles without them.
  if (!MusicModeKeysShown()) return;
  const MusicInfo& music = bt.Music;
  // A press wins over the mode: image 0 is the pressed look, images 1 to 3 show the modes, and any
  // other mode gets the plain icon.
  if (highlight == 21) {
    DrawAt(buffer, flashes[7], 0, keys[10]);
  } else if (music.RepeatMode >= 1 && music.RepeatMode <= 3) {
    DrawAt(buffer, flashes[7], music.RepeatMode, keys[10]);
  } else {
    DrawIcon(buffer, keys[10]);
  }
  if (highlight == 22 || music.ShuffleMode == 1) {
    DrawAt(buffer, flashes[8], highlight == 22 ? 0 : 1, keys[11]);
  } else {
    DrawIcon(buffer, keys[11]);
  }
}

void DrawPlayerPage(std::uint16_t* buffer) {
  TakeTitleSwipe();
  DrawViewTabs(buffer);
  const BtSkin& skin = Skin();
  DrawIcon(buffer, skin.S4Icons[0]);
  if (!MusicIdleHidden()) DrawIcon(buffer, skin.S4Icons[1]);
  DrawPlayerKeys(buffer, false);
  // The time slots are rendered under this same test, so the bar must not be drawn without it.
  if (Bt().Music.ProgressValid == 1) DrawTimeBar(buffer);
  DrawLines(buffer);
}

}  // namespace bluetooth
