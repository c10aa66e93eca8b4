#include "bluetooth/bt_skin.h"

#include <span>
#include <string>

#include "bluetooth/bt_state.h"
#include "framework/skin_section_loader.h"
#include "platform/pixbase/image_pack.h"

namespace bluetooth {
namespace {

constexpr std::int32_t HIT_MARGIN = 13;
constexpr std::int32_t SCREEN_BOTTOM = 480;
constexpr std::size_t LIST_ROW_BUTTON = 25;
constexpr std::size_t PHONEBOOK_ROW_BUTTON = 16;

bool IsEnlarged(std::size_t entry) { return entry <= 3 || entry == 23 || entry >= 32; }

// Sizes each entry from its image and writes its rectangle.
void SizeButtons(std::span<SkinIcon> buttons, std::span<PixRect> rects) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SkinIcon& button = buttons[i];
    int width = 0, height = 0;
    Mem_GetUiObjectInfo(button.Name, &width, &height, 0);
    button.width = width;
    button.height = height;
    rects[i] = {button.x, button.y, button.x + width, button.y + height};
  }
}

PixRect DownToTheBottom(const SkinIcon& button) {
  return {button.x, button.y, button.x + button.width, SCREEN_BOTTOM};
}

}  // namespace

BtSkin& Skin() {
  static BtSkin skin;
  return skin;
}

BtButtonRects& ButtonRects() {
  static BtButtonRects rects;
  return rects;
}

int LoadBlueToothSkin() {
  BtSkin& skin = Skin();
  const SkinSection sections[] = {
      {.Mask = 0x9E,
       .Texts = skin.Texts,
       .Flags = skin.Flags,
       .Icons = skin.Icons,
       .Buttons1 = skin.Buttons1,
       .Flashes = skin.Flashes},
      {.Mask = 0x10, .Buttons1 = skin.S2Buttons1},
      {.Mask = 0x98, .Icons = skin.S3Icons, .Buttons1 = skin.S3Buttons1, .Flashes = skin.S3Flashes},
      {.Mask = 0x98, .Icons = skin.S4Icons, .Buttons1 = skin.S4Buttons1, .Flashes = skin.S4Flashes},
  };
  return LoadSkinSections(std::u16string(BT_SKIN_PATH).c_str(), sections);
}

void BuildBluetoothButtonRects() {
  BtSkin& skin = Skin();
  BtButtonRects& rects = ButtonRects();
  SizeButtons(skin.Buttons1, rects.MainButtonRects);
  SizeButtons(skin.S2Buttons1, rects.InCallKeyRects);
  SizeButtons(skin.S3Buttons1, rects.PhonebookKeyRects);
  SizeButtons(skin.S4Buttons1, rects.MusicButtonRects);
  for (std::size_t i = 0; i < rects.MainButtonRects.size(); ++i) {
    if (!IsEnlarged(i)) continue;
    PixRect& rect = rects.MainButtonRects[i];
    rect = {rect.left - HIT_MARGIN, rect.top - HIT_MARGIN, rect.right + HIT_MARGIN, rect.bottom + HIT_MARGIN};
  }
  rects.ListDragStrip = DownToTheBottom(skin.Buttons1[LIST_ROW_BUTTON]);
  rects.PhonebookDragStrip = DownToTheBottom(skin.S3Buttons1[PHONEBOOK_ROW_BUTTON]);
  Bt().ListTop = 0;
}

}  // namespace bluetooth
