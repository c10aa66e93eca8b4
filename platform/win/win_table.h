#pragma once
// The unit's window table: one section of the unit mapped by every process that uses windows, with
// its own robust process-shared lock. Everything in it is plain data at fixed places, referred to by
// index, never by pointer.
#include <pthread.h>

#include <cstddef>
#include <cstdint>

#include "platform/kernel/handle.h"
#include "platform/win/messages.h"

namespace win::detail {

inline constexpr std::uint32_t kTableMagic = 0x4E495755;  // "UWIN"
inline constexpr std::uint32_t kTableVersion = 2;

inline constexpr std::uint32_t kMaxWindows = 256;
inline constexpr std::uint32_t kMaxQueues = 64;
inline constexpr std::uint32_t kQueueCapacity = 256;  // posted messages of one thread
inline constexpr std::uint32_t kSentCapacity = 32;    // sent messages waiting for one thread
inline constexpr std::uint32_t kReplySlots = 8;       // sends of one thread waiting at once (nested)
inline constexpr std::uint32_t kMaxTimers = 256;
inline constexpr std::uint32_t kMaxRegisteredMessages = 256;
inline constexpr std::uint32_t kMaxClassName = 64;
inline constexpr std::uint32_t kMaxTitle = 128;
inline constexpr std::uint32_t kMaxRegisteredName = 64;
inline constexpr std::uint32_t kPayloadSize = 32;  // bytes a message may carry for its lParam
inline constexpr std::uint32_t kRecordedEscapes = 64;
inline constexpr std::uint32_t kRecordedPlatformCalls = 16;
inline constexpr std::uint32_t kMaxMessageBoxes = 8;
inline constexpr std::uint32_t kMaxBoxText = 512;
inline constexpr std::uint32_t kMaxBoxCaption = 64;

// Who owns something: a thread of a process, the process told apart from a later one of the same
// id by its start time.
struct Owner {
  std::int32_t pid;
  std::int32_t tid;
  std::uint64_t startTime;
};

struct WindowRecord {
  std::uint16_t generation;
  std::uint8_t inUse;
  std::uint8_t dying;  // inside its destruction: no longer activated, found or given input
  std::uint8_t shown;
  std::uint8_t enabled;
  std::uint16_t queue;  // the owner thread's queue
  Owner owner;
  std::uint32_t style;
  std::uint32_t exStyle;
  std::int32_t x, y, width, height;
  Hwnd parent;
  std::uint32_t classAtom;  // the owner process's class
  std::uint16_t classLength;
  std::uint16_t titleLength;
  char16_t className[kMaxClassName];
  char16_t title[kMaxTitle];
};

enum class MessageKind : std::uint8_t { Posted, Sent };

struct StoredMessage {
  Hwnd window;
  std::uint32_t id;
  std::uint64_t wParam;
  std::int64_t lParam;
  std::uint32_t time;
  std::uint8_t payloadSize;  // > 0: lParam points at a copy of the payload in the receiver
  std::uint8_t hasSender;
  std::uint16_t senderQueue;
  std::uint16_t senderGeneration;
  std::uint32_t sendId;
  std::uint8_t payload[kPayloadSize];
};

struct ReplySlot {
  std::uint32_t sendId;  // 0: free
  std::uint8_t ready;
  std::int64_t result;
};

// The message queue of one thread.
struct QueueRecord {
  std::uint16_t generation;
  std::uint8_t inUse;
  std::uint8_t quit;
  std::int32_t quitCode;
  Owner owner;
  kernel::Handle wake;  // auto-reset event, set for every change the thread must look at
  std::uint32_t head;
  std::uint32_t count;
  std::uint32_t sentHead;
  std::uint32_t sentCount;
  std::uint32_t nextSendId;
  ReplySlot replies[kReplySlots];
  StoredMessage posted[kQueueCapacity];
  StoredMessage sent[kSentCapacity];
};

struct TimerRecord {
  std::uint8_t inUse;
  std::uint16_t queue;
  Hwnd window;
  std::uint64_t id;
  std::uint32_t periodMs;
  std::uint64_t dueMs;  // unit milliseconds
};

struct RegisteredMessage {
  std::uint16_t length;
  char16_t name[kMaxRegisteredName];
};

struct PenState {
  std::uint8_t down;
  Hwnd captured;  // the window that got the press; 0 when it went to no window
};

struct EscapeRecord {
  std::uint32_t code;
  std::uint32_t value;
  std::uint8_t hasValue;
};

struct PlatformCallRecord {
  std::uint32_t values[4];
};

struct MessageBoxRecord {
  Hwnd window;  // 0: free
  std::int32_t pid;
  std::uint32_t flags;
  std::uint32_t sequence;  // opening order
  std::uint16_t textLength;
  std::uint16_t captionLength;
  char16_t text[kMaxBoxText];
  char16_t caption[kMaxBoxCaption];
};

struct WinTable {
  std::uint32_t magic;
  std::uint32_t version;
  pthread_mutex_t lock;
  Hwnd active;  // the foreground window, which is the active one
  PenState pen;
  std::uint32_t zCount;
  std::uint16_t zOrder[kMaxWindows];  // window indexes, front first; topmost windows ahead of the rest
  WindowRecord windows[kMaxWindows];
  QueueRecord queues[kMaxQueues];
  TimerRecord timers[kMaxTimers];
  std::uint32_t registeredCount;
  RegisteredMessage registered[kMaxRegisteredMessages];
  std::uint32_t escapeCount;  // escapes made; the last kRecordedEscapes are kept
  EscapeRecord escapes[kRecordedEscapes];
  std::uint32_t platformCallCount;
  PlatformCallRecord platformCalls[kRecordedPlatformCalls];
  std::uint32_t boxSequence;
  MessageBoxRecord boxes[kMaxMessageBoxes];
  // While set, synthetic keys go to this window whichever window is in front: the touch
  // calibration screen holds the keyboard until it ends.
  Hwnd keyHolder;
};

}  // namespace win::detail
