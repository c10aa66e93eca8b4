#pragma once
// The copier's reader of "app.vrk": the directory read into a list, then one file copied per call.
//
// Nothing installed changes before the last file: each file is copied into a temporary beside its
// destination, and after the last one every temporary replaces its file as one set (fs::FileSet). A
// run that stops (a destination that cannot be made, a short read or write, a failed allocation, a
// package that can no longer be opened) removes its temporaries.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/fs/file_set.h"
#include "refitter/package/package_format.h"

namespace refitter {

inline constexpr std::uint32_t kChunkSize = 0x100000;        // 1 MB
inline constexpr std::uint32_t kSilentChunkSize = 0x400000;  // 4 MB, in a silent run
inline constexpr std::uint32_t kChunkPauseMs = 200;          // after each whole chunk
inline constexpr std::size_t kPackagePathBytes = 300;

// One directory entry; the list ends with an empty sentinel node (no next).
struct PackageNode {
  std::uint8_t entry[kEntrySize] = {};
  PackageNode* next = nullptr;
};

struct PackageReader {
  char path[kPackagePathBytes] = {};         // ANSI (code page 1252)
  std::uint8_t header[kHeaderSize] = {};
  PackageNode* head = nullptr;               // the last directory entry first
  PackageNode* current = nullptr;
  std::uint32_t done = 0;
  std::uint32_t total = 0;
  std::uint32_t chunkSize = 0;
  // The files copied so far, put in place together after the last; and whether that happened.
  std::unique_ptr<fs::FileSet> copied;
  bool installed = false;
};

void InitPackageReader(PackageReader& reader);
// 1 when the directory was read and passed its checks; 0 for an empty path, a file that does not
// open or a package refused (a debug line names the entry and the rule).
int OpenPackage(PackageReader& reader, const char* path);
// 1 when a file was copied (after the last one the set is installed, or 0 when that fails); 255
// when its destination cannot be created; 0 when no entry is left, the package cannot be opened,
// or a read, write or allocation fails. Every result but 1 ends the run: its temporaries are gone.
int ExtractNextFile(PackageReader& reader);
void ClosePackage(PackageReader& reader);
// Frees the nodes after `node`, the last first; `node` itself is its caller's.
void FreeEntryList(PackageNode* node);

// Creates "\NandStore\VRN" and its "Skin" and "Font" (folders there already stay as they are).
void CreateProgramFolders();

// The unit folder of each destination ("\NandStore\VRN\", "...\Skin\", "...\Font\").
std::u16string_view FolderPath(PackageFolder folder);

// For tests of the chunking: each read, write and pause of a copy, as it happens.
enum class CopyStep { Read, Write, Pause };
using CopyStepHook = void (*)(CopyStep step, std::uint32_t bytes);
void SetCopyStepHook(CopyStepHook hook);

}  // namespace refitter
