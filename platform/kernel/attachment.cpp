/*
 * Holds this process's single shared mapping of the unit's object table. Table() attaches on first
 * use: Attach takes the lock, AttachLocked maps or creates the table and publishes its pointer,
 * and the process is then registered. Readers load the pointer without the lock, so a pointer
 * obtained earlier must not be used once Detach has unmapped the table.
 */
#include "platform/kernel/attachment.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/fs/unique_fd.h"
#include "platform/fs/unit_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/keeper_control.h"
#include "platform/kernel/process_self.h"
#include "platform/kernel/section_views.h"
#include "platform/kernel/start_gates.h"
#include "platform/kernel/unit_create.h"
#include "platform/kernel/unit_files.h"

namespace kernel::detail {
namespace {

std::mutex attachLock;
std::atomic<UnitTable*> attachedTable{nullptr};
std::atomic<std::uint32_t> attachmentNumber{0};  // counts this process's attachments
std::string attachedRunDir;      // guarded by attachLock
std::atomic<int> registeredPid{0};  // this process once it is entered in the table

// The child inherits the mapping and also the parent's pid in registeredPid. Clearing it lets the
// child's next EnsureRegistered enter the child itself.
void ForgetRegistrationInChild() { registeredPid.store(0, std::memory_order_relaxed); }

UnitTable* MapTable(const std::string& runDir) {
  fs::UniqueFd fd(::open(TablePath(runDir).c_str(), O_RDWR | O_CLOEXEC));
  if (!fd) return nullptr;
  struct stat info{};
  // The exact size is checked before mapping, since touching a mapped page beyond the end of a
  // shorter file would raise SIGBUS.
  if (::fstat(fd.get(), &info) != 0 || static_cast<std::uint64_t>(info.st_size) != sizeof(UnitTable)) return nullptr;
  void* mapped = ::mmap(nullptr, sizeof(UnitTable), PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
  if (mapped == MAP_FAILED) return nullptr;
  auto* table = static_cast<UnitTable*>(mapped);
  if (table->header.magic != kTableMagic || table->header.version != kTableVersion ||
      table->header.tableSize != sizeof(UnitTable)) {
    ::munmap(mapped, sizeof(UnitTable));
    return nullptr;
  }
  // The mapping stays valid after fd closes on return.
  return table;
}

bool AttachLocked(bool fresh) {
  static std::once_flag forkHook;
  // Done once per process, because handlers given to pthread_atfork add up with each call and
  // cannot be taken back.
  std::call_once(forkHook, [] { pthread_atfork(nullptr, nullptr, ForgetRegistrationInChild); });

  const std::string& root = fs::UnitRoot();
  if (root.empty()) {
    SetLastError(kErrorPathNotFound);
    return false;
  }
  const std::string runDir = KernelRunDir(root);
  if (fresh) {
    std::error_code ignored;
    std::filesystem::remove_all(runDir, ignored);
  }
  UnitTable* table = MapTable(runDir);
  if (!table && !fresh && ::access(TablePath(runDir).c_str(), F_OK) == 0) {
    SetLastError(kErrorInvalidHandle);  // a table of another layout: only a boot replaces it
    return false;
  }
  // The new table goes through MapTable too, so it passes the same size, magic and version checks.
  if (!table && CreateUnitTable(runDir)) table = MapTable(runDir);
  if (!table) {
    SetLastError(kErrorPathNotFound);
    return false;
  }
  attachedRunDir = runDir;
  attachmentNumber.fetch_add(1, std::memory_order_relaxed);
  // Published last, with release order: a thread that loads this pointer also sees the new
  // attachment number stored before it.
  attachedTable.store(table, std::memory_order_release);
  return true;
}

}  // namespace

UnitTable* Table() {
  UnitTable* table = attachedTable.load(std::memory_order_acquire);
  if (table) return table;
  if (!Attach(false)) return nullptr;
  return attachedTable.load(std::memory_order_acquire);
}

UnitTable* TableIfAttached() { return attachedTable.load(std::memory_order_acquire); }

std::uint32_t AttachmentNumber() {
  return attachedTable.load(std::memory_order_acquire) ? attachmentNumber.load(std::memory_order_relaxed) : 0;
}

std::string RunDir() {
  std::lock_guard<std::mutex> guard(attachLock);
  return attachedRunDir;
}

bool Attach(bool fresh) {
  {
    std::lock_guard<std::mutex> guard(attachLock);
    if (attachedTable.load() && !fresh) return true;
  }
  // Detach locks attachLock itself and std::mutex is not recursive, so the lock is let go before
  // this call. That is why the pointer is tested again under the second lock.
  if (fresh) Detach();
  {
    std::lock_guard<std::mutex> guard(attachLock);
    if (!attachedTable.load() && !AttachLocked(fresh)) return false;
  }
  EnsureRegistered();
  return true;
}

void Detach() {
  // The keeper, the views and the gates go first, while the table is still mapped and attachLock
  // is free.
  StopLocalKeeper();
  DropAllViews();
  DropAllGates();
  std::lock_guard<std::mutex> guard(attachLock);
  UnitTable* table = attachedTable.exchange(nullptr);
  if (table) ::munmap(table, sizeof(UnitTable));
  attachedRunDir.clear();
  registeredPid.store(0);
}

void EnsureRegistered() {
  // Zero after a fork (the hook above), so the check costs no system call.
  if (registeredPid.load(std::memory_order_relaxed) != 0) return;
  UnitTable* table = TableIfAttached();
  if (!table) return;
  // A failed registration leaves the zero in place, so the next call tries again.
  if (RegisterSelf(*table)) registeredPid.store(::getpid(), std::memory_order_relaxed);
}

}  // namespace kernel::detail
