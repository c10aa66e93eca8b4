// The phone view while a call is up: its texts (name line, status line, DTMF line), the in-call
// buttons and the call screen of each CallState with the outgoing and incoming animations.
#include "bluetooth/bt_skin.h"
#include "bluetooth/clock_text.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/screen_draw.h"
#include "platform/pixbase/text_texture.h"

#include <cstring>

namespace bluetooth {
namespace {

constexpr std::size_t DTMF_SHOWN = 14;

void NameLine() { RenderSlot(NAME_LINE_SLOT, Skin().Texts[2], NameLineText()); }
void StatusLine(const std::u16string& text, int record = 0) {
  RenderSlot(STATUS_LINE_SLOT, Skin().Texts[static_cast<std::size_t>(record)], text);
}
std::u16string CallTime() { return TwoDigitPair(Bt().Status.CallMinutes, Bt().Status.CallSeconds); }

const SkinFlash& X7() { return Skin().Flashes[7]; }
// The name and status lines are two boxes of 400 by 60 pixels, one directly below the other,
// placed from the corner of Flashes[7].
PixRect NameLineRect() { return {X7().x + 130, X7().y + 30, X7().x + 530, X7().y + 90}; }
PixRect StatusLineRect() { return {X7().x + 130, X7().y + 90, X7().x + 530, X7().y + 150}; }

void DrawNameAndStatus(std::uint16_t* buffer, bool statusLine) {
  // With no name to show, the slot may still hold an earlier text, so it is left out.
  if (!NameLineText().empty()) DrawSlot(buffer, NameLineRect(), 0, NAME_LINE_SLOT);
  if (statusLine) DrawSlot(buffer, StatusLineRect(), 0, STATUS_LINE_SLOT);
}

// Steps through images 0 to 5 and round again, raising the counter before it is returned. Outgoing
// and incoming calls share the counter, and RedrawFlag keeps the frames coming without a touch.
int NextAnimFrame() {
  PageState& p = Bt().Pages;
  p.CallAnimFrame = p.CallAnimFrame < 5 ? p.CallAnimFrame + 1 : 0;
  Bt().RedrawFlag = 1;
  return static_cast<int>(p.CallAnimFrame);
}

// Image 1 of the flag is the pressed form. The highlight is handed to ClearHighlightOnPenUp only
// by the button that owns it.
void DrawPressable(std::uint16_t* buffer, const SkinFlag& flag, const SkinIcon& place, std::uint32_t id) {
  const bool pressed = Bt().Pages.HighlightButton == id;
  DrawFlagAt(buffer, flag, pressed ? 1 : 0, place.x, place.y);
  if (pressed) ClearHighlightOnPenUp();
}

void DrawDtmfKeypad(std::uint16_t* buffer) {
  const BtSkin& skin = Skin();
  const PageState& p = Bt().Pages;
  DrawIcon(buffer, skin.Icons[5]);
  DrawFlag(buffer, skin.Flags[1], p.HighlightButton == 2 ? 1 : 0);
  // An empty digit line is not drawn, matching PrepareCallTexts, which does not render one.
  if (p.DtmfLength != 0) DrawSlot(buffer, TextBox(skin.Icons[5].x, skin.Icons[5].y, 464, 19), 1, NUMBER_LINE_SLOT);
  for (std::uint32_t i = 0; i < 12; ++i) {
    const SkinIcon& key = skin.S2Buttons1[i];
    if (p.HighlightButton == i + 5) {
      // The dial page has four keys to a row and this keypad three, so one is skipped per row. Key
      // 3, the digit 4, becomes 4; key 11, the #, becomes 14, which is image 2 of Flashes[3].
      const std::uint32_t j = i + i / 3;  // the dial key of the same digit
      DrawFlashAt(buffer, skin.Flashes[1 + j / 6], static_cast<int>(j % 6), key.x, key.y);
    } else {
      DrawIcon(buffer, key);
    }
  }
}

}  // namespace

void PrepareCallTexts() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  switch (bt.Status.CallState) {
    case CallOutgoing:
      NameLine();
      StatusLine(LanguageText(25));
      p.MenuPopup = 0;
      break;
    case CallActive:
      // An open keypad hides the name and status lines, so only the digits are rendered: the last
      // 14 of them.
      if (bt.Views.InCallKeypad == 0) {
        NameLine();
        StatusLine(LanguageText(29) + CallTime());
        p.MenuPopup = 0;
      } else if (p.DtmfLength != 0) {
        RenderSlot(NUMBER_LINE_SLOT, Skin().Texts[19], LastCharacters(p.DtmfBuffer, sizeof p.DtmfBuffer, DTMF_SHOWN));
      }
      break;
    case CallEnded:
      NameLine();
      // A call that was active ends with its duration; one that never got that far has no time to
      // show and takes another text.
      StatusLine(bt.Views.CallWasActive ? LanguageText(30) + CallTime() : LanguageText(28));
      p.MenuPopup = 0;
      break;
    case CallOnPhone:
      // Text record 2 is the one NameLine uses, since this text is drawn in the name line's box.
      StatusLine(LanguageText(27), 2);
      p.MenuPopup = 0;
      break;
    case CallIncoming:
      NameLine();
      StatusLine(LanguageText(26));
      p.MenuPopup = 0;
      break;
    default: break;
  }
}

// Draws nothing for other call states or while the keypad is open. The ids 17 and 19 given here
// are the ones CallButton acts on.
void DrawInCallButtons(std::uint16_t* buffer) {
  BtState& bt = Bt();
  const BtSkin& skin = Skin();
  const std::uint8_t call = bt.Status.CallState;
  if (call == CallOnPhone) {
    DrawIcon(buffer, skin.Icons[4]);
    DrawPressable(buffer, skin.Flags[6], skin.S2Buttons1[14], 19);
  } else if (call == CallActive && bt.Views.InCallKeypad == 0) {
    // Remembered for the ended screen, which picks its text and image by it after CallState has
    // moved on.
    bt.Views.CallWasActive = 1;
    DrawIcon(buffer, skin.Icons[4]);
    DrawPressable(buffer, skin.Flags[4], skin.S2Buttons1[12], 17);
    DrawPressable(buffer, skin.Flags[6], skin.S2Buttons1[14], 19);
  }
}

// Returns false in one case: a first paint of an active call with the keypad open, where nothing
// has been drawn. A state without a screen of its own draws nothing either but returns true.
bool DrawCallScreen(std::uint16_t* buffer, bool firstPaint) {
  BtState& bt = Bt();
  const BtSkin& skin = Skin();
  const SkinFlash& callImages = skin.Flashes[9];
  switch (bt.Status.CallState) {
    case CallOutgoing:
      DrawFlashAt(buffer, skin.Flashes[7], NextAnimFrame(), X7().x, X7().y);
      DrawFlash(buffer, callImages, 0);
      // The first paint of an outgoing call leaves out the status line; later paints include it.
      DrawNameAndStatus(buffer, !firstPaint);
      break;
    case CallIncoming:
      DrawFlashAt(buffer, skin.Flashes[8], NextAnimFrame(), X7().x, X7().y);
      DrawFlash(buffer, callImages, 0);
      DrawFlashAt(buffer, callImages, 2, skin.S2Buttons1[17].x, skin.S2Buttons1[17].y);
      DrawNameAndStatus(buffer, true);
      break;
    case CallActive:
      if (firstPaint) {
        // Set before the early return, so a call first painted with the keypad open still counts
        // as active when it ends.
        bt.Views.CallWasActive = 1;
        if (bt.Views.InCallKeypad != 0) return false;
      }
      if (bt.Views.InCallKeypad != 0) {
        DrawDtmfKeypad(buffer);
        break;
      }
      DrawIcon(buffer, skin.Icons[6]);
      DrawFlashAt(buffer, callImages, 4, X7().x, X7().y);
      DrawFlash(buffer, callImages, 0);
      DrawNameAndStatus(buffer, true);
      // Released after the line has been drawn; PrepareCallTexts renders the slot again on its
      // next run.
      if (firstPaint) DD_ReleaseTexture(STATUS_LINE_SLOT);
      break;
    case CallEnded:
      if (bt.Views.CallWasActive) {
        DrawIconAt(buffer, skin.Icons[12], X7().x, X7().y);
      } else {
        DrawFlashAt(buffer, callImages, 5, X7().x, X7().y);
      }
      DrawNameAndStatus(buffer, true);
      if (firstPaint) DD_ReleaseTexture(STATUS_LINE_SLOT);
      std::memset(bt.Pages.DialBuffer, 0, sizeof bt.Pages.DialBuffer);
      // Buffer and length are cleared together: DialPageKey takes length 0 as an empty number and
      // offers the last one dialled.
      bt.Pages.DialLength = 0;
      break;
    case CallOnPhone:
      DrawIcon(buffer, skin.Icons[6]);
      DrawFlashAt(buffer, callImages, 4, X7().x, X7().y);
      // This state has no name line, so the status text takes its place.
      DrawSlot(buffer, NameLineRect(), 0, STATUS_LINE_SLOT);
      if (firstPaint) DD_ReleaseTexture(STATUS_LINE_SLOT);
      break;
    default: break;
  }
  return true;
}

}  // namespace bluetooth
