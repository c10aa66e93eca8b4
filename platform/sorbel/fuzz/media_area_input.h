#pragma once
// The media board's receive area from any bytes, read through every call of the media-board data
// library as Tuner and Movix call it, with folder, file and row numbers in and out of range. The
// first byte chooses how the rest goes in: bit 0 clear, as a state the board publishes (a sound
// header); set, as the whole area, header included, its sequence counter moved on (odd when bit 1
// is set: a write under way). Every name and tag goes into a buffer of the callers' 32 bytes, which
// the address sanitizer guards. Shared by the fuzz target and the test that replays its inputs.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "platform/devices/media_area.h"
#include "platform/kernel/section.h"
#include "platform/sorbel/sorbel.h"

namespace sorbel_fuzz {

// The area as the media board makes it, in the caller's unit.
inline std::uint8_t* MediaAreaView() {
  static std::uint8_t* view = static_cast<std::uint8_t*>(
      kernel::MapSection(kernel::CreateSection(devices::kMediaAreaName, devices::kMediaAreaBytes)));
  return view;
}

inline void ReadEveryCall() {
  const auto name = std::make_unique<char[]>(32);
  int kind = 0;
  std::int32_t a = 0, b = 0, c = 0;
  const std::uint16_t* pixels = nullptr;
  GetSorbelStatus();
  GetPlayItemSn(&a, &b);
  {
    const auto other = std::make_unique<char[]>(32);
    GetPlayItemName(name.get(), other.get());
  }
  using Total = int (*)();
  using FolderFiles = int (*)(int);
  using FolderName = int (*)(int, char*);
  using FolderItem = int (*)(int, int, int*, char*);
  const Total totals[] = {GetMusicDirTotal, GetPhotoDirTotal, GetVideoDirTotal};
  const FolderFiles files[] = {GetMusicDirTotalFile, GetPhotoDirTotalFile, GetVideoDirTotalFile};
  const FolderName names[] = {GetMusicDirName, GetPhotoDirName, GetVideoDirName};
  const FolderItem items[] = {GetMusicDirItem, GetPhotoDirItem, GetVideoDirItem};
  for (int catalogue = 0; catalogue < 3; ++catalogue) {
    const int folders = totals[catalogue]();
    for (const int folder : {-1, 0, 1, folders - 1, folders, 1 << 30}) {
      const int count = files[catalogue](folder);
      names[catalogue](folder, name.get());
      for (const int index : {-1, 0, count - 1, count, 0x7FFFFFFF}) items[catalogue](folder, index, &kind, name.get());
    }
  }
  GetCurID3Album(name.get());
  GetCurID3Artist(name.get());
  GetCurID3Title(name.get());
  GetIPODTitle(name.get());
  GetIPODPlayMode();
  GetIPODControlStatus();
  GetIPODAudioBook();
  GetIPODCursor();
  GetIPODPageStatus();
  GetIPODCurPage();
  GetIPODTotal();
  for (int row = -1; row <= 8; ++row) GetIPODItem(name.get(), row);
  if (GetIPODId3PhotoInfo(&a, &b, &c, &pixels) && pixels != nullptr && a > 0 && b > 0) {
    volatile std::uint16_t last = pixels[std::size_t(a) * std::size_t(b) - 1];  // the whole cover is there
    (void)last;
  }
}

inline void ReadMediaAreaInput(std::span<const std::uint8_t> bytes) {
  std::uint8_t* view = MediaAreaView();
  if (view == nullptr) return;
  const std::uint8_t how = bytes.empty() ? 0 : bytes[0];
  const std::span<const std::uint8_t> rest = bytes.empty() ? bytes : bytes.subspan(1);
  if ((how & 1) == 0) {
    devices::PublishMediaArea(view, rest);
  } else {
    const std::uint32_t sequence = devices::MediaAreaSequence(view);
    std::memset(view, 0, devices::kMediaAreaHeaderBytes + 8192);
    std::memcpy(view, rest.data(), std::min<std::size_t>(rest.size(), devices::kMediaAreaHeaderBytes + 8192));
    const std::uint32_t next = (sequence | 1) + ((how & 2) ? 2 : 1);  // even: a whole write; odd: under way
    std::memcpy(view + 4, &next, sizeof next);
  }
  ReadEveryCall();
}

}  // namespace sorbel_fuzz
