#pragma once
// The unit's keeper: one thread in one process of the unit (the boot's, or a test's) that watches
// every process of the unit through pidfds in one epoll set. When a process ends it reaps it (the
// keeper's process is a child subreaper, and starts are double forks, so the processes the unit
// starts end up its children), records its exit code, releases its mutexes as abandoned and
// signals its process object.
namespace kernel::detail {

// Makes this process the unit's keeper unless a live process already is; true when a keeper runs.
bool EnsureKeeper();

// Tells the keeper to look for processes it does not watch yet.
void RingKeeper();

// Stops this process's keeper (when it runs one).
void StopLocalKeeper();

}  // namespace kernel::detail
