#pragma once
// The pieces that ReplaceFileAtomically and FileSet share: temporary names beside a destination,
// whole writes and folder flushes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fs::detail {

// The host folder and the name of a host path ("." for a bare name).
std::string FolderOf(const std::string& hostPath);
std::string_view NameOf(const std::string& hostPath);

// A temporary's path beside `hostPath`, unique among the unit's writers of the folder at any time;
// empty when the path has no name.
std::string TemporaryPathFor(const std::string& hostPath);

// Writes every byte (retrying interrupted and partial writes); false on an error.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

// Flushes a folder, so that renames and new names in it survive a power cut.
bool SyncFolder(const std::string& folder);

}  // namespace fs::detail
