#pragma once
// What the fuzz targets of the programs' frame intake share: a run of frames read from any bytes,
// a program set up with the sample skin and without text textures (their glyphs are not the
// point), and a unit clock that the programs' sleeps cannot hang on.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/comm_map_layout.h"
#include "framework/fuzz/moved_clock.h"
#include "framework/skin_text_texture.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/comm_map.h"
#include "platform/pixbase/image_pack.h"

namespace program_fuzz {

// Each frame of `bytes` from `at` on, at most `most` of them: a length byte and that many bytes of
// the McuStateRecord from byte 0 (the rest zero; a frame that runs past the end takes what is left).
template <typename Take>
void ForEachFrame(std::span<const std::uint8_t> bytes, std::size_t at, int most, Take take) {
  for (int frames = 0; frames < most && at < bytes.size(); ++frames) {
    const std::size_t stated = bytes[at++];
    const std::size_t length = std::min(stated, bytes.size() - at);
    McuStateRecord frame{};
    std::memcpy(&frame, bytes.data() + at, std::min(length, sizeof frame));
    at += length;
    take(frame);
  }
}

inline int NoTexture(const char16_t*, const pixbase::FontDescription&, int, std::uint32_t, int) { return 1; }

// The sample skin's files (in `skinFolder`) linked into the unit's skin folder, and text textures
// that are made without drawing.
inline void UseSampleSkin(const std::string& skinFolder) {
  const std::filesystem::path skin = fs::UnitRoot() + "/NandStore/VRN/Skin";
  std::filesystem::create_directories(skin);
  for (const auto& file : std::filesystem::directory_iterator(skinFolder)) {
    std::error_code ignored;
    std::filesystem::create_symlink(file.path(), skin / file.path().filename(), ignored);
  }
  SetTextTextureMaker(NoTexture);
}

// The image map as the launcher makes it (the images' pixels stay zero: they are not the point).
inline void MapImageMap() {
  const kernel::Handle section =
      kernel::CreateSection(u"FuzzImageMap", pixbase::kSlotRegionBytes[0] + pixbase::kSlotRegionBytes[1]);
  App().ImgMapFileAddr = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(kernel::MapSection(section)));
}

// A frame as the launcher hands it over: in "CommMapFile" (mapped), with the program of
// `programIndex` registered in front for its ModeCode.
inline void PutFrameInFront(const McuStateRecord& frame, std::uint32_t programIndex) {
  CommMapFile& map = *CommLink().CommMap;
  map.McuState = frame;
  map.Notice.NewModeCode = frame.ModeCode;
  map.Notice.SkinIndex = static_cast<std::uint8_t>(programIndex);
}

}  // namespace program_fuzz
