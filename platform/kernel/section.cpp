/*
 * Creates sections and maps them at their fixed addresses, with a per-process record of what is
 * mapped. Creating and opening work on the shared table alone; MapSection and UnmapSection also
 * keep the views map, which counts repeated maps of one section. A view leaves through ForgetView,
 * which unmaps it and returns its reference. Code that needs both locks takes viewsLock first,
 * then the table lock.
 */
#include "platform/kernel/section.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>

#include <map>
#include <mutex>

#include "platform/fs/unique_fd.h"
#include "platform/kernel/attachment.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/section_arena.h"
#include "platform/kernel/section_views.h"
#include "platform/kernel/unit_files.h"

namespace kernel {
namespace {

using detail::ObjectType;
using detail::TableLock;

// One mapping, however often it was asked for: maps counts the MapSection calls, while the section
// gets a single reference for them all.
struct View {
  void* address;
  std::uint64_t size;
  std::uint32_t maps;
  std::uint16_t object;
  std::uint16_t generation;
  bool counted;  // holds a reference of the section (false for views a forked child inherited)
};

// The views of this process, by base address. Taken before the table lock.
std::mutex viewsLock;
std::map<const void*, View> views;

// Held across the fork, so the child does not copy a map that another thread is halfway through
// changing.
void LockViews() { viewsLock.lock(); }
void UnlockViews() { viewsLock.unlock(); }
// A forked child inherits the parent's mappings but not its references on the sections.
void InheritViewsInChild() {
  viewsLock.unlock();
  for (auto& [address, view] : views) view.counted = false;
}
[[maybe_unused]] const int forkHook = pthread_atfork(LockViews, UnlockViews, InheritViewsInChild);

void ForgetView(const View& view) {
  ::munmap(view.address, view.size);
  if (!view.counted) return;
  detail::UnitTable* table = detail::TableIfAttached();
  if (!table) return;
  TableLock lock(*table);
  // The table entry may hold a newer object by now; the generation tells, and that object's
  // references are then left alone.
  if (table->objects[view.object].generation == view.generation) detail::DropReference(lock, view.object);
}

}  // namespace

Handle CreateSection(std::u16string_view name, std::uint64_t size) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  TableLock lock(*table);
  // Looked up before the size check, so an existing section opens even when size is 0.
  if (auto existing = detail::FindNamed(*table, detail::NameSpace::Objects, name); existing && !name.empty()) {
    return detail::OpenFound(lock, *existing, ObjectType::Section, detail::HandleKind::Object);
  }
  if (size == 0) return detail::FailWith(kErrorInvalidParameter);
  return detail::CreateOrOpen(lock, ObjectType::Section, detail::NameSpace::Objects, name, detail::HandleKind::Object,
                              [&](detail::Object& object) {
                                const auto index = static_cast<std::uint16_t>(&object - table->objects);
                                return detail::AllocateSectionStorage(*table, index, size);
                              });
}

Handle OpenSection(std::u16string_view name) {
  detail::UnitTable* table = detail::Table();
  if (!table) return kNoHandle;
  TableLock lock(*table);
  return detail::OpenNamed(lock, ObjectType::Section, detail::NameSpace::Objects, name, detail::HandleKind::Object);
}

std::uint64_t SectionSize(Handle section) {
  detail::UnitTable* table = detail::Table();
  if (!table) return 0;
  TableLock lock(*table);
  auto resolved = detail::ResolveTyped(*table, section, ObjectType::Section);
  return resolved ? resolved->object->section.size : 0;
}

void* MapSection(Handle section) {
  detail::UnitTable* table = detail::Table();
  if (!table) return nullptr;
  std::lock_guard<std::mutex> guard(viewsLock);
  TableLock lock(*table);
  auto resolved = detail::ResolveTyped(*table, section, ObjectType::Section);
  if (!resolved) return nullptr;
  detail::Object& object = *resolved->object;
  void* address = detail::SectionAddress(*table, object.section);
  // The address alone does not settle it: an uncounted view does not keep its section alive, so
  // the range may since have gone to another one.
  if (auto it = views.find(address); it != views.end() && it->second.object == resolved->index &&
                                     it->second.generation == object.generation) {
    ++it->second.maps;
    return address;
  }
  fs::UniqueFd fd(::open(detail::SectionFilePath(detail::RunDir(), resolved->index, object.generation).c_str(),
                         O_RDWR | O_CLOEXEC));
  if (!fd) {
    SetLastError(kErrorFileNotFound);
    return nullptr;
  }
  const std::uint64_t size = object.section.size;
  void* mapped = ::mmap(address, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED_NOREPLACE, fd.get(), 0);
  // A kernel that does not know MAP_FIXED_NOREPLACE takes the address as a hint and may map
  // elsewhere. Such a mapping is undone, since addresses inside the section must mean the same in
  // each process.
  if (mapped == MAP_FAILED || mapped != address) {
    if (mapped != MAP_FAILED) ::munmap(mapped, size);
    SetLastError(kErrorNotEnoughMemory);
    return nullptr;
  }
  // Taken for the first map alone; ForgetView gives it back.
  ++object.refs;
  views[address] = View{address, size, 1, resolved->index, object.generation, true};
  return address;
}

bool UnmapSection(const void* view) {
  View gone{};
  {
    std::lock_guard<std::mutex> guard(viewsLock);
    auto it = views.find(view);
    if (it == views.end()) {
      SetLastError(kErrorInvalidParameter);
      return false;
    }
    // Two maps need two unmaps: the first takes maps from 2 to 1 and leaves the view in place.
    if (--it->second.maps != 0) return true;
    gone = it->second;
    views.erase(it);
  }
  ForgetView(gone);
  return true;
}

namespace detail {

void DropAllViews() {
  std::map<const void*, View> all;
  {
    std::lock_guard<std::mutex> guard(viewsLock);
    // Empties the map in one step, so the unmapping below runs without viewsLock. Views go
    // whatever their maps count.
    all.swap(views);
  }
  for (const auto& [address, view] : all) ForgetView(view);
}

}  // namespace detail
}  // namespace kernel
