#pragma once
// Setting's code in the test's process with the sample skin of this build: its layout, its image
// pack in slot 0, its button rectangles and the first language's texts.
#include "framework/language_text.h"
#include "setting/tests/setting_fixture.h"

namespace setting_testing {

class SampleSkinTest : public SettingTest {
 protected:
  // The sample skin with its image pack in slot 0 and its button rectangles, the first language's
  // texts, and text textures recorded by slot (TexturesBySlot).
  void UseSampleSkin() {
    LinkSampleSkin();
    region_.assign(pixbase::kSlotRegionBytes[0] / 2, 0);
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\Setting_Red.pak", 0, region_.data(), region_.size() * 2));
    setting::LoadHomeSkin();
    setting::BuildButtonRects();
    LoadLanguageText(0, setting::TextTable());
    UseTextTable(setting::TextTable());
    TexturesBySlot().clear();
    SetTextTextureMaker(RecordSlotTexture);
  }
};

}  // namespace setting_testing
