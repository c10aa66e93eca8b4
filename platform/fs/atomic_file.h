#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fs {

// Replaces a file as a whole: the bytes go to a temporary file in the same folder, which is flushed
// to the disk and renamed over the old name, and the folder is flushed too. A crash at any moment
// leaves the old file or the new one under the name, never a part of either. A file that already
// exists keeps its permissions. False when the new content could not be put in place (the old file
// is then unchanged) or when the folder could not be flushed after the rename (the new content is
// in place but may not survive a power cut).
bool ReplaceFileAtomically(const std::string& hostPath, std::span<const std::uint8_t> bytes);

// The same for a unit path ("\NandStore\SysData.dat"), resolved for creation (see ToHostPath).
bool ReplaceFileAtomically(std::u16string_view unitPath, std::span<const std::uint8_t> bytes);

// True for the names of ReplaceFileAtomically's temporary files. A writer that dies leaves its
// temporary behind; searches and path lookups do not see such names, so no reader meets one.
bool IsReplaceTemporaryName(std::string_view hostName);

}  // namespace fs
