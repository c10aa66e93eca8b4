#include "framework/win_main.h"

#include "framework/app_state.h"
#include "framework/app_wnd_proc.h"
#include "framework/comm_link.h"
#include "framework/debug_out.h"
#include "framework/image_map_view.h"
#include "framework/program_shell.h"
#include "platform/kernel/frame_counter.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/unique_handle.h"
#include "platform/win/message_queue.h"

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The idle step. Movix and Demo run their hook while the window is active and wait at most a few
// milliseconds for the next message, so that the hook runs again soon; every other program, and
// these two while inactive, wait for the next message without limit (an activation is a message).
void IdleStep(const ProgramShell& program) {
  if (program.Hooks.OnIdle && App().AppActive != 0) {
    program.Hooks.OnIdle();
    win::WaitForMessage(APP_IDLE_WAIT_MS);
    return;
  }
  win::WaitForMessage(kernel::kInfinite);
}

}  // namespace

std::optional<std::uint32_t> ParseStartArgument(std::u16string_view commandLine) {
  std::size_t i = 0;
  while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
  const bool prefixed = commandLine.substr(i, 2) == u"0x" || commandLine.substr(i, 2) == u"0X";
  if (prefixed) i += 2;
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (; i < commandLine.size(); ++i, ++digits) {
    const int digit = HexDigit(commandLine[i]);
    if (digit < 0) break;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  // "0x" alone reads as the 0 it starts with.
  if (digits == 0 && !prefixed) return std::nullopt;
  return value;
}

win::ClassAtom RegisterAppClass(win::Instance instance, const char16_t* className) {
  win::WindowClass windowClass;
  windowClass.style = APP_CLASS_STYLE;
  windowClass.procedure = AppWndProc;
  windowClass.icon = win::LoadIconResource(instance, win::kProgramIcon);
  windowClass.background = APP_BLACK_BRUSH;
  windowClass.name = className;
  return win::RegisterWindowClass(windowClass);
}

win::Hwnd CreateAppWindow(win::Instance instance, int showCommand, std::uint32_t exStyle, bool singleInstance) {
  AppState& app = App();
  app.Instance = instance;
  char16_t className[APP_NAME_UNITS] = {};
  win::LoadStringResource(instance, win::kClassString, className, APP_NAME_UNITS);
  RegisterAppClass(instance, className);
  char16_t title[APP_NAME_UNITS] = {};
  win::LoadStringResource(instance, win::kTitleString, title, APP_NAME_UNITS);
  if (singleInstance && win::FindWindowByName(className, title) != win::kNoWindow) return win::kNoWindow;

  app.ScreenWidth = win::SystemMetric(win::SM_CXSCREEN);
  app.ScreenHeight = win::SystemMetric(win::SM_CYSCREEN);

  win::WindowSpec request;
  request.exStyle = exStyle;
  request.className = className;
  request.title = title;
  request.style = win::WS_POPUP;
  request.width = app.ScreenWidth;
  request.height = app.ScreenHeight;
  const win::Hwnd window = win::CreateWindowFor(request);
  if (window == win::kNoWindow) return win::kNoWindow;

  app.MainWindow = window;
  win::ShowPointer(false);
  win::ShowWindowAs(window, showCommand);
  win::ActivateWindow(window);
  return window;
}

int InitInstance(win::Instance instance, int showCommand) {
  if (CreateAppWindow(instance, showCommand, APP_WINDOW_EX_STYLE, false) == win::kNoWindow) return 0;
  const ProgramShell& program = CurrentProgram();
  if (program.Hooks.BeforeInitApp) program.Hooks.BeforeInitApp();
  if (program.Hooks.InitApp) program.Hooks.InitApp();
  if (InitCommLink() == 0) return 0;
  if (program.Hooks.AfterCommLink && program.Hooks.AfterCommLink() == 0) return 0;
  return 1;
}

bool DispatchWaitingMessages(int* exitCode) {
  win::Message message;
  while (win::PeekQueue(&message, win::kNoWindow, 0, 0, win::PM_REMOVE)) {
    if (message.id == win::WM_QUIT) {
      DebugOut(CurrentProgram().QuitLine);
      *exitCode = static_cast<int>(message.wParam);
      return true;
    }
    win::TranslateKeys(message);
    win::DispatchToWindow(message);
  }
  return false;
}

// BlueTooth's loop: the frame poll whenever the queue is empty, then a wait for the next message
// or the next record; nothing spins while neither comes.
int RunFramePollLoop(const ProgramShell& program) {
  const kernel::UniqueHandle counter(kernel::OpenFrameCounter());
  for (;;) {
    int exitCode = 0;
    if (DispatchWaitingMessages(&exitCode)) return exitCode;
    program.Hooks.FramePoll();
    if (counter) {
      const kernel::Handle objects[] = {counter.get()};
      win::WaitForMessageOrObjects(objects, kernel::kInfinite);
    } else {
      win::WaitForMessage(kernel::kInfinite);
    }
  }
}

int RunMessageLoop() {
  const ProgramShell& program = CurrentProgram();
  if (program.Hooks.FramePoll) return RunFramePollLoop(program);
  for (;;) {
    int exitCode = 0;
    if (DispatchWaitingMessages(&exitCode)) return exitCode;
    IdleStep(program);
  }
}

int WinMain(win::Instance instance, win::Instance, std::u16string_view commandLine, int showCommand) {
  // "%x" leaves the address as it was when the argument holds no number. The image map is mapped
  // into this process at that address before any pack is bound to it.
  if (const auto address = ParseStartArgument(commandLine)) {
    App().ImgMapFileAddr = *address;
    MapImageMap(*address);
  }
  if (CurrentProgram().InitOk == InitOkAt::FirstActivation) App().InitOkPending = 1;
  if (!InitInstance(instance, showCommand)) return 0;
  return RunMessageLoop();
}
