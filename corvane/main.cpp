// Corvane: the launcher, started by the platform at boot and resident for the life of the unit.
#include "corvane/launcher_shell.h"

int main() { return Corvane::StartCorvane(); }
