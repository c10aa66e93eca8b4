/*
 * Holds the process's single decoded copy of the board's state and lends it to callbacks under a
 * mutex. WithState maps the area if need be, decodes it again when the sequence counter has moved,
 * then runs the callback. The functions ending in Locked expect the mutex to be held already. It
 * is not recursive, so a callback must not call WithState, MapArea or Reset.
 */
#include "platform/sorbel/sorbel_state.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/devices/media_area.h"
#include "platform/kernel/debug_log.h"
#include "platform/kernel/handle.h"
#include "platform/kernel/section.h"
#include "platform/sorbel/sorbel.h"

namespace sorbel {
namespace {

struct Library {
  std::mutex lock;
  const void* view = nullptr;
  std::size_t viewBytes = 0;
  // Without this flag, an area whose counter is still 0 would match the initial `sequence` and
  // pass for already read.
  bool haveCopy = false;
  std::uint32_t sequence = 0;
  devices::media::State state;
  std::vector<std::uint8_t> bytes;  // reused for each copy
};

Library& TheLibrary() {
  static Library library;
  return library;
}

void MapLocked(Library& library) {
  if (library.view) return;
  const kernel::Handle section = kernel::OpenSection(devices::kMediaAreaName);
  if (section == kernel::kNoHandle) return;
  const std::uint64_t size = kernel::SectionSize(section);
  // A section too small for the header is left unmapped, since even the sequence counter is read
  // from there. `view` then stays null and the next call tries again.
  void* view = size >= devices::kMediaAreaHeaderBytes ? kernel::MapSection(section) : nullptr;
  kernel::CloseHandle(section);
  if (!view) return;
  library.view = view;
  library.viewBytes = static_cast<std::size_t>(size);
  library.haveCopy = false;
}

void RefreshLocked(Library& library) {
  MapLocked(library);
  if (!library.view) return;
  const std::uint32_t sequence = devices::MediaAreaSequence(library.view);
  if (library.haveCopy && sequence == library.sequence) return;
  std::uint32_t copied = 0;
  switch (devices::ReadMediaArea(library.view, library.viewBytes, &library.bytes, &copied)) {
    case devices::AreaRead::Busy:
      return;  // the board is writing: the last whole state stands until the next call
    case devices::AreaRead::Damaged:
      if (!library.haveCopy || library.sequence != sequence) {
        kernel::DebugPrint("[Sorbel] the receive area is damaged: read as empty");
      }
      library.state = {};
      library.haveCopy = true;
      // Remembering the damaged area's counter keeps later calls from reading and logging it again
      // until the counter moves.
      library.sequence = sequence;
      return;
    case devices::AreaRead::Copied:
      break;
  }
  library.haveCopy = true;
  // Keeps the counter reported with the copy, not the one read earlier, as the board may have
  // published in between.
  library.sequence = copied;
  // An area with no bytes is not damage: it gives the empty state without a log line.
  if (library.bytes.empty()) {
    library.state = {};
    return;
  }
  std::string problem;
  if (auto state = devices::media::DecodeState(library.bytes, &problem)) {
    library.state = std::move(*state);
  } else {
    kernel::DebugPrint("[Sorbel] the board's state is damaged (" + problem + "): read as empty");
    library.state = {};
  }
}

}  // namespace

void MapArea() {
  Library& library = TheLibrary();
  std::lock_guard guard(library.lock);
  MapLocked(library);
}

void WithState(const std::function<void(const devices::media::State&)>& use) {
  Library& library = TheLibrary();
  std::lock_guard guard(library.lock);
  RefreshLocked(library);
  use(library.state);
}

void Reset() {
  Library& library = TheLibrary();
  std::lock_guard guard(library.lock);
  if (library.view) kernel::UnmapSection(library.view);
  library.view = nullptr;
  library.viewBytes = 0;
  library.haveCopy = false;
  library.sequence = 0;
  library.state = {};
}

}  // namespace sorbel
