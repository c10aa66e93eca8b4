#include "platform/kernel/handle.h"

#include "platform/kernel/attachment.h"
#include "platform/kernel/error.h"
#include "platform/kernel/objects.h"
#include "platform/kernel/start_gates.h"

namespace kernel {

bool CloseHandle(Handle handle) {
  detail::UnitTable* table = detail::Table();
  if (!table) return false;
  bool wasThreadOfChild = false;
  std::uint16_t object = 0;
  std::uint16_t generation = 0;
  {
    detail::TableLock lock(*table);
    auto resolved = detail::ResolveHandle(*table, handle);
    if (resolved && resolved->kind == detail::HandleKind::ProcessThread) {
      wasThreadOfChild = true;
      object = resolved->index;
      generation = resolved->object->generation;
    }
    if (!detail::CloseHandleLocked(lock, handle)) {
      SetLastError(kErrorInvalidHandle);
      return false;
    }
  }
  // Without its thread handle a suspended child can never be resumed: it ends instead of staying
  // suspended for ever.
  if (wasThreadOfChild) detail::CloseGate(object, generation);
  return true;
}

}  // namespace kernel
