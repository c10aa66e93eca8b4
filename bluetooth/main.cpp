// BlueTooth: hands-free telephone and music through the Bluetooth module.
#include "bluetooth/bluetooth_shell.h"
#include "framework/program_start.h"

int main(int argc, char** argv) { return StartProgramShell(bluetooth::BLUETOOTH_SHELL, argc, argv); }
