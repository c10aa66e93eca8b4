// unit-soak-load: the load soak. Boots a unit of the sanitizer build as `./unit run` boots it and
// drives it for the minutes given through the microcontroller simulator's control channel and the
// touch screen: frames as fast as the simulator takes them (at most 1000 a second), touches at up
// to 20 a second, the storage card removed and inserted now and then, and in turn the faults of the
// unit's peers (peer_faults.h). Every minute it writes the unit's processes and their private
// memory into the report, counts the launcher's bounded waits that gave up, and checks that the
// program in front follows the frames: after a switch frame a new screen must be shown within
// 10 s, or the soak writes every thread's stack of the unit's processes into the report and stops,
// as it does when a program left a hide unanswered until the launcher's bound; the latencies of
// those switches are summed up every 5 minutes. Every second it looks at how the programs that
// ended did: Demo's own end is counted apart, a program killed by a signal is a crash. A restart
// the unit asked for itself is counted apart and waited out; a boot that ends is booted again; its
// end, a crash, a sanitizer report in the unit's output or a deadlock is a fault.
//
//   unit-soak-load --build DIR --root DIR --report FILE [--minutes N] [--seed N]
//
// Exit code 0 without a fault, 1 with one, 2 for a bad call.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <map>
#include <optional>
#include <vector>
#include <sstream>
#include <string>
#include <thread>

#include "framework/comm_map_layout.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/section.h"
#include "platform/kernel/unit.h"
#include "platform/pixbase/screen.h"
#include "platform/pixbase/switch_trace.h"
#include "platform/win/input.h"
#include "platform/win/storage_card.h"
#include "sim/mcu/control_client.h"
#include "tests/soak/load_inputs.h"
#include "tests/soak/memory_growth.h"
#include "tests/soak/peer_faults.h"
#include "tests/soak/program_ends.h"
#include "tests/soak/switch_latency.h"
#include "tests/soak/unit_watch.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Options {
  std::string build, root, report;
  int minutes = 60;
  std::uint32_t seed = 1;
};

std::ofstream reportFile;
void Report(const std::string& line) {
  reportFile << line << "\n" << std::flush;
  std::printf("%s\n", line.c_str());
}

// The unit's boot process, its output appended to `output`, the sanitizer's quarantine kept small:
// the launcher frees some 25,000 small blocks a minute under this load, and a quarantine of 16 MB
// of them held about 30 MB for a quarter of an hour before it was full; 1 MB (64 KB a thread) is
// full within the first minute. The sanitizer's store of allocation stacks and its size classes'
// regions still grow slowly while a program's live heap does not.
pid_t Boot(const Options& o, const std::string& output) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  ::dup2(fd, 1);
  ::dup2(fd, 2);
  ::setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=0:quarantine_size_mb=1:thread_local_quarantine_size_kb=64", 1);
  ::setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 1);
  const std::string boot = o.build + "/sim/unit/unit-boot";
  ::execl(boot.c_str(), boot.c_str(), "--build", o.build.c_str(), "--root", o.root.c_str(), "--headless",
          static_cast<char*>(nullptr));
  std::_Exit(127);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The whole lines that a file holds after `*offset`, which moves past them.
std::string ReadNewLines(const std::string& path, std::uint64_t* offset) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(*offset));
  std::string text{std::istreambuf_iterator<char>(in), {}};
  const std::size_t lineEnd = text.rfind('\n');
  text.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
  *offset += text.size();
  return text;
}

// The ModeCode the ModeNotice names: its first word is written last, in one store.
std::uint8_t NoticedCode(const CommMapFile& map) {
  const std::uint32_t head = std::atomic_ref(*reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(
                                                 reinterpret_cast<const std::uint8_t*>(&map.Notice))))
                                 .load(std::memory_order_acquire);
  return static_cast<std::uint8_t>(head & 0xFFu);
}

// The frames stop this long before a measured switch, as the switch benchmark sends each switch
// to a unit that took the frames before it: longer than the longest bounded wait the launcher makes
// on a frame (an AV command to Movix waits up to 300 ms for its answer, and Movix answers a channel
// change 200 ms after it), so the switch is not measured behind an earlier frame's handling.
constexpr auto kSwitchSettle = 400ms;

// The ModeCode the ModeNotice names now; nothing without the unit's shared view.
std::optional<std::uint8_t> CurrentNoticedCode() {
  const kernel::Handle section = kernel::OpenSection(COMM_MAP_NAME);
  const auto* map = section == kernel::kNoHandle ? nullptr : static_cast<const CommMapFile*>(kernel::MapSection(section));
  const std::optional<std::uint8_t> code = map ? std::optional(NoticedCode(*map)) : std::nullopt;
  if (map) kernel::UnmapSection(map);
  if (section != kernel::kNoHandle) kernel::CloseHandle(section);
  return code;
}

// "the launcher's last trace: program 2, code 0x23, its frame taken 477.0 ms before this switch's
// was sent", for the switch frame sent at `sentNs`.
std::string LastTraceText(std::int64_t sentNs) {
  const pixbase::SwitchTrace trace = pixbase::ReadSwitchTrace();
  const double takenMs = static_cast<double>(trace.atNs[pixbase::SWITCH_FRAME_TAKEN] - sentNs) / 1e6;
  char text[160];
  std::snprintf(text, sizeof text,
                "the launcher's last trace: program %u, code 0x%02X, its frame taken %.1f ms %s this switch's was sent",
                trace.program, trace.modeCode, std::abs(takenMs), takenMs < 0 ? "before" : "after");
  return text;
}

// A switch this slow, or one the launcher's trace does not hold, is written into the report as
// it happens, with what the trace holds instead, so that its cause can be looked for.
constexpr double kSlowSwitchMs = 50;
void ReportSlowSwitch(const pixbase::SwitchTiming& timing, std::uint16_t frontBefore, std::uint8_t program,
                      std::uint8_t code, std::int64_t sentNs) {
  char line[200];
  std::snprintf(line, sizeof line, "load: a switch from screen %04X to program %u, code 0x%02X, took %.1f ms (%s); ",
                frontBefore, program, code, timing.totalMs, pixbase::DescribeSwitchParts(timing).c_str());
  Report(line + LastTraceText(sentNs));
}

// A switch whose screen did not come: what was in front before it and what is in front now, the
// ModeNotice and the launcher's trace, so that the report tells which switch the unit did not follow.
void ReportSwitchNotShown(std::uint16_t frontBefore, std::uint8_t program, std::uint8_t code, std::int64_t sentNs) {
  const pixbase::FrontFrames front = pixbase::FramesOfFront();
  const std::optional<std::uint8_t> noticed = CurrentNoticedCode();
  char line[360];
  std::snprintf(line, sizeof line,
                "load: the switch from screen %04X to program %u, code 0x%02X, brought no new screen in 10 s: in "
                "front screen %04X, %u frames, since %.1f ms after the switch frame; the ModeNotice names 0x%02X; ",
                frontBefore, program, code, front.appId, front.frames, static_cast<double>(front.sinceNs - sentNs) / 1e6,
                noticed.value_or(0));
  Report(line + LastTraceText(sentNs));
}

// A switch to `code` (a ModeCode of `program`) shows a new screen within 10 s: a new frame of that
// screen when the ModeNotice named another code, else any frame. Its latency, measured as the
// switch benchmark measures it (the frame sent to the first frame shown while the program is
// registered in front, with the parts the unit's switch trace holds), is added to `switches` when
// the frames in front were another program's: a change of screen inside the program in front is no
// switch of programs (the launcher hides and shows nothing, and its trace has no parts for it).
// When the frames in front are that screen's already (the program painted nothing for the codes
// since), its new frames continue their run, and only their coming is looked for.
bool FollowsSwitch(std::uint8_t program, std::uint8_t code, std::vector<pixbase::SwitchTiming>* switches) {
  std::this_thread::sleep_for(kSwitchSettle);
  const std::optional<std::uint8_t> noticed = CurrentNoticedCode();
  const bool fromAnotherCode = noticed && *noticed != code;
  const std::uint16_t frontBefore = pixbase::FramesOfFront().appId;
  const bool fromAnotherProgram = frontBefore >> 8 != program;
  const bool fromItsOwnFrames = frontBefore == program * 0x100u + code;
  const std::uint32_t before = pixbase::ScreenFrameNumber();
  const std::int64_t sent = pixbase::SwitchClockNs();
  sim::mcu::SetMode(code);
  if (!fromAnotherCode) return pixbase::WaitForFrameAfter(before, 10000);
  const std::optional<pixbase::SwitchTiming> timing =
      fromItsOwnFrames ? std::nullopt : pixbase::AwaitSwitchShown(sent, program, code, 10000);
  const bool shown = fromItsOwnFrames ? pixbase::AwaitFrameOf(program, code, before, 10000) : timing.has_value();
  if (!shown) ReportSwitchNotShown(frontBefore, program, code, sent);
  if (timing && fromAnotherProgram) {
    switches->push_back(*timing);
    if (timing->parts.empty() || timing->totalMs >= kSlowSwitchMs) ReportSlowSwitch(*timing, frontBefore, program, code, sent);
  }
  return shown;
}

void Touch(const soak::Touch& t) {
  win::PenPress(t.x1, t.y1);
  for (int step = 1; t.ms > 0 && step <= t.ms / 20; ++step) {
    std::this_thread::sleep_for(20ms);  // a finger reports about every 20 ms
    win::PenMove(t.x1 + (t.x2 - t.x1) * step * 20 / t.ms, t.y1 + (t.y2 - t.y1) * step * 20 / t.ms);
  }
  win::PenRelease(t.x2, t.y2);
}

bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--build") o->build = value;
    else if (name == "--root") o->root = value;
    else if (name == "--report") o->report = value;
    else if (name == "--minutes") o->minutes = std::atoi(value.c_str());
    else if (name == "--seed") o->seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    else return false;
  }
  return argc % 2 == 1 && !o->build.empty() && !o->root.empty() && !o->report.empty() && o->minutes > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fprintf(stderr, "usage: unit-soak-load --build DIR --root DIR --report FILE [--minutes N] [--seed N]\n");
    return 2;
  }
  o.root = std::filesystem::absolute(o.root).lexically_normal().string();
  if (std::filesystem::exists(o.root) && !std::filesystem::is_empty(o.root) &&
      !std::filesystem::exists(std::filesystem::path(o.root) / ".unit-root")) {
    std::fprintf(stderr, "unit-soak-load: %s is not a unit root; not emptying it\n", o.root.c_str());
    return 2;
  }
  std::filesystem::remove_all(o.root);  // the soak starts from a fresh unit
  reportFile.open(o.report, std::ios::app);
  const std::string output = std::filesystem::path(o.report).parent_path() / "load-unit.out";
  std::filesystem::remove(output);
  fs::SetUnitRoot(o.root);
  ::setenv("UNIT_ROOT", o.root.c_str(), 1);

  int faults = 0, boots = 0, frames = 0, touches = 0, restarts = 0, demoEnds = 0, otherEnds = 0;
  int hidesUnanswered = 0, commandsNotTaken = 0, startsWithoutInitOk = 0;
  pid_t unit = 0;
  // Nothing may touch a new root before the boot has laid it out (its marker is there); a boot
  // that ends before the unit is up is a fault. A boot after a restart finds the unit's files as
  // the restart left them.
  const auto bootUnit = [&] {
    unit = Boot(o, output);
    ++boots;
    for (const auto until = Clock::now() + 2min; Clock::now() < until;) {
      int status = 0;
      if (::waitpid(unit, &status, WNOHANG) == unit) {
        Report(std::string("load: the boot ended before the unit was up (") +
               soak::UnitEndName(soak::ClassifyEnd(status, SIGTERM)) + "); see " + output);
        ++faults;
        return false;
      }
      if (std::filesystem::exists(std::filesystem::path(o.root) / ".unit-root") &&
          sim::mcu::SendControlRequest("commands").ok) {
        return true;
      }
      std::this_thread::sleep_for(100ms);  // a watch from outside the unit, which has no event to wait on
    }
    Report("load: the unit did not boot within 2 minutes");
    ++faults;
    return false;
  };
  if (!bootUnit()) return 1;

  soak::FrameGenerator frameGenerator(o.seed);
  soak::TouchGenerator touchGenerator(o.seed + 1);
  const auto start = Clock::now();
  auto nextTouch = start, nextMinute = start + 1min, nextCard = start + 45s;
  bool cardOut = false;
  soak::ProgramWatch programs;
  soak::PeerFaults peerFaults(start, [&] {
    for (const soak::WatchedProcess& p : soak::ProcessTree(unit)) {
      if (p.name != "Navi.exe") continue;
      programs.KilledBySoak(static_cast<std::uint32_t>(p.pid));
      ::kill(p.pid, SIGKILL);
    }
  });
  const auto lookAtProgramEnds = [&] {
    for (const soak::EndedProgram& end : programs.Look()) {
      Report("load: " + end.image + " (" + std::to_string(end.pid) + ") " + soak::ProgramEndName(end.how) +
             ", exit code " + std::to_string(end.exitCode));
      if (end.how == soak::ProgramEnd::Crashed) ++faults;
      demoEnds += end.how == soak::ProgramEnd::DemoOwnEnd;
      otherEnds += end.how == soak::ProgramEnd::Exited;
    }
  };
  const auto writeStacks = [&] {
    for (const soak::WatchedProcess& p : soak::ProcessTree(unit)) {
      Report("---- " + p.name + " (" + std::to_string(p.pid) + ")\n" + soak::StacksOf(p.pid));
    }
  };
  const std::string unitLog = o.root + "/unit.log";
  std::uint64_t unitLogSeen = 0;
  std::vector<pixbase::SwitchTiming> switches;  // of the current 5 minutes
  soak::MemoryRecord memoryRecord;
  // The programs' live heaps, read where growth is counted from and at the end (each process is
  // paused a moment for it).
  const auto liveHeaps = [](const std::vector<soak::WatchedProcess>& processes) {
    soak::MemoryRecord::LiveHeaps heaps;
    for (const soak::WatchedProcess& p : processes) {
      if (const auto kb = soak::LiveHeapKb(p.pid)) heaps[p.pid] = *kb;
    }
    return heaps;
  };
  std::size_t outputSeen = 0;
  int minute = 0;
  // A restart the unit asks for itself (the card removed while a navigation program runs, an
  // update) ends every process of the unit and boots a new unit inside the boot process: no hang.
  // The boot tells it in its output once the old unit is gone; this process then leaves the old
  // unit, whose screen and objects it still holds, and joins the new one once it serves again.
  std::size_t restartLookAt = 0;
  auto nextRestartLook = start;
  const auto rejoinAfterRestart = [&] {
    const std::string text = ReadAll(output);
    const std::size_t lineEnd = text.rfind('\n');
    if (lineEnd == std::string::npos || lineEnd + 1 <= restartLookAt) return false;
    const int told = soak::RestartsTold(text.substr(restartLookAt, lineEnd + 1 - restartLookAt));
    restartLookAt = lineEnd + 1;
    if (told == 0) return false;
    restarts += told;
    lookAtProgramEnds();
    programs.Forget();
    kernel::DetachUnit();
    bool serves = false;
    for (const auto until = Clock::now() + 2min; !serves && Clock::now() < until;) {
      serves = sim::mcu::SendControlRequest("commands").ok;
      if (!serves) std::this_thread::sleep_for(100ms);  // a watch from outside the unit
    }
    kernel::AttachUnit();
    win::SetStorageCardInserted(!cardOut);
    Report("load: the unit restarted itself (" + std::to_string(restarts) + " so far)" +
           (serves ? "; joined the new unit" : "; the new unit did not serve within 2 minutes"));
    return true;
  };
  // The run ends after its last minute's look, so that the last period is summed up too.
  while (minute < o.minutes && faults == 0) {
    sim::mcu::SendFrame(frameGenerator.Next());
    ++frames;
    const auto now = Clock::now();
    if (now >= nextTouch) {
      Touch(touchGenerator.Next());
      ++touches;
      nextTouch = now + std::chrono::milliseconds(soak::kMinTouchGapMs);
    }
    for (const std::string& line : peerFaults.Due(now)) Report(line);
    if (now >= nextRestartLook) {
      if (!rejoinAfterRestart()) lookAtProgramEnds();
      nextRestartLook = now + 1s;
    }
    if (now >= nextCard) {
      cardOut = !cardOut;
      win::SetStorageCardInserted(!cardOut);
      nextCard = now + (cardOut ? 5s : 45s);
    }
    if (now >= nextMinute) {
      nextMinute += 1min;
      ++minute;
      int status = 0;
      if (::waitpid(unit, &status, WNOHANG) == unit) {
        const soak::UnitEnd how = soak::ClassifyEnd(status, SIGTERM);
        Report("load: minute " + std::to_string(minute) + ": the unit's boot ended (" + soak::UnitEndName(how) + ")");
        if (how != soak::UnitEnd::Stopped) ++faults;
        programs.Forget();
        if (faults == 0 && !bootUnit()) break;
        continue;
      }
      const soak::GaveUpWaits waits = soak::GaveUpWaitsIn(ReadNewLines(unitLog, &unitLogSeen));
      hidesUnanswered += static_cast<int>(waits.hides.size());
      commandsNotTaken += waits.commands;
      startsWithoutInitOk += waits.starts;
      std::ostringstream line;
      line << "load: minute " << minute << ": " << frames << " frames, " << touches << " touches; waits given up: "
           << waits.hides.size() << " hides, " << waits.commands << " commands, " << waits.starts << " starts;";
      const std::vector<soak::WatchedProcess> tree = soak::ProcessTree(unit);
      std::map<std::string, std::uint64_t> memory;
      for (const soak::WatchedProcess& p : tree) memory[p.name] += p.privateKb;
      for (const auto& [name, kb] : memory) line << " " << name << " " << kb << " kB";
      Report(line.str());
      memoryRecord.Add(minute, tree, minute == soak::kGrowthFromMinute ? liveHeaps(tree) : soak::MemoryRecord::LiveHeaps{});
      if (!waits.hides.empty()) {
        for (const std::string& hide : waits.hides) Report("load: a program left a hide unanswered: " + hide);
        Report("load: deadlock; the stacks of the unit:");
        writeStacks();
        ++faults;
      }
      const std::string text = ReadAll(output);
      if (soak::HasSanitizerReport(text.substr(std::min(outputSeen, text.size())))) {
        Report("load: a sanitizer report in " + output);
        ++faults;
      }
      outputSeen = text.size();
      const auto probe = [&] {
        return FollowsSwitch(PROGRAM_TUNER, 0x20, &switches) && FollowsSwitch(PROGRAM_SETTING, 0x10, &switches);
      };
      bool followed = probe();
      // A restart that began while the probe waited is waited out as well.
      for (const auto until = Clock::now() + 2min; !followed && rejoinAfterRestart() && Clock::now() < until;) {
        followed = probe();
      }
      if (!followed) {
        Report("load: the program in front did not follow a switch for 10 s; the stacks of the unit:");
        writeStacks();
        ++faults;
      }
      if (minute % 5 == 0) {
        Report("load: " + soak::LatencyLine(minute - 4, minute, soak::Summarize(switches)));
        switches.clear();
      }
    }
    std::this_thread::sleep_for(1ms);  // at most 1000 frames a second
  }

  for (const std::string& line : peerFaults.Finish()) Report(line);
  win::SetStorageCardInserted(true);
  lookAtProgramEnds();
  const std::vector<soak::WatchedProcess> last = soak::ProcessTree(unit);
  memoryRecord.Add(minute + 1, last, liveHeaps(last));
  ::kill(unit, SIGTERM);
  int status = 0;
  ::waitpid(unit, &status, 0);
  const soak::UnitEnd how = soak::ClassifyEnd(status, SIGTERM);
  if (how != soak::UnitEnd::Stopped) ++faults;
  if (soak::HasSanitizerReport(ReadAll(output).substr(std::min(outputSeen, ReadAll(output).size())))) ++faults;
  if (minute >= soak::kGrowthFromMinute) {
    for (const std::string& line : memoryRecord.Lines(minute + 1)) Report("load: " + line);
  }
  Report("load: " + std::to_string(minute) + " minutes, " + std::to_string(frames) + " frames, " +
         std::to_string(touches) + " touches, " + std::to_string(boots) + " boots, " + std::to_string(restarts) + " restarts the unit asked for, " +
         std::to_string(peerFaults.faults()) + " faults of its peers, " + std::to_string(demoEnds) +
         " ends of Demo by itself, " + std::to_string(otherEnds) + " other ends of programs; waits the launcher gave up: " +
         std::to_string(hidesUnanswered) + " hides (deadlocks), " + std::to_string(commandsNotTaken) + " commands, " +
         std::to_string(startsWithoutInitOk) + " starts; the last boot ended " + soak::UnitEndName(how) + "; " +
         std::to_string(faults) + " faults");
  return faults == 0 ? 0 : 1;
}
