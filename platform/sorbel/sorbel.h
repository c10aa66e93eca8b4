#pragma once
// Sorbel: the media-board data library that Tuner and Movix use for the media sources (folder and
// file lists, tags, the play item, the iPod). It reads the media board's receive area
// (platform/devices/media_area.h): SorbelInit maps it, and a process that found none looks again
// at its next call. No call blocks or writes to the area; every call is safe from several threads.
//
// Names and tags go into the caller's 32-byte buffers, which the caller zeroed; they hold the
// board's bytes as sent, so a name of 32 bytes has no terminator. Folder and file numbers are
// 0-based. An empty or damaged area reads as a board without media: counts 0, empty names,
// status 0.
#include <cstdint>

// Starts the library for this process (recorded in the unit log). 1, which the callers do not
// look at.
int SorbelInit();

// Bit flags: 2 the play item's data are ready, 8 the playing item's cover is ready.
int GetSorbelStatus();

// The folder and the 0-based index of the playing item in it, as the play-item command carries
// them. 1 when a board answers, else 0 with both 0.
int GetPlayItemSn(std::int32_t* folder, std::int32_t* item);
// The playing item's folder and file names; non-zero when the board has them.
int GetPlayItemName(char* folderName, char* fileName);

// Folder counts (folder 0, the medium's root, included), file counts, names and items of the
// three catalogues of the medium that plays. A folder or file that does not exist fills nothing
// and gives 0; the calls that fill give 1.
int GetMusicDirTotal();
int GetPhotoDirTotal();
int GetVideoDirTotal();
int GetMusicDirTotalFile(int folder);
int GetPhotoDirTotalFile(int folder);
int GetVideoDirTotalFile(int folder);
int GetMusicDirName(int folder, char* name);
int GetPhotoDirName(int folder, char* name);
int GetVideoDirName(int folder, char* name);
int GetMusicDirItem(int folder, int index, int* kind, char* name);
int GetPhotoDirItem(int folder, int index, int* kind, char* name);
int GetVideoDirItem(int folder, int index, int* kind, char* name);

// The playing item's tags: non-zero when the tag exists. Multibyte text, or 0xFF 0xFE and UTF-16LE.
int GetCurID3Album(char* text);
int GetCurID3Artist(char* text);
int GetCurID3Title(char* text);

// The iPod: its title path (">" between the levels), play mode, control status (0, 1: the unit
// controls it, 2), audiobook value, page cursor (1, 9, 17 ...), page-status counter, page kind,
// list total and the rows 0..7 of the page.
int GetIPODTitle(char* text);
int GetIPODPlayMode();
int GetIPODControlStatus();
int GetIPODAudioBook();
int GetIPODCursor();
int GetIPODPageStatus();
int GetIPODCurPage();
int GetIPODTotal();
int GetIPODItem(char* text, int row);

// The cover of the playing item: its size and a pointer to the library's own copy of its RGB565
// pixels, rows top first, valid until the calling thread's next call of GetIPODId3PhotoInfo. 1 with a
// cover; 0 with zero sizes and a null pointer without one. `spare` is written 0.
int GetIPODId3PhotoInfo(std::int32_t* width, std::int32_t* height, std::int32_t* spare, const std::uint16_t** pixels);

namespace sorbel {

// How many times this process called SorbelInit.
int InitCallCount();

// Forgets the mapped area and the copy of the state (tests: a new unit).
void Reset();

}  // namespace sorbel
