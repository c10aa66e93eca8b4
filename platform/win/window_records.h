#pragma once
// Window records of the table: handles, lookup and the z-order. Called with the table lock held.
#include <cstdint>
#include <optional>

#include "platform/win/win_table.h"

namespace win::detail {

// A handle: the record's generation in the high 16 bits, its index + 1 in bits 2..15.
Hwnd MakeHandle(std::uint16_t index, std::uint16_t generation);
Hwnd HandleOf(const WinTable& table, std::uint16_t index);
std::optional<std::uint16_t> IndexOf(const WinTable& table, Hwnd window);

// The record of a window that exists (and, with Live, is not being destroyed); null otherwise.
WindowRecord* Resolve(WinTable& table, Hwnd window);
WindowRecord* ResolveLive(WinTable& table, Hwnd window);

bool IsTopLevel(const WindowRecord& record);
bool IsTopmost(const WindowRecord& record);

// The z-order: front first, the topmost band ahead of the other windows.
void ZRemove(WinTable& table, std::uint16_t index);
void ZInsertFront(WinTable& table, std::uint16_t index);  // at the front of its band
void ZInsertBack(WinTable& table, std::uint16_t index);   // at the back of its band
// Right behind `after`, kept inside its own band.
void ZInsertBehind(WinTable& table, std::uint16_t index, std::uint16_t after);

}  // namespace win::detail
