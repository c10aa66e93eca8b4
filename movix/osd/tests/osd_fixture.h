#pragma once
// Movix's painters on the composed unit screen: a test skin of Movix.inf and English texts, a pack
// whose atlas holds one palette index per named block, and the camera simulator's picture of one
// known colour in the video window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "movix/movix_skin.h"
#include "movix/movix_texts.h"
#include "movix/osd/osd_core.h"
#include "movix/osd/paint_dispatch.h"
#include "movix/tests/movix_fixture.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/osd_window.h"
#include "platform/pixbase/pak_format.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_layers.h"
#include "platform/pixbase/surfaces.h"
#include "skin/png_images.h"

namespace movix_testing {

// The index the test atlas holds in each named block.
inline constexpr std::uint8_t ATLAS_NO_SIGNAL = 50;  // (0, 2173)
inline constexpr std::uint8_t ATLAS_BLOCKED = 60;    // (380, 2173)
inline constexpr std::uint8_t ATLAS_PANEL = 70;      // (0, 2927)
inline constexpr std::uint8_t ATLAS_VOLUME = 100;    // (0, 2453)
inline constexpr std::uint8_t ATLAS_MUTE = 110;      // (0, 2535)
// (x, 3014): 80 + x / 100; (x, 3100): 90 + x / 100. Every other place holds a pattern of its own,
// so that a block on the screen tells which atlas place it came from.
inline constexpr int ATLAS_HEIGHT = 4700;

inline std::uint8_t AtlasPatternAt(int x, int y) {
  const std::uint32_t h = (static_cast<std::uint32_t>(x) * 2654435761u) ^ (static_cast<std::uint32_t>(y) * 40503u + 0x9E37u);
  return static_cast<std::uint8_t>(1 + 6 * ((h >> 7) % 38));
}

inline std::uint8_t AtlasIndexAt(int x, int y) {
  if (y < 2173 || (y >= 2600 && y < 2927) || y >= 3186) return AtlasPatternAt(x, y);
  if (y >= 3100) return static_cast<std::uint8_t>(90 + x / 100);
  if (y >= 3014) return static_cast<std::uint8_t>(80 + x / 100);
  if (y >= 2927) return ATLAS_PANEL;
  if (y >= 2535) return ATLAS_MUTE;
  if (y >= 2453) return ATLAS_VOLUME;
  if (y >= 2173) return x < 380 ? ATLAS_NO_SIGNAL : ATLAS_BLOCKED;
  return 1;
}

// The places of the test skin's ICON entries of section 1: x, y, width, height.
struct Place {
  int x, y, w, h;
};
inline constexpr Place ICON_VOLUME = {100, 100, 60, 60};     // ICON 8
inline constexpr Place ICON_LEVEL = {200, 130, 200, 20};     // ICON 11
inline constexpr Place ICON_BLOCKED = {250, 150, 300, 120};  // ICON 13
inline constexpr Place ICON_PANEL = {200, 300, 400, 80};     // ICON 14
inline constexpr Place ICON_NOTICE = {210, 310, 60, 60};     // ICON 15
inline constexpr Place ICON_NO_SIGNAL = {300, 180, 200, 100};  // ICON 16
// The bars: the bottom bar, the lower line with the progress bar, its knob and the seek balloon,
// the picture slider and its knob.
inline constexpr Place ICON_BOTTOM = {0, 320, 800, 80};        // ICON 1
inline constexpr Place ICON_LOWER = {0, 230, 800, 81};         // ICON 2
inline constexpr Place ICON_PROGRESS = {100, 262, 400, 12};    // ICON 3
inline constexpr Place ICON_KNOB = {100, 259, 18, 18};         // ICON 4
inline constexpr Place ICON_BALLOON = {0, 160, 80, 64};        // ICON 5
inline constexpr Place ICON_PICTURE = {200, 262, 240, 12};     // ICON 9
inline constexpr Place ICON_PICTURE_KNOB = {200, 252, 24, 32};  // ICON 10
// BUTTON1 of section 1: the top bar's 0-3, the bottom bar's 4-11, the icon row's 12-16, the mode-2
// button 17; section 2: 0-3, the bottom bar's 4-10, the icon row's 11-15, the slider's 17; section
// 4: 0-3, the bottom bar's 4-8, the icon row's 9-13 and 14.
inline constexpr Place TOP_BUTTONS[4] = {{0, 0, 100, 80}, {100, 0, 80, 80}, {572, 0, 52, 80}, {650, 0, 60, 80}};
inline constexpr Place BUTTONS[19] = {
    TOP_BUTTONS[0], TOP_BUTTONS[1], TOP_BUTTONS[2], TOP_BUTTONS[3],
    {0, 320, 96, 80}, {100, 320, 96, 80}, {200, 320, 96, 80}, {300, 320, 96, 80}, {400, 320, 96, 80},
    {500, 320, 96, 80}, {600, 320, 96, 80}, {700, 320, 96, 80},
    {424, 101, 60, 36}, {492, 101, 60, 36}, {560, 101, 60, 36}, {628, 101, 60, 36}, {696, 101, 60, 36},
    {430, 0, 120, 80}, {0, 0, 0, 0}};
inline constexpr Place S2_BUTTONS[18] = {
    TOP_BUTTONS[0], TOP_BUTTONS[1], TOP_BUTTONS[2], TOP_BUTTONS[3],
    {0, 320, 110, 80}, {114, 320, 110, 80}, {228, 320, 110, 80}, {342, 320, 110, 80}, {456, 320, 110, 80},
    {570, 320, 110, 80}, {684, 320, 110, 80},
    {424, 101, 60, 36}, {492, 101, 60, 36}, {560, 101, 60, 36}, {628, 101, 60, 36}, {696, 101, 60, 36},
    {0, 0, 0, 0}, {0, 230, 100, 80}};
inline constexpr Place S4_BUTTONS[17] = {
    TOP_BUTTONS[0], TOP_BUTTONS[1], TOP_BUTTONS[2], TOP_BUTTONS[3],
    {0, 320, 150, 80}, {160, 320, 150, 80}, {320, 320, 150, 80}, {480, 320, 150, 80}, {640, 320, 150, 80},
    {284, 101, 60, 36}, {352, 101, 60, 36}, {420, 101, 60, 36}, {488, 101, 60, 36}, {556, 101, 60, 36},
    {700, 101, 60, 36}, {0, 0, 0, 0}, {0, 0, 0, 0}};
inline constexpr std::uint16_t VIDEO_COLOUR = 0x2608;  // the camera's picture: #20C040

class OsdScreenTest : public MovixTest {
 protected:
  void SetUp() override {
    MovixTest::SetUp();
    pixbase::ResetOsdWindow();
    const std::filesystem::path skin = std::filesystem::path(unit_.root()) / "NandStore" / "VRN" / "Skin";
    std::filesystem::create_directories(skin);
    WriteSkin(skin);
    ASSERT_TRUE(LoadAtlas(skin));
    movix::LoadMovixTexts(0);
    movix::LoadMovixSkin();
    // The video of one colour.
    skin::SourceImage picture("video", 80, 48, skin::Rgba{0x20, 0xC0, 0x40, 255});
    const std::string png = (std::filesystem::path(unit_.root()) / "video.png").string();
    ASSERT_TRUE(skin::WritePng(png, picture));
    ASSERT_EQ(Camera("picture camera " + png), "picture camera " + png);
    ASSERT_EQ(Camera("picture media " + png), "picture media " + png);
    ASSERT_EQ(Camera("picture ipod " + png), "picture ipod " + png);
    ASSERT_EQ(Camera("picture av1 " + png), "picture av1 " + png);
    ASSERT_EQ(Camera("picture mirror " + png), "picture mirror " + png);
    // The main screen under the layers.
    std::fill_n(DD_GetBufferAddr(), pixbase::kScreenPixels, MAIN_COLOUR);
    DD_Show();
    DD_Init(1);
  }
  void TearDown() override {
    pixbase::ResetOsdWindow();
    pixbase::UnloadImagePacks();
    MovixTest::TearDown();
  }

  static constexpr std::uint16_t MAIN_COLOUR = 0x001F;

  // The launcher has the ModeCode's program in front.
  void Register(std::uint8_t mode, std::uint8_t previous = 0x10) {
    std::uint8_t* notice = pixbase::CommMap() + pixbase::kModeNoticeOffset;
    notice[0] = mode;
    notice[1] = PROGRAM_MOVIX;
    notice[2] = previous;
  }
  void SetTheme(std::uint32_t colour) { Map().PublishedConfig.ColourIndex = colour; }

  // The show and frame of a ModeCode with its screen painted.
  void ShowAndPaint(std::uint8_t mode, const FrameBytes& bytes = {}) {
    Register(mode);
    ShowWith(mode, bytes);
    movix::PaintCurrentScreen();
  }
  void FrameAndPaint(std::uint8_t mode, const FrameBytes& bytes = {}) {
    Frame(mode, bytes);
    movix::PaintCurrentScreen();
  }

  static std::uint16_t Shown(int x, int y) {
    pixbase::ScreenLock lock;
    return pixbase::ScreenPixels()[y * pixbase::kScreenWidth + x];
  }
  // The colour of a palette index of a theme on the screen.
  static std::uint16_t Colour(std::uint8_t index, int theme = 0) {
    const std::uint32_t rgb = movix::OsdPalette(theme)[index];
    return pixbase::Rgb565(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
  }
  static std::uint16_t Dark() { return Colour(movix::OSD_THEME_ENTRIES[0].DarkIndex); }
  static std::uint16_t Bar() { return Colour(movix::OSD_THEME_ENTRIES[0].ThemeIndex); }
  // Whether the screen shows the atlas block at (srcX, srcY) at (x, y), in the theme-0 palette:
  // sampled on a grid of 5 x 5 points inside the block.
  static bool ShowsAtlas(int srcX, int srcY, int x, int y, int w, int h) {
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 5; ++j) {
        const int dx = 1 + (w - 2) * i / 4, dy = 1 + (h - 2) * j / 4;
        if (Shown(x + dx, y + dy) != Colour(AtlasIndexAt(srcX + dx, srcY + dy))) return false;
      }
    }
    return true;
  }
  static bool ShowsAtlas(int srcX, int srcY, const Place& at) { return ShowsAtlas(srcX, srcY, at.x, at.y, at.w, at.h); }
  static int Middle(const Place& p, bool vertical) { return vertical ? p.y + p.h / 2 : p.x + p.w / 2; }
  static std::uint16_t ShownIn(const Place& p) { return Shown(Middle(p, false), Middle(p, true)); }

 private:
  static std::string Icon(const Place& p, const char* type = "ICON") {
    return std::string("<Type=") + type + " Name=none Location=" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
           std::to_string(p.w) + "," + std::to_string(p.h) + "/>";
  }
  static void WriteSkin(const std::filesystem::path& skin) {
    std::ostringstream inf;
    inf << "<START/>\n";
    // TEXT n has TextId Tn at (20, 400 + n) unless placed below, white, size 20.
    for (int n = 0; n < 48; ++n) {
      int x = 20, y = 400;
      if (n == 8) y = 10;  // the camera's caption at the top
      if (n == 41) {  // the mode-2 button's text where no bar element lies
        x = 600;
        y = 180;
      }
      inf << "<Type=TEXT TextId=T" << n << " Location=" << x << "," << y
          << " TextColor0=255,255,255 TextColor1=255,255,0 FontSize=20 Weight=400/>\n";
    }
    const Place none = {0, 0, 0, 0};
    const Place icons[17] = {none,        ICON_BOTTOM, ICON_LOWER,   ICON_PROGRESS, ICON_KNOB,  ICON_BALLOON,
                             none,        none,        ICON_VOLUME,  ICON_PICTURE,  ICON_PICTURE_KNOB,
                             ICON_LEVEL,  none,        ICON_BLOCKED, ICON_PANEL,    ICON_NOTICE, ICON_NO_SIGNAL};
    for (const Place& p : icons) inf << Icon(p) << "\n";
    for (const Place& p : BUTTONS) inf << Icon(p, "BUTTON1") << "\n";
    inf << "<END/>\n<START/>\n";
    for (const Place& p : S2_BUTTONS) inf << Icon(p, "BUTTON1") << "\n";
    inf << "<END/>\n<START/>\n<END/>\n<START/>\n";
    for (const Place& p : S4_BUTTONS) inf << Icon(p, "BUTTON1") << "\n";
    inf << "<END/>\n<FILEEND/>\n";
    WriteUnitTextFile(skin / "Movix.inf", inf.str());
    std::ostringstream texts;
    texts << "<START/>\n";
    for (int n = 0; n < 52; ++n) texts << "<Type=LANGUAGE TextId=T" << n << " TextFont=Tahoma Text=Text_" << n << "/>\n";
    texts << "<END/>\n";
    WriteUnitTextFile(skin / "MovixTextEN.inf", texts.str());
  }
  bool LoadAtlas(const std::filesystem::path& skin) {
    pixbase::PakIndex index;
    index.entries.push_back({movix::OSD_ATLAS_NAME, 0, 800, ATLAS_HEIGHT, pixbase::PixelFormat::Index8});
    index.dataLength = 800 * ATLAS_HEIGHT;
    const std::vector<unsigned char> pak = pixbase::EncodePakIndex(index);
    std::ofstream(skin / "Movix_Red.pak", std::ios::binary)
        .write(reinterpret_cast<const char*>(pak.data()), static_cast<std::streamsize>(pak.size()));
    region_.resize(800 * ATLAS_HEIGHT / 2);
    auto* bytes = reinterpret_cast<std::uint8_t*>(region_.data());
    for (int y = 0; y < ATLAS_HEIGHT; ++y)
      for (int x = 0; x < 800; ++x) bytes[y * 800 + x] = AtlasIndexAt(x, y);
    return pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\Movix_Red.pak", 0, region_.data(), region_.size() * 2);
  }

  std::vector<std::uint16_t> region_;
};

}  // namespace movix_testing
