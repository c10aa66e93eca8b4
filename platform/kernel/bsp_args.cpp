#include "platform/kernel/bsp_args.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/section.h"

namespace kernel {

std::uint8_t* MapBspArgs() {
  const Handle section = CreateSection(kBspArgsName, kBspArgsSize);
  if (section == kNoHandle) return nullptr;
  if (detail::UnitTable* table = detail::Table()) {
    detail::TableLock lock(*table);
    if (auto resolved = detail::ResolveTyped(*table, section, detail::ObjectType::Section)) {
      resolved->object->section.permanent = 1;
    }
  }
  void* view = MapSection(section);
  CloseHandle(section);
  return static_cast<std::uint8_t*>(view);
}

}  // namespace kernel
