/*
 * A byte queue between receiving and framing, without checks of its own: callers test for full
 * before a put and for empty before a get.
 */
#include "bluetooth/module/recv_ring.h"

#include <memory>

namespace bluetooth {

void InitRecvRing(RecvRing& ring) {
  ring.Head = 0;
  ring.Tail = 0;
}

int RecvRingIsEmpty(const RecvRing& ring) { return ring.Head == ring.Tail ? 1 : 0; }

int RecvRingIsFull(const RecvRing& ring) { return ring.Head == (ring.Tail + 1) % RECV_RING_SLOTS ? 1 : 0; }

// On a full ring this would bring Tail onto Head, and all 1023 bytes would seem gone.
void RecvRingPut(RecvRing& ring, std::uint8_t byte) {
  ring.Tail = (ring.Tail + 1) % RECV_RING_SLOTS;
  ring.Slots[ring.Tail] = byte;
}

std::uint8_t RecvRingGet(RecvRing& ring) {
  ring.Head = (ring.Head + 1) % RECV_RING_SLOTS;
  return ring.Slots[ring.Head];
}

std::size_t RecvRingFree(const RecvRing& ring) {
  // Adding the slot count keeps the difference from going below zero: Tail 2 and Head 1020 give 6
  // used, 1017 free.
  const std::size_t used = (ring.Tail + RECV_RING_SLOTS - ring.Head) % RECV_RING_SLOTS;
  return RECV_RING_SLOTS - 1 - used;
}

namespace {
std::unique_ptr<RecvRing>& RingSlot() {
  static std::unique_ptr<RecvRing> ring;
  return ring;
}
}  // namespace

RecvRing* ProgramRecvRing() { return RingSlot().get(); }

void AllocateRecvRing() {
  RingSlot() = std::make_unique<RecvRing>();
  InitRecvRing(*RingSlot());
}

}  // namespace bluetooth
