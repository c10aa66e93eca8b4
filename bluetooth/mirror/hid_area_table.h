#pragma once
// The HID area of each calibrated phone, kept by its Bluetooth address in
// "\NandStore\VRN\Skin\BT_HIDAreaData.dat" (the table's image in CalibrationState::HidAreaTable):
// at most eight phones, the most recently calibrated first. The file is replaced whole.
#include <string_view>

namespace bluetooth {

inline constexpr std::u16string_view HID_AREA_FILE = u"\\NandStore\\VRN\\Skin\\BT_HIDAreaData.dat";

// Reads the file into the table: 1 when it was read whole (228 bytes). A file of another size is
// deleted and the table left empty (0); a count above 8 is read as 8, with a debug line.
int LoadHidAreas();
// Writes the table to the file, replacing it whole; nothing when it cannot be written.
void SaveHidAreas();
// The 1-based record of the ConnectedAddress among the table's counted records; 0 when none.
int FindHidAreaRecord();
// The same, with the found record's rectangle copied into the HidArea.
int SelectHidArea();
// Records the HidArea for the ConnectedAddress (its own record, or a new first record that pushes
// the others down and the ninth out) and saves the file.
void StoreHidArea();

// "hh" + the HidArea's width and height to the module.
void SendHidAreaSize();

}  // namespace bluetooth
