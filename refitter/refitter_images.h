#pragma once
// The images built into Refitter.exe (made by the skin generator at build time, so a package that
// replaces the skin cannot take them away), and the program's resources made of them.
#include <cstdint>

namespace refitter {

inline constexpr int kBackgroundWidth = 800, kBackgroundHeight = 480;
inline constexpr int kSpinnerWidth = 136, kSpinnerHeight = 142, kSpinnerFrames = 8;

// Bitmap 131, row by row; and the eight spinner frames one after another, bitmaps 132-139.
extern const std::uint16_t kBackgroundPixels[];
extern const std::uint16_t kSpinnerPixels[];

inline constexpr std::uint32_t IDD_REFITTER_DIALOG = 102;
inline constexpr std::uint32_t IDR_MAINFRAME = 128;  // the icon
inline constexpr std::uint32_t IDB_BACKGROUND = 131;
inline constexpr std::uint32_t IDB_SPINNER_FIRST = 132;

// Registers the dialog, the icon and the bitmaps as this program's resources.
void RegisterRefitterResources();

}  // namespace refitter
