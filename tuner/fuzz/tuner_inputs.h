#pragma once
// Tuner's frames from outside it, read from any bytes as a run of frames (each a length byte and
// that many bytes of the McuStateRecord from byte 0), each taken by the frame intake, the
// microcontroller's firmware requests 0xA0..0xA6 among them, and followed by one paint of the
// screen it chose into the display library's buffer, since the renderers index their tables by
// frame bytes. Tuner runs with the sample skin on a unit of the caller's whose card holds a
// microcontroller image and a Bluetooth module image, its clock held still. Shared by the fuzz
// target and the test that replays its inputs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "framework/fuzz/program_inputs.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/code_page.h"
#include "tuner/frame_intake.h"
#include "tuner/paint_dispatch.h"
#include "tuner/radio_texts.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"
#include "tuner/tuner_state.h"

namespace tuner_fuzz {

inline void WriteCardFile(const std::string& relative, std::size_t bytes) {
  const std::filesystem::path file = fs::UnitRoot() + "/card/" + relative;
  std::filesystem::create_directories(file.parent_path());
  std::vector<char> content(bytes);
  for (std::size_t i = 0; i < bytes; ++i) content[i] = static_cast<char>(i * 7);
  std::ofstream(file, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

// What the show of each input finds loaded: the texts and the code page that the show with the
// SystemConfig's first language loads from the sample skin, read once (the skin does not change).
struct ShownTexts {
  tuner::RadioTextTable texts{};
  std::uint32_t codePage = 0;
};

inline ShownTexts& Shown() {
  static ShownTexts shown;
  return shown;
}

// Tuner as its start-up leaves it, with the sample skin's files (in `skinFolder`) linked into the
// unit's skin folder and the two firmware images on the card.
inline void SetUpTuner(const std::string& skinFolder) {
  program_fuzz::UseSampleSkin(skinFolder);
  WriteCardFile("604@@MCU/mcu.bin", 1000);   // 8 blocks, the last one short
  WriteCardFile("604@@BT/module.dfu", 500);  // 3 chunks, the last one short
  program_fuzz::MapImageMap();
  tuner::ResetTunerState();
  tuner::InitApp();
  kernel::TakeOverClock(100000);
  tuner::ResetTunerState();
  tuner::OnShow(SystemConfig{});
  Shown() = {tuner::TextTable(), pixbase::CurrentCodePage()};
}

// Tuner after a fresh start and a show with the SystemConfig's first language, its texts as that
// show loads them, without reading the text file again.
inline void ResetAndShowTuner() {
  tuner::ResetTunerState();
  CodePageSetting(Shown().codePage);
  tuner::TextTable() = Shown().texts;
  tuner::Started().LoadedLanguage = SystemConfig{}.LanguageIndex;
  tuner::OnShow(SystemConfig{});
}

inline void ReadTunerInputs(std::span<const std::uint8_t> bytes) {
  ResetAndShowTuner();
  program_fuzz::ForEachFrame(bytes, 0, 16, [](const McuStateRecord& frame) {
    tuner::OnFrame(frame);
    if (const tuner::Renderer paint = tuner::RendererOf(tuner::Screens().CurrentScreen)) paint();
  });
}

}  // namespace tuner_fuzz
