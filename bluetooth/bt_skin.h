#pragma once
// BlueTooth's skin "BlueTooth.inf" in its four sections, and the hit rectangles built from it once at
// start-up. An entry is named by its section, type and index in file order within the section:
// section 1 ICON 37 is Skin().Icons[37], section 3 BUTTON1 16 is Skin().S3Buttons1[16].
#include <array>
#include <string_view>

#include "framework/skin_records.h"
#include "platform/pixbase/pix_rect.h"

namespace bluetooth {

inline constexpr std::u16string_view BT_SKIN_PATH = u"\\NandStore\\VRN\\Skin\\BlueTooth.inf";

struct BtSkin {
  // Section 1 (mask 0x9E): the main screen, its views and overlays.
  std::array<SkinText, 22> Texts{};
  std::array<SkinFlag, 10> Flags{};
  std::array<SkinIcon, 39> Icons{};
  std::array<SkinIcon, 48> Buttons1{};
  std::array<SkinFlash, 12> Flashes{};
  // Section 2 (mask 0x10): the keys of the call screen.
  std::array<SkinIcon, 18> S2Buttons1{};
  // Section 3 (mask 0x98): the phonebook page.
  std::array<SkinIcon, 51> S3Icons{};
  std::array<SkinIcon, 23> S3Buttons1{};
  std::array<SkinFlash, 12> S3Flashes{};
  // Section 4 (mask 0x98): the music player.
  std::array<SkinIcon, 6> S4Icons{};
  std::array<SkinIcon, 12> S4Buttons1{};
  std::array<SkinFlash, 9> S4Flashes{};
};

BtSkin& Skin();

// The hit rectangles {left, top, right, bottom}, one per BUTTON1 entry of each section, and the two
// list strips that reach the bottom of the screen.
struct BtButtonRects {
  std::array<PixRect, 48> MainButtonRects{};
  std::array<PixRect, 18> InCallKeyRects{};
  std::array<PixRect, 23> PhonebookKeyRects{};
  std::array<PixRect, 12> MusicButtonRects{};
  PixRect ListDragStrip{};
  PixRect PhonebookDragStrip{};
};

BtButtonRects& ButtonRects();

// Reads "BlueTooth.inf" into the sections; a fifth START ends the load. Returns 1, also when the file
// is missing or unreadable (the entries then stay as they are: zero at start-up).
int LoadBlueToothSkin();

// Gives every BUTTON1 entry the size of its image in the loaded packs and builds the rectangles
// {x, y, x + width, y + height}. Main entries 0-3, 23 and 32-47 are 13 pixels larger on every side,
// so the small buttons near the edges are easy to hit. ListDragStrip is section 1 BUTTON1 25 and
// PhonebookDragStrip section 3 BUTTON1 16, each reaching down to y 480. Sets ListTop to 0.
void BuildBluetoothButtonRects();

}  // namespace bluetooth
