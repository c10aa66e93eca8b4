// The dial page: its title and number line, the tabs' pressed looks, the number field and the
// fifteen keys with their pressed images; while a phone is being connected, the connect notice.
#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/screen_draw.h"

namespace bluetooth {
namespace {

constexpr std::size_t DIAL_SHOWN = 18;
constexpr std::uint32_t FIRST_KEY_ID = 9;
constexpr std::uint32_t CALL_KEY = 11;
constexpr std::uint32_t KEY_COUNT = 15;
// The editor has no call-the-number and download keys (ids 21 and 23).
constexpr std::uint32_t EDITOR_HIDDEN_KEYS[] = {12, 14};

}  // namespace

// Key j has id j + 9 and its place in Buttons1[8 + j], so a highlight of 0 matches no key and
// leaves them all unpressed. Key 11 (id 20) is the special one: the dial page draws it from the
// icons, the editor from Flags[8] as its store key.
void DrawDialKeys(std::uint16_t* buffer, std::uint32_t highlight, bool editor) {
  const BtSkin& skin = Skin();
  for (std::uint32_t j = 0; j < KEY_COUNT; ++j) {
    if (editor && (j == EDITOR_HIDDEN_KEYS[0] || j == EDITOR_HIDDEN_KEYS[1])) continue;
    const SkinIcon& key = skin.Buttons1[8 + j];
    const bool pressed = highlight == j + FIRST_KEY_ID;
    if (editor && j == CALL_KEY) {
      DrawFlagAt(buffer, skin.Flags[8], pressed ? 1 : 0, key.x, key.y);
    } else if (j == CALL_KEY) {
      DrawIconAt(buffer, pressed ? skin.Icons[7] : key, key.x, key.y);
    } else if (pressed) {
      // The pressed images of the plain keys lie six to a flash from Flashes[1] on: key 13 (id 22)
      // is cell 1 of Flashes[3].
      DrawFlashAt(buffer, skin.Flashes[1 + j / 6], static_cast<int>(j % 6), key.x, key.y);
    } else {
      DrawIcon(buffer, key);
    }
  }
}

namespace {

void DrawTabHighlight(std::uint16_t* buffer, std::uint32_t highlight) {
  const BtSkin& skin = Skin();
  switch (highlight) {
    case 5: DrawFlashAt(buffer, skin.Flashes[11], 1, skin.Buttons1[4].x, skin.Buttons1[4].y); break;
    case 6: DrawIconAt(buffer, skin.Icons[22], skin.Buttons1[5].x, skin.Buttons1[5].y); break;
    case 7:
      // This tab may have no image in the skin, and then nothing is drawn for it.
      if (!IsNoImage(skin.Buttons1[6].Name)) DrawIcon(buffer, skin.Buttons1[6]);
      break;
    default: DrawIcon(buffer, skin.Buttons1[7]); break;
  }
}

}  // namespace

void PrepareDialTexts(bool firstPaint) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  std::uint32_t& set = bt.Views.TextureSet;
  const std::uint8_t wait = bt.Status.ConnectWait;
  // During a connect wait the title is left alone except on the first paint; otherwise this step
  // and the connect step below would replace each other's TextureSet and render both titles on
  // every call.
  if (set != TexturesDialTitle && (wait == 0 || firstPaint)) {
    RenderSlot(TITLE_SLOT, Skin().Texts[1], TitleWithName());
    set = TexturesDialTitle;
  }
  // TextureSet doesn't track the digits, so the number line is rendered again on every call while
  // digits are there and no call is up.
  if (p.DialLength != 0 && !CallUp()) {
    RenderSlot(NUMBER_LINE_SLOT, Skin().Texts[19], LastCharacters(p.DialBuffer, sizeof p.DialBuffer, DIAL_SHOWN));
  }
  // This comes after the dial title, so on a first paint with wait 1 the connect title is the one
  // that stays in TITLE_SLOT.
  if (wait == 1 && set != TexturesConnectingDial) {
    p.MenuPopup = 0;
    RenderSlot(TITLE_SLOT, Skin().Texts[12], TitleWithName());
    RenderSlot(NOTICE_SLOT, Skin().Texts[14], LanguageText(21));
    set = TexturesConnectingDial;
  }
}

void DrawDialPage(std::uint16_t* buffer, bool firstPaint) {
  BtState& bt = Bt();
  const BtSkin& skin = Skin();
  const std::uint8_t wait = bt.Status.ConnectWait;
  // While a wait runs the page itself isn't drawn. The notice appears for wait 1 only, and not
  // before its texts are rendered; other wait values return with nothing drawn.
  if (!firstPaint && bt.PhonePage == DialPage && wait != 0) {
    if (wait == 1 && bt.Views.TextureSet == TexturesConnectingDial) {
      DrawNoticeBox(buffer, false, true);
      bt.RedrawFlag = 1;
    }
    return;
  }
  DrawIcon(buffer, skin.Icons[2]);
  const std::uint32_t highlight = firstPaint ? 0 : bt.Pages.HighlightButton;
  DrawTabHighlight(buffer, highlight);
  if (!firstPaint && bt.Pages.DialLength != 0) {
    DrawSlot(buffer, TextBox(skin.Icons[2].x, skin.Icons[2].y, 602, 19), 1, NUMBER_LINE_SLOT);
  }
  DrawDialKeys(buffer, highlight, false);
}

}  // namespace bluetooth
