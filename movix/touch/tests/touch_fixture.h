#pragma once
// Movix's pen hooks in the test's process as the window thread drives them: a program window whose
// timers the test's unit clock drives, "IRC1:" served by the microcontroller simulator, the two ends
// of "MIRRORBOX_QUEUE_NAME", and hit rectangles of known places.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/mirror_box_queue.h"
#include "framework/tests/marked_commands.h"
#include "movix/movix_skin.h"
#include "movix/movix_state.h"
#include "movix/touch/button_actions.h"
#include "movix/touch/ipod_control.h"
#include "movix/touch/pen_input.h"
#include "platform/devices/device.h"
#include "platform/fs/utf.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/queue.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "sim/mcu/simulator.h"

namespace movix_touch_testing {

using Bytes = std::vector<std::uint8_t>;

struct Event {
  std::uint32_t event;
  std::int32_t x, y;
  bool operator==(const Event&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << "{0x" << std::hex << e.event << std::dec << ", " << e.x << ", " << e.y << "}";
}

// The test places: a row of 40-pixel buttons at y 400-440 (id k at x (k-1) × 40), under a slider
// band over the whole bottom (the last entry of the disc bars), and the seek and picture bars
// (ICON 3 and ICON 9) at x 100-700.
inline constexpr int ROW_TOP = 400;
inline constexpr int SLIDER_Y = 460;
inline constexpr int BAR_X = 100;
inline constexpr int BAR_WIDTH = 600;
inline PenPoint InButton(int id) { return {(id - 1) * 40 + 20, ROW_TOP + 20}; }

inline std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}

class TouchTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t START_TICK = 100000;
  static constexpr std::u16string_view WINDOW_CLASS = u"MovixTouchTest";

  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    movix::ResetMovixState();
    movix::SetIpodControlStatusForTest(0);
    Lines().clear();
    SetDebugOutSink([](std::u16string_view line) { Lines().push_back(fs::ToUtf8(line)); });
    std::string problem;
    ASSERT_TRUE(simulator_.Start({}, &problem)) << problem;
    CommLink().Irc1 = devices::OpenDevice(u"IRC1:");
    ASSERT_NE(CommLink().Irc1, devices::kInvalidDevice);
    static const bool registered =
        win::RegisterWindowClass(win::WindowClass{0, win::DefaultWindowProc, 0, 0, WINDOW_CLASS}) != 0;
    ASSERT_TRUE(registered);
    window_ = win::CreateWindowFor(win::WindowSpec{0, WINDOW_CLASS, u"Movix", win::WS_POPUP, 0, 0, 800, 480});
    ASSERT_NE(window_, win::kNoWindow);
    App().MainWindow = window_;
    reader_ = OpenMirrorBoxQueue(kernel::QueueEnd::Read);
    movix::Handles().MirrorBoxQueue = OpenMirrorBoxQueue(kernel::QueueEnd::Write);
    ASSERT_NE(movix::Handles().MirrorBoxQueue, kernel::kNoHandle);
    kernel::TakeOverClock(START_TICK);
    PlaceButtons();
  }

  void TearDown() override {
    if (CommLink().Irc1 != devices::kInvalidDevice) devices::CloseDevice(CommLink().Irc1);
    simulator_.Stop();
    win::DestroyWindowAndChildren(window_);
    App().MainWindow = win::kNoWindow;
    movix::ResetMovixState();
    ResetCommLink();
    kernel::ReleaseClock();
    SetDebugOutSink(nullptr);
  }

  static void PlaceButtons() {
    movix::MovixRects& rects = movix::Rects();
    const auto row = [](auto& table, std::size_t buttons) {
      for (std::size_t i = 0; i < buttons; ++i) {
        const int left = static_cast<int>(i) * 40;
        table[i] = PixRect{left, ROW_TOP, left + 40, ROW_TOP + 40};
      }
    };
    const PixRect slider{0, ROW_TOP, 800, 480};
    row(rects.MainBarRects, 18);
    rects.MainBarRects[18] = slider;
    row(rects.AltBarRects, 17);
    rects.AltBarRects[17] = slider;
    row(rects.AuxBarRects, 10);
    row(rects.IpodBarRects, 17);
    row(rects.SkinPageRects, 19);
    rects.DvdMenuRects = {PixRect{0, 0, 100, 80}, PixRect{699, 400, 799, 479}, PixRect{570, 0, 650, 80}};
    rects.MirrorSideRects = {PixRect{0, 0, 100, 230}, PixRect{0, 250, 100, 480}, PixRect{700, 0, 800, 160},
                             PixRect{700, 160, 800, 320}, PixRect{700, 320, 800, 480}};
    movix::MovixSkin& skin = movix::Skin();
    for (int i = 0; i < 4; ++i) skin.Buttons1[static_cast<std::size_t>(i)] = SkinIcon{{}, i * 40, ROW_TOP, 40, 40};
    skin.Icons[3] = SkinIcon{{}, BAR_X, 450, BAR_WIDTH, 10};
    skin.Icons[9] = SkinIcon{{}, BAR_X, 450, BAR_WIDTH, 10};
  }

  // The pen as the window procedure drives the hooks, and the idle pass after a release.
  static void Down(PenPoint p) { movix::OnPenDown(0, p); }
  static void Up(PenPoint p) {
    movix::OnPenUp(0, p);
    movix::OnIdle();
  }
  static void Move(PenPoint p) { movix::OnPenMove(0, p); }
  static void Tap(PenPoint p) {
    Down(p);
    Up(p);
  }

  // The unit clock moves on; the timers that came due reach the timer hook.
  void Pass(std::uint32_t ms) {
    kernel::AdvanceClock(ms);
    win::Message message;
    while (win::PeekQueue(&message, window_, win::WM_TIMER, win::WM_TIMER, win::PM_REMOVE)) {
      movix::OnTimerMessage(static_cast<std::uint32_t>(message.wParam));
    }
  }

  // The McuCommands written since the last call: a marker command is written after them and waited
  // for.
  std::vector<Bytes> NewCommands() { return shell_testing::NewCommandsSince(simulator_, seen_); }


  // The MirrorBoxEvents waiting in the queue, taken out.
  std::vector<Event> NewEvents() {
    std::vector<Event> events;
    MirrorBoxEvent message{};
    std::uint32_t length = 0;
    while (kernel::ReadQueue(reader_, &message, sizeof(message), &length, 0)) events.push_back({message.Event, message.X, message.Y});
    return events;
  }

  static std::size_t LinesWith(const std::string& text) {
    std::size_t count = 0;
    for (const std::string& line : Lines()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }

  static movix::MovixState& S() { return movix::Movix(); }

  kernel::ScopedTestUnit unit_;
  sim::mcu::McuSimulator simulator_;
  win::Hwnd window_ = win::kNoWindow;
  kernel::Handle reader_ = kernel::kNoHandle;
  std::size_t seen_ = 0;
};

}  // namespace movix_touch_testing
