#pragma once
// The one harness of the kill tests of the unit's writers: the writer runs in a forked child, over
// and over, and is killed at a random moment after its first write is done; the check then finds
// what the unit stores whole (the old file or the new one) and beside it nothing but the
// temporaries of ReplaceFileAtomically, which the unit does not see.
//
// Each test keeps its own number of rounds; UNIT_KILL_ROUNDS, when set, replaces it (the soak runs
// every kill test with 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_read.h"
#include "platform/fs/tests/child_process.h"

namespace fs::testing {

using FileBytes = std::vector<std::uint8_t>;

inline FileBytes BytesOfText(std::string_view text) { return {text.begin(), text.end()}; }

// The rounds a kill test runs: its own number, or UNIT_KILL_ROUNDS when that is set.
inline int KillRounds(int own) {
  const char* asked = std::getenv("UNIT_KILL_ROUNDS");
  const int rounds = asked ? std::atoi(asked) : 0;
  return rounds > 0 ? rounds : own;
}

struct KillTest {
  int rounds = 100;
  std::uint32_t seed = 1;
  int longestWaitUs = 4000;  // the kill falls between 0 and this long after the first write
  // Before each round, in the test's process: the file as the round starts (may be empty).
  std::function<void()> prepare{};
  // In the child, over and over: write number n (0, 1, 2 ...); a test alternates its versions by n.
  std::function<void(unsigned n)> write{};
  // After each kill: empty when what the unit stores is whole, else what is wrong.
  std::function<std::string()> check{};
};

struct KillResult {
  int rounds = 0;       // rounds run
  int faultRound = -1;  // the round whose check failed, -1 for none
  std::string fault;
};

// Runs the rounds until one check fails.
inline KillResult RunKillTest(const KillTest& test) {
  KillResult result;
  std::mt19937 random(test.seed);
  std::uniform_int_distribution<int> wait(0, test.longestWaitUs);
  for (int round = 0; round < test.rounds; ++round) {
    if (test.prepare) test.prepare();
    int ready[2];
    if (::pipe(ready) != 0) return {round, round, "no pipe"};
    const pid_t writer = StartChild([&] {
      ::close(ready[0]);
      for (unsigned n = 0;; ++n) {
        test.write(n);
        if (n == 0) ::close(ready[1]);  // the first write is done: the kill falls among the writes
      }
      return 0;
    });
    ::close(ready[1]);
    char ignored;
    const bool started = ::read(ready[0], &ignored, 1) == 0;
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(wait(random)));  // the moment of the kill, not a wait for an event
    ::kill(writer, SIGKILL);
    WaitForChild(writer);
    result.rounds = round + 1;
    if (!started) return {result.rounds, round, "the writer died before its first write was done"};
    std::string fault = test.check();
    if (!fault.empty()) return {result.rounds, round, std::move(fault)};
  }
  return result;
}

// The check of one file (a host path): it holds one of `versions` whole, and its folder holds
// nothing else but the names in `others` and the temporaries of ReplaceFileAtomically.
inline std::string FindFileFault(const std::string& hostPath, const std::vector<FileBytes>& versions,
                                 const std::vector<std::string>& others = {}) {
  const std::optional<FileBytes> found = ReadWholeFile(hostPath, 64 * 1024 * 1024);
  if (!found) return hostPath + " is gone";
  bool whole = false;
  for (const FileBytes& version : versions) whole = whole || *found == version;
  if (!whole) return hostPath + " holds " + std::to_string(found->size()) + " bytes of no version written";
  const std::filesystem::path file(hostPath);
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name == file.filename().string() || IsReplaceTemporaryName(name)) continue;
    bool known = false;
    for (const std::string& other : others) known = known || name == other;
    if (!known) return "beside " + hostPath + " lies " + name;
  }
  return {};
}

// Runs a kill test as a GoogleTest case: it fails with the round and the fault of the first check
// that failed.
inline void ExpectNoDamage(const KillTest& test) {
  const KillResult result = RunKillTest(test);
  EXPECT_EQ(result.fault, "") << "round " << result.faultRound << " of " << test.rounds;
  EXPECT_EQ(result.rounds, test.rounds);
  ::testing::Test::RecordProperty("kill_rounds", result.rounds);
}

}  // namespace fs::testing
