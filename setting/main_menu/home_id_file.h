#pragma once
// The main menu's icon order and its file "\NandStore\Home_ID.inf": the 18 bytes of IconOrder,
// position 0 first, no header. The file is replaced whole on every write, so a reader finds the old
// order or the new one.

#include <cstdint>
#include <string_view>

namespace setting {

inline constexpr std::u16string_view HOME_ID_PATH = u"\\NandStore\\Home_ID.inf";

// At start-up: reads at most 18 bytes of the file into IconOrder (a shorter file leaves the rest as
// it was); a missing file is created with the order 1..13. Always 1.
int LoadHomeIdFile();

// Writes IconOrder to the file. 1 when it was written, 0 when it could not be (a debug line).
int SaveHomeIdFile();

// True when each type 1..count stands exactly once among the 18 positions and every other byte is 0.
bool IconOrderIsValid(std::uint8_t count);

// The order check of every main-menu paint: when FeatureByte differs from LastFeatureByte, an order
// that is valid for the FeatureByte's icon count is kept (and written back), anything else, or a
// missing file, becomes 1..count (with a debug line) and is written. LastFeatureByte takes the
// FeatureByte. The paint uses the order at once; the write, two disk flushes, is only made due, and
// the paint makes it with WriteDueIconOrder once its frames are shown, so that the screen a switch
// brings is not held back by the disk.
void CheckIconOrder();
void WriteDueIconOrder();

}  // namespace setting
