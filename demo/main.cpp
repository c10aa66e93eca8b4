// Demo: the demonstration slide show.
#include "demo/demo_shell.h"
#include "framework/program_start.h"

int main(int argc, char** argv) { return StartProgramShell(demo::DEMO_SHELL, argc, argv); }
