// The values the general screen's tabs 2 and 4 show: the version texts of the 0x60 frame, the
// Bluetooth data and the suite's tag from the published configuration (six spaces for an empty
// text), and the pairing PIN kept in the unit's registry.
#include <cstring>

#include "framework/bt_pairing_pin.h"
#include "platform/fs/registry.h"
#include "setting/general/general_screen.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class SettingGeneralValuesTest : public GeneralScreenTest {
 protected:
  static void Enter(std::uint8_t feature) {
    Status().FeatureByte = feature;
    Show(SCREEN_GENERAL);
    DrawGeneralScreen();
    DrawGeneralScreen();
  }
  void EnterTab(int tab) {
    Tap(TAB_X, TabY(tab));
    MadeTextures().clear();
    DrawGeneralScreen();
  }
};

TEST_F(SettingGeneralValuesTest, TabTwoShowsTheVersionsTheAddressAndSixSpacesForEmptyTexts) {
  McuStateRecord frame = Frame(0x60, 200, 0);
  for (std::size_t n = 2; n < 200; ++n) frame[n] = 0;
  std::memcpy(&frame[134], "MCU-1.02", 8);  // VersionTexts 0; VersionTexts 1 (154..173) empty
  frame[67] = 42;                           // GeneralData [1]
  OnFrame(frame);
  SystemConfig& published = Map().PublishedConfig;
  const std::uint8_t address[6] = {0x00, 0x1A, 0x7D, 0xDA, 0x71, 0x13};
  std::memcpy(published.BtModuleAddress, address, 6);
  const std::u16string tag = u"R7316-2.0.20 MIRROR";
  std::copy(tag.begin(), tag.end(), published.MirrorBoxVersionTag);
  Enter(0x01);
  EnterTab(2);
  EXPECT_EQ(MadeTextures()[20], u"MCU-1.02");
  EXPECT_EQ(MadeTextures()[19], u"      ");
  EXPECT_EQ(MadeTextures()[21], u"      ") << "no Bluetooth version";
  EXPECT_EQ(MadeTextures()[27], u"00:1a:7d:da:71:13");
  EXPECT_EQ(MadeTextures()[18], tag);
  EXPECT_EQ(MadeTextures()[25], u"42");
  EXPECT_EQ(MadeTextures()[23], EntryText(96));
  EXPECT_EQ(MadeTextures()[24], EntryText(96));
}

TEST_F(SettingGeneralValuesTest, TabFourShowsThePairingPinOfTheRegistry) {
  Enter(0x01);
  EnterTab(4);
  EXPECT_EQ(MadeTextures()[21], u"2947") << "the default, written when the value is missing";
  EXPECT_EQ(MadeTextures()[22], u"QLM604");
  std::u16string stored;
  ASSERT_EQ(fs::RegistryKey::Open(BT_PAIRING_KEY)->ReadString(BT_PAIRING_PIN_VALUE, stored), fs::RegResult::Ok);
  EXPECT_EQ(stored, u"2947");

  ASSERT_EQ(fs::RegistryKey::Open(BT_PAIRING_KEY)->WriteString(BT_PAIRING_PIN_VALUE, u"8153"), fs::RegResult::Ok);
  EnterTab(3);
  EnterTab(4);
  EXPECT_EQ(MadeTextures()[21], u"8153");
}

TEST_F(SettingGeneralValuesTest, ATapWithJitterActsAndAClosedPopupLetsTheRowsAct) {
  Enter(0x00);
  Down(ROW_X, RowY(0));
  DrawGeneralScreen();
  Move(ROW_X, RowY(0) + 12);  // under the dead zone
  DrawGeneralScreen();
  Up(ROW_X, RowY(0) + 12);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0xC0, 0x10}}));
  EXPECT_EQ(General().PopupNumber, 1) << "row 1 opens its popup";
  // A press on a row outside the popup's own rows closes it.
  Tap(300, RowY(0));  // the list row, left of the popup
  EXPECT_EQ(General().PopupNumber, 0);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
}

}  // namespace
}  // namespace setting_testing
