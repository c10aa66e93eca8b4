/*
 * Defines a GuardMemory that does nothing and returns at once.
 */
#include "corvane/memory_guard.h"

void GuardMemory() {}
