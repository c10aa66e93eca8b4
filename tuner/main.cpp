// Tuner: the radio and the media sources of the media board.
#include "framework/program_start.h"
#include "tuner/tuner_shell.h"

int main(int argc, char** argv) { return StartProgramShell(tuner::TUNER_SHELL, argc, argv); }
