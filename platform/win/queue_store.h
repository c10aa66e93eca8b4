#pragma once
// The threads' message queues in the table. Called with the table lock held.
#include <cstdint>
#include <optional>

#include "platform/win/table_access.h"
#include "platform/win/win_table.h"

namespace win::detail {

struct QueueRef {
  std::uint16_t index;
  std::uint16_t generation;
};

QueueRecord* ResolveQueue(WinTable& table, QueueRef ref);
std::optional<std::uint16_t> FindQueue(const WinTable& table, const Owner& owner);

// A new queue for the owner with its wake event; empty (with a debug line) when the table is full.
std::optional<QueueRef> AddQueue(WinTable& table, const Owner& owner, kernel::Handle wake);
// Frees the record; its event is closed once the lock is let go.
void FreeQueue(Locked& lock, std::uint16_t index);

StoredMessage MakeMessage(Hwnd window, std::uint32_t id, WParam wParam, LParam lParam, const void* payload,
                          std::uint32_t payloadSize);

// Adds a posted message and wakes the thread. A pen move right behind another pen move to the same
// window replaces it (the newest point counts). False (with a debug line) when the queue is full.
bool PostToQueue(Locked& lock, std::uint16_t queue, const StoredMessage& message);

// Posts to the queue of the window's owner thread; false when the window does not exist.
bool PostToWindow(Locked& lock, Hwnd window, std::uint32_t id, WParam wParam, LParam lParam,
                  const void* payload = nullptr, std::uint32_t payloadSize = 0);

}  // namespace win::detail
