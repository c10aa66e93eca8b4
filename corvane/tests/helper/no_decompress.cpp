// A library that loads but has no "DeCompress": what the launcher meets when "lzip.dll" is another
// library than the decompression one.
extern "C" __attribute__((visibility("default"))) int NotTheDecompressor() { return 0; }
