#pragma once
// A set of files replaced as one: either every file of the set takes its new content or none does,
// even when the unit loses power in the middle.
//
// Each file is written, in as many pieces as the writer likes, to a temporary beside its destination
// (named as ReplaceFileAtomically names its temporaries, so no lookup or search meets one), flushed
// and checked for its size. Commit then writes the list of pending renames atomically, renames every
// temporary over its destination and removes the list. A cut before the list is in place leaves every
// old file; a cut after it leaves a list that FinishPendingFileSet (run by the unit's boot before the
// first program) completes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/unique_fd.h"

namespace fs {

class FileSet {
 public:
  FileSet() = default;
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;
  // An uncommitted set removes its temporaries.
  ~FileSet();

  // Starts the next file of the set: a temporary beside the unit path's destination (its folder must
  // exist). False when it cannot be created; the file before must have been finished.
  bool Begin(std::u16string_view unitPath);
  // Appends to the file begun last; false for a short write or when no file is open.
  bool Write(std::span<const std::uint8_t> bytes);
  // Flushes and closes the file begun last; false when the flush fails or its size is not `size`.
  bool Finish(std::uint64_t size);

  // Puts every finished file in place. False when a file is still open, the list cannot be written
  // or a rename fails (the list then stays for the boot to finish).
  bool Commit();
  // Removes every temporary; nothing installed changes.
  void Abandon();

  std::size_t size() const { return files_.size(); }

 private:
  struct Pending {
    std::string temporary;    // host paths
    std::string destination;
  };
  std::vector<Pending> files_;
  UniqueFd open_;
  std::uint64_t written_ = 0;
  bool committed_ = false;
};

// Completes the renames of a list that a cut left behind, then removes it; nothing when there is no
// list. The unit's boot calls it before it starts the first program. False when a rename of the
// list failed (the list then stays).
bool FinishPendingFileSet();

// The list's host path: <root>/file-set.pending; empty without a unit root.
std::string PendingFileSetPath();

// For tests of a cut: called after each rename of a commit with the number of renames done.
using FileSetRenameHook = void (*)(std::size_t renamesDone);
void SetFileSetRenameHook(FileSetRenameHook hook);

}  // namespace fs
