// A library the kernel tests load at run time.
extern "C" __attribute__((visibility("default"))) int KernelTestAnswer() { return 42; }
