/*
 * Loads shared libraries by unit path or bare name and looks up their symbols through the dynamic
 * loader. LoadModule turns the name into a host path before opening it; the handle it returns is a
 * heap object that FreeModule must release once, after which neither the handle nor symbols found
 * through it may be used.
 */
#include "platform/kernel/module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>

#include "platform/fs/host_folder.h"
#include "platform/fs/path.h"
#include "platform/kernel/error.h"

namespace kernel {

struct Module {
  void* library;
};

namespace {

std::optional<std::string> BesideProgram(std::u16string_view name) {
  char self[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return std::nullopt;
  // readlink writes no terminating zero, so the length it returned sets the end of the string.
  std::string folder(self, static_cast<std::size_t>(length));
  // Cuts from the last slash on: "/opt/unit/app" becomes "/opt/unit".
  folder.erase(folder.find_last_of('/'));
  auto entry = fs::FindEntryIgnoringCase(folder, name);
  if (!entry) return std::nullopt;
  return folder + "/" + *entry;
}

std::optional<std::string> FindLibrary(std::u16string_view name) {
  // Any backslash makes the name a path, with no fallback to the other folders.
  if (name.find(u'\\') != std::u16string_view::npos) return fs::ToHostPath(name, fs::Resolve::Existing);
  std::u16string inWindows = u"\\windows\\";
  inWindows += name;
  if (auto found = fs::ToHostPath(inWindows, fs::Resolve::Existing)) return found;
  return BesideProgram(name);
}

}  // namespace

ModuleHandle LoadModule(std::u16string_view name) {
  const std::optional<std::string> path = name.empty() ? std::nullopt : FindLibrary(name);
  if (!path) {
    SetLastError(kErrorModuleNotFound);
    return nullptr;
  }
  // RTLD_NOW makes unresolved functions fail here rather than at their first call; RTLD_LOCAL
  // keeps the library's symbols from resolving references in libraries loaded later.
  void* library = ::dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    SetLastError(kErrorBadExeFormat);
    return nullptr;
  }
  return new Module{library};
}

void* FindSymbol(ModuleHandle module, const char* name) {
  void* symbol = module && name ? ::dlsym(module->library, name) : nullptr;
  // A null name on a valid module also reports kErrorProcedureNotFound.
  if (!symbol) SetLastError(module ? kErrorProcedureNotFound : kErrorInvalidHandle);
  return symbol;
}

bool FreeModule(ModuleHandle module) {
  if (!module) {
    SetLastError(kErrorInvalidHandle);
    return false;
  }
  ::dlclose(module->library);
  delete module;
  return true;
}

}  // namespace kernel
