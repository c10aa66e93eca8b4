#pragma once
// Screen 6, the equaliser: the renderer. For EQ type 3 an eleven-band editor (a slider per band
// with an arrow above and below), for every other type three tone knobs with four centre
// frequencies each; both with the title bar and the preset carousel. The values come from the
// latest 0x62 frame; only the knobs follow the user's drag until it is sent.

namespace setting {

void DrawEqScreen();

}  // namespace setting
