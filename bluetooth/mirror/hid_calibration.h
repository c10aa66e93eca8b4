#pragma once
// The mirror box's five-point touch calibration that finds the HidArea: the box reports the
// phone's screen size (NR) and the distances of its marks (HJR), shows the marks one after the
// other (HJ1 to HJ5), and each touch that fits the next mark is taken as its point and confirmed to
// the box ("hj" + n, repeated by timer 37 until the box answers). The fifth point must lie at the
// centre of the rectangle the first four span; the area then follows from the marks' distances.
#include <cstdint>
#include <string_view>

namespace bluetooth {

// Box messages (the whole text; answers repeat the tag).
void OnPhoneSize(std::string_view text, std::uint8_t tag);     // NR w,h
void OnMarkDistances(std::string_view text, std::uint8_t tag);  // HJR a,b,s
void OnBoxPrompt(unsigned mark);                                // HJ1 to HJ5
void OnCalibrationAccepted(std::string_view text, std::uint8_t tag);  // HJOK
void OnCalibrationFailed(std::string_view text, std::uint8_t tag);    // HJERROR
void OnCalibrationControl(std::string_view text, std::uint8_t tag);   // NOS, NOC, NOE, NOH

// A touch down while Calibrating; false when it fits no step (the relay then forgets the down).
bool TakeCalibrationTouch(std::int32_t x, std::int32_t y);

// The area from the five points: "hjok", "hh" and the stored record, or "hjerror" and the points
// cleared when they do not make one (the HidArea kept).
void FinishHidCalibration();

// Timer 37: the current prompt again, with the send count as its tag, at most three times.
void OnPromptRepeatTimer();

}  // namespace bluetooth
