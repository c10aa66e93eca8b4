/*
 * Translates between handles and table slots and keeps the z-order array. A lookup checks the
 * handle's form, then the slot's use and generation, so a handle kept after its slot was reused
 * finds nothing. Each z-order insertion first removes the window, then computes a position inside
 * its band, which keeps entries unique and topmost windows in front.
 */
#include "platform/win/window_records.h"

#include <algorithm>

namespace win::detail {
namespace {

// Where the band of non-topmost windows starts.
std::uint32_t BandSplit(const WinTable& table) {
  // Counts the leading topmost entries, which relies on the bands being unmixed: topmost, topmost,
  // normal gives 2. With no normal window it gives `zCount`.
  std::uint32_t i = 0;
  while (i < table.zCount && IsTopmost(table.windows[table.zOrder[i]])) ++i;
  return i;
}

void InsertAt(WinTable& table, std::uint32_t position, std::uint16_t index) {
  if (table.zCount >= kMaxWindows) return;
  // Entries shift right by one into overlapping space, so the copy runs from the back. `position`
  // may equal `zCount`, which appends.
  std::copy_backward(table.zOrder + position, table.zOrder + table.zCount, table.zOrder + table.zCount + 1);
  table.zOrder[position] = index;
  ++table.zCount;
}

}  // namespace

Hwnd MakeHandle(std::uint16_t index, std::uint16_t generation) {
  // Index 2 with generation 3 gives 0x00030000 | (3 << 2) = 0x0003000C. The + 1 keeps the slot
  // part from being zero, and IndexOf refuses slot 0.
  return (static_cast<Hwnd>(generation) << 16) | (static_cast<Hwnd>(index + 1) << 2);
}

Hwnd HandleOf(const WinTable& table, std::uint16_t index) {
  return MakeHandle(index, table.windows[index].generation);
}

std::optional<std::uint16_t> IndexOf(const WinTable& table, Hwnd window) {
  if ((window & 3u) != 0) return std::nullopt;
  const std::uint32_t slot = (window & 0xFFFFu) >> 2;
  if (slot == 0 || slot > kMaxWindows) return std::nullopt;
  const auto index = static_cast<std::uint16_t>(slot - 1);
  const WindowRecord& record = table.windows[index];
  if (!record.inUse || record.generation != (window >> 16)) return std::nullopt;
  return index;
}

WindowRecord* Resolve(WinTable& table, Hwnd window) {
  const auto index = IndexOf(table, window);
  return index ? &table.windows[*index] : nullptr;
}

WindowRecord* ResolveLive(WinTable& table, Hwnd window) {
  WindowRecord* record = Resolve(table, window);
  return record && !record->dying ? record : nullptr;
}

bool IsTopLevel(const WindowRecord& record) { return record.parent == kNoWindow; }

bool IsTopmost(const WindowRecord& record) { return (record.exStyle & WS_EX_TOPMOST) != 0; }

void ZRemove(WinTable& table, std::uint16_t index) {
  std::uint16_t* end = table.zOrder + table.zCount;
  std::uint16_t* found = std::find(table.zOrder, end, index);
  if (found == end) return;
  std::copy(found + 1, end, found);
  --table.zCount;
}

void ZInsertFront(WinTable& table, std::uint16_t index) {
  // Removed before the split is computed, since a window whose topmost bit has just changed still
  // sits in its old band and would distort the count.
  ZRemove(table, index);
  InsertAt(table, IsTopmost(table.windows[index]) ? 0 : BandSplit(table), index);
}

void ZInsertBack(WinTable& table, std::uint16_t index) {
  ZRemove(table, index);
  InsertAt(table, IsTopmost(table.windows[index]) ? BandSplit(table) : table.zCount, index);
}

void ZInsertBehind(WinTable& table, std::uint16_t index, std::uint16_t after) {
  if (index == after) return;
  ZRemove(table, index);
  const std::uint16_t* end = table.zOrder + table.zCount;
  const std::uint16_t* found = std::find(static_cast<const std::uint16_t*>(table.zOrder), end, after);
  // If `after` is not in the z-order, the position starts at the very back. The clamp below then
  // applies: with a split of 2, a topmost window asked to go to 4 lands at 2, and a normal one
  // asked to go to 1 also lands at 2.
  std::uint32_t position = found == end ? table.zCount : static_cast<std::uint32_t>(found - table.zOrder) + 1;
  const std::uint32_t split = BandSplit(table);
  if (IsTopmost(table.windows[index])) position = std::min(position, split);
  else position = std::max(position, split);
  InsertAt(table, position, index);
}

}  // namespace win::detail
