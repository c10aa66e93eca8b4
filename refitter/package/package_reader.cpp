/*
 * Installs a package step by step: OpenPackage checks the whole directory into a linked list, each
 * ExtractNextFile copies one entry into a shared FileSet, and the call that copies the last entry
 * commits that set. `current` walks the list while `done` counts along with it and selects the
 * destination folder. The package is opened afresh in each call, so between calls the reader keeps
 * its path but no open file. InitPackageReader comes first, as it sets the chunk size, and
 * ClosePackage last, as it frees the list and any uncommitted set.
 */
#include "refitter/package/package_reader.h"

#include <cstring>
#include <new>
#include <string>

#include "platform/fs/file_ops.h"
#include "platform/fs/read_only_file.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/debug_log.h"
#include "platform/pixbase/code_page.h"
#include "refitter/package/package_check.h"

namespace refitter {
namespace {

CopyStepHook copyStepHook = nullptr;

void Note(CopyStep step, std::uint32_t bytes) {
  if (copyStepHook) copyStepHook(step, bytes);
}

void Log(const std::string& text) { kernel::DebugPrint("[Refitter] " + text + "\r\n"); }

// An ANSI text of the unit's narrow page as UTF-16.
std::u16string FromAnsi(const char* text, std::size_t maxBytes) {
  // The longest input is a path buffer of 300 bytes, and a byte of code page 1252 makes one UTF-16
  // unit, which leaves one for the ending zero.
  char16_t wide[kPackagePathBytes + 1];
  MByteToWChar(text, wide, static_cast<int>(strnlen(text, maxBytes)), std::size(wide));
  return wide;
}

// Leaves a list of just the sentinel. chunkSize is kept, so a size set after InitPackageReader
// survives OpenPackage.
void ResetReader(PackageReader& reader) {
  if (reader.head) {
    FreeEntryList(reader.head);
    delete reader.head;
  }
  std::memset(reader.path, 0, sizeof reader.path);
  std::memset(reader.header, 0, sizeof reader.header);
  reader.head = new PackageNode;
  reader.current = nullptr;
  reader.done = 0;
  reader.total = 0;
  reader.copied.reset();
  reader.installed = false;
}

// Reads and checks the directory into the reader's list; false (with a debug line) when refused.
bool ReadDirectory(PackageReader& reader, fs::ReadOnlyFile& package) {
  const std::ptrdiff_t read = package.Read(reader.header, sizeof reader.header);
  // A failed read counts as 0 bytes, which CheckHeader then refuses as a short header.
  const std::size_t got = read < 0 ? 0 : static_cast<std::size_t>(read);
  if (auto refusal = CheckHeader(std::span(reader.header, got), package.Length())) {
    Log("package refused: " + *refusal);
    return false;
  }
  const PackageCounts counts = CountsOf(reader.header);
  const std::uint32_t total = counts.root + counts.skin + counts.font;
  // No seek is needed: the header read ends at byte 68, where the entries begin.
  for (std::uint32_t i = 0; i < total; ++i) {
    auto node = std::make_unique<PackageNode>();
    if (package.Read(node->entry, kEntrySize) != static_cast<std::ptrdiff_t>(kEntrySize)) {
      Log("package refused: entry " + std::to_string(i) + " cannot be read");
      return false;
    }
    for (std::uint8_t& byte : node->entry) byte = ScrambleByte(byte);
    if (auto refusal = CheckEntry(std::span<const std::uint8_t, kEntrySize>(node->entry), package.Length())) {
      Log("package refused: entry " + std::to_string(i) + ": " + *refusal);
      return false;
    }
    // Pushing at the head reverses the directory: font, skin, root in the file becomes root, skin,
    // font in the list, the order FolderForExtracted counts in.
    node->next = reader.head;
    reader.head = node.release();
  }
  reader.total = total;
  return true;
}

bool CopyPiece(fs::ReadOnlyFile& package, fs::FileSet& copied, std::uint8_t* buffer, std::uint32_t bytes) {
  const std::ptrdiff_t read = package.Read(buffer, bytes);
  const std::uint32_t got = read < 0 ? 0 : static_cast<std::uint32_t>(read);
  Note(CopyStep::Read, got);
  if (got != bytes) return false;
  Note(CopyStep::Write, bytes);
  return copied.Write(std::span<const std::uint8_t>(buffer, bytes));
}

// Copies one entry's data into the temporary begun for it.
bool CopyEntry(fs::ReadOnlyFile& package, fs::FileSet& copied, const PackageNode& node, std::uint32_t chunkSize) {
  const std::uint32_t size = ReadLe32(&node.entry[kEntrySizeOffset]);
  if (!package.SeekFromStart(ReadLe32(&node.entry[kEntryDataOffset]))) return false;
  std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[chunkSize]);
  if (!buffer) {
    Log("no memory for a chunk of " + std::to_string(chunkSize) + " bytes");
    return false;
  }
  std::uint32_t left = size;
  // With 1 MB chunks, 2.5 MB goes as two chunks and a rest of 0.5 MB, and exactly 2 MB as two
  // chunks and an empty rest. A file of 1 MB or less skips the loop and its pause. chunkSize must
  // be above 0, or the loop would not end.
  if (size > chunkSize) {
    while (left >= chunkSize) {
      if (!CopyPiece(package, copied, buffer.get(), chunkSize)) return false;
      left -= chunkSize;
      Note(CopyStep::Pause, 0);
      kernel::Sleep(kChunkPauseMs);
    }
  }
  return CopyPiece(package, copied, buffer.get(), left) && copied.Finish(size);
}

// Ends a run that stopped: its temporaries go, nothing installed changes.
int StopRun(PackageReader& reader, int result, const std::string& why) {
  Log("the update stops: " + why + "; nothing is installed");
  reader.copied.reset();
  // With no current node the next ExtractNextFile returns 0 at once, so a stopped run starts again
  // only through OpenPackage.
  reader.current = nullptr;
  return result;
}

}  // namespace

void SetCopyStepHook(CopyStepHook hook) { copyStepHook = hook; }

std::u16string_view FolderPath(PackageFolder folder) {
  switch (folder) {
    case PackageFolder::Root: return u"\\NandStore\\VRN\\";
    case PackageFolder::Skin: return u"\\NandStore\\VRN\\Skin\\";
    case PackageFolder::Font: return u"\\NandStore\\VRN\\Font\\";
  }
  return u"\\NandStore\\VRN\\";
}

void CreateProgramFolders() {
  for (const std::u16string_view folder : {u"\\NandStore\\VRN", u"\\NandStore\\VRN\\Skin", u"\\NandStore\\VRN\\Font"}) {
    fs::CreateFolder(folder);
  }
}

void InitPackageReader(PackageReader& reader) {
  // Set before ResetReader, which deletes whatever head points to. A reader that still holds a
  // list needs ClosePackage first, or that list leaks.
  reader.head = nullptr;
  ResetReader(reader);
  reader.chunkSize = kChunkSize;
}

int OpenPackage(PackageReader& reader, const char* path) {
  ResetReader(reader);
  if (path == nullptr || path[0] == '\0') return 0;
  // ResetReader has zeroed the buffer, so even a path cut to 299 bytes ends in a zero.
  std::strncpy(reader.path, path, sizeof reader.path - 1);
  fs::ReadOnlyFile package;
  if (!package.Open(FromAnsi(reader.path, sizeof reader.path))) return 0;
  if (!ReadDirectory(reader, package)) {
    // Frees the nodes that were linked before the entry that was refused.
    ResetReader(reader);
    return 0;
  }
  reader.current = reader.head;
  reader.done = 0;
  return 1;
}

int ExtractNextFile(PackageReader& reader) {
  // The sentinel is the node without a next, so this also ends a finished run and a package with
  // no entries.
  if (reader.path[0] == '\0' || reader.current == nullptr || reader.current->next == nullptr) return 0;
  fs::ReadOnlyFile package;
  if (!package.Open(FromAnsi(reader.path, sizeof reader.path))) {
    return StopRun(reader, 0, "the package can no longer be opened");
  }
  if (!reader.copied) reader.copied = std::make_unique<fs::FileSet>();
  const PackageNode& node = *reader.current;
  const std::string_view name = EntryName(std::span<const std::uint8_t, kEntrySize>(node.entry));
  const std::u16string destination = std::u16string(FolderPath(FolderForExtracted(CountsOf(reader.header), reader.done))) +
                                     FromAnsi(name.data(), name.size());
  if (!reader.copied->Begin(destination)) {
    reader.current = reader.current->next;
    // `done` includes the file that failed here, unlike in the other stops during copying.
    ++reader.done;
    return StopRun(reader, 255, "\"" + std::string(name) + "\" cannot be created");
  }
  if (!CopyEntry(package, *reader.copied, node, reader.chunkSize)) {
    return StopRun(reader, 0, "\"" + std::string(name) + "\" could not be copied whole");
  }
  ++reader.done;
  reader.current = reader.current->next;
  // A failed commit also leaves done equal to total, so `installed`, not the count, tells whether
  // the files are in place.
  if (reader.done == reader.total) {
    if (!reader.copied->Commit()) return StopRun(reader, 0, "the copied files could not be put in place");
    reader.installed = true;
  }
  return 1;
}

void ClosePackage(PackageReader& reader) {
  ResetReader(reader);
  // ResetReader has just made a new sentinel, which is deleted here. A second call is therefore
  // harmless.
  delete reader.head;
  reader.head = nullptr;
}

void FreeEntryList(PackageNode* node) {
  if (node == nullptr || node->next == nullptr) return;
  // For A, B, sentinel this frees the sentinel, then B, and leaves A. The depth grows with the
  // list, which kMaxPackageFiles keeps to 4096 entries and the sentinel.
  FreeEntryList(node->next);
  delete node->next;
  node->next = nullptr;
}

}  // namespace refitter
