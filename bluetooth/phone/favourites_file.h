#pragma once
// The favourites file "\NandStore\VRN\Skin\BT_FavorData.dat": exactly 400 bytes, the raw image of
// FavouritesTable (ten records of 40 bytes, each an ASCII number ended by a zero byte).
#include <string_view>

namespace bluetooth {

inline constexpr std::u16string_view FAVOURITES_PATH = u"\\NandStore\\VRN\\Skin\\BT_FavorData.dat";

// Writes FavouritesTable as the file, replacing the old one whole: a failed write keeps the old file
// and gives a debug line.
void SaveFavourites();

// Reads the file into FavouritesTable: 1 when it holds exactly 400 bytes. A missing file gives 0 and
// leaves the table as it was; a file of another size is set aside as "BT_FavorData.dat.damaged"
// (replacing an older one) with a debug line, the table kept, and gives 0. Byte 39 of every record
// read is 0, so each number ends inside its record.
int LoadFavourites();

}  // namespace bluetooth
