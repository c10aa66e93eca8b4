#pragma once
// The message loop of the platform's own screens, which run on the caller's thread until they end.
#include <functional>

namespace win::detail {

// Takes and dispatches the thread's messages (every window of the thread is served meanwhile) until
// `finished` says so. False when WM_QUIT came first; it is posted again for the caller's own loop.
bool RunModalLoop(const std::function<bool()>& finished);

}  // namespace win::detail
