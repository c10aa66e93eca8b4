/*
 * Passes commands and configuration images through mailboxes in mapped memory, with one 64-bit
 * atomic word at the front of each as the gate. The posting side fills the image and then stores
 * that word with release order; the taking side loads it with acquire order and clears the pending
 * bit by compare-and-exchange. Image bytes move by plain memcpy, so only the head is atomic.
 */
#include "framework/control_block.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

namespace {

// The atomic_ref in HeadWord needs this alignment; the offsets keep it as long as the map itself
// starts on such a boundary.
static_assert(offsetof(CommMapFile, PublishedConfig) % alignof(std::uint64_t) == 0);
static_assert(offsetof(CommMapFile, AppCommandConfig) % alignof(std::uint64_t) == 0);
static_assert(sizeof(ControlBlock) == sizeof(std::uint64_t));

// The head as one little-endian word: the kind word low, the command word high.
std::atomic_ref<std::uint64_t> HeadWord(const SystemConfig& mailbox) {
  // The head is the first word of a mailbox, which lies 8-aligned in the section.
  auto* word = reinterpret_cast<std::uint64_t*>(const_cast<SystemConfig*>(&mailbox));
  return std::atomic_ref<std::uint64_t>(*word);
}

constexpr std::uint64_t Pack(ControlBlock head) {
  // Kind 3 with command word 0x0200 packs to 0x0000020000000003; widening before the shift keeps
  // the command's bits.
  return std::uint64_t{head.CommandWord} << 32 | head.KindWord;
}

constexpr ControlBlock Unpack(std::uint64_t word) {
  return {static_cast<std::uint32_t>(word), static_cast<std::uint32_t>(word >> 32)};
}

constexpr std::size_t kImageAfterHead = sizeof(ControlBlock);

void CopyImageAfterHead(SystemConfig& mailbox, const SystemConfig& image) {
  std::memcpy(reinterpret_cast<std::uint8_t*>(&mailbox) + kImageAfterHead,
              reinterpret_cast<const std::uint8_t*>(&image) + kImageAfterHead, sizeof(SystemConfig) - kImageAfterHead);
}

}  // namespace

ControlBlock ReadMailboxHead(const SystemConfig& mailbox) {
  return Unpack(HeadWord(mailbox).load(std::memory_order_acquire));
}

void PostMailbox(SystemConfig& mailbox, const SystemConfig& image, ControlBlock head) {
  CopyImageAfterHead(mailbox, image);
  // The release order pairs with the acquire loads in ReadMailboxHead and TakeMailboxCommand; a
  // relaxed store could let the head be seen before its image.
  HeadWord(mailbox).store(Pack(head), std::memory_order_release);
}

void PublishMailboxImage(SystemConfig& mailbox, const SystemConfig& image) { CopyImageAfterHead(mailbox, image); }

int TakeMailboxCommand(SystemConfig& mailbox, ProgramIndex self, ControlBlock* taken) {
  auto word = HeadWord(mailbox);
  std::uint64_t seen = word.load(std::memory_order_acquire);
  // A failed exchange puts the current head into seen, so the pending bit and the program are
  // checked again before the next try.
  for (;;) {
    const ControlBlock head = Unpack(seen);
    if (!(head.KindWord & MAILBOX_PENDING) || CommandProgram(head.CommandWord) != self) return 0;
    const ControlBlock acknowledged = {head.KindWord & ~MAILBOX_PENDING, head.CommandWord};
    // Fails only when the launcher wrote a new head since: that one is looked at afresh.
    if (word.compare_exchange_weak(seen, Pack(acknowledged), std::memory_order_acq_rel, std::memory_order_acquire)) {
      if (taken) *taken = head;
      return 1;
    }
  }
}

int TakeControlBlock(CommMapFile& map, ProgramIndex self, ControlBlock* taken) {
  return TakeMailboxCommand(map.PublishedConfig, self, taken);
}

int TakeAppCommandBlock(CommMapFile& map, ProgramIndex self, AppCommandBlock* taken) {
  return TakeMailboxCommand(map.AppCommandConfig, self, taken);
}

void CopyPublishedConfig(const CommMapFile& map, SystemConfig& copy, std::size_t bytes) {
  // Starts at the mailbox's first byte, so the copy receives the head too; the minimum keeps both
  // sides within one SystemConfig.
  std::memcpy(&copy, &map.PublishedConfig, std::min(bytes, sizeof(SystemConfig)));
}
