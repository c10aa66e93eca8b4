#pragma once
// BlueTooth's main screen painted in the test's process, as its redraw thread paints it: the link
// fixture's unit (the module and microcontroller simulators, the window "Bluetooth" for the timers)
// with the sample skin's BlueTooth files and texts laid out. The texts the screen renders and the
// images and slots it draws are listed; the state the screen reads is set by the test.
#include <filesystem>
#include <string>
#include <vector>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_texts.h"
#include "bluetooth/main_screen.h"
#include "bluetooth/module/tests/link_fixture.h"
#include "bluetooth/screen_draw.h"
#include "corvane/tests/unit_fixture.h"
#include "framework/skin_text_texture.h"
#include "platform/fs/utf.h"
#include "platform/pixbase/text_texture.h"
#include "sim/unit/layout.h"

namespace bluetooth::testing {

// A text the screen rendered: its slot, its text and its font's height and width.
struct RenderedText {
  int slot;
  std::u16string text;
  int height, width;
};

inline std::vector<RenderedText>& Rendered() {
  static std::vector<RenderedText> rendered;
  return rendered;
}

class MainScreenTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    for (const unitsim::LaidFile& file : unitsim::UnitFiles(corvane_testing::BuildDir())) {
      if (file.inRoot.find("Skin/BlueTooth") == std::string::npos) continue;
      const std::filesystem::path to = std::filesystem::path(unit_.root()) / file.inRoot;
      std::filesystem::create_directories(to.parent_path());
      std::filesystem::create_symlink(std::filesystem::path(corvane_testing::BuildDir()) / file.fromBuild, to);
    }
    Skin() = BtSkin{};
    LoadBlueToothSkin();
    UseLanguage(0);
    UseTextTable(BtTextTable());
    Rendered().clear();
    SetTextTextureMaker([](const char16_t* text, const pixbase::FontDescription& font, int, std::uint32_t, int slot) {
      Rendered().push_back({slot, text, font.height, font.width});
      return 1;
    });
    RecordScreenDraws(&draws_);
    DD_ReleaseAllTexture();
  }

  void TearDown() override {
    RecordScreenDraws(nullptr);
    SetTextTextureMaker(nullptr);
    UseTextTable({});
    LinkTest::TearDown();
  }

  static void UseLanguage(int language) {
    LoadBluetoothTexts(language, BtTextTable());
    Bt().TextLanguage = static_cast<std::uint32_t>(language);
  }

  // One paint of the screen; the lists hold what it rendered and drew.
  void Paint() {
    draws_.clear();
    Rendered().clear();
    DrawMainScreen();
  }
  void PaintFirst() {
    Bt().ScreenDrawn = 0;
    Paint();
  }
  // A later frame: a first paint, then the paint the test looks at.
  void PaintLater() {
    Bt().ScreenDrawn = 0;
    Paint();
    Paint();
  }

  // The images drawn, by name, at (x, y).
  std::size_t Drawn(std::u16string_view name, int x, int y) const {
    return static_cast<std::size_t>(std::count_if(draws_.begin(), draws_.end(), [&](const ScreenDraw& d) {
      return d.image == name && d.x == x && d.y == y;
    }));
  }
  // The same drawn with flag 0 (copied, as the overlays draw some images).
  std::size_t DrawnCopied(const SkinIcon& icon) const {
    return static_cast<std::size_t>(std::count_if(draws_.begin(), draws_.end(), [&](const ScreenDraw& d) {
      return d.image == FieldText(icon.Name) && d.x == icon.x && d.y == icon.y && d.flag == 0;
    }));
  }
  std::size_t Drawn(std::u16string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(draws_.begin(), draws_.end(), [&](const ScreenDraw& d) { return d.image == name; }));
  }
  // The image of a record drawn at its place.
  std::size_t DrawnIcon(const SkinIcon& icon) const { return Drawn(icon.Name, icon.x, icon.y); }
  std::size_t DrawnFlash(const SkinFlash& flash, int image) const { return Drawn(flash.Name[image], flash.x, flash.y); }
  // The draws of a texture slot.
  std::vector<ScreenDraw> SlotDraws(int slot) const {
    std::vector<ScreenDraw> found;
    for (const ScreenDraw& d : draws_) {
      if (d.image.empty() && d.slot == slot) found.push_back(d);
    }
    return found;
  }
  // The last text rendered into `slot` by this paint; empty when none was.
  static std::u16string TextOf(int slot) {
    for (auto it = Rendered().rbegin(); it != Rendered().rend(); ++it) {
      if (it->slot == slot) return it->text;
    }
    return {};
  }
  static bool RenderedInto(int slot) {
    return std::any_of(Rendered().begin(), Rendered().end(), [&](const RenderedText& t) { return t.slot == slot; });
  }
  static std::u16string Text(int n) {
    std::u16string text(FieldText(BtTextTable()[static_cast<std::size_t>(n)].Text));
    std::replace(text.begin(), text.end(), u'_', u' ');
    return text;
  }
  // A UTF-16LE field of the StatusBlock or a list entry.
  template <std::size_t N>
  static void SetUtf16(char (&field)[N], std::u16string_view text) {
    std::memset(field, 0, N);
    for (std::size_t i = 0; i < text.size() && 2 * i + 1 < N; ++i) {
      field[2 * i] = static_cast<char>(text[i] & 0xFF);
      field[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
  }
  template <std::size_t N>
  static void SetAscii(char (&field)[N], std::string_view text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N));
  }

  std::vector<ScreenDraw> draws_;
};

}  // namespace bluetooth::testing
