#pragma once
// Setting's code in the test's process: a fresh unit with its skin folder, Setting's state as
// before InitApp, a small image pack of plain-coloured images, skin files written by the test, the
// debug lines, (for the tests that look at McuCommands) the microcontroller simulator serving
// "IRC1:" with Setting's link open on it, text textures recorded by slot, and the pen driven as
// the window procedure drives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/skin_text_texture.h"
#include "platform/devices/device.h"
#include "platform/fs/utf.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/image_pack.h"
#include "platform/pixbase/tests/pack_fixture.h"
#include "platform/win/sound_output.h"
#include "platform/win/sound_playback.h"
#include "setting/button_rects.h"
#include "setting/home_skin.h"
#include "setting/screen_handlers.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"
#include "setting/text_table.h"
#include "setting/touch_core.h"
#include "sim/mcu/simulator.h"

namespace setting_testing {

using Bytes = std::vector<std::uint8_t>;

// An image of one colour everywhere.
inline pixbase_test::TestImage PlainImage(std::string name, int width, int height, std::uint16_t colour) {
  return {std::move(name), width, height, std::vector<std::uint16_t>(std::size_t(width) * height, colour), {}};
}

// The text of every text texture made, by slot (the texture maker the tests install).
inline std::map<int, std::u16string>& TexturesBySlot() {
  static std::map<int, std::u16string> made;
  return made;
}
inline int RecordSlotTexture(const char16_t* text, const pixbase::FontDescription&, int, std::uint32_t, int slot) {
  TexturesBySlot()[slot] = text;
  return 1;
}

inline std::vector<std::u16string>& SeenLines() {
  static std::vector<std::u16string> lines;
  return lines;
}

// Setting's state, its link and the loaded packs as before InitApp.
inline void ResetSetting() {
  setting::ResetSettingState();
  setting::ResetHomeSkin();
  setting::ResetButtonRects();
  setting::ResetTextTable();
  setting::ResetSettingObjects();
  setting::UseScreenHandlers({});
  ResetCommLink();
  SetTextTextureMaker(nullptr);
  pixbase::UnloadImagePacks();
  win::ForgetSoundRequests();
  win::EnableSoundOutput(false);  // the requests are recorded; nothing is heard
}

class SettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    std::filesystem::create_directories(Host("NandStore/VRN/Skin"));
    ResetAll();
    SeenLines().clear();
    SetDebugOutSink([](std::u16string_view line) { SeenLines().emplace_back(line); });
  }

  void TearDown() override {
    if (CommLink().Irc1 != devices::kInvalidDevice) devices::CloseDevice(CommLink().Irc1);
    simulator_.Stop();
    ResetAll();
    SetDebugOutSink(nullptr);
  }

  static void ResetAll() { ResetSetting(); }

  std::filesystem::path Host(const std::string& relative) const { return std::filesystem::path(unit_.root()) / relative; }

  // A skin file of UTF-16 lines with a byte-order mark.
  void WriteSkinFile(const std::string& name, const std::vector<std::u16string>& lines) const {
    std::string bytes = "\xFF\xFE";
    for (const std::u16string& line : lines) {
      for (const char16_t c : line + u"\r\n") {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
      }
    }
    std::ofstream(Host("NandStore/VRN/Skin/" + name), std::ios::binary) << bytes;
  }

  // The images as Setting's pack in image slot 0.
  void LoadImages(const std::vector<pixbase_test::TestImage>& images) {
    const pixbase_test::BuiltPack pack = pixbase_test::BuildPack(images);
    std::ofstream(Host("NandStore/VRN/Skin/Setting_Red.pak"), std::ios::binary)
        .write(reinterpret_cast<const char*>(pack.pak.data()), static_cast<std::streamsize>(pack.pak.size()));
    region_.assign((pack.data.size() + 1) / 2 + 2, 0);
    std::memcpy(region_.data(), pack.data.data(), pack.data.size());
    ASSERT_TRUE(pixbase::LoadImagePack("\\NandStore\\VRN\\Skin\\Setting_Red.pak", 0, region_.data(), region_.size() * 2));
  }

  // The sample skin of this build (its generated files) in the unit's skin folder.
  void LinkSampleSkin() const {
    const char* build = std::getenv("UNIT_BUILD_DIR");
    const std::filesystem::path out =
        (build ? std::filesystem::path(build) : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path()) /
        "skin" / "out";
    ASSERT_TRUE(std::filesystem::is_directory(out)) << out;
    for (const auto& file : std::filesystem::directory_iterator(out)) {
      const std::filesystem::path to = Host("NandStore/VRN/Skin") / file.path().filename();
      std::filesystem::remove(to);
      std::filesystem::create_symlink(file.path(), to);
    }
  }

  // The simulator serves "IRC1:" and Setting's link writes to it.
  void OpenMcuLink() {
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
    CommLink().Irc1 = devices::OpenDevice(u"IRC1:");
    ASSERT_NE(CommLink().Irc1, devices::kInvalidDevice);
  }

  // Every command written to "IRC1:" so far: the test writes a marker after them and takes what
  // came before it (each write arrives in order).
  std::vector<Bytes> CommandsSoFar() {
    const Bytes marker = {0x7E, 0x7E};
    WriteMcuCommand(marker);
    ++markers_;
    for (std::size_t count = 1; simulator_.WaitForCommands(count, 20000); ++count) {
      std::vector<Bytes> seen;
      std::size_t markers = 0;
      for (const auto& record : simulator_.Commands()) {
        if (record.bytes == marker) {
          ++markers;
        } else {
          seen.push_back(record.bytes);
        }
      }
      if (markers == markers_) return seen;
    }
    ADD_FAILURE() << "the marker command never came";
    return {};
  }

  // The commands written to "IRC1:" since the last call.
  std::vector<Bytes> NewCommands() {
    std::vector<Bytes> all = CommandsSoFar();
    std::vector<Bytes> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(commands_seen_, all.size())), all.end());
    commands_seen_ = all.size();
    return fresh;
  }

  // The pen as the window procedure drives it: the point is stored before the hook runs.
  static void Down(int x, int y) {
    App().LastPenPoint.store({x, y});
    setting::OnPenDown(0, {x, y});
  }
  static void Move(int x, int y) {
    App().LastPenPoint.store({x, y});
    setting::OnPenMove(0, {x, y});
  }
  static void Up(int x, int y) {
    App().LastPenPoint.store({x, y});
    setting::OnPenUp(0, {x, y});
  }
  static void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }

  static std::size_t LinesWith(std::u16string_view text) {
    std::size_t count = 0;
    for (const std::u16string& line : SeenLines()) count += line.find(text) != std::u16string::npos ? 1 : 0;
    return count;
  }

  kernel::ScopedTestUnit unit_;
  sim::mcu::McuSimulator simulator_;
  std::vector<std::uint16_t> region_;
  std::size_t markers_ = 0;
  std::size_t commands_seen_ = 0;
};

// A frame as the receive thread's copy holds it: ModeCode, then `length` bytes in all (byte 0 is
// length - 1), byte n = `fill` + n unless set.
inline McuStateRecord Frame(ModeCode code, std::size_t length = 256, std::uint8_t fill = 0) {
  McuStateRecord frame{};
  for (std::size_t n = 2; n < MCU_STATE_RECORD_BYTES; ++n) frame[n] = static_cast<std::uint8_t>(fill + n);
  frame.LengthMinusOne = static_cast<std::uint8_t>(length - 1);
  frame.ModeCode = code;
  return frame;
}

}  // namespace setting_testing
