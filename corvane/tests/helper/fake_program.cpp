// A stand-in for a program of the unit, installed under a program's file name ("Movix.exe") to play
// the ways a start-up can go: what it does is read from <root>/fake/<file name>.behaviour, and what
// it found goes to <root>/fake/<file name>.report, one line each:
//   argument <its start argument>
//   init-ok-at-start set|clear      whether "InitOK" was set when it began (it is then cleared)
// Behaviours (one word; none is "normal"):
//   normal     its window of class "VORNAWIN" titled as the program, "InitOK", its event, a message loop
//   die        ends with exit code 3 before it does anything
//   hang       makes its window, then waits for ever without setting "InitOK"
//   no-window  sets "InitOK" and runs a message loop without a window
#include <cerrno>
#include <fstream>
#include <string>

#include "platform/fs/unit_root.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/event.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/wait.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"

namespace {

std::u16string TitleOf(const std::string& image) {
  if (image == "Setting.exe") return u"Setting";
  if (image == "Tuner.exe") return u"Tuner";
  if (image == "BlueTooth.exe") return u"Bluetooth";
  if (image == "Movix.exe") return u"Movix";
  if (image == "Demo.exe") return u"Demo";
  return u"Fake";
}

std::string FakeFile(const std::string& image, const char* kind) {
  return fs::UnitRoot() + "/fake/" + image + "." + kind;
}

std::string Behaviour(const std::string& image) {
  std::ifstream in(FakeFile(image, "behaviour"));
  std::string word;
  in >> word;
  return word.empty() ? "normal" : word;
}

// Clears the event when it was set: a wait of no time takes it.
bool TakeIfSet(kernel::Handle event) { return kernel::WaitForObject(event, 0) == kernel::kWaitObject0; }

win::Hwnd MakeWindow(const std::u16string& title) {
  win::WindowClass windowClass;
  windowClass.procedure = win::DefaultWindowProc;
  windowClass.name = u"VORNAWIN";
  win::RegisterWindowClass(windowClass);
  win::WindowSpec shape;
  shape.exStyle = win::WS_EX_TOPMOST;
  shape.className = u"VORNAWIN";
  shape.title = title;
  shape.style = win::WS_POPUP | win::WS_VISIBLE;
  shape.width = 800;
  shape.height = 480;
  return win::CreateWindowFor(shape);
}

int MessageLoop() {
  win::Message message;
  while (win::NextMessage(&message, win::kNoWindow, 0, 0) > 0) win::DispatchToWindow(message);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string image = program_invocation_short_name;
  const std::string behaviour = Behaviour(image);
  if (behaviour == "die") return 3;

  const kernel::Handle initOk = kernel::CreateEvent(u"InitOK", kernel::ResetMode::Auto, false);
  {
    std::ofstream report(FakeFile(image, "report"), std::ios::app);
    report << "argument " << (argc > 1 ? argv[1] : "") << "\n";
    report << "init-ok-at-start " << (TakeIfSet(initOk) ? "set" : "clear") << "\n";
  }
  const std::u16string title = TitleOf(image);
  if (behaviour != "no-window") MakeWindow(title);
  if (behaviour == "hang") kernel::Sleep(kernel::kInfinite);
  kernel::CreateEvent(title, kernel::ResetMode::Auto, false);
  kernel::SetEvent(initOk);
  return MessageLoop();
}
