/*
 * Loads lzip.dll for a single call of its DeCompress and frees it on each path after a successful
 * load.
 */
#include "corvane/skin/call_decompress.h"

#include "platform/kernel/debug_log.h"
#include "platform/kernel/module.h"

namespace {

using DeCompressFunction = int (*)(const void*, std::uint32_t, void*, std::uint32_t*);

}  // namespace

int CallDecompress(const void* source, std::uint32_t sourceLength, void* destination, std::uint32_t* outputLength) {
  const kernel::ModuleHandle library = kernel::LoadModule(u"lzip.dll");
  if (!library) {
    kernel::DebugPrint("\n[CallDecompress] LoadLibrary FAILED!\n");
    return 0;
  }
  // The cast is not checked, so DeCompressFunction must match the signature the library exports.
  const auto deCompress = reinterpret_cast<DeCompressFunction>(kernel::FindSymbol(library, "DeCompress"));
  if (!deCompress) {
    kernel::DebugPrint("\n[CallDecompress] GetProcAddress FAILED!\n");
    kernel::FreeModule(library);
    return 0;
  }
  const int result = deCompress(source, sourceLength, destination, outputLength);
  kernel::FreeModule(library);
  // DeCompress's own result, passed on unchanged.
  return result;
}
