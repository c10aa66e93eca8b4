/*
 * Moves the process to a throwaway unit on construction and back to the old root on destruction.
 */
#include "platform/kernel/scoped_test_unit.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/fs/unit_root.h"
#include "platform/kernel/unit.h"

namespace kernel {

ScopedTestUnit::ScopedTestUnit() : previousRoot_(fs::UnitRoot()) {
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "unit-XXXXXX").string();
  // mkdtemp fills in the pattern in place; on failure root_ stays empty and the destructor removes
  // no folder.
  if (error || !::mkdtemp(pattern.data())) return;
  root_ = pattern;
  DetachUnit();
  fs::SetUnitRoot(root_);
  ok_ = BootUnit() && RunKeeper();
}

ScopedTestUnit::~ScopedTestUnit() {
  ShutdownUnit();
  if (!root_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  fs::SetUnitRoot(previousRoot_);
}

}  // namespace kernel
