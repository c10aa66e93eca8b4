/*
 * The show and frame hooks only raise RedrawFlag; PlaceholderPaint takes it and draws, so requests
 * that arrive before a paint merge into one. A frame also leaves its ModeCode, from which the
 * paint works out the id the display library must report before anything is drawn.
 */
#include "framework/placeholder_screen.h"

#include <string>

#include "framework/app_state.h"
#include "framework/comm_link.h"
#include "platform/kernel/mutex.h"
#include "platform/kernel/wait.h"
#include "platform/pixbase/brush_rect.h"
#include "platform/pixbase/font_handle.h"
#include "platform/pixbase/front_registration.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"

namespace {

PlaceholderState& State() {
  static PlaceholderState state;
  return state;
}

void MakeNameTexture(std::u16string_view name) {
  pixbase::FontDescription font;
  font.height = PLACEHOLDER_TEXT_HEIGHT;
  font.weight = pixbase::kBoldWeight;
  font.charSet = 1;
  font.quality = 5;
  pixbase::SetFaceName(font, u"Tahoma");
  const pixbase::ScopedTextFont handle(font);
  // Copied because a view need not end in a terminator, which c_str() supplies.
  const std::u16string text(name);
  DD_CreateTexture(text.c_str(), handle.get(), PLACEHOLDER_TEXT_HEIGHT, PLACEHOLDER_TEXT_COLOUR, PLACEHOLDER_TEXT_SLOT);
}

bool ProgramInFront(const ProgramShell& program) {
  // The index fills the high byte and the ModeCode the low one: index 2 with ModeCode 0x05 gives
  // 0x0205.
  const std::uint16_t appId = static_cast<std::uint16_t>(program.Index * 0x100u + State().CurrentModeCode.load());
  return DD_GetRegisterAppId() == appId && DD_GetInitState() != 0;
}

}  // namespace

PlaceholderState& Placeholder() { return State(); }

void ResetPlaceholder() { State() = PlaceholderState{}; }

void DrawNameScreen(std::uint16_t* buffer, std::u16string_view name) {
  const PixRect screen{0, 0, pixbase::kScreenWidth, pixbase::kScreenHeight};
  DD_BrushRect(buffer, screen, PLACEHOLDER_BACKGROUND);
  // The name counts only while the slot is empty; afterwards the texture already there is drawn,
  // whatever name is passed.
  if (!pixbase::SizeOfTexture(PLACEHOLDER_TEXT_SLOT)) MakeNameTexture(name);
  DD_DrawTexture(buffer, screen, pixbase::kPlaceCentred, PLACEHOLDER_TEXT_SLOT);
}

void PlaceholderOnShow(const SystemConfig&) { State().RedrawFlag = 1; }

void PlaceholderOnHide() { State().RedrawFlag = 0; }

void PlaceholderOnFrame(const McuStateRecord& frame) {
  // Stored before the flag is raised; the other way round, a paint could use up the request while
  // still comparing the previous frame's ModeCode.
  State().CurrentModeCode = frame.ModeCode;
  State().RedrawFlag = 1;
}

void PlaceholderOnPenUp(win::WParam, PenPoint) { WriteMcuCommand(PLACEHOLDER_TAP_COMMAND); }

void PlaceholderPaint(bool underDrawingMutex) {
  // Reading and clearing in one step keeps a request that arrives during the drawing for the next
  // paint.
  if (State().RedrawFlag.exchange(0) == 0) return;
  const kernel::Handle mutex = CommLink().DrawingMutex;
  // Remembers whether the mutex was really obtained: without a handle, or after a failed wait, the
  // paint goes on unlocked and must not release it.
  const bool locked = underDrawingMutex && mutex != kernel::kNoHandle &&
                      kernel::WaitForObject(mutex, kernel::kInfinite) != kernel::kWaitFailed;
  const ProgramShell& program = CurrentProgram();
  if (ProgramInFront(program)) {
    DrawNameScreen(DD_GetBufferAddr(), program.Title);
    DD_ReleaseBuffer();
    DD_Show();
    State().PaintCount.fetch_add(1);
  }
  if (locked) kernel::ReleaseMutex(mutex);
}
