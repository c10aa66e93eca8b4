#pragma once
// The skin step of a frame: the skin of the program that comes into the image map, and the
// ModeNotice, both under the DrawingMutex so that no painter sees half-written images.

#include <cstdint>

#include "framework/comm_map_layout.h"

// 1 when skin index `skin` names a program pack that is not the one in the image map.
int SkinNeedsDecompress(std::uint8_t skin);

// Decompresses program skin `skin` (1..4; for Tuner and BlueTooth the Dynamic pack too) and records
// it as the skin in the image map only when every decompression succeeded, so that a failed one is
// tried again on the next switch. The caller holds the DrawingMutex.
void DecompressProgramSkin(std::uint8_t skin);

// Takes the DrawingMutex (no time limit); decompresses `skin` when SkinNeedsDecompress says so (for
// Tuner and BlueTooth the Dynamic pack too) and records it as the skin in the image map only when
// every decompression succeeded, so that a failed one is tried again on the next switch; writes the
// ModeNotice (skin, code, previous); releases the mutex.
void SwapSkinAndPostModeNotice(std::uint8_t skin, ModeCode code, ModeCode previousCode);
