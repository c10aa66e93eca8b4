/*
 * Gives each section a run of arena granules, which fixes its address, and a backing file named
 * after its table index and generation. Allocation takes the run first and the file second, and
 * undoes both if the file fails. Release must see the same index and generation, or it would look
 * for another file.
 */
#include "platform/kernel/section_arena.h"

#include <fcntl.h>
#include <unistd.h>

#include <span>

#include "platform/fs/unique_fd.h"
#include "platform/kernel/attachment.h"
#include "platform/kernel/error.h"
#include "platform/kernel/run_bitmap.h"
#include "platform/kernel/unit_files.h"

namespace kernel::detail {
namespace {

std::span<std::uint8_t> ArenaMap(UnitTable& table) { return {table.header.arenaMap, sizeof table.header.arenaMap}; }

}  // namespace

bool AllocateSectionStorage(UnitTable& table, std::uint16_t index, std::uint64_t size) {
  Object& object = table.objects[index];
  const std::uint64_t granules = (size + kArenaGranule - 1) / kArenaGranule;
  // Compared in 64 bits first, so the cast to 32 bits cannot cut a large count down to one that
  // fits.
  auto first = granules <= kArenaGranules ? AllocateRun(ArenaMap(table), static_cast<std::uint32_t>(granules))
                                          : std::nullopt;
  if (!first) {
    SetLastError(kErrorNotEnoughMemory);
    return false;
  }
  const std::string path = SectionFilePath(RunDir(), index, object.generation);
  fs::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  // The file covers whole pages, so every byte of the view's last page is backed and shared.
  const std::uint64_t pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, a section of 5000 bytes gets a file of 8192, while section.size stays
  // 5000.
  const std::uint64_t fileSize = (size + pageSize - 1) / pageSize * pageSize;
  if (!fd || ::ftruncate(fd.get(), static_cast<off_t>(fileSize)) != 0) {
    ::unlink(path.c_str());
    FreeRun(ArenaMap(table), *first, static_cast<std::uint32_t>(granules));
    SetLastError(kErrorNotEnoughMemory);
    return false;
  }
  object.section.offset = std::uint64_t{*first} * kArenaGranule;
  object.section.size = size;
  object.section.granules = static_cast<std::uint32_t>(granules);
  return true;
}

void ReleaseSectionStorage(UnitTable& table, std::uint16_t index) {
  Object& object = table.objects[index];
  // Zero granules means there is no storage to give back, which also makes a second release do
  // nothing.
  if (object.section.granules == 0) return;
  ::unlink(SectionFilePath(RunDir(), index, object.generation).c_str());
  // The offset is a whole number of granules, so the division gives back the first granule of the
  // run.
  FreeRun(ArenaMap(table), static_cast<std::uint32_t>(object.section.offset / kArenaGranule), object.section.granules);
  object.section.granules = 0;
}

void* SectionAddress(const UnitTable& table, const SectionState& section) {
  return reinterpret_cast<void*>(table.header.arenaBase + section.offset);
}

}  // namespace kernel::detail
