#pragma once
// The storage card's programs: SdCardScanThread waits for the card to show, then counts its
// executables with the display library's search. Setting scans at start-up and on every arrival,
// Demo on arrival only.
//
// One scan runs at a time. An arrival during a scan lets that scan finish and then scans once more
// (the card may have been changed meanwhile); a removal sets the count to 0 at once, and the scan
// running then ends without writing its count, so a removed card's programs never come back.

#include <cstdint>
#include <string>

inline constexpr std::u16string_view CARD_ROOT_PATTERN = u"\\Storage card\\*.*";
inline constexpr std::u16string_view CARD_SEARCH_FOLDER = u"\\storage card";
inline constexpr std::uint32_t CARD_SCAN_TRIES = 61;  // the first at once, then 50 ms apart: about 3 s
inline constexpr std::uint32_t CARD_SCAN_INTERVAL_MS = 50;

// The number of programs found on the card by the latest scan that was not overtaken by a removal.
std::uint32_t CardProgramCount();

// The path of the card program the user chose (Setting; its version screen fills it).
std::u16string ChosenCardProgramPath();
void SetChosenCardProgramPath(std::u16string path);

// The worker-thread routine of one scan: at most CARD_SCAN_TRIES tests for the card, then the
// executable search whether the card was found or not. Result 0.
std::uint32_t SdCardScanThread();

// Starts a scan on a worker thread at the normal level, or marks one more for after the running
// scan (start-up, card arrival).
void StartSdCardScan();

// The card was removed: the count becomes 0 and the running scan's result is dropped. With
// `forgetChosenProgram` (Setting) the chosen card program is forgotten and the display library's
// executable list emptied too.
void NoteStorageCardRemoved(bool forgetChosenProgram);

// The scanner's progress: how many tests for the card the latest scan made so far, how many scans
// were made since the start, and whether one runs.
std::uint32_t CardScanTries();
std::uint32_t CardScansMade();
bool CardScanRunning();

// Ends a running scan early and waits for its thread (the program's end).
void StopSdCardScan();

void ResetSdCardScan();
