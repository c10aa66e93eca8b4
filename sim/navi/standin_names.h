#pragma once
// The names by which the stand-in, the launcher and the stand-in's clients meet in a unit.
#include <string_view>

namespace sim::navi {

// What the launcher uses: the two named events and the two registered broadcast messages.
inline constexpr std::u16string_view kForegroundEventName = u"EVT_VRN_NAVI_PREPARE_SET_FOREGROUND";
inline constexpr std::u16string_view kBackgroundEventName = u"EVT_VRN_NAVI_PREPARE_SET_BACKGROUND";
inline constexpr std::u16string_view kForegroundMessageName = u"VRN_NAVI_PREPARE_SET_FOREGROUND";
inline constexpr std::u16string_view kBackgroundMessageName = u"VRN_NAVI_PREPARE_SET_BACKGROUND";

// The stand-in's window.
inline constexpr std::u16string_view kWindowClass = u"NaviStandIn";
inline constexpr std::u16string_view kWindowTitle = u"Navigation";

// The stand-in's own objects: its record, the event set on every change of it, and the control
// request and reply queues.
inline constexpr std::u16string_view kRecordName = u"NAVI_STANDIN_STATE";
inline constexpr std::u16string_view kRecordChangedName = u"NAVI_STANDIN_CHANGED";
inline constexpr std::u16string_view kControlQueueName = u"NAVI_STANDIN_CONTROL";
inline constexpr std::u16string_view kReplyQueueName = u"NAVI_STANDIN_REPLY";

}  // namespace sim::navi
