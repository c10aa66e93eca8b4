/*
 * Gives a benchmark a ready skin by being a member of its screen struct: the member's constructor
 * runs before the body of the screen's own, which can then paint at once. The order inside
 * matters. The root is laid out before files are read from it, and the section is mapped before
 * images are unpacked into it.
 */
#pragma once
// A unit laid out from this build for Tuner's paint benchmarks: Tuner's and the Dynamic images in
// its image map, and Tuner's skin, button rectangles and English texts loaded as its start-up
// loads them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "corvane/image_maps.h"
#include "corvane/skin/call_decompress.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/image_pack.h"
#include "sim/unit/layout.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/tuner_start.h"

namespace tuner_bench {

// UNIT_BUILD_DIR wins when set; otherwise the folder two levels above the executable is taken, so
// /b/bench/x gives /b.
inline std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

struct TunerSkinUnit {
  TunerSkinUnit() {
    std::string error;
    unitsim::LayOutUnitRoot({unit.root(), BuildDir(), false}, &error);
    const kernel::Handle section = kernel::CreateSection(IMG_MAP_NAME, IMG_MAP_BYTES);
    map = static_cast<std::uint8_t*>(kernel::MapSection(section));
    Decompress("Tuner_Red.dat", 0);
    // The same offset is passed when pack 1 is loaded below; the two must agree for the pack to
    // find its pixels.
    Decompress("Dynamic_Red.dat", DYNAMIC_IMAGES_OFFSET);
    Mem_ImageResLoad(tuner::TUNER_PACK_PATH, 0, map);
    Mem_ImageResLoad(tuner::DYNAMIC_PACK_PATH, 1, map + DYNAMIC_IMAGES_OFFSET);
    tuner::LoadRadioSkin(0);
    tuner::BuildRadioButtonRects();
    tuner::LoadRadioTexts(0, tuner::TextTable());
    UseTextTable(tuner::TextTable());
  }
  // Needs map to be set and the root laid out, as it unpacks straight to map + offset.
  void Decompress(const char* file, std::size_t offset) {
    std::ifstream in(std::filesystem::path(unit.root()) / "NandStore" / "VRN" / "Skin" / file, std::ios::binary);
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t length = 0;
    CallDecompress(packed.data(), static_cast<std::uint32_t>(packed.size()), map + offset, &length);
  }

  kernel::ScopedTestUnit unit;
  std::uint8_t* map = nullptr;
};

}  // namespace tuner_bench
