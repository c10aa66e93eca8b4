#pragma once
// The RecvRing: 1024 byte slots with the index of the slot read last (head) and written last
// (tail). Empty when head equals tail, full when head equals tail + 1: it holds at most 1023 bytes.
// Only the receive thread touches it.
#include <cstddef>
#include <cstdint>

namespace bluetooth {

inline constexpr std::size_t RECV_RING_SLOTS = 1024;

struct RecvRing {
  std::uint8_t Slots[RECV_RING_SLOTS];
  std::uint32_t Head;
  std::uint32_t Tail;
};
static_assert(sizeof(RecvRing) == 1032);

void InitRecvRing(RecvRing& ring);
int RecvRingIsEmpty(const RecvRing& ring);
int RecvRingIsFull(const RecvRing& ring);
void RecvRingPut(RecvRing& ring, std::uint8_t byte);
std::uint8_t RecvRingGet(RecvRing& ring);
// Bytes that still fit: 1023 on an empty ring.
std::size_t RecvRingFree(const RecvRing& ring);

// The ring the program's start-up allocates and empties (before InitApp); null before that.
RecvRing* ProgramRecvRing();
void AllocateRecvRing();

}  // namespace bluetooth
