/*
 * Turns the registry file into a tree and a changed tree back into the file. A read opens the
 * file, compares its stat data with those of the last version parsed, and returns a copy of the
 * cached tree or parses anew. A change takes the unit's lock file first, reads by the same path,
 * lets the caller edit its own copy, then formats the whole tree and replaces the file. Threads of
 * one process share the cache under its mutex; changes by other processes are noticed through the
 * stat data.
 */
#include "platform/fs/registry_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/fs/atomic_file.h"
#include "platform/fs/debug_line.h"
#include "platform/fs/file_lock.h"
#include "platform/fs/file_read.h"
#include "platform/fs/registry_text.h"
#include "platform/fs/unique_fd.h"
#include "platform/fs/unit_layout.h"

namespace fs {
namespace {

// Far above what the suite keeps there; a larger file is taken for a damaged one.
constexpr size_t kMaxRegistryBytes = 1 << 20;
// With 25 problems, 20 are listed and a last line tells of 5 more.
constexpr size_t kMaxProblemsShown = 20;

enum class FileState { Missing, Sound, Damaged };

// The state travels with the tree because a change must first set a damaged file aside.
struct Stored {
  RegistryTree tree;
  FileState state;
};

// Tells one version of the file from another: every change renames a new file into place.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  off_t size;
  timespec modified;
  // Catches a rewrite in place that keeps the size and sets the modification time back.
  timespec changed;

  explicit FileIdentity(const struct stat& st)
      : device(st.st_dev), inode(st.st_ino), size(st.st_size), modified(st.st_mtim), changed(st.st_ctim) {}
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

// The last version read, so that a damaged file is reported once and not parsed at every read.
struct LastRead {
  // Guards the fields below, which are set together after a successful read.
  std::mutex lock;
  std::string path;
  std::optional<FileIdentity> identity;
  std::optional<Stored> stored;
};

LastRead& Last() {
  static LastRead last;
  return last;
}

std::string HostError() { return std::strerror(errno); }

Stored Parse(const std::string& path, std::string_view text) {
  ParsedRegistry parsed = ParseRegistryText(text);
  if (parsed.problems.empty()) return Stored{std::move(parsed.tree), FileState::Sound};
  DebugLine("the registry " + path + " is damaged; it reads as what is sound in it and is kept as it is until the next change:");
  for (size_t i = 0; i < parsed.problems.size() && i < kMaxProblemsShown; ++i) DebugLine("  " + parsed.problems[i]);
  if (parsed.problems.size() > kMaxProblemsShown) {
    DebugLine("  and " + std::to_string(parsed.problems.size() - kMaxProblemsShown) + " more damaged lines");
  }
  return Stored{std::move(parsed.tree), FileState::Damaged};
}

std::optional<Stored> ReadStored(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // The seeded tree is neither cached nor written here; the file appears with the first change
    // that is stored.
    if (errno == ENOENT) return Stored{RegistryTree::Seeded(), FileState::Missing};
    DebugLine("cannot open the registry " + path + ": " + HostError());
    return std::nullopt;
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) {
    DebugLine("cannot read the registry " + path + ": " + HostError());
    return std::nullopt;
  }
  // Taken from the open descriptor, so it describes the very file whose bytes are read below, even
  // if a writer renames a new one into place meanwhile.
  const FileIdentity identity(st);
  LastRead& last = Last();
  // Held through the parse, so threads that meet a new version together parse and report it once.
  std::lock_guard<std::mutex> guard(last.lock);
  // Returns a copy, which callers may move from or edit without touching the cache.
  if (last.stored && last.path == path && last.identity == identity) return last.stored;

  std::optional<Stored> stored;
  if (static_cast<std::uintmax_t>(st.st_size) > kMaxRegistryBytes) {
    DebugLine("the registry " + path + " is damaged: it holds " + std::to_string(st.st_size) + " bytes, more than " +
              std::to_string(kMaxRegistryBytes) + "; it reads as empty and is kept as it is until the next change");
    stored = Stored{RegistryTree(), FileState::Damaged};
  } else if (const auto bytes = ReadWholeOpenFile(fd.get(), kMaxRegistryBytes)) {
    stored = Parse(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  } else {
    DebugLine("cannot read the registry " + path + ": " + HostError());
    return std::nullopt;
  }
  last.path = path;
  last.identity = identity;
  last.stored = stored;
  return stored;
}

// Keeps the damaged file under its own name before a change replaces it, so that nothing it holds
// is lost; the copy of an earlier damage goes.
bool KeepDamagedFile(const std::string& path) {
  const std::string damaged = DamagedRegistryFilePath();
  if (::unlink(damaged.c_str()) != 0 && errno != ENOENT) {
    DebugLine("cannot remove the old " + damaged + ": " + HostError() + "; the damaged registry stays unchanged");
    return false;
  }
  // A hard link gives the same file a second name, so the registry stays in its place until the
  // new one replaces it. The call fails when the target exists, which is why the old copy is
  // removed first.
  if (::link(path.c_str(), damaged.c_str()) != 0) {
    DebugLine("cannot keep the damaged registry as " + damaged + ": " + HostError() + "; it stays unchanged");
    return false;
  }
  DebugLine("kept the damaged registry as " + damaged + "; the registry is written anew from what was sound in it");
  return true;
}

}  // namespace

std::optional<RegistryTree> LoadRegistry() {
  const std::string path = RegistryFilePath();
  if (path.empty()) return std::nullopt;
  std::optional<Stored> stored = ReadStored(path);
  if (!stored) return std::nullopt;
  return std::move(stored->tree);
}

RegResult UpdateRegistry(const std::function<RegResult(RegistryTree&)>& change) {
  const std::string path = RegistryFilePath();
  if (path.empty()) return RegResult::StoreFailed;
  const std::string lockPath = RunFilePath("registry.lock");
  const FileLock lock(lockPath);
  if (!lock.Held()) {
    DebugLine("cannot lock the registry (" + lockPath + "): " + HostError());
    return RegResult::StoreFailed;
  }
  // Read only once the lock is held: a tree read earlier could lack a change another process
  // stored meanwhile, and writing it back would undo that change.
  std::optional<Stored> stored = ReadStored(path);
  if (!stored) return RegResult::StoreFailed;
  if (const RegResult result = change(stored->tree); result != RegResult::Ok) return result;

  const std::string text = FormatRegistryText(stored->tree);
  // The reader's own limit, since a larger file would read back as damaged and empty. Checked
  // before the damaged file is set aside, so a refused change leaves both files alone.
  if (text.size() > kMaxRegistryBytes) {
    DebugLine("the registry would grow past " + std::to_string(kMaxRegistryBytes) + " bytes; the change is refused");
    return RegResult::StoreFailed;
  }
  if (stored->state == FileState::Damaged && !KeepDamagedFile(path)) return RegResult::StoreFailed;
  if (!ReplaceFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
    DebugLine("cannot write the registry " + path + ": " + HostError());
    return RegResult::StoreFailed;
  }
  return RegResult::Ok;
}

}  // namespace fs
