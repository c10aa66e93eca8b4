#pragma once
// This process's window classes. A class's procedure is an address in this process, so classes
// live in the process; a window's record names its class by atom and by name.
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/window.h"

namespace win::detail {

struct LocalClass {
  ClassAtom atom;
  std::u16string name;
  WindowProc procedure;
};

std::optional<LocalClass> FindLocalClass(std::u16string_view name);
WindowProc ProcedureOfClass(ClassAtom atom);

}  // namespace win::detail
