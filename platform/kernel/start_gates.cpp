/*
 * Holds the pipe ends that suspended children wait on, in a map private to this process. KeepGate
 * stores one; opening or closing takes it out, so each descriptor is used and closed by one
 * caller.
 */
#include "platform/kernel/start_gates.h"

#include <unistd.h>

#include <map>
#include <mutex>

namespace kernel::detail {
namespace {

std::mutex gatesLock;
std::map<std::uint32_t, int> gates;

std::uint32_t Key(std::uint16_t object, std::uint16_t generation) {
  // Object 2 with generation 5 gives 0x00020005, so a reused object index does not find an older
  // gate.
  return (static_cast<std::uint32_t>(object) << 16) | generation;
}

int TakeGate(std::uint16_t object, std::uint16_t generation) {
  std::lock_guard<std::mutex> guard(gatesLock);
  auto it = gates.find(Key(object, generation));
  if (it == gates.end()) return -1;
  const int fd = it->second;
  gates.erase(it);
  return fd;
}

}  // namespace

void KeepGate(std::uint16_t object, std::uint16_t generation, int writeEnd) {
  std::lock_guard<std::mutex> guard(gatesLock);
  gates[Key(object, generation)] = writeEnd;
}

bool OpenGate(std::uint16_t object, std::uint16_t generation) {
  const int fd = TakeGate(object, generation);
  if (fd < 0) return false;
  const char go = 1;
  const bool sent = ::write(fd, &go, 1) == 1;
  ::close(fd);
  // The gate is gone even when the write failed, so a second try returns false.
  return sent;
}

void CloseGate(std::uint16_t object, std::uint16_t generation) {
  const int fd = TakeGate(object, generation);
  if (fd >= 0) ::close(fd);
}

void DropAllGates() {
  std::lock_guard<std::mutex> guard(gatesLock);
  for (const auto& [key, fd] : gates) ::close(fd);
  gates.clear();
}

}  // namespace kernel::detail
