#pragma once
// The pieces of the music view: its texture slots and TextureSet values, the texts of a frame and
// of the first paint, the scrolling lines, and the player page.
#include <cstdint>
#include <string>

namespace bluetooth {

// Texture slots of the music view (the title, list and start page slots are the phone view's).
inline constexpr int ARTIST_SLOT = 2;
inline constexpr int ALBUM_SLOT = 3;
inline constexpr int TRACK_TITLE_SLOT = 4;  // the device name for a profile before 1.03
inline constexpr int POSITION_SLOT = 15;
inline constexpr int LENGTH_SLOT = 16;

// TextureSet values of the music view.
enum MusicTextureSet : std::uint32_t {
  TexturesMusicList = 20,
  TexturesPlayer = 21,
  TexturesMusicStart = 22,
  TexturesMusicConnecting = 23,
  TexturesMusicDisconnecting = 24,
};

// Language text 37 and the music device's name, "_" as spaces.
std::u16string PlayerTitle();
// The music device's name (at most 15 units).
std::u16string MusicDeviceName();
// "%02d:%02d" of a time in milliseconds.
std::u16string TimeText(std::uint32_t ms);

// The first paint's texts (slot 1 and the device name of a linked player).
void PrepareMusicFirstTexts();
// The text phase of a later frame.
void PrepareMusicTexts();
// The title, artist and album lines (or the device name) into slots 4, 2, 3.
void PrepareScrollingLines();

// The player page's keys (shared by the first paint, which draws them with no highlight).
void DrawPlayerKeys(std::uint16_t* buffer, bool firstPaint);
// The player page of a later frame.
void DrawPlayerPage(std::uint16_t* buffer);
// The device name line of a profile before 1.03.
void DrawDeviceNameLine(std::uint16_t* buffer);

}  // namespace bluetooth
