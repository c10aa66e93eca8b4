#pragma once
// Movix's inputs from outside it, read from any bytes: a 16-bit little-endian length L and L bytes
// (fewer when the input is shorter) that are "\NandStore\VRN\Skin\MovixDvdSub.inf", loaded as the
// start-up loads it; one byte, the language index of the show's SystemConfig; then a run of pieces
// (at most 6 frames: each paint composes the whole unit screen, an iPod frame costs up to half a
// second in the fuzz build), each led by a byte:
//   0x00-0x7F  a frame (a length byte and that many bytes of the McuStateRecord from byte 0) in
//              "CommMapFile", taken by the frame intake and followed by one paint of the screen it
//              chose, since the painters index their tables by frame bytes;
//   0x80-0xFF  the camera's next reply on "CIS1:" (scripted_camera.h): bit 6 a wrong sequence
//              number first, bit 5 an error code, bits 0-1 the payload's size, its bytes following.
// Movix runs with the sample skin on a unit of the caller's, a ScriptedCamera serving "CIS1:" and
// the caller's jumping program_fuzz::MovedClock: the detection's sleeps end at once, and the
// camera's replies come over its socket, which the device waits for in the host's time. Shared by
// the fuzz target and the test that replays its inputs.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "framework/comm_link.h"
#include "framework/fuzz/program_inputs.h"
#include "movix/camera_ops.h"
#include "movix/fuzz/scripted_camera.h"
#include "movix/frame_rules.h"
#include "movix/movix_shell.h"
#include "movix/movix_start.h"
#include "movix/movix_state.h"
#include "movix/movix_texts.h"
#include "movix/osd/paint_dispatch.h"
#include "platform/fs/unit_root.h"
#include "platform/pixbase/surfaces.h"

namespace movix_fuzz {

inline constexpr std::size_t DVD_SUB_FILE_MOST = 8192;
inline constexpr int FRAMES_MOST = 6;

// Movix as its start-up leaves it, with the sample skin's files (in `skinFolder`) linked into the
// unit's skin folder, "CommMapFile" mapped and the display started; `camera` serves "CIS1:".
inline void SetUpMovix(const std::string& skinFolder, ScriptedCamera& camera) {
  program_fuzz::UseSampleSkin(skinFolder);
  // The subtitle names are the input's own file, never the sample skin's through its link.
  std::filesystem::remove(fs::UnitRoot() + "/NandStore/VRN/Skin/MovixDvdSub.inf");
  camera.Start();
  program_fuzz::MapImageMap();
  CommLink().CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
  UseProgramShell(movix::MOVIX_SHELL);
  movix::ResetMovixState();
  movix::InitApp();
  DD_Init(0);
}

inline void TakeFrame(const McuStateRecord& frame) {
  program_fuzz::PutFrameInFront(frame, movix::MOVIX_SHELL.Index);
  movix::OnFrame(frame);
  movix::PaintCurrentScreen();
}

inline void ReadMovixInputs(std::span<const std::uint8_t> bytes, ScriptedCamera& camera) {
  camera.ClearScript();
  std::size_t at = 0;
  const auto take = [&](std::size_t most) {
    const std::span<const std::uint8_t> piece = bytes.subspan(at, std::min(most, bytes.size() - at));
    at += piece.size();
    return piece;
  };
  const std::span<const std::uint8_t> stated = take(2);
  const std::size_t fileBytes = stated.size() == 2 ? std::size_t{stated[0]} | std::size_t{stated[1]} << 8 : 0;
  const std::span<const std::uint8_t> file = take(std::min(fileBytes, DVD_SUB_FILE_MOST));
  std::ofstream(fs::UnitRoot() + "/NandStore/VRN/Skin/MovixDvdSub.inf", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  const std::span<const std::uint8_t> language = take(1);
  SystemConfig config{};
  config.LanguageIndex = language.empty() ? 0 : language[0];

  // Each input starts Movix afresh: its state, the camera opened again and the names loaded.
  movix::ResetMovixState();
  movix::SetInitialState();
  movix::OpenCamera();
  movix::LoadDvdSubtitleNames(movix::DvdLanguageNames());
  CommLink().CommMap->McuState = McuStateRecord{};
  movix::OnShow(config);
  for (int frames = 0; at < bytes.size();) {
    const std::uint8_t lead = bytes[at++];
    if (lead < 0x80) {
      if (at >= bytes.size() || frames++ == FRAMES_MOST) break;
      const std::span<const std::uint8_t> frame = take(std::size_t{bytes[at]} + 1);
      program_fuzz::ForEachFrame(frame, 0, 1, TakeFrame);
    } else {
      const std::span<const std::uint8_t> payload = take(lead & 3u);
      camera.Script({.wrongSequence = (lead & 0x40) != 0,
                     .error = (lead & 0x20) ? 31u : 0u,
                     .payload = {payload.begin(), payload.end()}});
    }
  }
}

}  // namespace movix_fuzz
