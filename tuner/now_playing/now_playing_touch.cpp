/*
 * Turns pen down, moves and pen up into a button id, and the id into a command. Pen down stores an
 * id in the shared pen state or starts a seek drag, a swipe or a hold in the now-playing state;
 * the moves update that state, and a hold that lasts long enough sends its command and drops the
 * press. Pen up settles the swipe before it dispatches the release, because the release hit reads
 * the swipe's flag and offset. Where areas overlap, a later hit test replaces the id of an earlier
 * one, so their order matters. Pen down and release work out the ids separately, so a changed id
 * concerns both of them and the action switch.
 */
#include "tuner/now_playing/now_playing_touch.h"

#include <algorithm>

#include "framework/comm_link.h"
#include "platform/kernel/clock.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/browser_state.h"
#include "tuner/command_tables.h"
#include "tuner/drawer/drawer_touch.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/now_playing/now_playing_controls.h"
#include "tuner/now_playing/now_playing_motion.h"
#include "tuner/now_playing/now_playing_state.h"
#include "tuner/panel/panel_touch.h"
#include "tuner/panel/settings_panel.h"
#include "tuner/pen_state.h"
#include "tuner/play_item_command.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_state.h"
#include "tuner/status_block.h"
#include "tuner/status_overlay.h"
#include "tuner/touch_core.h"
#include "tuner/tuner_screens.h"

namespace tuner {
namespace {

constexpr std::size_t KEYS = 17;               // section 2 entries 0..16: ids 1..17
constexpr std::size_t DRAWER_ITEM_ENTRY = 16;
constexpr std::size_t FIRST_DISC_ENTRY = 17;   // 17..20: ids 70..73
constexpr std::size_t HOME_ENTRY = 28;         // of section 1
// Pixels by which a key's touch area grows beyond its skin rectangle.
constexpr std::int32_t STRETCH = 15;
constexpr std::int32_t CELL_PITCH = 133;
constexpr std::uint8_t IPOD_STATE_LOCKED = 5;

// Group 0x08 and 0x40 entries of the screen's actions.
constexpr std::size_t C08_01 = 0, C08_02 = 1, C08_04 = 3, C08_09 = 8, C08_0A = 9, C08_0C = 11, C08_0D = 12,
                      C08_13 = 14, C08_18 = 17;
constexpr std::size_t C40_01 = 0, C40_02 = 1, C40_03 = 2, C40_04 = 3, C40_05 = 4, C40_0C = 11, C40_20 = 31,
                      C40_27 = 36, C40_2D = 37;

bool PanelOrDrawerOpen() { return Pen().PanelOpen || Pen().DrawerOpen; }
const SkinIcon& Icon(int i) { return SkinSectionOf(2).Icons[static_cast<std::size_t>(i)]; }
bool IpodLockedState() { return Status().MediaState[14] == IPOD_STATE_LOCKED; }
bool AudiobookCells() { return OnIpod() && GetIPODAudioBook() != 0; }
// An animated background hides the controls until ControlsVisible is 1; with any other background
// they count as shown.
bool ControlsShown() { return !AnimatedBackground() || Screens().ControlsVisible == 1; }

// The touch area of key k at pen down and release. Entries 0 to 3 reach up to the screen's top
// edge and 3 also to its right edge; 4 to 9 and 14 grow both ways; the others keep the skin's
// rectangle. HoldKeysMove tests the unstretched rectangles instead.
ButtonRect KeyRect(std::size_t k) {
  ButtonRect rect = ButtonRectsOf(2)[k];
  if (k <= 3) {
    rect.top = 0;
    rect.bottom += STRETCH;
    if (k == 3) rect.right = 800;
  } else if ((k >= 4 && k <= 9) || k == 14) {
    rect.top -= STRETCH;
    rect.bottom += STRETCH;
  }
  return rect;
}

ButtonRect SeekBarRect() {
  const std::int32_t x9 = Icon(9).x, y6 = Icon(6).y;
  return {x9, y6 - 20, x9 + SEEK_BAR_PIXELS, y6 + 14};
}

// Starts at the stretched bottom of entry 5 and stops at the top of SeekBarRect, so that a drag on
// the bar is not taken for a swipe.
ButtonRect SwipeArea() { return {0, ButtonRectsOf(2)[5].bottom + STRETCH, 800, Icon(6).y - 20}; }

ButtonRect WideButtonArea() {
  const std::int32_t y = SkinSectionOf(2).Flags[9].y;
  return {616, y, 788, y + 36};
}

// The inner part of an audiobook cell, 72 pixels wide: cell 3 starts at 399 and its key covers 429
// to 501. HoldKeysMove repeats these numbers for cells 3 and 5, so they have to change together.
ButtonRect CellKeyArea(std::int32_t c) { return {CELL_PITCH * c + 30, 400, CELL_PITCH * c + 102, 480}; }
ButtonRect WholeCell(std::int32_t c, std::int32_t width) { return {CELL_PITCH * c, 400, CELL_PITCH * c + width, 480}; }

bool HomeHit(PenPoint p) { return ButtonRectsOf(1)[HOME_ENTRY].Contains(p.x, p.y); }

// Pixels from the bar's left end, held within the bar, so a pen dragged past either end gives the
// track's start or its end.
std::int32_t BarOffsetAt(std::int32_t x) { return std::clamp(x - Icon(9).x, 0, SEEK_BAR_PIXELS); }

void Press(std::uint32_t id) {
  Pen().PressedButton = id;
  Pen().HighlightButton = id;
}

// Showing the controls belongs to the hold: NowPlayingPenMove serves held keys only while
// ControlsShown is true.
void StartHold() {
  NowPlaying().HoldStart = kernel::TickCount();
  Screens().ControlsVisible = 1;
}

// Whether a pen down on key k (0..16) counts now.
bool KeyCounts(std::size_t k) {
  const std::uint8_t flags = MediaFlagBits();
  const bool bottomKeys = (k >= 10 && k <= 13) || k == 15;
  // Under the black or the wait popup only entry 0 still answers.
  if ((flags & (MEDIA_FLAG_BLACK_POPUP | MEDIA_FLAG_WAIT_POPUP)) && k != 0) return false;
  // Entries 0 to 3 stay live over an open panel or drawer: id 2 closes both and id 4 toggles the
  // drawer.
  if (PanelOrDrawerOpen() && k >= 4 && k <= 15) return false;
  if ((Status().RadioFeatureFlags & 0x01) == 0 && k == 2) return false;
  if (!ControlsShown() && bottomKeys) return false;
  if (OnDisc() && bottomKeys) return false;
  if (k == DRAWER_ITEM_ENTRY) return false;
  // In this overlay mode the wide button is live instead of these keys.
  if (Status().OverlayMode == 2 && ((k >= 6 && k <= 9) || k == 14)) return false;
  // An iPod that the unit controls gives up entries 4 and 5, and in the locked state also 11 to
  // 13, which are previous, C40_03 and next.
  if (OnIpod() && IpodControlled() && (k == 4 || k == 5 || (IpodLockedState() && k >= 11 && k <= 13))) return false;
  if ((flags & MEDIA_FLAG_NOTICE_POPUP) && k > 2) return false;
  return true;
}

void KeysPenDown(PenPoint p) {
  for (std::size_t k = 0; k < KEYS; ++k) {
    if (!KeyRect(k).Contains(p.x, p.y)) continue;
    // The first key under the pen decides alone: when it does not count, later keys that overlap
    // it are not tried.
    if (!KeyCounts(k)) return;
    const std::uint32_t id = static_cast<std::uint32_t>(k + 1);
    Press(id);
    if (id == 12 || id == 14) StartHold();
    return;
  }
}

void AudiobookPenDown(PenPoint p) {
  const bool controlled = IpodControlled();
  for (std::int32_t c = 0; c < 6; ++c) {
    // One pixel wider than the pitch, so the cells leave no gap. A pen down anywhere in a cell
    // first drops what KeysPenDown may have pressed there; only the inner key area then presses
    // the cell's own id.
    if (WholeCell(c, 134).Contains(p.x, p.y)) {
      Pen().PressedButton = BUTTON_NONE;
      Pen().HighlightButton = BUTTON_NONE;
    }
    if (!CellKeyArea(c).Contains(p.x, p.y)) continue;
    // Returning here leaves the press cleared, so the cell stays dead.
    if (controlled && IpodLockedState() && c >= 2) return;
    if (c == 3 || c == 5) {
      NowPlaying().HoldStart = kernel::TickCount();
    } else if (controlled && c == 2) {
      return;
    }
    Press(NP_FIRST_AUDIOBOOK_ID + static_cast<std::uint32_t>(c));
    Screens().ControlsVisible = 1;
    return;
  }
}

void OpenAreasPenDown(PenPoint p) {
  NowPlayingState& np = NowPlaying();
  if (!OnIpod() && SeekBarRect().Contains(p.x, p.y)) {
    np.SeekDragActive = 1;
    np.SeekOffset = BarOffsetAt(p.x);
    // Only the press is set, not the highlight, so this does not go through Press.
    Pen().PressedButton = NP_SEEK_BAR_ID;
  }
  if (SwipeArea().Contains(p.x, p.y)) {
    np.SwipeActive = 1;
    np.SwipeStartX = p.x;
    np.SlideOffset = 0;
  }
  if (AudiobookCells()) AudiobookPenDown(p);
  if (Status().OverlayMode == 2 && WideButtonArea().Contains(p.x, p.y)) Press(NP_WIDE_BUTTON_ID);
}

// A held key's command once, then the press is dropped so that its release does nothing.
void FireHold(std::size_t command) {
  NowPlaying().HoldStart = 0;
  NowPlaying().HoldLast = 0;
  SendCommand40(command);
  Screens().ControlsVisible = 0;
  Pen().PressedButton = BUTTON_NONE;
}

// Measures the hold from the pen down, not from the time spent over the key: a pen that leaves and
// comes back after the limit fires at once. The limit itself is not enough, so with 800 the
// command goes out from 801 ms on. The unsigned difference stays right when the tick count wraps.
void ServeHold(bool over, std::uint32_t limitMs, std::size_t command) {
  if (!over) return;
  NowPlayingState& np = NowPlaying();
  const std::uint32_t now = kernel::TickCount();
  np.HoldLast = now;
  if (now - np.HoldStart > limitMs) FireHold(command);
}

void HoldKeysMove(PenPoint p) {
  const std::uint32_t pressed = Pen().PressedButton;
  const auto rects = ButtonRectsOf(2);
  if (OnDisc()) {
    // The hold goes on over any of the entries for ids 71 to 73, while the pressed id chooses the
    // command.
    const bool over = rects[18].Contains(p.x, p.y) || rects[19].Contains(p.x, p.y) || rects[20].Contains(p.x, p.y);
    if (pressed == 71 || pressed == 73) ServeHold(over, NP_LONG_HOLD_MS, pressed == 71 ? C40_05 : C40_04);
    return;
  }
  if (pressed == 12) ServeHold(rects[11].Contains(p.x, p.y), NP_HOLD_MS, C40_05);
  if (pressed == 14) ServeHold(rects[13].Contains(p.x, p.y), NP_HOLD_MS, C40_04);
  if (AudiobookCells() && (pressed == 23 || pressed == 25) && NowPlaying().HoldStart != 0) {
    ServeHold(ButtonRect{429, 400, 501, 480}.Contains(p.x, p.y), NP_LONG_HOLD_MS, C40_05);
    // The first call may just have fired and set HoldStart to 0. Without this test the second
    // would measure from tick 0 and could fire again.
    if (NowPlaying().HoldStart != 0) {
      ServeHold(ButtonRect{695, 400, 767, 480}.Contains(p.x, p.y), NP_LONG_HOLD_MS, C40_04);
    }
  }
}

// Ids 2, 11 and 20 on an iPod that the unit does not control: back to the browser.
void IpodBack() {
  ScreenState& screens = Screens();
  // The flag serves one return and is cleared before the command goes out.
  if (screens.ReturnToPlaying) {
    screens.ReturnToPlaying = 0;
    SendCommand08(CMD08_INSIDE_TUNER);
  } else {
    SendCommand08(C08_01);
  }
}

// Plays item 0 of the folder after the playing one and wraps at the end: with 3 folders, folder 2
// leads to 0. With fewer than two folders there is nowhere to go, and only the inside-tuner
// command is sent.
void NextFolder() {
  const int total = GetMusicDirTotal();
  if (total < 2) {
    SendCommand08(CMD08_INSIDE_TUNER);
    return;
  }
  std::int32_t folder = 0, item = 0;
  GetPlayItemSn(&folder, &item);
  Browser().CurrentFolder = folder;
  NowPlaying().PlayingItem = item;
  std::int32_t next = folder + 1;
  if (next >= total) next = 0;
  SendPlayItem(static_cast<std::uint32_t>(next), 0, TAB_MUSIC);
}

// Starts the content's slide from a fixed offset, as no drag has moved it. The sign matches the
// swipes: previous leaves to the right, next to the left.
void SkipWithSlide(std::size_t command, std::int32_t offset) {
  SendCommand40(command);
  NowPlaying().SlideAway = 1;
  NowPlaying().SlideOffset = offset;
}
void Previous() { SkipWithSlide(C40_02, 200); }
void Next() { SkipWithSlide(C40_01, -200); }

}  // namespace

// Handles pen down. The steps after KeysPenDown can replace its id, and they don't pass through
// KeyCounts, so each carries its own condition.
void NowPlayingHitTest() {
  const PenPoint p = PenPointNow();
  KeysPenDown(p);
  if (HomeHit(p)) Press(BUTTON_HOME);
  if (OnDisc()) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (!ButtonRectsOf(2)[FIRST_DISC_ENTRY + i].Contains(p.x, p.y)) continue;
      const std::uint32_t id = NP_FIRST_DISC_ID + static_cast<std::uint32_t>(i);
      Press(id);
      if (id == 71 || id == 73) StartHold();
    }
  }
  // KeyCounts refuses this entry, so the drawer's item gets its press here, under its own id.
  if (Pen().DrawerOpen && ButtonRectsOf(2)[DRAWER_ITEM_ENTRY].Contains(p.x, p.y)) Press(MEDIA_DRAWER_ITEM_ID);
  if (!PanelOrDrawerOpen()) OpenAreasPenDown(p);
  if (Pen().PanelOpen) PanelPenDown();
}

// Finds the id under the lifted pen, with later matches replacing earlier ones. KeyCounts is not
// asked here, so an id can come back for a key that refused the pen down.
std::uint32_t NowPlayingReleaseHit() {
  const PenPoint p = PenPointNow();
  NowPlayingState& np = NowPlaying();
  std::uint32_t id = BUTTON_NONE;
  for (std::size_t k = 0; k < KEYS; ++k) {
    if (KeyRect(k).Contains(p.x, p.y)) {
      id = static_cast<std::uint32_t>(k + 1);
      break;
    }
  }
  if (Status().OverlayMode != 0 && HomeHit(p)) id = BUTTON_HOME;
  if (OnDisc()) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (ButtonRectsOf(2)[FIRST_DISC_ENTRY + i].Contains(p.x, p.y)) {
        id = NP_FIRST_DISC_ID + static_cast<std::uint32_t>(i);
        break;
      }
    }
  }
  if (!PanelOrDrawerOpen()) {
    if (AudiobookCells()) {
      for (std::int32_t c = 0; c < 6; ++c) {
        // The whole cell counts at release, though the press needed the inner key area, so the pen
        // may drift a little.
        if (WholeCell(c, 132).Contains(p.x, p.y)) id = NP_FIRST_AUDIOBOOK_ID + static_cast<std::uint32_t>(c);
      }
    }
    if (Status().OverlayMode == 2 && WideButtonArea().Contains(p.x, p.y)) id = NP_WIDE_BUTTON_ID;
  }
  if (Pen().DrawerOpen && ButtonRectsOf(2)[DRAWER_ITEM_ENTRY].Contains(p.x, p.y)) id = MEDIA_DRAWER_ITEM_ID;
  if (Pen().PanelOpen) {
    if (const std::uint32_t cell = PanelReleaseHit(p)) id = cell;
  }
  // A seek drag wins over whatever lies under the pen, so lifting it away from the bar still seeks
  // to the nearest offset.
  if (np.SeekDragActive == 1) {
    id = NP_SEEK_BAR_ID;
    np.SeekOffset = BarOffsetAt(p.x);
  }
  // NowPlayingPenUp has already ended a swipe that was too short, so on that path SlideAway starts
  // only for a real one, from the offset where the pen left the content.
  if (np.SwipeActive == 1) {
    np.SwipeActive = 0;
    np.SlideAway = 1;
    if (np.SlideOffset < -NP_SWIPE_MIN_PIXELS) id = NP_SWIPE_LEFT_ID;
    if (np.SlideOffset > NP_SWIPE_MIN_PIXELS) id = NP_SWIPE_RIGHT_ID;
  }
  return id;
}

void NowPlayingAction(std::uint32_t id) {
  const bool ipod = OnIpod(), controlled = ipod && IpodControlled();
  switch (id) {
    case 1: SendCommand08(C08_02); break;
    case 2:
      if (PanelOrDrawerOpen()) {
        SendCommand08(CMD08_INSIDE_TUNER);
        Pen().PanelOpen = 0;
        Pen().DrawerOpen = 0;
        Radio().BackgroundSaved = 0;
      } else if (ipod && !controlled) {
        IpodBack();
      } else if (!ipod) {
        SendCommand08(C08_01);
      }
      break;
    case 3: SendCommand08(C08_04); break;
    case 4:
      SendCommand08(CMD08_INSIDE_TUNER);
      if (Pen().DrawerOpen) {
        CloseDrawer();
      } else {
        OpenDrawer();
      }
      break;
    case 5: SendCommand40(C40_20); break;
    case 6: SendCommand40(C40_0C); break;
    case 7: SendCommand08(C08_0D); break;
    case 8: SendCommand08(C08_0C); break;
    case 9: SendCommand08(C08_09); break;
    case 10: SendCommand08(C08_0A); break;
    case 11:
      if (ipod) {
        if (!controlled) IpodBack();
      } else if (MusicKind()) {
        NextFolder();
      }
      break;
    case 12:
    case 23:
    case 71: Previous(); break;
    case 13:
    case 24:
    case 72: SendCommand40(C40_03); break;
    case 14:
    case 25:
    case 73: Next(); break;
    case 15: SendCommand08(C08_13); break;
    case 16:
      if (ipod) {
        SendCommand40(C40_27);
      } else {
        SendCommand08(C08_01);
      }
      break;
    case MEDIA_DRAWER_ITEM_ID: OpenPanelFromMediaDrawer(); break;
    case 20:
      if (ipod && !controlled) IpodBack();
      break;
    case 21: SendCommand40(C40_27); break;
    case 22: SendCommand40(C40_2D); break;
    case NP_WIDE_BUTTON_ID: SendCommand08(C08_18); break;
    case 70: SendCommand08(C08_01); break;
    case BUTTON_HOME: SendCommand08(CMD08_HOME); break;
    // No SkipWithSlide for the two swipes: the release hit has already started the slide from the
    // drag's offset.
    case NP_SWIPE_RIGHT_ID: SendCommand40(C40_02); break;
    case NP_SWIPE_LEFT_ID: SendCommand40(C40_01); break;
    case NP_SEEK_BAR_ID:
      // The command carries the time at the knob: 3723 s at offset 226 gives 30 min 57 s.
      WriteMcuCommand(SeekCommand(TotalTime().Whole(), NowPlaying().SeekOffset));
      NowPlaying().SeekSentTick = kernel::TickCount();
      break;
    default:
      if (id >= FIRST_PANEL_ID && id <= LAST_PANEL_ID) PanelAction(id);
      break;
  }
}

void NowPlayingPenMove(PenPoint p) {
  NowPlayingState& np = NowPlaying();
  if (ControlsShown()) HoldKeysMove(p);
  if (np.SeekDragActive == 1) np.SeekOffset = BarOffsetAt(p.x);
  // The content follows the pen: down at 400 and now at 330 gives -70.
  if (np.SwipeActive == 1) np.SlideOffset = p.x - np.SwipeStartX;
}

void NowPlayingPenUp(PenPoint p) {
  NowPlayingState& np = NowPlaying();
  if (np.SwipeActive == 1) {
    const std::int32_t dx = p.x - np.SwipeStartX;
    np.SlideOffset = dx;
    if (dx < -NP_SWIPE_MIN_PIXELS) {
      // Pen down on the swipe area presses no id, so the swipe's id is set here, before the
      // dispatch, to agree with the one the release hit returns.
      Pen().PressedButton = NP_SWIPE_LEFT_ID;
    } else if (dx > NP_SWIPE_MIN_PIXELS) {
      Pen().PressedButton = NP_SWIPE_RIGHT_ID;
    } else {
      // Travel of exactly 100 pixels still counts as short: the content goes back to its place and
      // the release is treated as a plain tap.
      np.SlideOffset = 0;
      np.SwipeActive = 0;
    }
  }
  DispatchButtonUp();
  Screens().ControlsVisible = 0;
}

}  // namespace tuner
