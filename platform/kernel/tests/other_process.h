#pragma once
// Runs a piece of a test in a forked process of the test's unit, as another program of it, and
// brings back its answer: empty when all its checks held, else what went wrong.
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kernel_testing {

class OtherProcess {
 public:
  explicit OtherProcess(const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      const std::string answer = std::string(kAnswered) + body();
      for (size_t done = 0; done < answer.size();) {
        const ssize_t put = ::write(ends[1], answer.data() + done, answer.size() - done);
        if (put <= 0) break;
        done += static_cast<size_t>(put);
      }
      ::_exit(0);  // no test teardown in the child: the unit and the test belong to the parent
    }
    ::close(ends[1]);
    answer_ = ends[0];
    if (pid_ < 0) Close();
  }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;
  ~OtherProcess() { Answer(); }

  // Waits for the child's answer and its end.
  std::string Answer() {
    if (answer_ >= 0) {
      text_.clear();
      char chunk[256];
      for (ssize_t got; (got = ::read(answer_, chunk, sizeof chunk)) > 0;) text_.append(chunk, static_cast<size_t>(got));
      Close();
      // The unit's keeper may have reaped the child already; then there is nothing to collect.
      ::waitpid(pid_, nullptr, 0);
      text_ = text_.starts_with(kAnswered) ? text_.substr(kAnswered.size()) : "the other process ended without an answer";
    }
    return text_;
  }

 private:
  static constexpr std::string_view kAnswered = "answer:";
  void Close() {
    ::close(answer_);
    answer_ = -1;
  }
  pid_t pid_ = -1;
  int answer_ = -1;
  std::string text_ = "the other process did not start";
};

// Runs `body` in another process of the unit and returns its answer.
inline std::string InOtherProcess(const std::function<std::string()>& body) { return OtherProcess(body).Answer(); }

}  // namespace kernel_testing
