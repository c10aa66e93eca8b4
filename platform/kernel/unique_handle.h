/*
 * Keeps one handle with one owner at a time: moving or releasing leaves kNoHandle behind, so the
 * handle is closed once, by its last owner.
 */
#pragma once
#include <utility>

#include "platform/kernel/handle.h"

namespace kernel {

// An owned handle, closed when it goes out of scope.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(Handle handle) : handle_(handle) {}
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(std::exchange(other.handle_, kNoHandle));
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != kNoHandle; }
  // The caller takes over the duty to close the handle.
  Handle release() { return std::exchange(handle_, kNoHandle); }
  // Closes the old handle before taking the new one, so do not pass the handle already held.
  void reset(Handle handle = kNoHandle) {
    if (handle_ != kNoHandle) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = kNoHandle;
};

}  // namespace kernel
