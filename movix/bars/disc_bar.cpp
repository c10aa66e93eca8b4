// Screen 3: the control bar of the media board's sources (disc, USB, SD).
#include <array>

#include "movix/bars/bar_painters.h"
#include "movix/bars/bar_parts.h"
#include "movix/bars/status_line.h"
#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/osd/message_line.h"
#include "movix/osd/osd_core.h"
#include "movix/touch/hit_test.h"
#include "platform/pixbase/osd_window.h"

namespace movix {
namespace {

constexpr std::uint8_t CONTENT_PICTURES = 6;
constexpr int ICON_ROW_Y = 2654;

// The layout button k: BUTTON1 k - 1 of section 2 in the Alt layout, else of section 1.
const SkinIcon& LayoutButton(std::uint32_t k) {
  // Button numbers start at 1 while the arrays start at 0, so k must not be 0.
  const MovixSkin& skin = Skin();
  return AltBarLayout() ? skin.S2Buttons1[k - 1] : skin.Buttons1[k - 1];
}

// For the kinds left out, 0, 9 and those above 13, DrawOsdStatus shows the source line instead.
bool MessageKindShowsLine(std::uint8_t kind) { return (kind >= 1 && kind <= 8) || (kind >= 10 && kind <= 13); }

// Conditions of the bottom bar's state elements and pressed looks.
enum class When { Always, Picture4, PictureNot4, Playing, AngleBar, AngleBarAlt };

bool Holds(When when, const StatusBlock& media) {
  switch (when) {
    case When::Always: return true;
    case When::Picture4: return media[0x57] == 4;
    case When::PictureNot4: return media[0x57] != 4;
    case When::Playing: return media[0x50] != 3;
    case When::AngleBar: return (media[0x2A] & 0x01) != 0;
    // This condition includes AngleBar, so wherever both are tried this one must come first.
    case When::AngleBarAlt: return (media[0x2A] & 0x01) != 0 && (media[0x48] & 0x80) != 0;
  }
  return false;
}

struct PressedLook {
  std::uint32_t id;
  When when;
  int srcY;
};

// One row of the bottom bar by content and PictureMode.
struct BottomRow {
  std::uint8_t content;
  bool pictureMode;
  int rowY;
  When stateWhen;  // the state element: layout button `stateButton` from row stateY
  std::uint32_t stateButton;
  int stateY;
  std::uint32_t pressedMask;  // bit k: id k lights from row pressedY
  int pressedY;
  std::array<PressedLook, 3> looks;  // ids with a look of their own, the first that holds
};

// Ids(5, 11) sets bits 5 to 11, which is 0xFE0. The last id must stay below 32 to fit the mask.
constexpr std::uint32_t Ids(std::uint32_t first, std::uint32_t last) {
  std::uint32_t mask = 0;
  for (std::uint32_t id = first; id <= last; ++id) mask |= 1u << id;
  return mask;
}
// Fills unused places in a row's looks. Its id 0 can match nothing, because BottomBar returns for
// pressed 0 before it searches them.
constexpr PressedLook NONE = {0, When::Always, 0};

// Each pair of content and picture mode occurs once, so the order of the rows does not matter. The
// order of the looks within a row does: the first that holds wins, so AngleBarAlt stands before
// AngleBar and Always comes last. Content values without a row get no bottom bar.
constexpr BottomRow BOTTOM_ROWS[] = {
    {2, true, 1459, When::Picture4, 8, 1135, Ids(5, 11), 1540, {{{8, When::Picture4, 1216}, NONE, NONE}}},
    {2, false, 811, When::Playing, 10, 973, Ids(5, 11), 892, {{{10, When::Playing, 1054}, NONE, NONE}}},
    {3, true, 3466, When::PictureNot4, 8, 1459, Ids(5, 11), 3548, {{{8, When::PictureNot4, 1540}, NONE, NONE}}},
    {3, false, 487, When::Playing, 11, 324, Ids(5, 12), 568,
     {{{6, When::AngleBarAlt, 4561}, {6, When::AngleBar, 4399}, {11, When::Playing, 405}}}},
    {6, true, 1135, When::PictureNot4, 8, 1459, 1u << 5 | 1u << 9 | 1u << 10 | 1u << 11, 3548,
     {{{8, When::Picture4, 1216}, {8, When::Always, 1540}, NONE}}},
    {6, false, 162, When::Playing, 11, 324, Ids(5, 12), 243, {{{11, When::Playing, 405}, NONE, NONE}}},
    {7, true, 1297, When::Picture4, 8, 1135, 1u << 5 | 1u << 7 | Ids(9, 11), 1378,
     {{{8, When::Picture4, 1216}, {8, When::Always, 1378}, NONE}}},
    {7, false, 649, When::Playing, 11, 324, Ids(5, 12), 730, {{{11, When::Playing, 405}, NONE, NONE}}},
};

void BottomBar(const StatusBlock& media, std::uint32_t pressed) {
  const MovixState& state = Movix();
  const BottomRow* row = nullptr;
  for (const BottomRow& r : BOTTOM_ROWS) {
    if (r.content == media[0x41] && r.pictureMode == (state.PictureMode != 0)) row = &r;
  }
  if (!row) return;
  int rowY = row->rowY;
  // The DVD bar's variants.
  if (row->content == 3 && !row->pictureMode && Holds(When::AngleBar, media)) {
    rowY = Holds(When::AngleBarAlt, media) ? 4480 : 4318;
  }
  ShowAtlasAt(0, rowY, 0, Skin().Icons[1].y, 800, 80);
  // The state element is laid over the row's own art. For content 2 outside picture mode, row 811
  // is drawn and, while byte 0x50 is not 3, button 10 is replaced from row 973.
  if (Holds(row->stateWhen, media)) ShowButtonFromRow(row->stateY, LayoutButton(row->stateButton));
  // A shift by 32 or more is undefined, so such ids end here together with 0.
  if (pressed == 0 || pressed >= 32) return;
  for (const PressedLook& look : row->looks) {
    if (look.id == pressed && Holds(look.when, media)) {
      ShowButtonFromRow(look.srcY, LayoutButton(pressed));
      return;
    }
  }
  // Reached also when an id has a look whose condition fails: id 10 of content 2 takes row 1054
  // while Playing holds, and this general row 892 otherwise.
  if ((row->pressedMask & 1u << pressed) != 0) ShowButtonFromRow(row->pressedY, LayoutButton(pressed));
}

void PlayModeIcons(const StatusBlock& media, std::uint32_t pressed) {
  ShowAtlasAt(140, 2617, 424, 101, 344, 36);
  const bool alt = AltBarLayout();
  // Five buttons follow one another from here, ids 12 to 16 in the Alt layout and 13 to 17 in the
  // other.
  const std::uint32_t first = alt ? 12 : 13;  // the repeat button; the random and scan ones follow
  DrawPlayModeIcons(media, ICON_ROW_Y, LayoutButton(first), LayoutButton(first + 1), LayoutButton(first + 2));
  if (pressed < first || pressed > first + 4) return;
  // The first entry is only a placeholder, since the repeat button's x depends on the repeat
  // value. In the normal layout id 15 gives index 2 and so x 280; a repeat value without an icon
  // gives -1 and draws nothing.
  constexpr int XS[] = {-1, 208, 280, 348, 420};
  const int x = pressed == first ? RepeatIconX(media[0x1C]) : XS[pressed - first];
  if (x >= 0) ShowAtlasBlock(x, ICON_ROW_Y, LayoutButton(pressed));
}

// Each button is drawn once, with its pressed or released art chosen by id. The window is shown
// here because DrawOsdStatus returns straight after this call and does not reach
// PresentAndRelease.
void DvdMenu(const StatusBlock& media, std::uint32_t pressed) {
  ShowAtlasAt(pressed == 1 ? 376 : 192, 96, 12, 13, 52, 50);
  ShowAtlasAt(pressed == 2 ? 312 : 252, 96, 724, 416, 52, 50);
  if (TitleButtonShown(media)) ShowAtlasAt(pressed == 3 ? 0 : 60, 3359, 572, 12, 52, 52);
  OSDWin_Show();
}

}  // namespace

void DrawOsdStatus(std::uint32_t pressed) {
  const MovixState& state = Movix();
  const StatusBlock& media = state.MediaStatus;
  if (VideoBlocked()) {
    FillDark();
    VideoWindow(0);
    BlockedNotice(7, 8);
  } else {
    OSDWin_Clear();
  }
  // With this bit set the menu buttons take the place of all the bars, so nothing below is drawn.
  if ((media[0x48] & 0x04) != 0) {
    DvdMenu(media, pressed);
    return;
  }
  const bool mode2 = media[0x20] == 2;
  DrawTopBar(media, ModeButtonArt{380, true});
  DrawClock(media);
  if (MessageKindShowsLine(media[0x55])) {
    MessageLine();
  } else {
    PlayItemNames names;
    const bool named = ReadPlayItemNames(&names);
    DrawStatusText(SourceLine(media, named ? &names : nullptr, state.CurLanguage));
  }
  DrawTopBarPressed(media, pressed);
  // Mode 2 is required because only then has DrawTopBar put the button's text into slot 6. The x
  // of 560 is the pressed art, 380 above the released one.
  if (pressed == 18 && mode2 && state.PictureMode == 0) DrawModeButtonPressed(560, true);
  if (media[0x41] != CONTENT_PICTURES && !mode2) PlayModeIcons(media, pressed);
  BottomBar(media, pressed);
  // The slider and the time line occupy the same row, so at most one is drawn. Pictures without a
  // chosen PictureItem get neither.
  if (state.PictureItem != 0) DrawPictureSlider(media, pressed);
  else if (media[0x41] != CONTENT_PICTURES) DrawTimeLine(media, true);
  PresentAndRelease();
}

}  // namespace movix
