#include "platform/kernel/unit_create.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/fs/unique_fd.h"
#include "platform/kernel/futex.h"
#include "platform/kernel/table_lock.h"
#include "platform/kernel/unit_files.h"

namespace kernel::detail {
namespace {

constexpr std::uint64_t kDefaultMemoryTotal = 128ull << 20;

// Section addresses must stay below 4 GB (programs print them with "%x") and below 0x7fff8000,
// where the address sanitizer's shadow begins.
constexpr std::uint64_t kArenaLowest = 0x10000000;
constexpr std::uint64_t kArenaCeiling = 0x7fff8000;
constexpr std::uint64_t kArenaAlign = 2ull << 20;

std::uint64_t RandomWord() {
  std::uint64_t value = 0;
  if (::getrandom(&value, sizeof value, 0) != sizeof value) {
    value = static_cast<std::uint64_t>(MonotonicNs()) ^ (static_cast<std::uint64_t>(::getpid()) << 32);
  }
  return value;
}

// A base address for the unit's sections that is free in this process. Each unit picks its own at
// random, so the mappings a forked process brings from another unit rarely stand in the way.
std::uint64_t ChooseArenaBase() {
  const std::uint64_t slots = (kArenaCeiling - kArenaSize - kArenaLowest) / kArenaAlign;
  for (int attempt = 0; attempt < 64; ++attempt) {
    const std::uint64_t base = kArenaLowest + (RandomWord() % slots) * kArenaAlign;
    void* want = reinterpret_cast<void*>(base);
    void* got = ::mmap(want, kArenaSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE,
                       -1, 0);
    if (got == MAP_FAILED) continue;
    ::munmap(got, kArenaSize);
    if (got == want) return base;
  }
  return 0;
}

bool InitTable(UnitTable& table) {
  Header& h = table.header;
  if (!InitTableMutex(h.lock)) return false;
  h.arenaBase = ChooseArenaBase();
  if (h.arenaBase == 0) return false;
  h.clock.bootMonotonicNs = MonotonicNs();
  h.memoryTotal = kDefaultMemoryTotal;
  h.nextSequence = 1;
  h.tableSize = sizeof(UnitTable);
  h.version = kTableVersion;
  h.magic = kTableMagic;
  return true;
}

}  // namespace

bool CreateUnitTable(const std::string& runDir) {
  std::error_code ignored;
  std::filesystem::create_directories(runDir, ignored);
  const std::string doorbell = KeeperDoorbellPath(runDir);
  if (::mkfifo(doorbell.c_str(), 0600) != 0 && errno != EEXIST) return false;

  const std::string finalPath = TablePath(runDir);
  const std::string temporary = finalPath + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(RandomWord());
  fs::UniqueFd fd(::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!fd) return false;
  bool ok = ::ftruncate(fd.get(), sizeof(UnitTable)) == 0;
  if (ok) {
    void* mapped = ::mmap(nullptr, sizeof(UnitTable), PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    ok = mapped != MAP_FAILED;
    if (ok) {
      ok = InitTable(*static_cast<UnitTable*>(mapped));
      ::munmap(mapped, sizeof(UnitTable));
    }
  }
  // link() publishes the finished table under its name, or fails when another process was first.
  if (ok && ::link(temporary.c_str(), finalPath.c_str()) != 0 && errno != EEXIST) ok = false;
  ::unlink(temporary.c_str());
  return ok || ::access(finalPath.c_str(), F_OK) == 0;
}

}  // namespace kernel::detail
