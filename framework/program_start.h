#pragma once
// A program's process from its main to its end: the shell is started with the program's table and
// its start argument, runs until the window is destroyed, and ends the program's threads.

#include "framework/program_shell.h"

// The whole life of the program: registers its resources (string 1 its title, string 3 the class
// "VORNAWIN", icon 101), runs WinMain with the first command-line argument and, once WinMain
// returns, ends the receive, redraw and storage-card threads. Returns WinMain's result.
int StartProgramShell(const ProgramShell& program, int argc, char** argv);

// Ends the shell's threads: the receive thread first (so that no new redraw thread comes), then the
// redraw thread, then a running storage-card scan.
void ShutdownProgramShell();

// ShutdownProgramShell, then every part of the shell's state as before the start, for tests.
void ResetProgramShell();
