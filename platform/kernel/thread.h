#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>

namespace kernel {

// Thread priorities on the platform's 8-level scale.
inline constexpr int kPriorityHighest = 0;
inline constexpr int kPriorityNormal = 3;
inline constexpr int kPriorityIdle = 7;

// Sets a thread's priority on the 8-level scale (0 highest .. 7 idle) or on the 0..255 real-time
// scale (248..255 are the eight levels, lower values higher still). Both become nice values, as
// far as the host permits: never real-time scheduling, and a value the host refuses is no error.
// False only for a value off the scale.
bool SetThreadPriorityLevel(std::uint32_t threadId, int level);
bool SetThreadRealtimePriority(std::uint32_t threadId, int value);

// The nice value a level or real-time value becomes.
int NiceForLevel(int level);
int NiceForRealtimePriority(int value);

std::uint32_t CurrentThreadId();

// A thread of this process. Its body gets a stop token and checks it to end cooperatively: a
// thread is never ended from outside (not inside a paint, not holding a mutex).
class Thread {
 public:
  using Body = std::function<std::uint32_t(std::stop_token)>;

  Thread() = default;
  ~Thread();  // asks the thread to stop and waits for it
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts the body, or holds it until Resume when `suspended`. False when already started.
  bool Start(Body body, bool suspended = false);
  // Lets a suspended thread run; false when it was not held.
  bool Resume();

  void RequestStop();
  bool StopRequested() const;

  // Waits for the end and returns the body's result (0 when it never ran).
  std::uint32_t Join();
  bool Joinable() const { return thread_.joinable(); }

  // The host thread id, known from Start on.
  std::uint32_t Id() const;

  bool SetPriority(int level);
  bool SetRealtimePriority(int value);

 private:
  struct Shared {
    std::atomic<std::uint32_t> tid{0};
    std::atomic<int> gate{0};  // 0 held, 1 run, 2 never run
    std::uint32_t result = 0;
  };
  std::shared_ptr<Shared> shared_;
  std::jthread thread_;
};

}  // namespace kernel
