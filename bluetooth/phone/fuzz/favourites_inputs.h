#pragma once
// Any bytes as the favourites file "BT_FavorData.dat", read as the phone view reads it; what the
// file promises is checked (an abort otherwise): a file of 400 bytes is taken with every record
// ended inside it and saves back as it was read, a file of another size leaves the table as it was
// and is no longer where the program reads it.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <span>

#include "bluetooth/bt_state.h"
#include "bluetooth/phone/favourites_file.h"
#include "platform/fs/fuzz/input_file.h"

namespace bluetooth::fuzz {

inline void ReadFavouritesFile(std::span<const std::uint8_t> bytes) {
  ResetBtState();
  const std::string host = fs::fuzz::PutInputAsUnitFile(FAVOURITES_PATH, bytes);
  auto& table = Bt().Pages.FavouritesTable;
  char before[FAVOURITE_COUNT][FAVOURITE_BYTES];
  std::memcpy(before, table, sizeof before);
  if (LoadFavourites() != 1) {
    if (std::memcmp(before, table, sizeof before) != 0 || std::filesystem::exists(host)) std::abort();
    return;
  }
  if (bytes.size() != sizeof before) std::abort();
  for (std::size_t k = 0; k < FAVOURITE_COUNT; ++k) {
    if (table[k][FAVOURITE_BYTES - 1] != 0) std::abort();
    if (std::memcmp(table[k], bytes.data() + k * FAVOURITE_BYTES, FAVOURITE_BYTES - 1) != 0) std::abort();
  }
  std::memcpy(before, table, sizeof before);
  SaveFavourites();
  if (LoadFavourites() != 1 || std::memcmp(before, table, sizeof before) != 0) std::abort();
}

}  // namespace bluetooth::fuzz
