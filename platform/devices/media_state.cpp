/*
 * Turns the board's whole state into one run of bytes and back. EncodeState appends the fields in
 * a fixed order without tags or offsets, so DecodeState has to read them in exactly that order,
 * and a field added to one must be added at the same place in the other. Decoding goes through a
 * Reader that keeps its position and the first problem; after a failure the remaining reads are
 * skipped and no state is returned.
 */
#include "platform/devices/media_state.h"

#include <algorithm>
#include <cstring>

namespace devices::media {
namespace {

class Writer {
 public:
  void Word(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  void Bytes(const Name& name) { bytes.insert(bytes.end(), name.begin(), name.end()); }
  std::vector<std::uint8_t> bytes;
};

// Reads from the bytes; once a read would pass their end it fails and every later read fails too.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Word(std::uint32_t* value, const char* what) {
    if (!Need(4, what)) return false;
    *value = 0;
    for (int i = 0; i < 4; ++i) *value |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }
  bool Bytes(Name* name, const char* what) {
    if (!Need(kNameBytes, what)) return false;
    std::memcpy(name->data(), bytes_.data() + at_, kNameBytes);
    at_ += kNameBytes;
    return true;
  }
  // Whether `count` items of `itemBytes` each can still be read.
  bool Fits(std::uint64_t count, std::uint64_t itemBytes, const char* what) {
    // The product cannot overflow: the counts come from 32-bit words and the items are 36 bytes.
    // Unlike Need, this does not look at an earlier problem, so it is called only after a
    // successful read.
    if (count * itemBytes <= bytes_.size() - at_) return true;
    Fail(std::string(what) + ": " + std::to_string(count) + " do not fit in the bytes left");
    return false;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }
  const std::string& problem() const { return problem_; }
  void Fail(std::string problem) {
    // The first problem is kept, since it names the place where the bytes stopped making sense.
    if (problem_.empty()) problem_ = std::move(problem);
  }

 private:
  bool Need(std::size_t count, const char* what) {
    if (!problem_.empty()) return false;
    // at_ never passes the size, so this subtraction cannot wrap, while a sum of at_ and a large
    // count could.
    if (bytes_.size() - at_ >= count) return true;
    Fail(std::string("the state ends inside ") + what);
    return false;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  std::string problem_;
};

// Smallest wire sizes, for checking counts before anything is allocated.
constexpr std::uint64_t kFolderMinBytes = kNameBytes + 4;
// 36 bytes, the same as the smallest folder: a name and a file count of 0.
constexpr std::uint64_t kFileBytes = 4 + kNameBytes;

// Each count is checked against the bytes left before the resize, so a few bytes claiming
// 4000000000 folders cost no allocation. A failure can leave `folders` half filled; DecodeState
// then drops the whole state.
bool ReadCatalogue(Reader& in, std::vector<Folder>* folders) {
  std::uint32_t count = 0;
  if (!in.Word(&count, "a folder count") || !in.Fits(count, kFolderMinBytes, "folders")) return false;
  folders->resize(count);
  for (Folder& folder : *folders) {
    std::uint32_t files = 0;
    if (!in.Bytes(&folder.name, "a folder name") || !in.Word(&files, "a file count") ||
        !in.Fits(files, kFileBytes, "files")) {
      return false;
    }
    folder.files.resize(files);
    for (File& file : folder.files) {
      if (!in.Word(&file.kind, "a file kind") || !in.Bytes(&file.name, "a file name")) return false;
    }
  }
  return true;
}

}  // namespace

Name MakeName(std::string_view text) {
  Name name{};
  // A text of 32 bytes or more fills the array and leaves no terminator, which is why NameText
  // stops at the array's end as well as at a zero.
  std::memcpy(name.data(), text.data(), std::min(text.size(), kNameBytes));
  return name;
}

std::string NameText(const Name& name) {
  const auto end = std::find(name.begin(), name.end(), 0);
  return std::string(name.begin(), end);
}

std::vector<std::uint8_t> EncodeState(const State& state) {
  Writer out;
  out.Word(state.status);
  for (const std::vector<Folder>& folders : state.catalogues) {
    out.Word(static_cast<std::uint32_t>(folders.size()));
    for (const Folder& folder : folders) {
      out.Bytes(folder.name);
      out.Word(static_cast<std::uint32_t>(folder.files.size()));
      for (const File& file : folder.files) {
        out.Word(file.kind);
        out.Bytes(file.name);
      }
    }
  }
  out.Word(state.playFolder);
  out.Word(state.playItem);
  out.Word(state.playNamesKnown ? 1 : 0);
  out.Bytes(state.playFolderName);
  out.Bytes(state.playFileName);
  out.Word(state.tagsPresent);
  out.Bytes(state.album);
  out.Bytes(state.artist);
  out.Bytes(state.title);
  const Ipod& ipod = state.ipod;
  for (std::uint32_t word : {ipod.playMode, ipod.controlStatus, ipod.audioBook, ipod.cursor, ipod.pageStatus,
                             ipod.curPage, ipod.total}) {
    out.Word(word);
  }
  out.Bytes(ipod.title);
  for (const Name& item : ipod.items) out.Bytes(item);
  out.Word(state.cover.width);
  out.Word(state.cover.height);
  // No pixel count is written. The caller keeps pixels.size() equal to width times height, or
  // DecodeState will not accept the bytes.
  for (std::uint16_t pixel : state.cover.pixels) {
    out.bytes.push_back(static_cast<std::uint8_t>(pixel));
    out.bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
  }
  // A plain return would copy the buffer, because a member of a local is not moved by itself.
  return std::move(out.bytes);
}

std::optional<State> DecodeState(std::span<const std::uint8_t> bytes, std::string* problem) {
  Reader in(bytes);
  State state;
  std::uint32_t namesKnown = 0;
  bool ok = in.Word(&state.status, "the status");
  // After a failure the loop still visits the other catalogues, but `ok &&` keeps it from reading
  // anything more.
  for (std::vector<Folder>& folders : state.catalogues) ok = ok && ReadCatalogue(in, &folders);
  ok = ok && in.Word(&state.playFolder, "the play folder") && in.Word(&state.playItem, "the play item") &&
       in.Word(&namesKnown, "the play names flag") && in.Bytes(&state.playFolderName, "the play folder name") &&
       in.Bytes(&state.playFileName, "the play file name") && in.Word(&state.tagsPresent, "the tag flags") &&
       in.Bytes(&state.album, "the album") && in.Bytes(&state.artist, "the artist") &&
       in.Bytes(&state.title, "the title");
  Ipod& ipod = state.ipod;
  for (std::uint32_t* word : {&ipod.playMode, &ipod.controlStatus, &ipod.audioBook, &ipod.cursor, &ipod.pageStatus,
                              &ipod.curPage, &ipod.total}) {
    ok = ok && in.Word(word, "the iPod state");
  }
  ok = ok && in.Bytes(&ipod.title, "the iPod title");
  for (Name& item : ipod.items) ok = ok && in.Bytes(&item, "an iPod item");
  ok = ok && in.Word(&state.cover.width, "the cover width") && in.Word(&state.cover.height, "the cover height");
  if (ok) {
    const std::uint64_t pixels = std::uint64_t{state.cover.width} * state.cover.height;
    // The pixels must take up exactly the rest: a 2 by 3 cover needs 12 bytes left, and with 13
    // the state is refused.
    if (pixels * 2 != in.Left()) {
      in.Fail("the cover's " + std::to_string(pixels) + " pixels do not match the " + std::to_string(in.Left()) +
              " bytes left");
      ok = false;
    } else {
      state.cover.pixels.resize(pixels);
      // The pixels are taken directly from `bytes`, not through the Reader, whose position stays
      // at the first of them; this points there.
      const std::uint8_t* at = bytes.data() + (bytes.size() - in.Left());
      for (std::uint64_t i = 0; i < pixels; ++i) {
        state.cover.pixels[i] = static_cast<std::uint16_t>(at[2 * i] | (at[2 * i + 1] << 8));
      }
    }
  }
  // A nonzero word counts as true, so a 2 read here would be encoded again as 1.
  state.playNamesKnown = namesKnown != 0;
  if (!ok) {
    if (problem) *problem = in.problem();
    return std::nullopt;
  }
  return state;
}

}  // namespace devices::media
