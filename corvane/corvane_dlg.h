#pragma once
// The launcher's start-up and the start of its programs.

#include <cstdint>
#include <string_view>

namespace CCorvaneDlg {

// The whole start-up: the shared state, the configuration, the skin packs and background, the
// boot argument area, the launcher's events and devices, the four resident programs one after
// another, the fonts, the event thread and finally the microcontroller link. 1 when the launcher
// runs; 0 when it must end (the shared memory, an image map or the boot argument area could not be
// made).
int OnInitDialog();

// Creates program `program`'s (1..6) process from `path`, suspended, with the image map's address
// `imageMap` in lower-case hexadecimal as its one argument, and records it in the program's slot.
// 1 when the process exists (created now, or before: a program is never started twice); 0 for
// another index or when the process cannot be created (a debug line).
int AppLoading(std::u16string_view path, unsigned program, std::uint32_t imageMap);

// Lets program `program`'s process run and takes it through the start-up handshake: resets
// "InitOK", resumes it, waits for "InitOK", then finds the window of class "VORNAWIN" with `title`,
// opens the event named by the title, and puts the window at the bottom, hidden and disabled. 1
// when the program finished its start-up and its window was found. 0 for another index; when the
// resume fails (the process is ended and the slot emptied, so that a later start begins clean);
// when the process ends first or the handshake's bound passes (the slot is not ready); and when the
// window is not found. The navigation program (5) is only resumed: its slot is marked ready, 0.
int AppResume(unsigned program, std::u16string_view title);

}  // namespace CCorvaneDlg
