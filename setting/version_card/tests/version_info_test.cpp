// The version screen: the microcontroller's and the disc player's version texts from the 0x16
// frame, the Bluetooth module's version and the suite's tag from the configuration; a full 20-byte
// field shows its 20 characters, an empty text six spaces.
#include <cstring>

#include "setting/version_card/version_info.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class SettingVersionInfoTest : public GeneralScreenTest {
 protected:
  static McuStateRecord VersionFrame(const char* mcu, const char* dvd) {
    McuStateRecord frame = Frame(0x16, 130, 0);
    for (std::size_t n = 2; n < 130; ++n) frame[n] = 0;
    std::memcpy(&frame[64], mcu, std::min<std::size_t>(std::strlen(mcu), 20));
    std::memcpy(&frame[84], dvd, std::min<std::size_t>(std::strlen(dvd), 20));
    return frame;
  }
  template <std::size_t N>
  static void SetWide(char16_t (&field)[N], std::u16string_view text) {
    std::fill(std::begin(field), std::end(field), u'\0');
    std::copy(text.begin(), text.begin() + std::min(text.size(), N), field);
  }
};

TEST_F(SettingVersionInfoTest, TheTextsShowTheFieldsAndSixSpacesForEmptyOnes) {
  struct Case {
    const char* mcu;
    const char* dvd;
    std::u16string_view bt, tag;
    std::u16string mcuShown, dvdShown, btShown, tagShown;
  } cases[] = {
      {"MCU-1.02", "", u"", u"QLM604-141216 MIRROR", u"MCU-1.02", u"      ", u"      ", u"QLM604-141216 MIRROR"},
      // Full fields: twenty bytes without a zero, 24 and 32 units without a terminator.
      {"ABCDEFGHIJKLMNOPQRST", "01234567890123456789", u"BT-VERSION-1234567890123", u"SUITE-TAG-0123456789012345678901",
       u"ABCDEFGHIJKLMNOPQRST", u"01234567890123456789", u"BT-VERSION-1234567890123", u"SUITE-TAG-0123456789012345678901"},
      {"", "DVD 7", u"CSR 8.1", u"", u"      ", u"DVD 7", u"CSR 8.1", u"      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mcu);
    McuStateRecord frame = VersionFrame(c.mcu, c.dvd);
    OnFrame(frame);
    EXPECT_EQ(Screens().CurrentScreen, SCREEN_VERSION_INFO);
    SystemConfig& config = Screens().ConfigCopy;
    SetWide(config.BtModuleVersion, c.bt);
    SetWide(config.SuiteVersionTag, c.tag);
    Screens().LastDrawnScreen = 0;  // entered afresh
    MadeTextures().clear();
    DrawVersionInfo();
    EXPECT_EQ(MadeTextures()[0], c.mcuShown);
    EXPECT_EQ(MadeTextures()[1], c.dvdShown);
    EXPECT_EQ(MadeTextures()[2], c.btShown);
    EXPECT_EQ(MadeTextures()[7], c.tagShown);
    EXPECT_EQ(MadeTextures()[3], u"Version Info");
    EXPECT_EQ(MadeTextures()[4], u"MCU Version :");
    EXPECT_EQ(MadeTextures()[8], u"ARM Version :");
  }
}

TEST_F(SettingVersionInfoTest, TheTextsAreBuiltOncePerEntry) {
  OnFrame(VersionFrame("MCU-1.02", "DVD-2"));
  DrawVersionInfo();
  OnFrame(VersionFrame("MCU-9.99", "DVD-2"));
  MadeTextures().clear();
  DrawVersionInfo();
  EXPECT_TRUE(MadeTextures().empty());
}

TEST_F(SettingVersionInfoTest, TheTopButtonsWriteTheirCommands) {
  OnFrame(VersionFrame("MCU-1.02", ""));
  DrawVersionInfo();
  Tap(40, 40);   // back
  Tap(120, 40);  // home
  Tap(200, 40);  // the third top button does nothing
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0x02}, {0x08, 0x01}}));
}

}  // namespace
}  // namespace setting_testing
