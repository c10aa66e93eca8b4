// A program the kernel tests start as a process of their unit. Its one argument is a command and
// its values, separated by commas: "touch,/tmp/x", "hold-mutex,M,Ready", ...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/utf.h"
#include "platform/kernel/bsp_args.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/event.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/process.h"
#include "platform/kernel/queue.h"
#include "platform/kernel/section.h"
#include "platform/kernel/unit.h"
#include "platform/kernel/wait.h"

namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto comma = text.find(',', start);
    parts.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

std::u16string Name(const std::string& text) { return fs::ToUtf16(text); }

bool SetNamed(const std::string& name) {
  const kernel::Handle event = kernel::OpenEvent(Name(name));
  return event != kernel::kNoHandle && kernel::SetEvent(event);
}

bool WaitNamed(const std::string& name) {
  const kernel::Handle event = kernel::OpenEvent(Name(name));
  return event != kernel::kNoHandle && kernel::WaitForObject(event, kernel::kInfinite) == kernel::kWaitObject0;
}

[[noreturn]] void Idle() {
  kernel::Sleep(kernel::kInfinite);
  std::abort();
}

// Touches every page so the memory is really used.
void Touch(std::uint8_t* memory, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; i += 4096) memory[i] = static_cast<std::uint8_t>(i >> 12 | 1);
}

int Run(const std::vector<std::string>& a) {
  const std::string& command = a[0];
  if (command == "touch") {
    std::FILE* file = std::fopen(a.at(1).c_str(), "w");
    return file && std::fclose(file) == 0 ? 0 : 1;
  }
  if (command == "exit") {
    // As a program of the unit: attached, so the whole 32-bit code is kept.
    if (!kernel::AttachUnit()) return 1;
    return static_cast<int>(std::strtoul(a.at(1).c_str(), nullptr, 0));
  }
  if (command == "hold-mutex") {
    const kernel::Handle mutex = kernel::CreateMutex(Name(a.at(1)), false);
    if (kernel::WaitForObject(mutex, kernel::kInfinite) != kernel::kWaitObject0 || !SetNamed(a.at(2))) return 1;
    Idle();
  }
  if (command == "post-event") {
    // An unnamed event whose handle only the boot area tells: set once the test says "go".
    const kernel::Handle event = kernel::CreateEvent(u"", kernel::ResetMode::Auto, false);
    std::uint8_t* args = kernel::MapBspArgs();
    if (!args || event == kernel::kNoHandle) return 1;
    std::memcpy(args + kernel::kBspFrameEventOffset, &event, sizeof event);
    if (!SetNamed(a.at(1)) || !WaitNamed(a.at(2))) return 1;
    return kernel::SetEvent(event) ? 0 : 1;
  }
  if (command == "fill-queue") {
    kernel::QueueOptions options;
    options.end = kernel::QueueEnd::Write;
    const kernel::Handle queue = kernel::CreateQueue(Name(a.at(1)), options);
    const auto count = static_cast<std::uint32_t>(std::stoul(a.at(2)));
    const auto size = static_cast<std::uint32_t>(std::stoul(a.at(3)));
    std::vector<std::uint8_t> message(size);
    for (std::uint32_t i = 0; i <= count; ++i) {
      std::memset(message.data(), static_cast<int>(i + 1), size);
      if (i == count && !SetNamed(a.at(4))) return 1;  // full: the next write has to wait
      if (!kernel::WriteQueue(queue, message.data(), size, kernel::kInfinite)) return 1;
    }
    return 0;
  }
  if (command == "alloc") {
    const std::size_t bytes = std::stoul(a.at(1)) << 20;
    auto* memory = static_cast<std::uint8_t*>(std::malloc(bytes));
    Touch(memory, bytes);
    if (!SetNamed(a.at(2))) return 1;
    Idle();
  }
  if (command == "map-section") {
    const std::size_t bytes = std::stoul(a.at(2)) << 20;
    const kernel::Handle section = kernel::CreateSection(Name(a.at(1)), bytes);
    auto* view = static_cast<std::uint8_t*>(kernel::MapSection(section));
    if (!view) return 1;
    Touch(view, bytes);
    if (!SetNamed(a.at(3))) return 1;
    Idle();
  }
  if (command == "log") {
    kernel::DebugOutput(Name(a.at(1)) + u"\r\n");
    return 0;
  }
  if (command == "log-many") {
    const int count = std::stoi(a.at(1));
    for (int i = 0; i < count; ++i) kernel::DebugPrint("line " + std::to_string(i) + " of " + a.at(2) + "\r\n");
    return 0;
  }
  if (command == "wait-event") return WaitNamed(a.at(1)) ? 0 : 1;
  if (command == "start") {
    // Starts this program again as a process of the unit (image a[1], the rest its command) and
    // ends with its exit code, as the launcher starts and watches a program.
    std::string rest;
    for (std::size_t i = 2; i < a.size(); ++i) rest += (i > 2 ? "," : "") + a[i];
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string image = std::filesystem::path(self).parent_path() / a.at(1);
    std::error_code ignored;
    std::filesystem::create_symlink(self, image, ignored);
    kernel::ProcessInfo started;
    if (!kernel::StartHostProcess(image, Name(rest), kernel::StartOptions{}, &started)) return 100;
    if (kernel::ResumeThread(started.thread) != 1) return 101;
    if (kernel::WaitForObject(started.process, kernel::kInfinite) != kernel::kWaitObject0) return 102;
    std::uint32_t code = 0;
    kernel::GetExitCode(started.process, &code);
    return static_cast<int>(code);
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  return Run(Split(argv[1]));
}
