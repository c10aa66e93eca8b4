#pragma once
// One picture of the show drawn into the drawing buffer from the picture pack, or a black screen
// in its place when the pack cannot give it (one debug line per name).
#include <cstdint>

namespace demo {

void DrawPicture(std::uint16_t* buffer, std::uint32_t picture);

// Forgets which names were reported, for tests.
void ResetPictureReports();

}  // namespace demo
