#pragma once
// The painter of each screen, called by PaintCurrentScreen under the DrawingMutex.

namespace movix {

void DrawVolumeScreen();   // 6
void DrawVolumeOverlay();
void DrawVideoOsd();       // 7
void DrawVideoStatus();    // 8
void DrawDiscNotice();     // 13
void DrawSkinPage();       // 19

// The bar screens: each puts its bar up around its painter (screens 3, 9, 10, 11, 12, 20).
void DrawStatusScreen();
void DrawAvInputScreen();
void DrawAvInputNoVideo();
void DrawIpodNoVideo();
void DrawIpodOsdScreen();
void DrawMirrorSideScreen();
// The mirror box's video with its notices (18) and its control bar (21), in movix/mirror/.
void DrawMirrorScreen();
void DrawMirrorBar();

}  // namespace movix
