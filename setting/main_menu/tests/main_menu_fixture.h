#pragma once
// The main menu in the test's process: the sample skin's layout with images of one colour each
// (named and sized as the sample pack has them), its button rectangles, English texts, and taps
// through Setting's pen hooks.
#include "framework/language_text.h"
#include "platform/fs/path.h"
#include "setting/button_rects.h"
#include "setting/frame_intake.h"
#include "setting/home_skin.h"
#include "setting/main_menu/home_id_file.h"
#include "setting/main_menu_state.h"
#include "setting/tests/setting_fixture.h"
#include "setting/text_table.h"

namespace setting_testing {

// Colours of the test images: each icon image k (Home_icon_k) has colour ICON_COLOUR + k.
inline constexpr std::uint16_t ICON_COLOUR = 0x1000;
inline constexpr std::uint16_t MARK_COLOUR = 0xF800;
inline constexpr std::uint16_t DOCK_COLOUR = 0x0010;
inline constexpr std::uint16_t PANEL_COLOUR = 0x0020;
inline constexpr std::uint16_t CLOSE_COLOUR = 0x0030;
inline constexpr std::uint16_t OPEN_COLOUR = 0x0040;
inline constexpr std::uint16_t DIGIT_COLOUR = 0x2000;  // + the digit
inline constexpr std::uint16_t AM_COLOUR = 0x3001;
inline constexpr std::uint16_t PM_COLOUR = 0x3002;
inline constexpr std::uint16_t HOUR_HAND_COLOUR = 0x4001;
inline constexpr std::uint16_t MINUTE_HAND_COLOUR = 0x4002;
inline constexpr std::uint16_t SECOND_HAND_COLOUR = 0x4003;
inline constexpr std::uint16_t PHONE_COLOUR = 0x5001;
inline constexpr std::uint16_t BUBBLE_COLOUR = 0x6001;
inline constexpr std::uint16_t POPUP_COLOUR = 0x7001;

// An image whose first `rows` rows are transparent (an icon with room above it for the mark).
inline pixbase_test::TestImage WithClearTop(pixbase_test::TestImage image, int rows) {
  image.alpha.assign(image.colour.size(), 255);
  std::fill_n(image.alpha.begin(), std::size_t(rows) * image.width, 0);
  return image;
}
// A clock hand: drawn from its centre upwards only.
inline pixbase_test::TestImage TopHalfOnly(pixbase_test::TestImage image) {
  image.alpha.assign(image.colour.size(), 0);
  std::fill_n(image.alpha.begin(), std::size_t(image.height / 2 + 1) * image.width, 255);
  return image;
}

class MainMenuTest : public SettingTest {
 protected:
  void SetUp() override {
    SettingTest::SetUp();
    LinkSampleSkin();
    // The pack is the test's own: its link must not be written through.
    std::filesystem::remove(Host("NandStore/VRN/Skin/Setting_Red.pak"));
    std::vector<pixbase_test::TestImage> images;
    for (int k = 1; k <= 14; ++k) {
      images.push_back(WithClearTop(PlainImage("Home_icon_" + std::to_string(k), 112, 96, static_cast<std::uint16_t>(ICON_COLOUR + k)), 10));
    }
    images.push_back(PlainImage("Home_slot", 112, 96, 0x0001));
    images.push_back(PlainImage("Home_dock_slot", 100, 100, 0x0002));
    images.push_back(PlainImage("Home_open", 100, 100, OPEN_COLOUR));
    images.push_back(PlainImage("Home_close", 80, 60, CLOSE_COLOUR));
    images.push_back(PlainImage("Home_mark", 100, 8, MARK_COLOUR));
    images.push_back(PlainImage("Home_dock", 800, 111, DOCK_COLOUR));
    images.push_back(PlainImage("Home_panel", 800, 369, PANEL_COLOUR));
    for (int d = 0; d <= 9; ++d) {
      images.push_back(PlainImage("Home_digit_" + std::to_string(d), 60, 90, static_cast<std::uint16_t>(DIGIT_COLOUR + d)));
    }
    images.push_back(PlainImage("Home_am", 50, 30, AM_COLOUR));
    images.push_back(PlainImage("Home_pm", 50, 30, PM_COLOUR));
    images.push_back(PlainImage("Home_colon", 30, 90, 0x0050));
    images.push_back(TopHalfOnly(PlainImage("Home_hand_h", 9, 141, HOUR_HAND_COLOUR)));
    images.push_back(TopHalfOnly(PlainImage("Home_hand_m", 7, 201, MINUTE_HAND_COLOUR)));
    images.push_back(TopHalfOnly(PlainImage("Home_hand_s", 3, 221, SECOND_HAND_COLOUR)));
    images.push_back(PlainImage("Home_phone_linked", 40, 40, PHONE_COLOUR));
    images.push_back(PlainImage("Home_alert_top", 80, 22, BUBBLE_COLOUR));
    images.push_back(PlainImage("Home_alert_body", 80, 22, BUBBLE_COLOUR));
    images.push_back(PlainImage("Home_alert_tail", 80, 22, BUBBLE_COLOUR));
    images.push_back(PlainImage("Set_dlg_box", 386, 230, POPUP_COLOUR));
    LoadImages(images);
    setting::LoadHomeSkin();
    setting::BuildButtonRects();
    setting::SetScreen(setting::SCREEN_MAIN_MENU);
  }

  // The main menu's drags also read where the pen went down.
  static void Down(int x, int y) {
    App().PenDownPoint.store({x, y});
    SettingTest::Down(x, y);
  }
  // The middle of a button rectangle.
  static std::pair<int, int> Centre(const setting::HitRect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  static std::pair<int, int> CentreOfId(std::uint32_t id) {
    const setting::ButtonRectSets& rects = setting::ButtonRects();
    return Centre(id < setting::ID_PANEL_FIRST ? rects.DockRects[id - 1] : rects.PanelRects[id - setting::ID_PANEL_FIRST]);
  }
  static void Tap(std::uint32_t id) {
    const auto [x, y] = CentreOfId(id);
    Down(x, y);
    Up(x, y);
  }

  static void SetOrder(const std::vector<std::uint8_t>& order) {
    for (std::size_t p = 0; p < setting::ICON_POSITIONS; ++p) setting::MainMenu().IconOrder[p] = p < order.size() ? order[p] : 0;
  }
  static Bytes Order() {
    Bytes order;
    for (const auto& byte : setting::MainMenu().IconOrder) order.push_back(byte);
    return order;
  }
  static Bytes Counting(std::uint8_t count) {
    Bytes order(setting::ICON_POSITIONS, 0);
    for (std::uint8_t p = 0; p < count; ++p) order[p] = static_cast<std::uint8_t>(p + 1);
    return order;
  }

  std::filesystem::path HomeIdHost() const { return Host("NandStore/Home_ID.inf"); }
  std::optional<Bytes> HomeIdFile() const {
    std::ifstream file(HomeIdHost(), std::ios::binary);
    if (!file) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(file), {});
  }
  void WriteHomeIdFile(const Bytes& bytes) const {
    std::ofstream(HomeIdHost(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

}  // namespace setting_testing
