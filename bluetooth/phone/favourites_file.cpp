/*
 * Moves the favourites table between memory and its file as raw bytes, with no parsing of the
 * numbers. Saving hands the table's own memory to an atomic replace. Loading checks the size
 * first, then reads into a separate buffer, and touches the shared table in PageState only once
 * all the bytes are there.
 */
#include "bluetooth/phone/favourites_file.h"

#include <cstring>
#include <filesystem>
#include <span>
#include <system_error>

#include "bluetooth/bt_state.h"
#include "framework/debug_out.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_read.h"
#include "platform/fs/path.h"

namespace bluetooth {
namespace {

constexpr std::size_t FILE_BYTES = FAVOURITE_COUNT * FAVOURITE_BYTES;
// The table is written and read as one block of memory, so its size in memory must equal the
// file's size.
static_assert(sizeof(PageState::FavouritesTable) == FILE_BYTES);

void SetAside(const std::string& hostPath) {
  std::error_code error;
  std::filesystem::rename(hostPath, hostPath + ".damaged", error);
  DebugOut(error ? u"[BBT] BT_FavorData.dat is not 400 bytes and could not be set aside\r\n"
                 : u"[BBT] BT_FavorData.dat is not 400 bytes: kept as BT_FavorData.dat.damaged\r\n");
}

}  // namespace

void SaveFavourites() {
  const auto& table = Bt().Pages.FavouritesTable;
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(table), FILE_BYTES);
  if (!fs::ReplaceFileAtomically(FAVOURITES_PATH, bytes)) {
    DebugOut(u"[BBT] BT_FavorData.dat not written: the old favourites stay\r\n");
  }
}

int LoadFavourites() {
  const std::optional<std::string> host = fs::ToHostPath(FAVOURITES_PATH);
  if (!host) return 0;
  std::error_code error;
  const auto size = std::filesystem::file_size(*host, error);
  if (error) return 0;
  if (size != FILE_BYTES) {
    SetAside(*host);
    return 0;
  }
  // The read can still fail or come up short after the size check; the table is then kept, and the
  // file is not set aside.
  const auto bytes = fs::ReadWholeFile(*host, FILE_BYTES);
  if (!bytes || bytes->size() != FILE_BYTES) return 0;
  auto& table = Bt().Pages.FavouritesTable;
  std::memcpy(table, bytes->data(), FILE_BYTES);
  // A record filled to its last byte loses that byte to the ending zero; the other bytes are taken
  // as they are.
  for (auto& record : table) record[FAVOURITE_BYTES - 1] = 0;
  return 1;
}

}  // namespace bluetooth
