/*
 * Reads the options, attaches to the unit, opens the shared record and runs the window on the
 * calling thread while a control server and a notice watcher work beside it. All three use one
 * RecordView and one WindowControl: the record shows state to the outside, the control carries the
 * request to end. Bad options give exit code 2, a failed start gives 1, and otherwise the window
 * thread's code is returned.
 */
#include "sim/navi/program.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/fs/unit_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/process.h"
#include "platform/kernel/unit.h"
#include "sim/navi/control_server.h"
#include "sim/navi/navi_log.h"
#include "sim/navi/navi_window.h"
#include "sim/navi/notice_events.h"
#include "sim/navi/program_options.h"
#include "sim/navi/standin_record.h"
#include "sim/navi/window_control.h"

namespace sim::navi {
namespace {

// The launcher starts the program without a command line: the options then come from the
// environment the unit's processes inherit, so that a test can shape the program it starts.
std::vector<std::string> OptionWords(std::span<const std::string> arguments) {
  if (!arguments.empty()) return {arguments.begin(), arguments.end()};
  const char* fromEnvironment = std::getenv(kOptionsVariable);
  if (!fromEnvironment || *fromEnvironment == 0) return {};
  // The whole variable becomes one element; ParseProgramOptions splits it at blanks.
  return {fromEnvironment};
}

}  // namespace

int RunProgram(std::span<const std::string> arguments) {
  std::string problem;
  const std::vector<std::string> words = OptionWords(arguments);
  const auto options = ParseProgramOptions(words, &problem);
  if (!options) {
    std::fprintf(stderr, "Navi.exe: %s\n%s", problem.c_str(), ProgramUsage().data());
    return 2;
  }
  if (options->help) {
    std::fputs(ProgramUsage().data(), stdout);
    return 0;
  }
  if (fs::UnitRoot().empty() || !kernel::AttachUnit()) {
    std::fprintf(stderr, "Navi.exe: cannot attach to a unit (UNIT_ROOT \"%s\"): error %u\n", fs::UnitRoot().c_str(),
                 kernel::LastError());
    return 1;
  }
  RecordView record;
  if (!record.ok()) {
    NaviLine("cannot open the record");
    return 1;
  }
  record.Restart(kernel::CurrentProcessId());
  WindowControl control;
  ControlServer server(record, control);
  // Done before ready is set, so whoever waits for ready finds this request already handled.
  if (options->memoryBytes != 0) server.Execute(MemoryRequest{options->memoryBytes});
  NoticeEventWatcher events;
  if (!events.Start(record, control.QuitEvent()) || !server.Start(options->scheduled)) {
    NaviLine("cannot start its threads");
    // If the server failed to start, the watcher is already running and needs this to end.
    control.RequestExit(1);
    return 1;
  }
  record.record().ready = 1;
  record.Changed();
  NaviLine("started");

  const std::uint32_t code = RunWindowThread(options->window, record, control);
  control.RequestExit(code);  // ends the other threads, whatever ended the window thread
  // Both threads use record and control, so they are joined before those locals go out of scope.
  events.Join();
  server.Join();
  NaviLine("ends with " + std::to_string(code));
  // The 32 bits are kept: 0xFFFFFFFF is returned as -1.
  return static_cast<int>(code);
}

}  // namespace sim::navi
