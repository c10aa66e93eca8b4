#pragma once
// A program shell run in the test's process as the unit runs it: a fresh unit, the shell's window
// thread running WinMain, its receive and redraw threads, and the test playing the launcher with the
// launcher's own operations (the ModeNotice, the switch notice, the hide and the program's event).
// The test program's hooks record what they see; a paint can be held until the test lets it go.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "corvane/comm_map_file.h"
#include "corvane/launcher_shared.h"
#include "corvane/mailboxes.h"
#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/program_shell.h"
#include "framework/program_start.h"
#include "framework/ui_show_thread.h"
#include "framework/win_main.h"
#include "platform/fs/utf.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/kernel/thread.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/shared_objects.h"
#include "platform/win/message_queue.h"
#include "platform/win/resources.h"
#include "platform/win/window.h"

namespace shell_testing {

// A generous bound for something that must happen: only a broken wake takes this long.
inline constexpr std::chrono::seconds kMustHappen{20};
inline constexpr std::uint32_t kMustHappenMs = 20000;

// What the test program's hooks saw.
struct Seen {
  int initApps = 0;
  int paints = 0;
  std::vector<std::uint64_t> paintTimes;  // the unit clock at each paint
  int frames = 0;
  ModeCode lastFrameCode = 0;
  int shows = 0;
  std::uint32_t showLanguage = 0;
  int hides = 0;
  std::uint32_t runningAtHide = 0xFFFF;  // redraw threads in their loop when OnHide ran
  int idles = 0;
  std::vector<PenPoint> penDowns, penUps, penMoves;
  std::vector<std::uint32_t> timers;
  std::vector<win::WParam> deviceEvents;
  std::vector<std::uint32_t> appCommands;
  std::vector<std::size_t> waitObjects;
  std::vector<std::u16string> lines;
  bool holdPaints = false;  // a paint waits while it is set
  bool paintHeld = false;   // a paint is waiting now
};

class Recorder {
 public:
  static Recorder& Get() {
    static Recorder recorder;
    return recorder;
  }

  // Changes what was seen and wakes the waiters.
  template <class Change>
  void Note(Change change) {
    std::lock_guard<std::mutex> guard(lock_);
    change(seen_);
    changed_.notify_all();
  }

  Seen Copy() {
    std::lock_guard<std::mutex> guard(lock_);
    return seen_;
  }

  // Waits until the predicate holds of what was seen; false when kMustHappen passed first.
  bool WaitFor(const std::function<bool(const Seen&)>& holds) {
    std::unique_lock<std::mutex> lock(lock_);
    return changed_.wait_for(lock, kMustHappen, [&] { return holds(seen_); });
  }

  // A paint that comes while paints are held waits here until they are let go.
  void PaintGate() {
    std::unique_lock<std::mutex> lock(lock_);
    if (!seen_.holdPaints) return;
    seen_.paintHeld = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !seen_.holdPaints; });
    seen_.paintHeld = false;
    changed_.notify_all();
  }

  void Reset() {
    std::lock_guard<std::mutex> guard(lock_);
    seen_ = Seen{};
    changed_.notify_all();
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  Seen seen_;
};

inline Recorder& Saw() { return Recorder::Get(); }

// The test program's hooks.
namespace hooks {
inline void InitApp() {
  Saw().Note([](Seen& s) { ++s.initApps; });
}
inline void OnPenDown(win::WParam, PenPoint p) {
  Saw().Note([p](Seen& s) { s.penDowns.push_back(p); });
}
inline void OnPenUp(win::WParam, PenPoint p) {
  Saw().Note([p](Seen& s) { s.penUps.push_back(p); });
}
inline void OnPenMove(win::WParam, PenPoint p) {
  p.x += 1000;  // the hook's copy: LastPenPoint keeps the point of the message
  Saw().Note([p](Seen& s) { s.penMoves.push_back(p); });
}
inline void OnIdle() {
  Saw().Note([](Seen& s) { ++s.idles; });
}
inline void OnTimerMessage(std::uint32_t id) {
  Saw().Note([id](Seen& s) { s.timers.push_back(id); });
}
inline void OnDeviceChange(std::uint32_t, win::WParam event) {
  Saw().Note([event](Seen& s) { s.deviceEvents.push_back(event); });
}
inline void PaintCurrentScreen() {
  Saw().PaintGate();
  const std::uint64_t now = kernel::UnitMilliseconds();
  Saw().Note([now](Seen& s) {
    ++s.paints;
    s.paintTimes.push_back(now);
  });
}
inline void OnShow(const SystemConfig& config) {
  Saw().Note([&config](Seen& s) {
    ++s.shows;
    s.showLanguage = config.LanguageIndex;
  });
}
inline void OnHide() {
  const std::uint32_t running = CUiShowThread::RunningCount();
  Saw().Note([running](Seen& s) {
    ++s.hides;
    s.runningAtHide = running;
  });
}
inline void OnFrame(const McuStateRecord& frame) {
  const ModeCode code = frame.ModeCode;
  Saw().Note([code](Seen& s) {
    ++s.frames;
    s.lastFrameCode = code;
  });
}
inline void OnAppCommand(std::uint32_t command, const SystemConfig&) {
  Saw().Note([command](Seen& s) { s.appCommands.push_back(command); });
}
inline void OnWaitObject(std::size_t index) {
  Saw().Note([index](Seen& s) { s.waitObjects.push_back(index); });
}
inline void KeepLine(std::u16string_view line) {
  Saw().Note([line](Seen& s) { s.lines.emplace_back(line); });
}
}  // namespace hooks

// A program like Setting (ProgramIndex 1, its ModeCodes, its shell's ways) with recording hooks;
// a test changes what it needs before StartShell. InitOK comes at the end of InitCommLink, so that
// the test knows when the shell runs.
inline ProgramShell TestProgram() {
  return ProgramShell{
      .Title = u"Setting",
      .Index = PROGRAM_SETTING,
      .ModeCodes = SETTING_MODE_CODES,
      .ReceivePriority = 1,
      .ConfigCopyBytes = SYSTEM_CONFIG_BYTES,
      .HasRedrawThread = true,
      .Pacing = RedrawPacing::None,
      .ForeignModeCodeLine = u"\r[Setting]CUiShowThread::ThreadRun CMD IS CHANGED!!!\r\n",
      .Card = CardScan::None,
      .InitOk = InitOkAt::EndOfCommLink,
      .TakesAppCommands = false,
      .HidesUnderDrawingMutex = false,
      .Hooks =
          {
              .InitApp = hooks::InitApp,
              .OnPenDown = hooks::OnPenDown,
              .OnPenUp = hooks::OnPenUp,
              .OnPenMove = hooks::OnPenMove,
              .OnTimerMessage = hooks::OnTimerMessage,
              .OnDeviceChange = hooks::OnDeviceChange,
              .PaintCurrentScreen = hooks::PaintCurrentScreen,
              .OnShow = hooks::OnShow,
              .OnHide = hooks::OnHide,
              .OnFrame = hooks::OnFrame,
              .OnAppCommand = hooks::OnAppCommand,
              .OnWaitObject = hooks::OnWaitObject,
          },
  };
}

class ShellTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    Saw().Reset();
    SetDebugOutSink(&hooks::KeepLine);
    ResetLauncherShared();
    ASSERT_EQ(OpenCommMapFile(), CommMapOpen::Mapped);
    Launcher().SyncEvent = DD_CreateSynEvent();
    initOk_ = kernel::CreateEvent(INIT_OK_EVENT_NAME, kernel::ResetMode::Auto, false);
  }

  void TearDown() override {
    Saw().Note([](Seen& s) { s.holdPaints = false; });
    StopShell();
    ResetProgramShell();
    ResetLauncherShared();
    SetDebugOutSink(nullptr);
    kernel::ReleaseClock();
  }

  // Starts the shell with program_ on a window thread of its own, as the launcher starts a program,
  // and waits for "InitOK" (InitOkAt::EndOfCommLink unless the test chose another) and for the
  // messages of the start-up.
  void StartShell(std::u16string commandLine = u"10000000", bool waitForInitOk = true) {
    UseProgramShell(program_);
    win::RegisterProgramResources(program_.Title);
    window_ = std::thread(
        [this, commandLine] {
          windowThreadId_ = kernel::CurrentThreadId();
          exitCode_ = WinMain(win::ProgramInstance(), 0, commandLine, win::SW_SHOWNORMAL);
        });
    if (waitForInitOk) {
      ASSERT_EQ(kernel::WaitForObject(initOk_, kMustHappenMs), kernel::kWaitObject0);
    }
    // The launcher's handshake: the program's event, opened by its title.
    AppSlot& slot = *SlotOf(program_.Index);
    slot.Event = kernel::CreateEvent(program_.Title, kernel::ResetMode::Auto, false);
    slot.Ready = 1;
    // The start-up's own messages (the activation) are taken before the test begins.
    if (waitForInitOk) WaitForPostedMessages();
  }

  // Ends the program as the unit does: its window is closed, the loop meets the quit message.
  void StopShell() {
    if (!window_.joinable()) return;
    const win::Hwnd window = App().MainWindow;
    if (window != win::kNoWindow) win::PostMessageTo(window, win::WM_CLOSE, 0, 0);
    window_.join();
  }

  CommMapFile& Map() { return *Launcher().CommMap; }
  kernel::Handle ProgramEvent() { return SlotOf(program_.Index)->Event; }
  win::Hwnd Window() { return App().MainWindow; }

  // The microcontroller's frame at +0: the ModeCode and the payload bytes after it.
  void PutFrame(ModeCode code, std::vector<std::uint8_t> payload = {}) {
    std::uint8_t* record = reinterpret_cast<std::uint8_t*>(&Map().McuState);
    std::memset(record, 0, MCU_STATE_RECORD_BYTES);
    record[0] = static_cast<std::uint8_t>(payload.size() + 1);
    record[1] = code;
    if (!payload.empty()) std::memcpy(record + 2, payload.data(), payload.size());
  }

  // A frame of the program in front: the launcher only sets the program's event. Waits until the
  // program took it.
  void SendFrame(ModeCode code) {
    const int frames = Saw().Copy().frames;
    PutFrame(code);
    kernel::SetEvent(ProgramEvent());
    ASSERT_TRUE(Saw().WaitFor([frames](const Seen& s) { return s.frames > frames; }))
        << "frame 0x" << std::hex << +code;
  }

  // The launcher's switch to the program: the ModeNotice, the switch notice and the program's event,
  // with the frame that brought it. Waits until the program took the frame.
  void Show(ModeCode code) {
    const int frames = Saw().Copy().frames;
    PostModeNotice(program_.Index, code, previous_);
    previous_ = code;
    PutFrame(code);
    PostSwitchNotice(program_.Index, code);
    kernel::SetEvent(ProgramEvent());
    ASSERT_TRUE(Saw().WaitFor([frames](const Seen& s) { return s.frames > frames; })) << "show 0x" << std::hex << +code;
  }

  // The launcher's hide: returns once the program answered (1).
  int Hide() { return SendHideToApp(program_.Index); }

  // Waits until `paints` paints were made.
  void WaitForPaints(int paints) {
    ASSERT_TRUE(Saw().WaitFor([paints](const Seen& s) { return s.paints >= paints; })) << paints << " paints";
  }

  // The first 32-bit words of the ControlBlock.
  ControlBlock Head() {
    ControlBlock head;
    std::memcpy(&head, &Map().PublishedConfig, sizeof head);
    return head;
  }

  // The unit's id of the window thread (0 before it runs), for kernel::ThreadIsBlocked.
  std::uint32_t WindowThreadId() const { return windowThreadId_.load(); }

  // A message handled by the window procedure on the window thread; returns its result.
  win::LResult Send(std::uint32_t message, win::WParam wParam, win::LParam lParam) {
    return win::SendMessageTo(Window(), message, wParam, lParam);
  }

  // Waits until the window thread has taken every message posted to it so far: a timer message
  // posted after them reaches the test program's timer hook.
  void WaitForPostedMessages() {
    static std::uint32_t fence = 0x7000;
    const std::uint32_t id = ++fence;
    win::PostMessageTo(Window(), win::WM_TIMER, id, 0);
    ASSERT_TRUE(Saw().WaitFor(
        [id](const Seen& s) { return std::find(s.timers.begin(), s.timers.end(), id) != s.timers.end(); }));
  }

  // Waits until a condition outside the recorder holds (shared memory, a thread's state), looking
  // again every millisecond; false when kMustHappen passed first.
  static bool PollUntil(const std::function<bool()>& holds) {
    const auto until = std::chrono::steady_clock::now() + kMustHappen;
    while (!holds()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Moves the unit clock on a millisecond at a time until `holds`, giving the threads a turn of
  // `turn` after each step; returns the milliseconds it took (limitMs when it never held). A step is
  // made only once every other thread of the process sleeps and `settled` holds (for example: a
  // simulator took what the program wrote), so a thread that runs late under load takes a time that
  // fell due at that time and not some steps later, and the limit counts the program's time, not
  // the machine's. A thread that never sleeps within kMustHappen fails the test with its name.
  static std::uint32_t AdvanceUntil(const std::function<bool()>& holds, std::uint32_t limitMs = 100000,
                                    std::chrono::microseconds turn = std::chrono::microseconds(200),
                                    const std::function<bool()>& settled = nullptr) {
    std::uint32_t advanced = 0;
    while (!holds() && advanced < limitMs) {
      const auto bound = std::chrono::steady_clock::now() + kMustHappen;
      for (;;) {
        const std::optional<std::string> running = RunningThread();
        if (!running && (!settled || settled())) break;
        if (std::chrono::steady_clock::now() > bound) {
          ADD_FAILURE() << "the clock stopped at " << advanced << " ms: "
                        << (running ? "thread " + *running + " never slept" : std::string("never settled"));
          return limitMs;
        }
        std::this_thread::yield();
      }
      kernel::AdvanceClock(1);
      ++advanced;
      std::this_thread::sleep_for(turn);
    }
    return advanced;
  }

  // A thread of this process but the caller that runs or waits for a processor, as "name (id)";
  // none when every other thread sleeps. Read from /proc/self/task with plain calls: it is read
  // before every step of the clock.
  static std::optional<std::string> RunningThread() {
    const pid_t me = ::gettid();
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks) return std::nullopt;
    std::optional<std::string> running;
    while (const dirent* entry = ::readdir(tasks)) {
      if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == me) continue;
      const std::string path = std::string("/proc/self/task/") + entry->d_name + "/stat";
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;  // the thread ended meanwhile
      char stat[512];
      const ssize_t n = ::read(fd, stat, sizeof stat - 1);
      ::close(fd);
      if (n <= 0) continue;
      const std::string_view line(stat, static_cast<std::size_t>(n));
      // The state follows the name in parentheses, which may hold spaces and parentheses.
      const std::size_t open = line.find('('), end = line.rfind(')');
      if (open == std::string_view::npos || end == std::string_view::npos || end + 2 >= line.size()) continue;
      if (line[end + 2] == 'R') {
        running = std::string(line.substr(open + 1, end - open - 1)) + " (" + entry->d_name + ")";
        break;
      }
    }
    ::closedir(tasks);
    return running;
  }

  // How many of the debug lines seen contain `text`.
  static std::size_t CountLines(const Seen& seen, std::u16string_view text) {
    std::size_t count = 0;
    for (const std::u16string& line : seen.lines) count += line.find(text) != std::u16string::npos ? 1 : 0;
    return count;
  }

  // Gives a thread that should do nothing more the time to do it wrongly. Only a fault makes the
  // outcome depend on it.
  static void GiveThreadsAChance() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  kernel::ScopedTestUnit unit_;
  ProgramShell program_ = TestProgram();
  kernel::Handle initOk_ = kernel::kNoHandle;
  std::thread window_;
  std::atomic<std::uint32_t> windowThreadId_ = 0;  // the unit's id of the thread running WinMain
  int exitCode_ = -1;
  ModeCode previous_ = 0;
};

}  // namespace shell_testing
