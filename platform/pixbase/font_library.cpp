/*
 * Resolves families and styles to faces through fontconfig and opens them with FreeType. The
 * process has one FontLibraryState, built at first use from the installed fonts and the unit's
 * font list; a FontSession holds its lock and does its work on it. Lookups and opened faces are
 * cached, failures included. Adding a new file empties the lookup caches but keeps the opened
 * faces.
 */
#include "platform/pixbase/font_library.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "platform/pixbase/font_list.h"
#include "platform/pixbase/pixbase_log.h"

namespace pixbase {
namespace {

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// A font whose pattern names no format is refused, and so are other formats, such as Type 1, even
// when they scale.
bool IsOutlineFormat(FcPattern* font) {
  FcChar8* format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
  const std::string name(reinterpret_cast<const char*>(format));
  return name == "TrueType" || name == "CFF";
}

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* value = nullptr;
  // A font can carry several family names, for instance one per language, so each is compared
  // until the index runs out.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  }
  return false;
}

PatternPtr StylePattern(int fcWeight, int fcSlant) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, fcWeight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, fcSlant);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

}  // namespace

struct FontLibraryState {
  std::mutex lock;
  FT_Library freetype = nullptr;
  FcConfig* config = nullptr;
  // Keyed by file and face index. A null face records a failed open, which is then neither tried
  // nor logged again.
  std::map<std::pair<std::string, int>, FT_Face> faces;
  std::set<std::string> addedFiles;
  std::map<std::pair<int, int>, FontSetPtr> fallbacks;
  // Keyed by family, weight and slant; a null pattern means that the family was looked up and not
  // found.
  std::map<std::tuple<std::string, int, int>, PatternPtr> named;

  // Takes no lock: other threads reach the object only after the static in State() is initialised.
  FontLibraryState() {
    if (FT_Init_FreeType(&freetype) != 0) {
      LogLine("text renderer: FreeType does not start");
      freetype = nullptr;
    }
    config = FcInitLoadConfigAndFonts();
    if (config == nullptr) LogLine("text renderer: no fontconfig configuration");
    for (const std::string& entry : ReadUnitFontList()) {
      if (const auto host = FontFileHostPath(entry)) {
        AddFile(*host);
      } else {
        LogLine("text renderer: listed font " + entry + " is not on the unit");
      }
    }
  }

  // At the end of the process: every face and configuration is given back, and later sessions
  // find no fonts, so a thread still drawing then gets no text rather than freed faces.
  void Close() {
    std::lock_guard<std::mutex> guard(lock);
    fallbacks.clear();
    named.clear();
    for (auto& [key, face] : faces) {
      if (face != nullptr) FT_Done_Face(face);
    }
    faces.clear();
    if (config != nullptr) FcConfigDestroy(config);
    config = nullptr;
    // Must follow the FT_Done_Face calls: FreeType discards the faces its library still holds, and
    // finishing one afterwards would touch freed memory.
    if (freetype != nullptr) FT_Done_FreeType(freetype);
    freetype = nullptr;
  }

  bool IsFont(const std::string& hostPath) {
    if (freetype == nullptr) return false;
    FT_Face face = nullptr;
    // Opening face 0 is the whole test; the face is closed again at once and does not enter the
    // cache.
    if (FT_New_Face(freetype, hostPath.c_str(), 0, &face) != 0) return false;
    FT_Done_Face(face);
    return true;
  }

  bool AddFile(const std::string& hostPath) {
    // A repeated add succeeds without emptying the caches.
    if (addedFiles.count(hostPath) != 0) return true;
    if (config == nullptr || !IsFont(hostPath) ||
        !FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(hostPath.c_str()))) {
      LogLine("text renderer: " + hostPath + " is not a font file");
      return false;
    }
    addedFiles.insert(hostPath);
    // Lookups made before may now find other faces.
    fallbacks.clear();
    // This frees what FallbackFaces and NamedFace returned earlier, so a caller must not use those
    // pointers after adding a new file.
    named.clear();
    return true;
  }
};

namespace {

FontLibraryState& State() {
  // Never destroyed, so that its lock outlives every thread; its contents are closed at exit.
  static FontLibraryState* state = [] {
    auto* created = new FontLibraryState;
    // The handler reaches the object through State(), whose static is initialised by the time the
    // process exits.
    std::atexit([] { State().Close(); });
    return created;
  }();
  return *state;
}

}  // namespace

// state_ must be declared before lock_, which is initialised from it. The mutex is not recursive,
// so a thread must end one session before it starts another.
FontSession::FontSession() : state_(State()), lock_(state_.lock) {}

FcConfig* FontSession::Config() { return state_.config; }

// The cache owns the returned face, so callers must not free it. Sessions share it, and a size or
// transform set on it stays for the next user.
FT_Face FontSession::Face(const std::string& file, int index) {
  const auto key = std::make_pair(file, index);
  if (const auto it = state_.faces.find(key); it != state_.faces.end()) return it->second;
  FT_Face face = nullptr;
  if (state_.freetype == nullptr || FT_New_Face(state_.freetype, file.c_str(), index, &face) != 0) {
    LogLine("text renderer: cannot open face " + std::to_string(index) + " of " + file);
    face = nullptr;
  } else if (!FT_IS_SCALABLE(face)) {
    LogLine("text renderer: " + file + " has no outlines");
    FT_Done_Face(face);
    face = nullptr;
  }
  state_.faces.emplace(key, face);
  return face;
}

bool FontSession::AddFontFile(const std::string& hostPath) { return state_.AddFile(hostPath); }

FcFontSet* FontSession::FallbackFaces(int fcWeight, int fcSlant) {
  const auto key = std::make_pair(fcWeight, fcSlant);
  if (const auto it = state_.fallbacks.find(key); it != state_.fallbacks.end()) return it->second.get();
  FontSetPtr kept(FcFontSetCreate());
  if (state_.config != nullptr) {
    PatternPtr pattern = StylePattern(fcWeight, fcSlant);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    // fontconfig expects both substitutions before a sort or match: the first applies the
    // configuration's rules, the second fills in properties still unset.
    FcConfigSubstitute(state_.config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off, so faces that add no new characters stay in the list.
    FontSetPtr sorted(FcFontSort(state_.config, pattern.get(), FcFalse, nullptr, &result));
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
      FcPattern* font = sorted->fonts[i];
      FcBool scalable = FcFalse;
      if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) continue;
      if (!IsOutlineFormat(font)) continue;
      // FcFontSetAdd takes over a reference without adding one, and both sets release their
      // patterns when destroyed. Without this extra reference, kept would hold fonts already freed
      // with sorted.
      FcPatternReference(font);
      FcFontSetAdd(kept.get(), font);
    }
  }
  if (kept->nfont == 0) LogLine("text renderer: no scalable sans face is installed");
  // The map holds the set by pointer, so the returned address survives later insertions, until the
  // caches are emptied.
  return state_.fallbacks.emplace(key, std::move(kept)).first->second.get();
}

FcPattern* FontSession::NamedFace(const std::string& family, int fcWeight, int fcSlant) {
  auto key = std::make_tuple(family, fcWeight, fcSlant);
  if (const auto it = state_.named.find(key); it != state_.named.end()) return it->second.get();
  PatternPtr found;
  if (state_.config != nullptr && !family.empty()) {
    PatternPtr pattern = StylePattern(fcWeight, fcSlant);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(state_.config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(state_.config, pattern.get(), &result));
    // fontconfig always offers something; only a face of that very family counts as found.
    if (match && HasFamily(match.get(), family) && IsOutlineFormat(match.get())) found = std::move(match);
  }
  // Null is stored as well, so an unknown or empty family costs one lookup per style until a new
  // font file empties the cache.
  return state_.named.emplace(std::move(key), std::move(found)).first->second.get();
}

}  // namespace pixbase
