/*
 * Installs several files together by means of a list on disk. Begin, Write and Finish run in that
 * order for each file and fill temporaries; Commit records the renames in the list, runs them and
 * deletes it, and FinishPendingFileSet reads the same list after a cut and runs what is left. Both
 * go through RunRenames, which can be repeated because a temporary already renamed is passed over.
 * The list holds paths relative to the unit root, so BelowRoot strips what the boot puts back.
 */
#include "platform/fs/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <set>

#include "platform/fs/atomic_file.h"
#include "platform/fs/debug_line.h"
#include "platform/fs/file_read.h"
#include "platform/fs/path.h"
#include "platform/fs/temporary_file.h"
#include "platform/fs/unit_root.h"

namespace fs {
namespace {

// The list names each rename on one line, "<temporary>\t<destination>", both below the unit root.
constexpr std::size_t kLargestList = 1u << 20;

FileSetRenameHook renameHook = nullptr;

std::optional<std::string> BelowRoot(const std::string& hostPath) {
  const std::string& root = UnitRoot();
  // The character after the root must be a slash, or a sibling would pass: with root /unit,
  // /unit/a gives a, while /unit2/a has a 2 at index 5 and is refused.
  if (root.empty() || hostPath.size() <= root.size() + 1 || !hostPath.starts_with(root) ||
      hostPath[root.size()] != '/') {
    return std::nullopt;
  }
  return hostPath.substr(root.size() + 1);
}

// A path the list may name: relative, without empty, "." or ".." components and without controls.
bool SafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  // The bound includes path.size() so that a trailing slash yields an empty last part: for a/ the
  // second pass starts at 2, the size, and refuses it.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool SyncFolders(const std::set<std::string>& folders) {
  bool ok = true;
  // SyncFolder stands left of && so that the remaining folders are still flushed after one has
  // failed.
  for (const std::string& folder : folders) ok = detail::SyncFolder(folder) && ok;
  return ok;
}

struct Rename {
  std::string temporary;
  std::string destination;
};

// Renames each temporary that is still there over its destination (one that is gone was renamed
// before the cut) and flushes the folders.
bool RunRenames(const std::vector<Rename>& renames) {
  std::set<std::string> folders;
  bool ok = true;
  std::size_t done = 0;
  for (const Rename& rename : renames) {
    struct stat st;
    if (::lstat(rename.temporary.c_str(), &st) == 0 && ::rename(rename.temporary.c_str(), rename.destination.c_str()) != 0) {
      DebugLine("file set: cannot rename " + rename.temporary + " to " + rename.destination);
      ok = false;
    }
    // The folder is noted even when the temporary was gone, since the rename made before a cut may
    // not have reached the disk yet.
    folders.insert(detail::FolderOf(rename.destination));
    ++done;
    if (renameHook) renameHook(done);
  }
  return SyncFolders(folders) && ok;
}

bool RemoveList(const std::string& list) {
  if (::unlink(list.c_str()) != 0) return false;
  return detail::SyncFolder(detail::FolderOf(list));
}

}  // namespace

std::string PendingFileSetPath() {
  const std::string& root = UnitRoot();
  return root.empty() ? std::string() : root + "/file-set.pending";
}

void SetFileSetRenameHook(FileSetRenameHook hook) { renameHook = hook; }

FileSet::~FileSet() {
  if (!committed_) Abandon();
}

bool FileSet::Begin(std::u16string_view unitPath) {
  if (open_ || committed_) return false;
  const std::optional<std::string> destination = ToHostPath(unitPath, Resolve::ForCreate);
  if (!destination) return false;
  struct stat st;
  if (::stat(destination->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  const std::string temporary = detail::TemporaryPathFor(*destination);
  if (temporary.empty()) return false;
  // O_EXCL makes the open fail on a name that exists, so the set never writes into a file it did
  // not create.
  open_ = UniqueFd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0755));
  if (!open_) return false;
  files_.push_back({temporary, *destination});
  written_ = 0;
  return true;
}

bool FileSet::Write(std::span<const std::uint8_t> bytes) {
  if (!open_ || !detail::WriteAll(open_.get(), bytes)) return false;
  written_ += bytes.size();
  return true;
}

bool FileSet::Finish(std::uint64_t size) {
  if (!open_) return false;
  struct stat st;
  // written_ counts the bytes of the successful Write calls and st_size what the file holds; both
  // must equal the announced size.
  const bool whole = ::fsync(open_.get()) == 0 && ::fstat(open_.get(), &st) == 0 &&
                     static_cast<std::uint64_t>(st.st_size) == size && written_ == size;
  // Close comes before whole so that the descriptor is given up even when a check failed. The file
  // stays in files_ either way, so after false the caller must call Abandon and not Commit.
  return open_.Close() && whole;
}

bool FileSet::Commit() {
  if (open_ || committed_) return false;
  const std::string list = PendingFileSetPath();
  if (list.empty()) return false;
  std::string text;
  std::vector<Rename> renames;
  for (const Pending& file : files_) {
    const std::optional<std::string> temporary = BelowRoot(file.temporary);
    const std::optional<std::string> destination = BelowRoot(file.destination);
    // The list is one rename a line, its two paths split by a tab.
    if (!temporary || !destination || temporary->find_first_of("\t\n") != std::string::npos ||
        destination->find_first_of("\t\n") != std::string::npos) {
      return false;
    }
    text += *temporary + "\t" + *destination + "\n";
    renames.push_back({file.temporary, file.destination});
  }
  // The temporaries' folders are flushed first, so that the list never names a temporary that a
  // power cut could lose.
  std::set<std::string> folders;
  for (const Pending& file : files_) folders.insert(detail::FolderOf(file.temporary));
  if (!SyncFolders(folders)) return false;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (!ReplaceFileAtomically(list, bytes)) return false;
  // From here on the set is installed: what fails now the boot finishes.
  committed_ = true;
  files_.clear();
  return RunRenames(renames) && RemoveList(list);
}

// Works at any stage before Commit, also with a file half written; the set is empty afterwards and
// can take new files through Begin.
void FileSet::Abandon() {
  open_.Close();
  for (const Pending& file : files_) ::unlink(file.temporary.c_str());
  files_.clear();
}

bool FinishPendingFileSet() {
  const std::string list = PendingFileSetPath();
  if (list.empty()) return true;
  struct stat st;
  if (::stat(list.c_str(), &st) != 0) return true;
  const auto bytes = ReadWholeFile(list, kLargestList);
  if (!bytes) {
    DebugLine("file set: cannot read the pending list " + list);
    return false;
  }
  const std::string& root = UnitRoot();
  std::vector<Rename> renames;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // a list is written whole: a line without end is not one
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const std::size_t tab = line.find('\t');
    const std::string_view temporary = line.substr(0, tab);
    // A line without a tab gets an empty destination, which SafeRelativePath refuses.
    const std::string_view destination = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    // Requiring a temporary's name on the left keeps a damaged list from moving an ordinary file;
    // the other lines still run.
    if (!SafeRelativePath(temporary) || !SafeRelativePath(destination) ||
        !IsReplaceTemporaryName(detail::NameOf(std::string(temporary)))) {
      DebugLine("file set: a line of the pending list is no rename, skipped: " + std::string(line));
      continue;
    }
    renames.push_back({root + "/" + std::string(temporary), root + "/" + std::string(destination)});
  }
  const bool renamed = RunRenames(renames);
  if (!renamed) return false;
  DebugLine("file set: finished " + std::to_string(renames.size()) + " pending renames");
  return RemoveList(list);
}

}  // namespace fs
