#include "platform/pixbase/shared_block.h"

#include "platform/fs/unit_root.h"
#include "platform/kernel/unit.h"

namespace pixbase {

SharedBlock::SharedBlock(std::u16string_view sectionName, std::u16string_view lockName, std::size_t size)
    : sectionName_(sectionName), lockName_(lockName), size_(size) {}

SharedBlock::Binding& SharedBlock::Get() {
  std::lock_guard guard(bindLock_);
  const std::string& root = fs::UnitRoot();
  // A binding belongs to one attachment of one unit: a new root, or a new attachment to a unit (a
  // boot, a test's fresh unit), needs a new one.
  const bool stale = current_ && (root != boundRoot_ ||
                                  (current_->memory.shared && boundAttachment_ != kernel::UnitAttachment()));
  if (current_ && !stale) return *current_;
  if (current_) earlier_.push_back(std::move(current_));
  auto binding = std::make_unique<Binding>();
  binding->memory = MapUnitMemory(sectionName_, size_);
  if (!lockName_.empty()) binding->lock.emplace(lockName_, binding->memory.shared);
  current_ = std::move(binding);
  boundRoot_ = root;
  boundAttachment_ = kernel::UnitAttachment();
  return *current_;
}

SharedBlockGuard::SharedBlockGuard(SharedBlock& block)
    : binding_(block.Get()), held_(binding_.lock ? binding_.lock->Lock() : UnitMutex::Held::Local) {}

SharedBlockGuard::~SharedBlockGuard() {
  if (binding_.lock) binding_.lock->Unlock(held_);
}

}  // namespace pixbase
