#pragma once
// Holds the display library's DrawingMutex for the life of the object (no time limit), as the
// launcher does around every change of what the programs paint from. A mutex left by a painter that
// ended is taken as well (the wait reports it abandoned).

#include "platform/kernel/handle.h"

class DrawingMutexHold {
 public:
  DrawingMutexHold();
  ~DrawingMutexHold();
  DrawingMutexHold(const DrawingMutexHold&) = delete;
  DrawingMutexHold& operator=(const DrawingMutexHold&) = delete;

 private:
  kernel::Handle mutex_;
  bool held_ = false;
};
