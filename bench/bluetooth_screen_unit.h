#pragma once
// A unit laid out in a temporary root for BlueTooth's main-screen benchmarks: the sample skin's image
// pack of BlueTooth mapped and loaded, the English texts, the skin records, the background buffer and
// the display library, with BlueTooth's state reset. The benchmark sets the state it paints.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bluetooth/bt_skin.h"
#include "bluetooth/bt_state.h"
#include "bluetooth/bt_texts.h"
#include "bluetooth/init_app.h"
#include "corvane/image_maps.h"
#include "corvane/skin/call_decompress.h"
#include "framework/skin_text_texture.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/surfaces.h"
#include "sim/unit/layout.h"

namespace bench_bluetooth {

inline std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

struct BluetoothScreenUnit {
  BluetoothScreenUnit() {
    using namespace bluetooth;
    std::string error;
    unitsim::LayOutUnitRoot({unit.root(), BuildDir(), false}, &error);
    const kernel::Handle section = kernel::CreateSection(IMG_MAP_NAME, IMG_MAP_BYTES);
    map = static_cast<std::uint8_t*>(kernel::MapSection(section));
    std::ifstream in(std::filesystem::path(unit.root()) / "NandStore" / "VRN" / "Skin" / "BlueTooth_Red.dat",
                     std::ios::binary);
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t length = 0;
    CallDecompress(packed.data(), static_cast<std::uint32_t>(packed.size()), map, &length);
    Mem_ImageResLoad(BT_PACK_PATH, 0, map);
    ResetBtState();
    LoadBluetoothTexts(0, BtTextTable());
    UseTextTable(BtTextTable());
    LoadBlueToothSkin();
    DisplayObjects().BackgroundBuffer = Bg_ImageCreateBuffer();
    DD_Init(1);
  }

  kernel::ScopedTestUnit unit;
  std::uint8_t* map = nullptr;
};

// Writes `text` as UTF-16LE into a zero-filled field of `size` bytes.
template <typename Byte, std::size_t N>
void SetUtf16(Byte (&field)[N], std::u16string_view text) {
  for (std::size_t k = 0; k < N; ++k) field[k] = 0;
  for (std::size_t k = 0; k < text.size() && 2 * k + 1 < N; ++k) {
    field[2 * k] = static_cast<Byte>(text[k] & 0xFF);
    field[2 * k + 1] = static_cast<Byte>(text[k] >> 8);
  }
}

}  // namespace bench_bluetooth
