#pragma once
// The layout of a unit's object table: one file below <root>/run/kernel/ mapped shared by every
// process of the unit. Everything in it is plain data at fixed places, guarded by `lock`.
#include <pthread.h>

#include <cstddef>
#include <cstdint>

namespace kernel::detail {

inline constexpr std::uint32_t kTableMagic = 0x544E554B;  // "KUNT"
inline constexpr std::uint32_t kTableVersion = 2;

inline constexpr std::uint32_t kMaxObjects = 1024;
inline constexpr std::uint32_t kMaxHandles = 8192;
inline constexpr std::uint32_t kMaxWaiters = 512;
inline constexpr std::uint32_t kMaxNameLength = 128;   // UTF-16 units of an object's name
inline constexpr std::uint32_t kMaxImageName = 64;     // bytes of a process's image name (UTF-8)
inline constexpr std::uint32_t kMaxWaitObjects = 8;

// Sections are placed in one address range of the unit, chosen when the unit is created, below
// 0x7fff8000 (so it fits in 32 bits and stays clear of the sanitizers' shadow memory).
inline constexpr std::uint64_t kArenaSize = 512ull << 20;
inline constexpr std::uint64_t kArenaGranule = 64ull << 10;
inline constexpr std::uint32_t kArenaGranules = kArenaSize / kArenaGranule;

// Message queues keep their messages in a heap inside the table.
inline constexpr std::uint32_t kQueueHeapSize = 512u << 10;
inline constexpr std::uint32_t kQueueHeapGranule = 64;
inline constexpr std::uint32_t kQueueHeapGranules = kQueueHeapSize / kQueueHeapGranule;

enum class ObjectType : std::uint8_t { Free, Event, Mutex, Section, Queue, Process, Counter };

// Events, mutexes and sections share one name space; queues have their own.
enum class NameSpace : std::uint8_t { Objects, Queues };

enum class HandleKind : std::uint8_t { Free, Object, QueueRead, QueueWrite, ProcessThread };

struct EventState {
  std::uint8_t manualReset;
  std::uint8_t signalled;
};

struct MutexState {
  std::int32_t ownerPid;  // 0: free
  std::int32_t ownerTid;
  std::uint32_t recursion;
  std::uint8_t abandoned;  // the owner died holding it; told to the next owner
};

struct SectionState {
  std::uint64_t offset;  // from the arena's base
  std::uint64_t size;
  std::uint32_t granules;
  std::uint8_t permanent;  // lives as long as the unit (the boot argument area)
};

struct QueueState {
  std::uint32_t heapGranule;
  std::uint32_t heapGranules;
  std::uint32_t maxMessages;
  std::uint32_t maxMessageSize;
  std::uint32_t head;
  std::uint32_t count;
  std::uint32_t readers;
  std::uint32_t writers;
  std::uint8_t allowBroken;
};

struct CounterState {
  std::uint64_t value;
  std::uint8_t permanent;  // lives as long as the unit (the frame counter)
};

enum class ProcessPhase : std::uint8_t { Starting, Suspended, Running, Ended };

struct ProcessState {
  std::int32_t pid;
  std::uint64_t startTime;  // /proc start time: tells the process apart from a later one with its id
  std::uint64_t sequence;   // start order
  ProcessPhase phase;
  std::uint8_t startedByUnit;    // 0: a process that attached by itself
  std::uint8_t platformService;  // a simulator of the unit's hardware: not listed, not counted
  std::uint8_t terminateRequested;
  std::uint8_t exitReported;
  std::uint32_t terminateCode;
  std::uint32_t reportedExitCode;
  std::uint32_t exitCode;
  char image[kMaxImageName];  // "Tuner.exe"
};

struct Object {
  std::uint16_t generation;
  ObjectType type;
  NameSpace nameSpace;
  std::uint32_t refs;  // handles, views, and one for a process while it lives
  std::uint16_t nameLength;
  char16_t name[kMaxNameLength];
  union {
    EventState event;
    MutexState mutex;
    SectionState section;
    QueueState queue;
    ProcessState process;
    CounterState counter;
  };
};

struct HandleSlot {
  std::uint16_t generation;
  HandleKind kind;
  std::uint16_t object;
  std::uint16_t objectGeneration;
  std::uint64_t counterSeen;  // a counter handle: the value it took last
};

// One blocked thread. It sleeps on `futex`; whoever changes one of `objects` (or moves the test
// clock past `deadline`) bumps the word and wakes it, and it looks again under the lock.
struct Waiter {
  std::uint32_t futex;
  std::uint8_t inUse;
  std::uint8_t timed;
  std::uint8_t objectCount;
  std::int32_t pid;
  std::int32_t tid;  // the waiting thread's host id
  std::uint8_t asleep;     // in its futex wait, unless the word moved from `asleepAt` since
  std::uint32_t asleepAt;  // the word's value when it went to sleep
  std::uint16_t objects[kMaxWaitObjects];
  std::uint64_t deadline;  // unit milliseconds
};

// How the unit clock runs: after the monotonic clock, or as a test drives it, standing still
// between its moves or also moved on by every wait that would sleep (see TakeOverClock).
enum : std::uint8_t { kClockFollowsHost = 0, kClockStandsStill = 1, kClockJumps = 2 };

struct UnitClock {
  std::int64_t bootMonotonicNs;  // the monotonic clock when the unit was created
  std::int64_t offsetMs;         // added to the monotonic time since boot (after a test clock)
  std::uint32_t tickBase;        // added to the unit milliseconds to give the tick count
  std::uint8_t testMode;  // one of the above
  std::uint64_t testNowMs;  // the unit milliseconds while a test drives the clock
};

struct Header {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint64_t tableSize;
  pthread_mutex_t lock;
  std::uint64_t arenaBase;
  UnitClock clock;
  std::uint64_t memoryTotal;
  std::uint64_t memoryInUse;  // set by a test or the control command
  std::int32_t keeperPid;
  std::uint64_t keeperStartTime;
  std::uint64_t nextSequence;
  std::uint32_t nextHandle;  // where the search for a free handle slot starts
  std::uint32_t waiterHighWater;
  std::uint8_t arenaMap[kArenaGranules / 8];
  std::uint8_t queueHeapMap[kQueueHeapGranules / 8];
};

struct UnitTable {
  Header header;
  Object objects[kMaxObjects];
  HandleSlot handles[kMaxHandles];
  Waiter waiters[kMaxWaiters];
  alignas(64) std::uint8_t queueHeap[kQueueHeapSize];
};

}  // namespace kernel::detail
