#pragma once
// The update copier's own images, built into Refitter.exe so that a package that replaces the skin
// cannot take them away: its background (bitmap 131, 800 x 480) and the eight frames of its
// spinner (bitmaps 132-139, 136 x 142), RGB565.
#include <cstdint>
#include <string>
#include <vector>

namespace skingen {

inline constexpr int kUpdaterScreenWidth = 800, kUpdaterScreenHeight = 480;
inline constexpr int kSpinnerWidth = 136, kSpinnerHeight = 142, kSpinnerFrames = 8;

std::vector<std::uint16_t> UpdaterBackground();
// Frame k (0-7): the bright dot at the k-th of eight places, the ones before it fading.
std::vector<std::uint16_t> SpinnerFrame(int k);

// Writes a C++ source defining the images as the arrays of refitter/refitter_images.h.
bool WriteUpdaterImagesSource(const std::string& path, std::string* error);

}  // namespace skingen
