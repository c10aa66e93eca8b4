/*
 * Fades a drawn picture in over the saved screen, one shown blend per table entry.
 */
#include "framework/screen_fade.h"

#include "platform/pixbase/alpha_blend.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/screen_size.h"
#include "platform/pixbase/surfaces.h"

namespace {

constexpr int FADE_STEPS[] = {11, 18, 25, 32};

}  // namespace

void FadeInOverSavedScreen(const std::uint16_t* drawn) {
  for (const int alpha : FADE_STEPS) {
    std::uint16_t* screen = DD_GetBufferAddr();
    // Restored for each step, since blending over the previous result would compound the alphas.
    DD_RestoreScreenImage(screen);
    SW_Mem_AlphaBlend(screen, drawn, pixbase::kScreenWidth, pixbase::kScreenHeight, alpha, 0);
    DD_ReleaseBufferAndShow();
  }
}

