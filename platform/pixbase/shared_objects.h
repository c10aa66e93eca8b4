#pragma once
// The named objects every program of the unit gets from the display library. Each call creates the
// object, or opens it as it is when another process of the unit made it first, and returns a new
// handle on it (a kernel handle, valid in every process of the unit), or 0 when the process has no
// unit or the unit refused.
#include <cstdint>
#include <string_view>

namespace pixbase {

inline constexpr std::u16string_view kDrawingMutexName = u"PIXBASE_DRAWING_MUTEX";
inline constexpr std::u16string_view kSyncEventName = u"PIXBASE_SYNC_EVENT";
inline constexpr std::u16string_view kSysSaveEventName = u"PIXBASE_SYSSAVE_EVENT";

}  // namespace pixbase

// The DrawingMutex: one mutex of the unit, held around every paint by the painters and the
// launcher. Not owned when created.
uint32_t G2D_CreateMutex();

// The SyncEvent: auto-reset, not set when created. A program sets it when it has answered a hide
// (or one of Movix's audio/video commands); the launcher resets it before the command and waits.
uint32_t DD_CreateSynEvent();

// The SysSaveEvent: auto-reset, not set when created. A program sets it after DD_AppSendToCRV or
// DD_SaveSystemConfig; the launcher waits on it among its other objects, and each wake takes it.
uint32_t SysSave_CreateEvent();
