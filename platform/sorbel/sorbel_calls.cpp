// The library's calls over its copy of the board's state (sorbel_state.h).
#include <cstring>
#include <vector>

#include "platform/devices/media_state.h"
#include "platform/sorbel/sorbel.h"
#include "platform/sorbel/sorbel_state.h"

namespace {

using devices::media::Folder;
using devices::media::Name;
using devices::media::State;

// Copies the whole fixed-size array, terminator or not, so `out` needs room for name.size() bytes.
// A null `out` skips the copy, and the calling function still reports success.
void CopyName(const Name& name, char* out) {
  if (out) std::memcpy(out, name.data(), name.size());
}

// Runs `get` on the state under the lock and hands back its result. `get` must not return anything
// that points into the state, because the next call may replace it.
template <typename Result>
Result Read(Result (*get)(const State&)) {
  Result result{};
  sorbel::WithState([&](const State& state) { result = get(state); });
  return result;
}

// Null for a negative number and for one at or past the count: with 2 folders, 0 and 1 are found,
// 2 is not. The pointer leads into the shared state, so use it only inside the WithState callback
// that looked it up.
const Folder* FindFolder(const State& state, std::size_t catalogue, int folder) {
  const auto& folders = state.catalogues[catalogue];
  if (folder < 0 || static_cast<std::size_t>(folder) >= folders.size()) return nullptr;
  return &folders[static_cast<std::size_t>(folder)];
}

int DirTotal(std::size_t catalogue) {
  int total = 0;
  sorbel::WithState([&](const State& state) { total = static_cast<int>(state.catalogues[catalogue].size()); });
  return total;
}

// A folder that is not found leaves the 0, so the result does not tell a missing folder from an
// empty one.
int DirTotalFile(std::size_t catalogue, int folder) {
  int total = 0;
  sorbel::WithState([&](const State& state) {
    if (const Folder* found = FindFolder(state, catalogue, folder)) total = static_cast<int>(found->files.size());
  });
  return total;
}

// The result depends on the folder alone: 1 even when `name` is null, 0 with `name` untouched when
// there is no such folder.
int DirName(std::size_t catalogue, int folder, char* name) {
  int filled = 0;
  sorbel::WithState([&](const State& state) {
    if (const Folder* found = FindFolder(state, catalogue, folder)) {
      CopyName(found->name, name);
      filled = 1;
    }
  });
  return filled;
}

// Looks up the folder and the file in one WithState call, so no refresh can come between the two
// checks. The caller's count may come from an older state, which is why the index is checked again
// here.
int DirItem(std::size_t catalogue, int folder, int index, int* kind, char* name) {
  int filled = 0;
  sorbel::WithState([&](const State& state) {
    const Folder* found = FindFolder(state, catalogue, folder);
    // With 2 files, index 1 passes and index 2 returns here, before `kind` or `name` is written.
    if (!found || index < 0 || static_cast<std::size_t>(index) >= found->files.size()) return;
    const auto& file = found->files[static_cast<std::size_t>(index)];
    if (kind) *kind = static_cast<int>(file.kind);
    CopyName(file.name, name);
    filled = 1;
  });
  return filled;
}

// The presence bit decides, not the text: without it `text` keeps what the caller had there. `bit`
// and `tag` are passed separately and must belong to the same tag.
int Tag(std::uint32_t bit, Name State::*tag, char* text) {
  int present = 0;
  sorbel::WithState([&](const State& state) {
    if (!(state.tagsPresent & bit)) return;
    CopyName(state.*tag, text);
    present = 1;
  });
  return present;
}

// The member pointer chooses the word, so each iPod getter below differs only in the field it
// names.
int IpodWord(std::uint32_t devices::media::Ipod::*word) {
  int value = 0;
  sorbel::WithState([&](const State& state) { value = static_cast<int>(state.ipod.*word); });
  return value;
}

}  // namespace

int GetSorbelStatus() {
  return Read<int>([](const State& state) { return static_cast<int>(state.status); });
}

int GetPlayItemSn(std::int32_t* folder, std::int32_t* item) {
  int known = 0;
  // Both numbers are taken under one lock and so belong to the same state. They are written
  // whatever playNamesKnown says; only the result depends on it.
  sorbel::WithState([&](const State& state) {
    if (folder) *folder = static_cast<std::int32_t>(state.playFolder);
    if (item) *item = static_cast<std::int32_t>(state.playItem);
    known = state.playNamesKnown ? 1 : 0;
  });
  return known;
}

int GetPlayItemName(char* folderName, char* fileName) {
  int known = 0;
  sorbel::WithState([&](const State& state) {
    // Leaves both buffers untouched when the names are not known; otherwise both come from the
    // same state.
    if (!state.playNamesKnown) return;
    CopyName(state.playFolderName, folderName);
    CopyName(state.playFileName, fileName);
    known = 1;
  });
  return known;
}

int GetMusicDirTotal() { return DirTotal(devices::media::kMusic); }
int GetPhotoDirTotal() { return DirTotal(devices::media::kPhoto); }
int GetVideoDirTotal() { return DirTotal(devices::media::kVideo); }
int GetMusicDirTotalFile(int folder) { return DirTotalFile(devices::media::kMusic, folder); }
int GetPhotoDirTotalFile(int folder) { return DirTotalFile(devices::media::kPhoto, folder); }
int GetVideoDirTotalFile(int folder) { return DirTotalFile(devices::media::kVideo, folder); }
int GetMusicDirName(int folder, char* name) { return DirName(devices::media::kMusic, folder, name); }
int GetPhotoDirName(int folder, char* name) { return DirName(devices::media::kPhoto, folder, name); }
int GetVideoDirName(int folder, char* name) { return DirName(devices::media::kVideo, folder, name); }
int GetMusicDirItem(int folder, int index, int* kind, char* name) {
  return DirItem(devices::media::kMusic, folder, index, kind, name);
}
int GetPhotoDirItem(int folder, int index, int* kind, char* name) {
  return DirItem(devices::media::kPhoto, folder, index, kind, name);
}
int GetVideoDirItem(int folder, int index, int* kind, char* name) {
  return DirItem(devices::media::kVideo, folder, index, kind, name);
}

int GetCurID3Album(char* text) { return Tag(devices::media::kTagAlbum, &State::album, text); }
int GetCurID3Artist(char* text) { return Tag(devices::media::kTagArtist, &State::artist, text); }
int GetCurID3Title(char* text) { return Tag(devices::media::kTagTitle, &State::title, text); }

int GetIPODTitle(char* text) {
  // The result is 1 whatever the title holds, so it does not show whether an iPod is there.
  sorbel::WithState([&](const State& state) { CopyName(state.ipod.title, text); });
  return 1;
}
// Each of these getters refreshes the state for itself, so two calls in a row may answer from
// different states.
int GetIPODPlayMode() { return IpodWord(&devices::media::Ipod::playMode); }
int GetIPODControlStatus() { return IpodWord(&devices::media::Ipod::controlStatus); }
int GetIPODAudioBook() { return IpodWord(&devices::media::Ipod::audioBook); }
int GetIPODCursor() { return IpodWord(&devices::media::Ipod::cursor); }
int GetIPODPageStatus() { return IpodWord(&devices::media::Ipod::pageStatus); }
int GetIPODCurPage() { return IpodWord(&devices::media::Ipod::curPage); }
int GetIPODTotal() { return IpodWord(&devices::media::Ipod::total); }

int GetIPODItem(char* text, int row) {
  // Checked before the state is read, because the array access below has no check of its own. A
  // row from 0 to 7 gives 1 even when its text is empty.
  if (row < 0 || row >= 8) return 0;
  sorbel::WithState([&](const State& state) { CopyName(state.ipod.items[static_cast<std::size_t>(row)], text); });
  return 1;
}

int GetIPODId3PhotoInfo(std::int32_t* width, std::int32_t* height, std::int32_t* spare,
                        const std::uint16_t** pixels) {
  // Each thread has its own copy, so a pointer the window thread holds stays valid while the
  // redraw thread asks for the cover too.
  thread_local devices::media::Cover copy;
  sorbel::WithState([&](const State& state) {
    // Comparing first keeps the pixels where they are while the cover is unchanged. A new cover
    // overwrites this thread's copy and may move its storage, which ends the life of the pointer
    // given out before.
    if (!(copy == state.cover)) copy = state.cover;
  });
  // Pixels decide whether there is a cover; without them the sizes go out as 0, whatever the copy
  // holds. The lock is no longer needed here, since the copy belongs to this thread.
  const bool have = !copy.pixels.empty();
  if (width) *width = have ? static_cast<std::int32_t>(copy.width) : 0;
  if (height) *height = have ? static_cast<std::int32_t>(copy.height) : 0;
  if (spare) *spare = 0;
  if (pixels) *pixels = have ? copy.pixels.data() : nullptr;
  return have ? 1 : 0;
}
