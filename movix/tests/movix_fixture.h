#pragma once
// Movix's receive side in the test's process: a unit of its own, the camera simulator serving
// "CIS1:" (scripted through its control requests), "CommMapFile" where the frames arrive, and the
// hooks called as the receive thread calls them. Debug lines are kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/program_shell.h"
#include "movix/frame_rules.h"
#include "movix/movix_shell.h"
#include "movix/movix_state.h"
#include "platform/fs/utf.h"
#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/comm_map.h"
#include "platform/pixbase/shared_objects.h"
#include "movix/camera_ops.h"
#include "sim/camera/camera_simulator.h"

namespace movix_testing {

using FrameBytes = std::vector<std::pair<std::size_t, std::uint8_t>>;

// A text file as the unit's readers take it: UTF-16 little-endian after a byte-order mark, lines
// ending with CR LF (`text` is ASCII or UTF-8 with LF line ends).
inline void WriteUnitTextFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file.write("\xFF\xFE", 2);
  for (char16_t c : fs::ToUtf16(text)) {
    if (c == u'\n') file.put('\r').put('\0');
    file.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
  }
}

inline std::vector<std::string>& DebugLines() {
  static std::vector<std::string> lines;
  return lines;
}
inline void KeepDebugLine(std::u16string_view line) { DebugLines().push_back(fs::ToUtf8(line)); }

class MovixTest : public ::testing::Test {
 protected:
  // withCamera false: "CIS1:" has no simulator.
  void SetUpMovix(bool withCamera) {
    ASSERT_TRUE(unit_.ok());
    movix::ResetMovixState();
    DebugLines().clear();
    SetDebugOutSink(KeepDebugLine);
    UseProgramShell(movix::MOVIX_SHELL);
    if (withCamera) {
      std::string problem;
      ASSERT_TRUE(camera_.Start(&problem)) << problem;
    }
    CommLinkState& link = CommLink();
    link.CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
    link.SyncEvent = DD_CreateSynEvent();
    movix::Handles().SysSaveEvent = SysSave_CreateEvent();
    movix::SetInitialState();
    movix::OpenCamera();
  }
  void SetUp() override { SetUpMovix(true); }
  void TearDown() override {
    camera_.Stop();
    SetDebugOutSink(nullptr);
    movix::ResetMovixState();
    ResetCommLink();
  }

  CommMapFile& Map() { return *CommLink().CommMap; }

  // A frame of `length` bytes (byte 0 is length - 1) in "CommMapFile".
  void PutFrame(std::uint8_t mode, const FrameBytes& bytes = {}, std::size_t length = MCU_STATE_RECORD_BYTES) {
    std::uint8_t* record = reinterpret_cast<std::uint8_t*>(&Map().McuState);
    std::memset(record, 0, MCU_STATE_RECORD_BYTES);
    record[0] = static_cast<std::uint8_t>(length - 1);
    record[1] = mode;
    record[0x16] = 255;  // no notice unless the frame names one
    for (const auto& [n, value] : bytes) record[n] = value;
  }
  // The frame taken by the receive thread: its copy handed to the frame hook.
  void Frame(std::uint8_t mode, const FrameBytes& bytes = {}, std::size_t length = MCU_STATE_RECORD_BYTES) {
    PutFrame(mode, bytes, length);
    McuStateRecord copy{};
    std::memcpy(&copy, &Map().McuState, length);
    movix::OnFrame(copy);
  }
  // The show of the launcher with a frame of `mode` in place, then that frame.
  void ShowWith(std::uint8_t mode, const FrameBytes& bytes = {}) {
    PutFrame(mode, bytes);
    SystemConfig config{};
    config.LanguageIndex = 0;
    movix::OnShow(config);
    Frame(mode, bytes);
  }

  std::string Camera(const std::string& request) {
    const auto result = camera_.Control(request);
    return result.ok ? result.text : "error " + result.text;
  }
  // The codes of the requests the camera received since the last call.
  std::vector<std::uint32_t> NewRequests() {
    const auto lines = camera_.Control("requests").lines;
    std::vector<std::uint32_t> codes;
    for (std::size_t i = seenRequests_; i < lines.size(); ++i) {
      const std::size_t at = lines[i].find(' ');
      codes.push_back(static_cast<std::uint32_t>(std::stoul(lines[i].substr(at + 1, 10), nullptr, 16)));
    }
    seenRequests_ = lines.size();
    return codes;
  }
  std::vector<std::string> LinesWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : DebugLines())
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }
  // The LauncherCommand last sent, as (code, first parameter); (0, 0) when none.
  std::pair<std::uint32_t, std::uint8_t> LastLauncherCommand() const {
    const CommMapFile& map = *CommLink().CommMap;
    if (map.Magic != pixbase::kNoticeCommandWaits) return {0, 0};
    return {map.Command.Code, map.Command.Param0};
  }
  void ForgetLauncherCommand() { CommLink().CommMap->Magic = 0; }

  static movix::MovixState& S() { return movix::Movix(); }

  kernel::ScopedTestUnit unit_;
  sim::camera::CameraSimulator camera_;
  std::size_t seenRequests_ = 0;
};

}  // namespace movix_testing
