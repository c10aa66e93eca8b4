#pragma once
// Tuner run in the test's process as the unit runs it: a unit laid out from this build (the sample
// skin and the fonts), the microcontroller simulator taking the commands written to "IRC1:",
// Tuner's own shell table with its hooks, and the test playing the launcher (shell_fixture.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "corvane/image_maps.h"
#include "corvane/skin/call_decompress.h"
#include "framework/tests/shell_fixture.h"
#include "platform/kernel/section.h"
#include "sim/mcu/simulator.h"
#include "sim/unit/layout.h"
#include "tuner/tuner_shell.h"
#include "tuner/tuner_state.h"

namespace tuner_testing {

using shell_testing::Saw;
using shell_testing::Seen;
using Bytes = std::vector<std::uint8_t>;

// Bytes of a frame by their number in the McuStateRecord.
using FrameBytes = std::vector<std::pair<std::size_t, std::uint8_t>>;

inline std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

namespace hooks {
// Tuner's hooks, each followed by the recorder's, so that the test knows what was taken.
inline void OnFrame(const McuStateRecord& frame) {
  tuner::TUNER_SHELL.Hooks.OnFrame(frame);
  shell_testing::hooks::OnFrame(frame);
}
inline void PaintCurrentScreen() {
  tuner::TUNER_SHELL.Hooks.PaintCurrentScreen();
  shell_testing::hooks::PaintCurrentScreen();
}
inline void OnShow(const SystemConfig& config) {
  tuner::TUNER_SHELL.Hooks.OnShow(config);
  shell_testing::hooks::OnShow(config);
}
inline void OnHide() {
  tuner::TUNER_SHELL.Hooks.OnHide();
  shell_testing::hooks::OnHide();
}
}  // namespace hooks

class TunerTest : public shell_testing::ShellTest {
 public:
  void SetUp() override {
    ShellTest::SetUp();
    tuner::ResetTunerState();
    std::string error;
    const unitsim::LayoutOptions layout{.root = unit_.root(), .buildDir = BuildDir(), .linked = true};
    ASSERT_TRUE(unitsim::LayOutUnitRoot(layout, &error)) << error;
    program_ = tuner::TUNER_SHELL;
    program_.Hooks.OnFrame = hooks::OnFrame;
    program_.Hooks.PaintCurrentScreen = hooks::PaintCurrentScreen;
    program_.Hooks.OnShow = hooks::OnShow;
    program_.Hooks.OnHide = hooks::OnHide;
    program_.Hooks.OnTimerMessage = shell_testing::hooks::OnTimerMessage;  // the fence of WaitForPostedMessages
  }

  // Tuner as the launcher starts it: with the address of an image map that holds Tuner's images and
  // the Dynamic ones, decompressed from the laid-out unit's red packs.
  void StartShell() {
    ASSERT_NO_FATAL_FAILURE(FillImageMap());
    char address[16];
    std::snprintf(address, sizeof address, "%x", imageMapAddress_);
    ShellTest::StartShell(std::u16string(address, address + std::strlen(address)));
  }

  void TearDown() override {
    ShellTest::TearDown();
    if (imageMap_) kernel::UnmapSection(imageMap_);
    imageMap_ = nullptr;
    simulator_.Stop();
    tuner::ResetTunerState();
  }

  // The microcontroller simulator takes what Tuner writes to "IRC1:" (started before Tuner opens it).
  void StartMicrocontroller() {
    std::string problem;
    ASSERT_TRUE(simulator_.Start({.bootByte0 = {}, .rules = {}}, &problem)) << problem;
  }

  // The McuCommands of every write Tuner finished so far: a count taken to mark where a step's
  // commands begin holds each command written before it.
  std::vector<Bytes> Commands() {
    EXPECT_TRUE(simulator_.TakeWhatWasSent(shell_testing::kMustHappenMs)) << "the simulator took no messages";
    std::vector<Bytes> all;
    for (const auto& command : simulator_.Commands()) all.push_back(command.bytes);
    return all;
  }
  // The commands after the first `from`: every one Tuner's finished writes sent (and, after a
  // chance, those of its other threads).
  std::vector<Bytes> CommandsSince(std::size_t from) {
    GiveThreadsAChance();
    std::vector<Bytes> all = Commands();
    return std::vector<Bytes>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
  }

  // A frame of `length` bytes (byte 0 is length - 1) with the ModeCode and the bytes given.
  void PutTunerFrame(ModeCode code, const FrameBytes& bytes, std::size_t length = MCU_STATE_RECORD_BYTES) {
    std::uint8_t* record = reinterpret_cast<std::uint8_t*>(&Map().McuState);
    std::memset(record, 0, MCU_STATE_RECORD_BYTES);
    record[0] = static_cast<std::uint8_t>(length - 1);
    record[1] = code;
    for (const auto& [n, value] : bytes) record[n] = value;
  }
  // The frame sent while Tuner is in front (or hidden): only its event is set. Waits until taken.
  void SendTunerFrame(ModeCode code, const FrameBytes& bytes = {}, std::size_t length = MCU_STATE_RECORD_BYTES) {
    const int frames = Saw().Copy().frames;
    PutTunerFrame(code, bytes, length);
    kernel::SetEvent(ProgramEvent());
    ASSERT_TRUE(Saw().WaitFor([frames](const Seen& s) { return s.frames > frames; })) << "frame 0x" << std::hex << +code;
  }

  // A pen message at (x, y), handled on the window thread before this returns.
  void PenAt(std::uint32_t message, int x, int y) {
    Send(message, 0, static_cast<win::LParam>((static_cast<std::uint32_t>(y) << 16) | static_cast<std::uint16_t>(x)));
  }
  void Tap(int x, int y) {
    PenAt(win::WM_LBUTTONDOWN, x, y);
    PenAt(win::WM_LBUTTONUP, x, y);
  }

  // A file of the storage card (card/ of the unit root), its folders made first.
  std::filesystem::path CardPath(const std::string& relative) const {
    return std::filesystem::path(unit_.root()) / "card" / relative;
  }
  void PutCardFile(const std::string& relative, const Bytes& bytes = Bytes(300, 0x5A)) const {
    std::filesystem::create_directories(CardPath(relative).parent_path());
    std::ofstream out(CardPath(relative), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.flush()) << relative;
  }

  sim::mcu::McuSimulator simulator_;

 private:
  void Decompress(const std::string& file, std::size_t offset) {
    std::ifstream in(std::filesystem::path(unit_.root()) / "NandStore" / "VRN" / "Skin" / file, std::ios::binary);
    ASSERT_TRUE(in.good()) << file;
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t length = 0;
    ASSERT_NE(CallDecompress(packed.data(), static_cast<std::uint32_t>(packed.size()),
                             static_cast<std::uint8_t*>(imageMap_) + offset, &length),
              0)
        << file;
  }
  void FillImageMap() {
    if (imageMap_) return;
    const kernel::Handle section = kernel::CreateSection(IMG_MAP_NAME, IMG_MAP_BYTES);
    ASSERT_NE(section, kernel::kNoHandle);
    imageMap_ = kernel::MapSection(section);
    ASSERT_NE(imageMap_, nullptr);
    imageMapAddress_ = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(imageMap_));
    ASSERT_NO_FATAL_FAILURE(Decompress("Tuner_Red.dat", 0));
    ASSERT_NO_FATAL_FAILURE(Decompress("Dynamic_Red.dat", DYNAMIC_IMAGES_OFFSET));
  }

  void* imageMap_ = nullptr;
  std::uint32_t imageMapAddress_ = 0;
};

}  // namespace tuner_testing
