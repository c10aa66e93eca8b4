#pragma once
// One block of unit memory with the lock that guards it, bound to the unit of this process: the
// screen, the background, the kept configuration, "CommMapFile".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pixbase/unit_memory.h"
#include "platform/pixbase/unit_mutex.h"

namespace pixbase {

class SharedBlock {
 public:
  // The section `sectionName` of `size` bytes, guarded by the mutex `lockName` (none when empty).
  SharedBlock(std::u16string_view sectionName, std::u16string_view lockName, std::size_t size);
  SharedBlock(const SharedBlock&) = delete;
  SharedBlock& operator=(const SharedBlock&) = delete;

  struct Binding {
    UnitMemory memory;
    std::optional<UnitMutex> lock;
  };

  // This process's binding, made on first use and made anew when the process's unit changed (the
  // unit root is another, or the process left the unit it was bound to). Earlier bindings are
  // kept, never freed, since another thread may still be using one; a new one only comes with a
  // new unit, which only tests make inside one process.
  Binding& Get();

  void* data() { return Get().memory.data; }

 private:
  std::u16string sectionName_;
  std::u16string lockName_;
  std::size_t size_;
  std::mutex bindLock_;
  std::string boundRoot_;
  std::uint32_t boundAttachment_ = 0;
  std::unique_ptr<Binding> current_;
  std::vector<std::unique_ptr<Binding>> earlier_;
};

// Holds the lock of a block for its scope; the data it guards is data().
class SharedBlockGuard {
 public:
  explicit SharedBlockGuard(SharedBlock& block);
  ~SharedBlockGuard();
  SharedBlockGuard(const SharedBlockGuard&) = delete;
  SharedBlockGuard& operator=(const SharedBlockGuard&) = delete;

  void* data() const { return binding_.memory.data; }

 private:
  SharedBlock::Binding& binding_;
  UnitMutex::Held held_;
};

}  // namespace pixbase
