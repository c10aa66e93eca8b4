#include "platform/kernel/bsp_args.h"

#include <atomic>

#include "platform/kernel/attachment.h"
#include "platform/kernel/event.h"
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

Handle BspFrameEvent() {
  std::uint8_t* args = MapBspArgs();
  if (!args) return kNoHandle;
  // The word is aligned (offset 100 of a page-aligned view); whoever writes it first wins, so two
  // processes that find it empty at once still agree on one event.
  std::atomic_ref<std::uint32_t> word(*reinterpret_cast<std::uint32_t*>(args + kBspFrameEventOffset));
  Handle event = word.load();
  if (event != kNoHandle) return event;
  const Handle made = CreateEvent(u"", ResetMode::Auto, false);
  if (made == kNoHandle) return kNoHandle;
  if (word.compare_exchange_strong(event, made)) return made;
  CloseHandle(made);
  return event;
}

}  // namespace kernel
