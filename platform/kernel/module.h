#pragma once
#include <string_view>

namespace kernel {

// A shared object loaded at run time ("lzip.dll").
struct Module;
using ModuleHandle = Module*;

// Loads a library. A bare name is looked for in the unit's "\windows\" folder, then beside the
// running program (both ignoring case); a unit path ("\NandStore\x.dll") is taken as it is. Null
// with kErrorModuleNotFound when there is no such file, kErrorBadExeFormat when it does not load.
ModuleHandle LoadModule(std::u16string_view name);

// A symbol of a loaded library; null (kErrorProcedureNotFound) when it has none of that name.
void* FindSymbol(ModuleHandle module, const char* name);

// Unloads it; false (kErrorInvalidHandle) for a null handle.
bool FreeModule(ModuleHandle module);

}  // namespace kernel
