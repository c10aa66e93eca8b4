// The unit's keeper thread (see keeper_control.h): pidfds of the unit's processes and a doorbell
// FIFO in the run folder, all in one epoll set, so it sleeps until a process ends or a new one
// is entered.
#include <fcntl.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "platform/fs/unique_fd.h"
#include "platform/kernel/attachment.h"
#include "platform/kernel/keeper_control.h"
#include "platform/kernel/pidfd.h"
#include "platform/kernel/proc_stat.h"
#include "platform/kernel/process_table.h"
#include "platform/kernel/unit_files.h"

namespace kernel::detail {
namespace {

constexpr std::uint64_t kStopEvent = ~0ull;
constexpr std::uint64_t kDoorbellEvent = ~0ull - 1;

struct Watched {
  fs::UniqueFd pidfd;
  std::uint16_t index;
  std::uint16_t generation;
  bool startedByUnit;  // reaped by the keeper; otherwise left to the process's own parent
};

std::uint64_t KeyOf(std::uint16_t index, std::uint16_t generation) {
  return (static_cast<std::uint64_t>(index) << 16) | generation;
}

bool IsAlive(std::int32_t pid, std::uint64_t startTime) {
  if (pid <= 0) return false;
  if (::kill(pid, 0) != 0 && errno != EPERM) return false;
  return ProcessStartTime(pid) == startTime;
}

// Held by the keeper's thread while it works (see Keeper::Run).
std::mutex keeperRound;

class Keeper {
 public:
  Keeper(UnitTable& table, fs::UniqueFd doorbell)
      : table_(table), doorbell_(std::move(doorbell)),
        stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), epoll_(::epoll_create1(EPOLL_CLOEXEC)) {}

  // Returns once the thread runs its first round, so that a fork after the start never meets the
  // thread still starting (in the allocator, say).
  bool Start() {
    if (!stop_ || !epoll_ || !Watch(stop_.get(), kStopEvent) || !Watch(doorbell_.get(), kDoorbellEvent)) return false;
    thread_ = std::thread([this] { Run(); });
    running_.acquire();
    return true;
  }

  void Stop() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(stop_.get(), &one, sizeof one);
    if (thread_.joinable()) thread_.join();
  }

 private:
  bool Watch(int fd, std::uint64_t key) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = key;
    return ::epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, fd, &event) == 0;
  }

  // Each round of work holds keeperRound, which a fork of this process waits for (the at-fork
  // hook below): a forked child copies this thread's locks as they were, and a round takes the
  // allocator's, whose copy the child would wait on forever. Between rounds the thread only sleeps
  // in epoll_wait.
  void Run() {
    {
      std::lock_guard<std::mutex> round(keeperRound);
      running_.release();
      Scan();
    }
    epoll_event events[16];
    for (;;) {
      const int count = ::epoll_wait(epoll_.get(), events, 16, -1);
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) return;
      std::lock_guard<std::mutex> round(keeperRound);
      for (int i = 0; i < count; ++i) {
        const std::uint64_t key = events[i].data.u64;
        if (key == kStopEvent) return;
        if (key == kDoorbellEvent) {
          char drain[64];
          while (::read(doorbell_.get(), drain, sizeof drain) > 0) {
          }
          Scan();
        } else {
          Ended(key);
        }
      }
    }
  }

  // Starts watching every live process of the unit not watched yet.
  void Scan() {
    struct Candidate {
      std::uint16_t index, generation;
      std::int32_t pid;
      std::uint64_t startTime;
      bool startedByUnit;
    };
    std::vector<Candidate> candidates;
    {
      TableLock lock(table_);
      for (std::uint16_t i = 0; i < kMaxObjects; ++i) {
        const Object& object = table_.objects[i];
        if (object.type != ObjectType::Process || object.process.phase == ProcessPhase::Ended) continue;
        if (object.process.pid == 0 || object.process.pid == ::getpid()) continue;
        if (watched_.count(KeyOf(i, object.generation))) continue;
        candidates.push_back(
            {i, object.generation, object.process.pid, object.process.startTime, object.process.startedByUnit != 0});
      }
    }
    for (const Candidate& c : candidates) {
      fs::UniqueFd pidfd(PidfdOpen(c.pid));
      // The pidfd is taken first and the start time read after: when both fit, the pidfd names
      // the process of the entry, not a later one that got its id.
      if (!pidfd || ProcessStartTime(c.pid) != c.startTime) {
        Record(c.index, c.generation, HostExit{false, false, 0});
        continue;
      }
      const std::uint64_t key = KeyOf(c.index, c.generation);
      if (!Watch(pidfd.get(), key)) continue;
      watched_[key] = Watched{std::move(pidfd), c.index, c.generation, c.startedByUnit};
    }
  }

  void Ended(std::uint64_t key) {
    auto it = watched_.find(key);
    if (it == watched_.end()) return;
    Watched gone = std::move(it->second);
    watched_.erase(it);
    ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, gone.pidfd.get(), nullptr);
    // Reaps a process the unit started when it is a child of this process (no zombie stays). A
    // process that attached by itself belongs to whoever forked it, who may be waiting for it:
    // its status is only read, and left for that parent to take. For another process's child
    // there is no status to read.
    siginfo_t info{};
    const int options = WEXITED | (gone.startedByUnit ? 0 : WNOWAIT);
    const bool reaped =
        ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(gone.pidfd.get()), &info, options) == 0;
    Record(gone.index, gone.generation, HostExit{reaped, info.si_code == CLD_EXITED, info.si_status});
  }

  void Record(std::uint16_t index, std::uint16_t generation, const HostExit& host) {
    TableLock lock(table_);
    Object& object = table_.objects[index];
    if (object.type != ObjectType::Process || object.generation != generation) return;
    EndProcess(lock, index, ChooseExitCode(object.process, host));
  }

  UnitTable& table_;
  fs::UniqueFd doorbell_;
  fs::UniqueFd stop_;
  fs::UniqueFd epoll_;
  std::thread thread_;
  std::binary_semaphore running_{0};
  std::map<std::uint64_t, Watched> watched_;
};

// Never destroyed at exit: the keeper's thread ends with its process.
std::mutex keeperLock;
Keeper* localKeeper = nullptr;

// A fork waits until the keeper's thread is between rounds, and holds it there until the fork is done.
void LockKeeper() {
  keeperLock.lock();
  keeperRound.lock();
}
void UnlockKeeper() {
  keeperRound.unlock();
  keeperLock.unlock();
}
// A forked child has the keeper's object but not its thread: the object is left alone (never
// joined or destroyed) and the child keeps no unit.
void ForgetKeeperInChild() {
  localKeeper = nullptr;
  keeperRound.unlock();
  keeperLock.unlock();
}
[[maybe_unused]] const int forkHook = pthread_atfork(LockKeeper, UnlockKeeper, ForgetKeeperInChild);

}  // namespace

bool EnsureKeeper() {
  UnitTable* table = Table();
  if (!table) return false;
  std::lock_guard<std::mutex> guard(keeperLock);
  if (localKeeper) return true;
  {
    TableLock lock(*table);
    Header& header = table->header;
    if (header.keeperPid != 0 && header.keeperPid != ::getpid() && IsAlive(header.keeperPid, header.keeperStartTime)) {
      return true;
    }
    header.keeperPid = ::getpid();
    header.keeperStartTime = ProcessStartTime(::getpid()).value_or(0);
  }
  // Orphaned grandchildren (the programs the unit starts) are given to this process to reap.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  fs::UniqueFd doorbell(::open(KeeperDoorbellPath(RunDir()).c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  auto keeper = std::make_unique<Keeper>(*table, std::move(doorbell));
  if (!keeper->Start()) {
    TableLock lock(*table);
    table->header.keeperPid = 0;
    return false;
  }
  localKeeper = keeper.release();
  return true;
}

void RingKeeper() {
  const std::string runDir = RunDir();
  if (runDir.empty()) return;
  // No reader (ENXIO): no keeper runs; a full pipe: the keeper will scan anyway.
  fs::UniqueFd bell(::open(KeeperDoorbellPath(runDir).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  if (!bell) return;
  const char ring = 1;
  [[maybe_unused]] auto written = ::write(bell.get(), &ring, 1);
}

void StopLocalKeeper() {
  std::unique_ptr<Keeper> keeper;
  {
    std::lock_guard<std::mutex> guard(keeperLock);
    keeper.reset(std::exchange(localKeeper, nullptr));
  }
  if (!keeper) return;
  keeper->Stop();
  if (UnitTable* table = TableIfAttached()) {
    TableLock lock(*table);
    if (table->header.keeperPid == ::getpid()) table->header.keeperPid = 0;
  }
}

}  // namespace kernel::detail
