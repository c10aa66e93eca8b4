#pragma once
#include <string>

namespace kernel {

// A fresh unit in a temporary root folder, for tests: it sets the unit root, boots the unit and
// runs its keeper in this process; at its end it ends the unit's processes, detaches, removes the
// folder and puts the previous unit root back.
class ScopedTestUnit {
 public:
  ScopedTestUnit();
  ~ScopedTestUnit();
  ScopedTestUnit(const ScopedTestUnit&) = delete;
  ScopedTestUnit& operator=(const ScopedTestUnit&) = delete;

  bool ok() const { return ok_; }
  const std::string& root() const { return root_; }

 private:
  std::string previousRoot_;
  std::string root_;
  bool ok_ = false;
};

}  // namespace kernel
