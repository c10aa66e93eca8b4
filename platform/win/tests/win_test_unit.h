#pragma once
// A fresh unit per test with a recording window class, and a second process of the same unit that
// makes a window and reports every message it gets.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/fs/tests/child_process.h"
#include "platform/kernel/event.h"
#include "platform/kernel/queue.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/unique_handle.h"
#include "platform/kernel/wait.h"
#include "platform/win/message_queue.h"
#include "platform/win/storage_card.h"
#include "platform/win/window.h"

namespace win::testing {

// A generous bound for something that must happen: only a broken wake takes this long.
inline constexpr std::uint32_t kMustHappenMs = 20000;

inline constexpr std::u16string_view kClass = u"VORNAWIN";

// A message as a test window's procedure saw it.
struct Seen {
  Hwnd window = kNoWindow;
  std::uint32_t id = 0;
  WParam wParam = 0;
  LParam lParam = 0;
  std::uint32_t deviceType = 0;  // WM_DEVICECHANGE: the header's type field
  bool operator==(const Seen& other) const {
    return window == other.window && id == other.id && wParam == other.wParam && lParam == other.lParam;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "{window 0x" << std::hex << seen.window << ", message 0x" << seen.id << ", wParam 0x" << seen.wParam
             << ", lParam 0x" << seen.lParam << std::dec << "}";
}

inline Seen Record(Hwnd window, std::uint32_t id, WParam wParam, LParam lParam) {
  Seen seen{window, id, wParam, lParam, 0};
  if (id == WM_DEVICECHANGE && lParam != 0) {
    seen.deviceType = reinterpret_cast<const DeviceBroadcastVolume*>(lParam)->deviceType;
    seen.lParam = 0;  // an address of the receiver's: compared by its content instead
  }
  return seen;
}

// What the recording procedure saw in this process; in a peer process it reports to the peer log
// instead.
inline std::mutex seenLock;
inline std::vector<Seen> seenHere;
inline kernel::Handle peerLog = kernel::kNoHandle;

inline LResult RecordingProc(Hwnd window, std::uint32_t id, WParam wParam, LParam lParam) {
  const Seen seen = Record(window, id, wParam, lParam);
  if (peerLog != kernel::kNoHandle) {
    kernel::WriteQueue(peerLog, &seen, sizeof seen, kMustHappenMs);
  } else {
    std::lock_guard<std::mutex> guard(seenLock);
    seenHere.push_back(seen);
  }
  if (id == WM_DESTROY) PostQuit(0);
  if (id == WM_USER + 1) return static_cast<LResult>(wParam * 2);
  return DefaultWindowProc(window, id, wParam, lParam);
}

// The class "VORNAWIN" with the recording procedure, once per process (a forked peer has it
// already).
inline bool EnsureTestClass() {
  static bool registered = RegisterWindowClass(WindowClass{3, RecordingProc, 101, 0, kClass}) != 0;
  return registered;
}

// The messages of one kind the recording procedure saw, taken out of the record.
inline std::vector<Seen> TakeSeen(std::uint32_t id) {
  std::lock_guard<std::mutex> guard(seenLock);
  std::vector<Seen> taken;
  std::erase_if(seenHere, [&](const Seen& seen) {
    if (seen.id != id) return false;
    taken.push_back(seen);
    return true;
  });
  return taken;
}

// Dispatches every message the calling thread can take now.
inline void Pump() {
  Message message;
  while (PeekQueue(&message, kNoWindow, 0, 0, PM_REMOVE)) DispatchToWindow(message);
}

class WinUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    {
      std::lock_guard<std::mutex> guard(seenLock);
      seenHere.clear();
    }
    ASSERT_TRUE(EnsureTestClass());
  }

  // A full-screen window of the calling thread, hidden unless `shown`.
  static Hwnd MakeWindow(std::u16string_view title, std::uint32_t exStyle = 0, bool shown = true) {
    const Hwnd window = CreateWindowFor(
        WindowSpec{exStyle, kClass, title, WS_POPUP | (shown ? WS_VISIBLE : 0u), 0, 0, 800, 480, kNoWindow});
    EXPECT_NE(window, kNoWindow) << "window " << std::string(title.begin(), title.end());
    return window;
  }

 private:
  kernel::ScopedTestUnit unit_;
};

// Another process of the unit with one window of class "VORNAWIN": it reports every message its
// window gets through the queue "peer-log" (a first record with id 0 when the window exists) and
// ends when the window is destroyed.
class PeerProcess {
 public:
  explicit PeerProcess(std::u16string title, std::uint32_t exStyle = 0) {
    log_.reset(kernel::CreateQueue(u"peer-log", LogOptions(kernel::QueueEnd::Read)));
    pid_ = fs::testing::StartChild([title, exStyle] { return Run(title, exStyle); });
    ready_ = Next();
  }
  ~PeerProcess() {
    if (pid_ > 0 && !ended_) {
      PostMessageTo(window(), WM_CLOSE, 0, 0);
      End();
    }
  }
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  Hwnd window() const { return ready_.window; }
  pid_t pid() const { return pid_; }

  // The next message the peer's window got; id 0 when none came in time.
  Seen Next() {
    Seen seen{};
    std::uint32_t length = 0;
    if (!kernel::ReadQueue(log_.get(), &seen, sizeof seen, &length, kMustHappenMs)) return Seen{};
    return seen;
  }
  // The next message of one kind (others on the way are skipped).
  Seen NextOf(std::uint32_t id) {
    for (;;) {
      const Seen seen = Next();
      if (seen.id == id || seen.id == 0) return seen;
    }
  }
  // The next message reported already, without waiting; id 0 when there is none.
  Seen Reported() {
    Seen seen{};
    std::uint32_t length = 0;
    if (!kernel::ReadQueue(log_.get(), &seen, sizeof seen, &length, 0)) return Seen{};
    return seen;
  }
  // Nothing more is waiting in the report (everything sent before has been reported, when the peer
  // answered a send made after it).
  bool NothingReported() { return Reported().id == 0; }
  // Waits until the peer has handled everything posted to it before: a send comes after them.
  void Sync() {
    LResult answer = 0;
    EXPECT_TRUE(SendMessageWithTimeout(window(), WM_USER + 99, 0, 0, kMustHappenMs, &answer));
    EXPECT_EQ(Next().id, WM_USER + 99u);
  }
  int End() {
    ended_ = true;
    return fs::testing::WaitForChild(pid_);
  }

 private:
  static kernel::QueueOptions LogOptions(kernel::QueueEnd end) {
    kernel::QueueOptions options;
    options.maxMessages = 256;
    options.maxMessageSize = sizeof(Seen);
    options.end = end;
    return options;
  }
  static int Run(const std::u16string& title, std::uint32_t exStyle) {
    peerLog = kernel::CreateQueue(u"peer-log", LogOptions(kernel::QueueEnd::Write));
    if (peerLog == kernel::kNoHandle || !EnsureTestClass()) return 2;
    const Hwnd window = CreateWindowFor(WindowSpec{exStyle, kClass, title, WS_POPUP, 0, 0, 800, 480, kNoWindow});
    if (window == kNoWindow) return 3;
    const Seen ready{window, 0, 0, 0, 0};
    kernel::WriteQueue(peerLog, &ready, sizeof ready, kMustHappenMs);
    Message message;
    while (NextMessage(&message, kNoWindow, 0, 0) > 0) DispatchToWindow(message);
    return 0;
  }

  kernel::UniqueHandle log_;
  pid_t pid_ = -1;
  bool ended_ = false;
  Seen ready_{};
};

}  // namespace win::testing
