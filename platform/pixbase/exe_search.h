#pragma once
// The executable search of a process: the programs ("*.exe" files) on the storage card, which
// Setting offers as navigation programs. The list is the process's own; it is the one the latest
// search (or reset) produced.
#include <cstddef>

namespace pixbase {

// A search goes this many folders deep below its folder, and keeps at most this many programs.
inline constexpr int kExeSearchDepth = 8;
inline constexpr std::size_t kMaxExeFiles = 1000;

}  // namespace pixbase

// Empties the list (the card was removed).
void InitDirSearchExeFile();

// Searches the unit folder `folder` ("\storage card") and every folder below it, up to
// kExeSearchDepth deep, for files named "*.exe" (ignoring case), and makes them the list: program
// by program in the order of a walk that visits each folder's entries sorted by name ignoring case,
// a folder's programs where the folder's name falls. Hidden entries (a name beginning with ".") are
// passed over. Returns the number of programs in the list; 0 when the folder does not resolve (the
// card is removed, the folder is missing). When another thread's search or reset began later and
// finished first, its list stays and its count is returned.
int DirSearchExeFile(const char16_t* folder);

// The full unit path of program `index` of the list ("\Storage Card\Maps\Nav.exe", each folder
// spelt as stored), zero-terminated UTF-16; an empty text for an index outside the list. The text
// stays valid, unchanged, for the life of the process, also when a later search rebuilds the list
// on another thread while a caller reads it.
const char16_t* GetExeFileItem(int index);
