#pragma once
// What the media board publishes in its receive area: the catalogues of the medium it plays from,
// the play item with its names, tags and cover, and the iPod's menu page. Names and tags are the
// board's 32 bytes as they are (zero padded, perhaps without a terminator).
//
// Wire form (little-endian 32-bit words, names 32 raw bytes), in this order:
//   u32 status
//   3 catalogues (music, photo, video): u32 folders; per folder: name, u32 files; per file: u32 kind, name
//   u32 playFolder, u32 playItem, u32 playNamesKnown, name playFolderName, name playFileName
//   u32 tagsPresent (bit 0 album, 1 artist, 2 title), name album, name artist, name title
//   iPod: u32 playMode, controlStatus, audioBook, cursor, pageStatus, curPage, total, name title, 8 names items
//   cover: u32 width, u32 height, width*height u16 pixels (rows top first)
// A decoder refuses counts that the remaining bytes cannot hold, so nothing is read outside them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devices::media {

inline constexpr std::size_t kNameBytes = 32;
using Name = std::array<std::uint8_t, kNameBytes>;

// The first 32 bytes of `text`, zero padded.
Name MakeName(std::string_view text);
// The name's bytes up to its first zero, never more than 32.
std::string NameText(const Name& name);

enum Catalogue : std::size_t { kMusic = 0, kPhoto = 1, kVideo = 2, kCatalogues = 3 };

inline constexpr std::uint32_t kKindFolder = 0;
inline constexpr std::uint32_t kKindFile = 1;

inline constexpr std::uint32_t kStatusPlayItemReady = 2;
inline constexpr std::uint32_t kStatusCoverReady = 8;

struct File {
  std::uint32_t kind = kKindFile;
  Name name{};
  bool operator==(const File&) const = default;
};

struct Folder {
  Name name{};
  std::vector<File> files;
  bool operator==(const Folder&) const = default;
};

struct Ipod {
  std::uint32_t playMode = 0;
  std::uint32_t controlStatus = 0;  // 0, 1 (the unit controls it) or 2
  std::uint32_t audioBook = 0;
  std::uint32_t cursor = 0;  // 1-based index of the page's first item: 1, 9, 17 ...
  std::uint32_t pageStatus = 0;
  std::uint32_t curPage = 0;  // the page kind
  std::uint32_t total = 0;    // items in the current list
  Name title{};
  std::array<Name, 8> items{};
  bool operator==(const Ipod&) const = default;
};

struct Cover {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint16_t> pixels;  // RGB565
  bool operator==(const Cover&) const = default;
};

inline constexpr std::uint32_t kTagAlbum = 1, kTagArtist = 2, kTagTitle = 4;

struct State {
  std::uint32_t status = 0;
  std::array<std::vector<Folder>, kCatalogues> catalogues;
  std::uint32_t playFolder = 0;
  std::uint32_t playItem = 0;
  bool playNamesKnown = false;
  Name playFolderName{};
  Name playFileName{};
  std::uint32_t tagsPresent = 0;
  Name album{};
  Name artist{};
  Name title{};
  Ipod ipod;
  Cover cover;
  bool operator==(const State&) const = default;
};

std::vector<std::uint8_t> EncodeState(const State& state);
// Empty for bytes that are no whole state, with `problem` saying why.
std::optional<State> DecodeState(std::span<const std::uint8_t> bytes, std::string* problem = nullptr);

}  // namespace devices::media
