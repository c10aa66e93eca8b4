/*
 * Keeps copies of screen rectangles in numbered slots and paints them back where they came from. A
 * save clips the area and packs its rows tightly into the slot; a draw walks the same clipped
 * block in reverse, from slot to buffer. One mutex covers all slots, so saves, draws and releases
 * exclude each other.
 */
#include "platform/pixbase/backup.h"

#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/pixbase/clip.h"
#include "platform/pixbase/screen_size.h"

namespace {

// An empty block marks the slot as holding nothing, whatever memory pixels still has.
struct Backup {
  std::optional<pixbase::ClippedBlock> block;
  std::vector<uint16_t> pixels;
};

struct Backups {
  std::mutex lock;
  std::array<Backup, pixbase::kBackupCount> kept;
};

Backups& TheBackups() {
  static Backups* backups = new Backups;  // never destroyed, as the surfaces
  return *backups;
}

bool ValidNumber(int number) { return number >= 0 && number < pixbase::kBackupCount; }

}  // namespace

namespace pixbase {

void ReleaseBackups() {
  std::lock_guard guard(TheBackups().lock);
  // Assigning a fresh Backup also gives up the pixel memory, which a save's clear() keeps.
  for (auto& backup : TheBackups().kept) backup = Backup{};
}

}  // namespace pixbase

int DD_SaveBackupImg(const uint16_t* buffer, const PixRect& area, int number) {
  if (!ValidNumber(number)) return 0;
  std::lock_guard guard(TheBackups().lock);
  Backup& backup = TheBackups().kept[number];
  // Emptied, its pixels' memory kept for the next save (a screen's paint saves one each time).
  backup.block.reset();
  backup.pixels.clear();
  // The slot is already empty here, so a save that fails from this point on also drops the earlier
  // backup.
  if (buffer == nullptr) return 0;
  backup.block = pixbase::ClipToScreen(area.left, area.top, area.right, area.bottom);
  if (!backup.block) return 0;
  const auto& b = *backup.block;
  backup.pixels.resize(size_t(b.width) * b.height);
  for (int r = 0; r < b.height; ++r)
    std::memcpy(backup.pixels.data() + size_t(r) * b.width, buffer + size_t(b.destY + r) * pixbase::kScreenWidth + b.destX,
                size_t(b.width) * sizeof(uint16_t));
  return 1;
}

int DD_DrawBackupImg(uint16_t* buffer, int number) {
  if (buffer == nullptr || !ValidNumber(number)) return 0;
  std::lock_guard guard(TheBackups().lock);
  const Backup& backup = TheBackups().kept[number];
  if (!backup.block) return 0;
  const auto& b = *backup.block;
  for (int r = 0; r < b.height; ++r)
    std::memcpy(buffer + size_t(b.destY + r) * pixbase::kScreenWidth + b.destX, backup.pixels.data() + size_t(r) * b.width,
                size_t(b.width) * sizeof(uint16_t));
  return 1;
}
