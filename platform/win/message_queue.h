#pragma once
// Window messages: every thread that uses windows has a queue of its own. Messages are posted to
// any window of the unit from any process (into its owner thread's queue) or sent (the sender waits
// for the procedure's result); the owner thread takes them off its queue and dispatches them to the
// window procedure. A thread waiting for a message uses no processor, and its time-outs follow the
// unit clock.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/kernel/handle.h"

#include "platform/win/messages.h"

namespace win {

// Posts a message to the window's owner thread, or to every top-level window with kBroadcast. False
// for no window, or when the queue is full (a debug line).
bool PostMessageTo(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam);

// Posts WM_QUIT with the exit code to the calling thread's queue; it is taken after the messages
// posted before it.
void PostQuit(int exitCode);

// Sends a message and waits for the procedure's result, at most timeoutMs (kernel::kInfinite: as
// long as the receiver's process lives). A window of the calling thread runs its procedure at once;
// for another thread's window the owner runs it when it next looks at its queue. While it waits,
// the sender answers messages sent to its own thread. False when there is no such window or no
// answer came in time. With kBroadcast it sends to every top-level window in turn, each with the
// time-out, and is true when every one answered (*result is the last answer).
bool SendMessageWithTimeout(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam,
                            std::uint32_t timeoutMs, LResult* result);

// SendMessageWithTimeout without a limit for one window; to kBroadcast it waits at most
// kBroadcastAnswerMs for each window, so a window that hangs holds the sender no longer.
inline constexpr std::uint32_t kBroadcastAnswerMs = 1000;
LResult SendMessageTo(Hwnd window, std::uint32_t message, WParam wParam, LParam lParam);

// PeekQueue's flags.
inline constexpr std::uint32_t PM_NOREMOVE = 0;
inline constexpr std::uint32_t PM_REMOVE = 1;

// Takes the next message without waiting: first the messages sent to this thread are answered
// (their procedures run here), then the posted messages in order, then WM_QUIT, then a due timer's
// WM_TIMER. `window` (kNoWindow: all) and the range first..last (0, 0: all) filter what is taken.
// False when nothing is there.
bool PeekQueue(Message* message, Hwnd window, std::uint32_t first, std::uint32_t last, std::uint32_t flags);

// Waits for the next message and takes it: 1, or 0 for WM_QUIT, or -1 when the thread can have no
// queue (a debug line).
int NextMessage(Message* message, Hwnd window, std::uint32_t first, std::uint32_t last);

// Waits, without taking anything, until a message can be taken or timeoutMs of the unit clock have
// passed (kernel::kInfinite: no limit); answers sent messages meanwhile. True when one can be taken.
bool WaitForMessage(std::uint32_t timeoutMs);

// Waits until a message can be taken (nothing is taken) or one of up to seven kernel objects is
// signalled (it is taken as any wait takes it), at most timeoutMs of the unit clock; answers sent
// messages meanwhile. Returns kernel::kWaitObject0 + i for object i (kWaitAbandoned0 + i for an
// abandoned mutex), kernel::kWaitObject0 + objects.size() for a message, kernel::kWaitTimeout, or
// kernel::kWaitFailed (a debug line). Objects are looked at before the queue, in list order.
inline constexpr std::size_t kMaxMessageWaitObjects = 7;
std::uint32_t WaitForMessageOrObjects(std::span<const kernel::Handle> objects, std::uint32_t timeoutMs);

// Turns key messages into characters; the unit has none to make, so it does nothing.
bool TranslateKeys(const Message& message);

// Runs the window procedure of the message's window (a window of the calling thread); 0 for a
// message without a window.
LResult DispatchToWindow(const Message& message);

// The number of a registered message: the same for the same name (ignoring case) in every process
// of the unit, from 0xC000 up. 0 (with a debug line) for an empty name, one longer than 63 units,
// or when the unit's list is full.
std::uint32_t RegisterMessageName(std::u16string_view name);

}  // namespace win
