#pragma once
// Refitter.exe run as the unit's boot runs it, in a fresh unit of the test: the boot mode in the
// boot argument area, the package on the card, the microcontroller simulator serving "IRC1:" in the
// test's process; the test reads the files, the commands and the unit screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fstream>

#include "platform/fs/registry.h"
#include "platform/kernel/bsp_args.h"
#include "platform/kernel/process.h"
#include "platform/pixbase/pix_rect.h"
#include "platform/pixbase/rgb565.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/screen_size.h"
#include "refitter/boot_mode.h"
#include "refitter/ce_shell_dlg.h"
#include "refitter/package/tests/package_fixture.h"
#include "refitter/refitter_images.h"
#include "services/os_version.h"
#include "sim/mcu/simulator.h"

namespace refitter::testing {

using Screen = std::vector<std::uint16_t>;
using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint16_t kWhite = 0xFFFF;
inline const std::uint16_t kRed = pixbase::Rgb565(245, 0, 0);
inline const std::uint16_t kEndFill = pixbase::Rgb565(42, 53, 61);

inline constexpr PixRect kStatusRect{148, 351, 648, 391};
inline constexpr PixRect kNoticeRect{153, 94, 653, 134};

inline Screen ScreenNow() {
  pixbase::ScreenLock lock;
  const std::uint16_t* pixels = pixbase::ScreenPixels();
  return Screen(pixels, pixels + pixbase::kScreenWidth * pixbase::kScreenHeight);
}

inline std::uint16_t At(const Screen& screen, int x, int y) { return screen[static_cast<std::size_t>(y) * pixbase::kScreenWidth + x]; }

inline int CountIn(const Screen& screen, const PixRect& rect, std::uint16_t colour) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) count += At(screen, x, y) == colour ? 1 : 0;
  }
  return count;
}

// True when the spinner's place shows frame k exactly.
inline bool ShowsSpinnerFrame(const Screen& screen, int k) {
  const std::uint16_t* frame = kSpinnerPixels + static_cast<std::size_t>(k) * kSpinnerWidth * kSpinnerHeight;
  for (int y = 0; y < kSpinnerHeight; ++y) {
    for (int x = 0; x < kSpinnerWidth; ++x) {
      if (At(screen, 330 + x, 187 + y) != frame[y * kSpinnerWidth + x]) return false;
    }
  }
  return true;
}

// The end texts: the result's colour in the status place, red in the notice place, on the fill.
inline bool ShowsEnd(const Screen& screen, bool ok) {
  const bool status = ok ? CountIn(screen, kStatusRect, kWhite) > 20 && CountIn(screen, kStatusRect, kRed) == 0
                         : CountIn(screen, kStatusRect, kRed) > 20 && CountIn(screen, kStatusRect, kWhite) == 0;
  return status && CountIn(screen, kStatusRect, kEndFill) > 5000 && CountIn(screen, kNoticeRect, kRed) > 50 &&
         CountIn(screen, kNoticeRect, kEndFill) > 5000;
}

class RefitterTest : public ::testing::Test {
 public:
  static constexpr const char* kFixedPackage = "vr_k3@01/app.vrk";

 protected:
  // A generous bound for what must happen: only a fault takes this long.
  static constexpr std::uint32_t kBound = 20000;
  void SetUp() override {
    std::filesystem::create_directories(unit_.Host("NandStore/VRN"));
    std::filesystem::create_symlink(REFITTER_EXE, unit_.Host("NandStore/VRN/Refitter.exe"));
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
  }
  void TearDown() override {
    if (process_.process != kernel::kNoHandle) {
      kernel::TerminateProcess(process_.process, 0);
      kernel::CloseHandle(process_.process);
      kernel::CloseHandle(process_.thread);
    }
    simulator_.Stop();
  }

  static void SetBootMode(std::uint32_t bootMode) {
    std::memcpy(kernel::MapBspArgs() + kernel::kBspBootModeOffset, &bootMode, sizeof bootMode);
  }
  static void SetIdentPath(std::optional<std::u16string> path) {
    auto key = fs::RegistryKey::Create(IDENT_KEY);
    ASSERT_TRUE(key);
    if (path) {
      ASSERT_EQ(key->WriteString(IDENT_PATH_VALUE, *path), fs::RegResult::Ok);
    } else {
      key->DeleteValue(IDENT_PATH_VALUE);
    }
  }

  void StartRefitter(std::uint32_t bootMode) {
    SetBootMode(bootMode);
    kernel::StartOptions options;
    options.suspended = false;
    ASSERT_TRUE(kernel::StartProcess(u"\\NandStore\\VRN\\Refitter.exe", u"", options, &process_));
  }

  // The commands the simulator received, after waiting for at least `count` of them.
  std::vector<Bytes> AwaitCommands(std::size_t count) {
    EXPECT_TRUE(simulator_.WaitForCommands(count, kBound)) << "waited for " << count << " commands";
    std::vector<Bytes> commands;
    for (const auto& record : simulator_.Commands()) commands.push_back(record.bytes);
    return commands;
  }
  std::vector<sim::mcu::CommandRecord> CommandRecords() const { return simulator_.Commands(); }

  // Waits until the unit screen satisfies `shows`, bounded; the screen then (or the last one seen).
  static Screen AwaitScreen(const std::function<bool(const Screen&)>& shows, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBound);
    for (;;) {
      const std::uint32_t frame = pixbase::ScreenFrameNumber();
      Screen screen = ScreenNow();
      if (shows(screen)) return screen;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        ADD_FAILURE() << "the screen never showed " << what << "; status place: " << CountIn(screen, kStatusRect, kWhite)
                      << " white, " << CountIn(screen, kStatusRect, kRed) << " red, " << CountIn(screen, kStatusRect, kEndFill)
                      << " fill; notice place: " << CountIn(screen, kNoticeRect, kRed) << " red";
        return screen;
      }
      pixbase::WaitForFrameAfter(frame, static_cast<std::uint32_t>(left.count()));
    }
  }

  // The unit log's lines that hold `text`.
  std::vector<std::string> LogLinesWith(const std::string& text) const {
    std::ifstream log(unit_.Host("unit.log"));
    std::vector<std::string> found;
    for (std::string line; std::getline(log, line);) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  PackageUnit unit_;
  sim::mcu::McuSimulator simulator_;
  kernel::ProcessInfo process_;
};

}  // namespace refitter::testing
