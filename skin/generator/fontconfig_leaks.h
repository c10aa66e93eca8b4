#pragma once
// fontconfig 2.14 loses a few hundred bytes while it parses its configuration, once per process.
// Under the leak checker, that loss would fail every run that draws text; this tells the checker to
// pass over blocks that fontconfig allocated and lost, and nothing else, without listing them. Include
// it in the one file of a program that holds main (or of a test program); without the leak checker
// it does nothing.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
