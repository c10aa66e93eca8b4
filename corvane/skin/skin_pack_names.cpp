/*
 * Looks up a pack and colour in one constant table and gives the file's name, or its path in the
 * skin folder. Both functions rest on the same range check, and an empty result means there is no
 * such file.
 */
#include "corvane/skin/skin_pack_names.h"

#include "framework/skin_folder.h"

namespace {

// Rows follow the pack index less one, columns the colour index.
constexpr std::u16string_view kFileNames[SKIN_PACK_COUNT][SKIN_COLOUR_COUNT] = {
    {u"Setting_Red.dat", u"Setting_amber.dat", u"Setting_green.dat", u"Setting_blue.dat", u"Setting_purple.dat",
     u"Setting_Yellow.dat"},
    {u"Tuner_Red.dat", u"Tuner_Amber.dat", u"Tuner_Green.dat", u"Tuner_Blue.dat", u"Tuner_Purple.dat",
     u"Tuner_Yellow.dat"},
    {u"BlueTooth_Red.dat", u"BlueTooth_amber.dat", u"BlueTooth_green.dat", u"BlueTooth_blue.dat",
     u"BlueTooth_purple.dat", u"BlueTooth_Yellow.dat"},
    {u"Movix_Red.dat", u"Movix_Amber.dat", u"Movix_green.dat", u"Movix_blue.dat", u"Movix_purple.dat",
     u"Movix_yellow.dat"},
    {u"Dynamic_Red.dat", u"Dynamic_amber.dat", u"Dynamic_green.dat", u"Dynamic_Blue.dat", u"Dynamic_purple.dat",
     u"Dynamic_yellow.dat"},
};

}  // namespace

std::u16string_view SkinPackFileName(std::uint32_t pack, std::uint32_t colour) {
  // Without the lower bound, pack 0 would wrap in pack - 1 below.
  if (pack < SKIN_PACK_SETTING || pack > SKIN_PACK_DYNAMIC || colour >= SKIN_COLOUR_COUNT) return {};
  // Pack 3 in colour 1 reads row 2, column 1: "BlueTooth_amber.dat".
  return kFileNames[pack - 1][colour];
}

std::u16string SkinPackPath(std::uint32_t pack, std::uint32_t colour) {
  const std::u16string_view name = SkinPackFileName(pack, colour);
  if (name.empty()) return {};
  return std::u16string(SKIN_FOLDER) + std::u16string(name);
}
