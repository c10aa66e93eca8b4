#include "tools/viewer/viewer_window.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/pixbase/screen.h"
#include "platform/win/input.h"
#include "tools/viewer/frame_watch.h"

namespace viewer {
namespace {

Uint32 frameEventType = 0;

void PostFrameEvent(void*) {
  SDL_Event event = {};
  event.type = frameEventType;
  SDL_PushEvent(&event);
}

// Copies the unit screen into the window's texture and presents it.
void DrawScreen(SDL_Renderer* renderer, SDL_Texture* texture) {
  {
    pixbase::ScreenLock lock;
    SDL_UpdateTexture(texture, nullptr, pixbase::ScreenPixels(), pixbase::kScreenWidth * 2);
  }
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

// The mouse as the unit's pen: the left button pressed, moved and released.
void HandleMouse(const SDL_Event& event, bool* penDown) {
  if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
    *penDown = true;
    win::PenPress(event.button.x, event.button.y);
  } else if (event.type == SDL_MOUSEMOTION && *penDown) {
    win::PenMove(event.motion.x, event.motion.y);
  } else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && *penDown) {
    *penDown = false;
    win::PenRelease(event.button.x, event.button.y);
  }
}

// SDL's drivers that draw into memory only. SDL falls back on one when it reaches no display server
// (none is set, or the X server is resetting as its last client leaves), and a window there is seen
// by no one.
bool ShowsNoWindow(const char* driver) {
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0;
}

}  // namespace

bool RunViewerWindow(const std::string& title) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "unit-viewer: no display: %s\n", SDL_GetError());
    return false;
  }
  if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNoWindow(driver)) {
    std::fprintf(stderr, "unit-viewer: no display: SDL reached none and has only its \"%s\" driver, which shows no window\n",
                 driver ? driver : "");
    SDL_Quit();
    return false;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        pixbase::kScreenWidth, pixbase::kScreenHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                                      pixbase::kScreenWidth, pixbase::kScreenHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "unit-viewer: cannot open the window: %s\n", SDL_GetError());
    SDL_Quit();
    return false;
  }
  // Mouse positions arrive in screen pixels whatever the window's size.
  SDL_RenderSetLogicalSize(renderer, pixbase::kScreenWidth, pixbase::kScreenHeight);
  frameEventType = SDL_RegisterEvents(1);
  {
    // The watch counts from before the first draw, so a frame shown while its thread starts is
    // drawn too.
    FrameWatch watch(PostFrameEvent, nullptr);
    DrawScreen(renderer, texture);
    bool penDown = false;
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
      if (event.type == SDL_QUIT) break;
      if (event.type == frameEventType ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
        DrawScreen(renderer, texture);
      } else {
        HandleMouse(event, &penDown);
      }
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return true;
}

}  // namespace viewer
