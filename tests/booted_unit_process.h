#pragma once
// A unit booted by `unit-boot` as `./unit run --headless` boots it, in a temporary root: the boot
// runs as a child whose standard output the test reads line by line, and the test joins the unit
// to look at it and drive it from outside.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/fs/unit_root.h"
#include "platform/kernel/unit.h"

namespace unit_testing {

inline constexpr int kBootMustHappenMs = 60000;

// unit-boot as a child, its standard output read line by line.
class BootedUnit {
 public:
  explicit BootedUnit(std::vector<std::string> extra) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/update-boot-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary root";
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/card");
    extra_ = std::move(extra);
  }
  ~BootedUnit() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (out_ >= 0) ::close(out_);
    kernel::DetachUnit();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const std::string& root() const { return root_; }

  void Boot() {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(pipeEnds[1], 1);
      ::close(pipeEnds[0]);
      std::vector<std::string> args = {UNIT_BOOT, "--build", std::getenv("UNIT_BUILD_DIR"), "--root", root_, "--headless"};
      args.insert(args.end(), extra_.begin(), extra_.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(UNIT_BOOT, argv.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    out_ = pipeEnds[0];
  }

  // Reads the boot's lines until one holds `text`; false when the boot ends or the bound passes.
  bool AwaitLine(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBootMustHappenMs);
    for (;;) {
      for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        seen_ += line + "\n";
        if (line.find(text) != std::string::npos) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd fd{out_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[512];
      const ssize_t n = ::read(out_, buffer, sizeof buffer);
      if (n <= 0) break;
      pending_.append(buffer, static_cast<std::size_t>(n));
    }
    ADD_FAILURE() << "the boot never said \"" << text << "\"; it said:\n" << seen_;
    return false;
  }

  // This process joins the unit as it runs now (after a restart, the new one).
  void Attach() const {
    kernel::DetachUnit();
    fs::SetUnitRoot(root_);
    ASSERT_TRUE(kernel::AttachUnit());
  }

  std::vector<std::uint8_t> Content(const std::string& relative) const {
    std::ifstream in(root_ + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  std::string root_;
  std::vector<std::string> extra_;
  pid_t pid_ = -1;
  int out_ = -1;
  std::string pending_, seen_;
};

}  // namespace unit_testing
