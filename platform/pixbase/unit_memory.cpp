#include "platform/pixbase/unit_memory.h"

#include <cstdlib>
#include <string>

#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"
#include "platform/kernel/error.h"
#include "platform/kernel/section.h"
#include "platform/pixbase/pixbase_log.h"

namespace pixbase {
namespace {

void* MapSectionOfUnit(std::u16string_view name, std::size_t size) {
  const kernel::Handle section = kernel::CreateSection(name, size);
  if (section == kernel::kNoHandle) return nullptr;
  const bool created = kernel::LastError() != kernel::kErrorAlreadyExists;
  void* view = kernel::SectionSize(section) >= size ? kernel::MapSection(section) : nullptr;
  // The view keeps the section for this process; the creator's handle keeps it for the unit.
  if (!created || view == nullptr) kernel::CloseHandle(section);
  return view;
}

}  // namespace

UnitMemory MapUnitMemory(std::u16string_view name, std::size_t size) {
  if (!fs::UnitRoot().empty()) {
    if (void* view = MapSectionOfUnit(name, size)) return {view, true};
    LogLine("no section " + fs::ToUtf8(name) + " of " + std::to_string(size) + " bytes (error " +
                 std::to_string(kernel::LastError()) + "): this process keeps its own");
  }
  // Held for the life of the process, as a view would be.
  void* own = std::calloc(1, size);
  if (own == nullptr) std::abort();  // a few screens' worth of memory: nothing can go on without it
  return {own, false};
}

}  // namespace pixbase
