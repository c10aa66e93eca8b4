/*
 * Supplies the steps that the screen painters share. A painter sets the window up, fills it,
 * places atlas blocks and text slots, then presents the window and releases the slots.
 * OsdWindowReady ties the set-up to the teardown: InitOsdWindow sets it, and whoever closes the
 * OSD clears it. Colour, language and notice are read from the shared Movix state, places and
 * sizes from the skin.
 */
#include "movix/osd/osd_core.h"

#include <array>

#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/osd/message_line.h"
#include "movix/osd/osd_text.h"
#include "movix/source_state.h"
#include "platform/pixbase/display_driver.h"
#include "platform/pixbase/osd_window.h"

namespace movix {
namespace {

constexpr std::uint32_t LANGUAGE_SMALL_NOTICE = 11;
// Both bits have to be set for the combined look of notice 11; one alone does not count.
constexpr std::uint32_t FLAG_BOTH_LINKS = 0x1000 | 0x4000;

struct NoticeRow {
  int srcX, srcY;  // the icon's atlas place; srcX < 0: no icon
  std::size_t text;
};

// NoticeIndex 0-7; 3 and 11 are special.
constexpr NoticeRow NOTICES[] = {
    {-1, 0, 29}, {0, 3014, 30}, {100, 3014, 31}, {0, 3100, 32},
    {200, 3014, 33}, {200, 3014, 34}, {300, 3014, 35}, {500, 3014, 36},
};

}  // namespace

// The result indexes the palette and theme tables, so a colour of 6 or more becomes theme 0 here.
int OsdTheme(std::uint32_t colour) { return colour < OSD_THEMES ? static_cast<int>(colour) : 0; }

// The first call builds all six palettes and later calls reuse them, so the reference stays valid.
// `theme` is not checked and must be 0-5, as OsdTheme returns it.
const OsdPaletteTable& OsdPalette(int theme) {
  static const std::array<OsdPaletteTable, OSD_THEMES> palettes = [] {
    std::array<OsdPaletteTable, OSD_THEMES> all{};
    for (int t = 0; t < OSD_THEMES; ++t) all[t] = BuildOsdPalette(t);
    return all;
  }();
  return palettes[theme];
}

std::uint32_t CurrentColour() { return Movix().Config.ColourIndex; }

void InitOsdWindow(std::uint32_t colour) {
  MovixState& state = Movix();
  // While the window is up a new colour has no effect here; the palette changes only after the OSD
  // was closed and the flag cleared.
  if (state.OsdWindowReady != 0) return;
  state.OsdWindowReady = 1;
  const int theme = OsdTheme(colour);
  OSDWin_init(OsdPalette(theme).data(), OSD_ATLAS_NAME, 0);
  state.OsdDarkIndex = OSD_THEME_ENTRIES[theme].DarkIndex;
  state.OsdThemeIndex = OSD_THEME_ENTRIES[theme].ThemeIndex;
}

void ShowAtlasBlock(int srcX, int srcY, const SkinIcon& at) {
  // Each word carries the screen coordinate in its low half and the atlas coordinate in its high
  // half: srcX 380 and x 10 give 0x017C000A. The mask keeps a negative screen coordinate from
  // spilling into the atlas half.
  OSDWin_UiObjectShow(static_cast<std::uint32_t>(at.x & 0xFFFF) | static_cast<std::uint32_t>(srcX) << 16,
                      static_cast<std::uint32_t>(at.y & 0xFFFF) | static_cast<std::uint32_t>(srcY) << 16, at.width,
                      at.height);
}

void ShowAtlasAt(int srcX, int srcY, int x, int y, int width, int height) {
  SkinIcon at{};
  at.x = x;
  at.y = y;
  at.width = width;
  at.height = height;
  ShowAtlasBlock(srcX, srcY, at);
}

// The button's x serves as both source and target, so each atlas row must hold its buttons at
// their screen x.
void ShowButtonFromRow(int srcY, const SkinIcon& button) { ShowAtlasBlock(button.x, srcY, button); }

// The theme's dark entry, also before the window's first set-up of a show (the camera screen fills
// before it sets the window up).
void FillDark() { OSDWin_BrushRect(0, 0, 800, 480, OSD_THEME_ENTRIES[OsdTheme(CurrentColour())].DarkIndex); }

void VideoWindow(int on) { SetShowHardwareWin(0, on); }

void BlockedNotice(int firstSlot, int secondSlot) {
  const MovixSkin& skin = Skin();
  const SkinIcon& at = skin.Icons[13];
  ShowAtlasBlock(380, 2173, at);
  const bool small = Movix().CurLanguage == LANGUAGE_SMALL_NOTICE;
  const SkinText& first = skin.Texts[46];
  const SkinText& second = skin.Texts[47];
  // Both textures exist before either is drawn, so the two slots must differ.
  CreateOsdTextTextureSized(first, small ? first.FontSize - 2 : first.FontSize, nullptr, 0, firstSlot);
  CreateOsdTextTextureSized(second, small ? second.FontSize - 2 : second.FontSize, nullptr, 0, secondSlot);
  const int x = at.x, y = at.y, w = at.width, h = at.height;
  // The first text gets the upper two thirds of the icon's height and the second a half height
  // starting at one third, so the boxes overlap. With y 100 and h 90 they span 100 to 160 and 130
  // to 175. Both edges move right by 8, which keeps the width.
  OSD_DrawTextureRect(PixRect{x + 8, y, x + w + 8, y + 2 * h / 3}, 1, firstSlot, 0xFFFF);
  const int top = y + 2 * h / 3 - h / 3;
  OSD_DrawTextureRect(PixRect{x + 8, top, x + w + 8, top + h / 2}, 1, secondSlot, 0xFFFF);
}

bool NoticeHasPanelEntry(std::uint32_t notice) { return notice < std::size(NOTICES) || notice == 11; }

void NoticePanel(int slot) {
  const MovixSkin& skin = Skin();
  const MovixState& state = Movix();
  ShowAtlasBlock(0, 2927, skin.Icons[14]);
  const std::uint32_t notice = state.NoticeIndex;
  int srcX = -1, srcY = 3014;
  std::size_t text = 0;
  if (notice < std::size(NOTICES)) {
    srcX = NOTICES[notice].srcX;
    srcY = NOTICES[notice].srcY;
    text = NOTICES[notice].text;
    // Notice 3 has one icon per theme, 100 apart in its atlas row: theme 4 takes the block at x
    // 400.
    if (notice == 3) srcX = 100 * OsdTheme(CurrentColour());
  } else if (notice == 11) {
    srcX = (state.Config.FlagWord & FLAG_BOTH_LINKS) == FLAG_BOTH_LINKS ? 596 : 700;
    text = 45;
  } else {
    return;  // the panel alone
  }
  // Notice 0 has a negative srcX and shows its text without an icon.
  if (srcX >= 0) ShowAtlasBlock(srcX, srcY, skin.Icons[15]);
  CreateOsdTextTexture(skin.Texts[text], nullptr, 0, slot);
  // Every notice text is drawn at the place of TEXT 29, whichever entry supplied the words.
  DrawOsdTextAt(skin.Texts[29], slot);
}

bool VideoBlocked() { return (Movix().VideoBlockByte & 0x80) != 0; }

void BeginVideoPaint() {
  MovixState& state = Movix();
  state.NeedRedraw = 0;
  state.OsdPainted = 1;
  if (state.VideoShown) CameraPreviewState(PREVIEW_ON);
}

void NothingToShow(std::uint32_t closingScreen) {
  MovixState& state = Movix();
  SetShowHardwareWin(1, 0);
  // Otherwise the OSD is only hidden and OsdWindowReady is left as it is, so a window already set
  // up can be used again.
  if (state.PrevScreenKind == closingScreen) {
    state.OsdWindowReady = 0;
    OSD_Close();
  }
  state.VideoOsdPending = 0;
  state.BarShown = 0;
  VideoWindow(1);
}

void PresentAndRelease() {
  OSDWin_Show();
  OSDWin_ReleaseAllTexture();
}

void MessageLine() {
  bool shown = false;
  const std::u16string line = BuildMessageLine(Movix().MediaStatus, &shown);
  if (!shown) return;
  const SkinText& at = Skin().Texts[1];
  // The line is passed as the appended part, so it follows TEXT 1's own text, or stands alone when
  // that is "@".
  CreateOsdTextTexture(at, line.c_str(), 0, 1);
  DrawOsdTextAt(at, 1);
}

}  // namespace movix
