#pragma once
// Tab 1's question dialog over the dimmed screen: the language question (popup 3) and the touch
// calibration question (popup number 4), each with OK (id 50) and cancel (id 51); the paint that
// shows OK pressed while the language changes; and the language command's one repeat.

#include <cstdint>

namespace setting {

inline constexpr std::uint32_t ID_QUESTION_OK = 50, ID_QUESTION_CANCEL = 51;

// At the end of every paint of the general screen: the question while it is shown on tab 1, then
// the repeat count.
void DrawQuestionAndRepeat(std::uint16_t* buffer);

// The whole paint while the language question's OK is held: the screen as shown with the pressed
// OK button on it. True when it ran (the paint ends there).
bool LanguageOkFeedbackPaint();

// Writes the language command of the configured language; nothing for language 7 or an unknown one.
void SendLanguageCommand();

}  // namespace setting
