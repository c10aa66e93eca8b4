// Movix: the on-screen display over the video sources and the camera view.
#include "framework/program_start.h"
#include "movix/movix_shell.h"

int main(int argc, char** argv) { return StartProgramShell(movix::MOVIX_SHELL, argc, argv); }
