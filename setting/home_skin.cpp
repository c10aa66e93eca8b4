#include "setting/home_skin.h"

#include <string>

#include "framework/debug_out.h"
#include "framework/inf_file.h"
#include "framework/skin_section_loader.h"

namespace setting {
namespace {

HomeSkin& State() {
  static HomeSkin skin;
  return skin;
}

template <class Section>
SkinSection Describe(std::uint32_t mask, Section& s) {
  return {.Mask = mask, .Texts = s.Text, .Flags = s.Flag, .Icons = s.Icon, .Buttons1 = s.Button1, .Flashes = s.Flash};
}

}  // namespace

HomeSkin& Skin() { return State(); }

void ResetHomeSkin() { State() = HomeSkin{}; }

int LoadHomeSkin() {
  HomeSkin& skin = State();
  // Section 8 keeps nothing; a ninth section's START ends loading.
  const SkinSection sections[] = {
      Describe(HOME_SECTION_MASK, skin.HomeSection),
      Describe(HOME_SECTION_MASK, skin.GeneralSection),
      Describe(HOME_SECTION_MASK, skin.EqSection),
      Describe(HOME_SECTION_MASK, skin.SoundSection),
      Describe(LEVEL_SECTION_MASK, skin.LevelSection),
      Describe(HOME_SECTION_MASK, skin.MarkedKeysSection),
      Describe(OPTION_LIST_SECTION_MASK, skin.OptionListSection),
      SkinSection{},
  };
  CInfFile inf;
  if (inf.Open(HOME_SKIN_PATH.data()) != 0) {
    DebugOut(u"[Setting] LoadHomeSkin --cannot open " + std::u16string(HOME_SKIN_PATH) + u"\r\n");
    return 1;
  }
  // A damaged file (a section without END) gives the loader's debug line; what it read is kept.
  LoadSkinSections(inf, sections);
  return 1;
}

}  // namespace setting
