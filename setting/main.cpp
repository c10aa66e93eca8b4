// Setting: the main menu and every settings screen.
#include "framework/program_start.h"
#include "setting/setting_shell.h"

int main(int argc, char** argv) { return StartProgramShell(setting::SETTING_SHELL, argc, argv); }
