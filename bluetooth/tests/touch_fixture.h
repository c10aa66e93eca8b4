#pragma once
// The main screen touched as the unit touches it: the sample skin's button rectangles built, the
// screen shown, and pen downs and releases at the buttons' places through the window's pen hooks.
#include "bluetooth/program_frame.h"
#include "bluetooth/tests/main_screen_fixture.h"
#include "platform/pixbase/image_pack.h"

namespace bluetooth::testing {

inline const Bytes ACK = {0x08, 0xFF};
inline const Bytes MUTED_MISS = {0x08, 0xFE};

class TouchTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    // The rectangles take the sizes of the pack's images.
    region_.assign(pixbase::kSlotRegionBytes[0] / 2, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\BlueTooth.pak", 0, region_.data(), region_.size() * 2));
    ButtonRects() = BtButtonRects{};
    BuildBluetoothButtonRects();
    Bt().CurrentScreen = SCREEN_MAIN;
    NewCommands();
    NewLines();
  }
  void TearDown() override {
    pixbase::UnloadImagePacks();
    MainScreenTest::TearDown();
  }

  // The phone view of a linked phone on the dial page.
  static void LinkedDialPage() {
    Bt().MainView = PhoneView;
    Bt().Status.HfState = 1;
    Bt().PhonePage = DialPage;
  }

  static PenPoint Centre(const PixRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
  static PixRect Main(std::size_t entry) { return ButtonRects().MainButtonRects[entry]; }
  static PixRect InCall(std::size_t entry) { return ButtonRects().InCallKeyRects[entry]; }
  static PixRect Phonebook(std::size_t entry) { return ButtonRects().PhonebookKeyRects[entry]; }
  static PixRect Music(std::size_t entry) { return ButtonRects().MusicButtonRects[entry]; }

  static void Down(PenPoint at) { OnPenDown(0, at); }
  static void Up(PenPoint at) { OnPenUp(0, at); }
  static void Tap(PenPoint at) {
    Down(at);
    Up(at);
  }
  static void Tap(const PixRect& r) { Tap(Centre(r)); }
  static void TapMain(std::size_t entry, int times = 1) {
    for (int i = 0; i < times; ++i) Tap(Main(entry));
  }
  // A point on no button of the main screen.
  static PenPoint Nowhere() { return {799, 479}; }

  // n acknowledges.
  static std::vector<Bytes> Acks(std::size_t n) { return std::vector<Bytes>(n, ACK); }

  std::vector<std::uint16_t> region_;
};

}  // namespace bluetooth::testing
