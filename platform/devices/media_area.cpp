/*
 * Shares one state between processes through mapped memory without a lock. Publishing and clearing
 * go through the same write, which raises the counter by one before it touches the area and by one
 * after. Reading notes the counter, checks the header, copies, and compares the counter again.
 * This counts on one writer at a time: a second one would make the counter even in the middle of
 * the first one's write.
 */
#include "platform/devices/media_area.h"

#include <atomic>
#include <cstring>

namespace devices {
namespace {

struct Header {
  std::uint32_t magic;
  std::uint32_t sequence;
  std::uint32_t length;
  std::uint32_t spare;
};
static_assert(sizeof(Header) == kMediaAreaHeaderBytes);

// The header's words are shared with other processes: every access is atomic.
std::atomic_ref<std::uint32_t> Word(const void* view, std::size_t offset) {
  // atomic_ref is made from a non-const object even for a load, hence the const_cast. The view
  // must be aligned for 32-bit words.
  return std::atomic_ref<std::uint32_t>(
      *reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(const_cast<void*>(view)) + offset));
}

std::atomic_ref<std::uint32_t> Sequence(const void* view) { return Word(view, offsetof(Header, sequence)); }

void Write(void* view, std::span<const std::uint8_t> state) {
  auto sequence = Sequence(view);
  sequence.fetch_add(1, std::memory_order_acq_rel);  // odd: a write is under way
  // Keeps the stores below from becoming visible ahead of the odd count; otherwise a reader could
  // copy new bytes under the old even count.
  std::atomic_thread_fence(std::memory_order_release);
  Word(view, offsetof(Header, magic)).store(kMediaAreaMagic, std::memory_order_relaxed);
  Word(view, offsetof(Header, length)).store(static_cast<std::uint32_t>(state.size()), std::memory_order_relaxed);
  if (!state.empty()) std::memcpy(static_cast<std::uint8_t*>(view) + kMediaAreaHeaderBytes, state.data(), state.size());
  std::atomic_thread_fence(std::memory_order_release);
  sequence.fetch_add(1, std::memory_order_release);  // even again: the write is whole
}

}  // namespace

bool PublishMediaArea(void* view, std::span<const std::uint8_t> state) {
  if (state.size() > kMediaAreaBytes - kMediaAreaHeaderBytes) return false;
  Write(view, state);
  return true;
}

// The magic is stored and the length becomes 0, so a reader gets Copied with an empty state, not
// Damaged.
void ClearMediaArea(void* view) { Write(view, {}); }

std::uint32_t MediaAreaSequence(const void* view) { return Sequence(view).load(std::memory_order_acquire); }

AreaRead ReadMediaArea(const void* view, std::size_t viewBytes, std::vector<std::uint8_t>* state,
                       std::uint32_t* sequence) {
  if (viewBytes < kMediaAreaHeaderBytes) return AreaRead::Damaged;
  const std::uint32_t before = Sequence(view).load(std::memory_order_acquire);
  if (before & 1) return AreaRead::Busy;
  const std::uint32_t magic = Word(view, offsetof(Header, magic)).load(std::memory_order_relaxed);
  const std::uint32_t length = Word(view, offsetof(Header, length)).load(std::memory_order_relaxed);
  if (before == 0 && magic == 0) {  // never written: the board has made it and sent nothing yet
    state->clear();
    *sequence = before;
    return AreaRead::Copied;
  }
  if (magic != kMediaAreaMagic) return AreaRead::Damaged;
  if (length > viewBytes - kMediaAreaHeaderBytes) {
    // A length beyond the area is a torn header when the counter moved meanwhile, else damage.
    return Sequence(view).load(std::memory_order_acquire) == before ? AreaRead::Damaged : AreaRead::Busy;
  }
  state->resize(length);
  if (length) std::memcpy(state->data(), static_cast<const std::uint8_t*>(view) + kMediaAreaHeaderBytes, length);
  // Holds the second counter load behind the copy. On Busy, `state` may contain a torn copy and
  // `*sequence` is left as it was, so the caller uses them only after Copied.
  std::atomic_thread_fence(std::memory_order_acquire);
  if (Sequence(view).load(std::memory_order_relaxed) != before) return AreaRead::Busy;
  *sequence = before;
  return AreaRead::Copied;
}

}  // namespace devices
