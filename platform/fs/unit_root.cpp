/*
 * Keeps one host directory for the whole process behind a mutex; SetUnitRoot stores it, or else
 * the first UnitRoot call takes it from the environment.
 */
#include "platform/fs/unit_root.h"

#include <cstdlib>
#include <mutex>

namespace fs {
namespace {

std::mutex rootLock;
std::string root;
// Kept apart from root because an empty root is also a settled answer.
bool rootKnown = false;

}  // namespace

const std::string& UnitRoot() {
  std::lock_guard<std::mutex> guard(rootLock);
  if (!rootKnown) {
    const char* env = std::getenv("UNIT_ROOT");
    root = env ? env : "";
    rootKnown = true;
  }
  return root;
}

void SetUnitRoot(const std::string& hostDir) {
  std::lock_guard<std::mutex> guard(rootLock);
  root = hostDir;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  rootKnown = true;
}

}  // namespace fs
