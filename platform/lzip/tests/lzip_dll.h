#pragma once
// Loads the built lzip.dll by path and finds "DeCompress", as the launcher does for every
// decompression. The path comes from the build (LZIP_DLL_PATH).
#include <dlfcn.h>

#include <cstdint>

class LzipDll {
 public:
  using DeCompressFn = int (*)(const void*, uint32_t, void*, uint32_t*);

  LzipDll() : handle_(dlopen(LZIP_DLL_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ != nullptr) deCompress_ = reinterpret_cast<DeCompressFn>(dlsym(handle_, "DeCompress"));
  }
  ~LzipDll() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  LzipDll(const LzipDll&) = delete;
  LzipDll& operator=(const LzipDll&) = delete;

  bool Loaded() const { return deCompress_ != nullptr; }
  int DeCompress(const void* source, uint32_t sourceLength, void* destination, uint32_t* outputLength) const {
    return deCompress_(source, sourceLength, destination, outputLength);
  }

 private:
  void* handle_;
  DeCompressFn deCompress_ = nullptr;
};
