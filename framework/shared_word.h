#pragma once
// A word of process-wide state that one thread writes and others read without a lock, as the
// programs keep their flags, counts and points: every read and write is of the whole word. Unlike a
// bare std::atomic it can be copied and assigned, so a struct of such words is reset by assigning it
// a fresh one.

#include <atomic>

template <class T>
class SharedWord {
 public:
  constexpr SharedWord(T value = T{}) : value_(value) {}
  SharedWord(const SharedWord& other) : value_(other.load()) {}
  SharedWord& operator=(const SharedWord& other) {
    store(other.load());
    return *this;
  }
  SharedWord& operator=(T value) {
    store(value);
    return *this;
  }

  T load() const { return value_.load(std::memory_order_acquire); }
  void store(T value) { value_.store(value, std::memory_order_release); }
  T exchange(T value) { return value_.exchange(value, std::memory_order_acq_rel); }
  T fetch_add(T value) { return value_.fetch_add(value, std::memory_order_acq_rel); }
  operator T() const { return load(); }

 private:
  std::atomic<T> value_;
};
