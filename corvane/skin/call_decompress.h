#pragma once
// The outside decompression library "lzip.dll", loaded for every call (from the unit's "\windows\"
// folder) and freed after it.

#include <cstdint>

// Calls the library's "DeCompress"(source, sourceLength, destination, outputLength) and returns its
// result: non-zero when the destination holds the decompressed bytes, their number in
// *outputLength. 0, with a narrow debug print, when the library or its export is missing.
int CallDecompress(const void* source, std::uint32_t sourceLength, void* destination, std::uint32_t* outputLength);
