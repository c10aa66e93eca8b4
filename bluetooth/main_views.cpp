/*
 * Turns a main view's number into its pair of paint functions by indexing a table, so the rows
 * must stay in the order of the numbers.
 */
#include "bluetooth/main_views.h"

#include "bluetooth/bt_state.h"
#include "bluetooth/music/music_view.h"
#include "bluetooth/phone/phone_view.h"

namespace bluetooth {
namespace {

constexpr MainViewRow VIEWS[] = {
    {PhoneViewFirstPaint, PhoneViewLaterFrame},  // PhoneView
    {MusicViewFirstPaint, MusicViewLaterFrame},  // MusicView
};

}  // namespace

const MainViewRow* MainViewRowOf(std::uint8_t mainView) {
  return mainView < std::size(VIEWS) ? &VIEWS[mainView] : nullptr;
}

}  // namespace bluetooth
