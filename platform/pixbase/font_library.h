#pragma once
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <string>

namespace pixbase {

struct FontLibraryState;

// Access to this process's text renderer: FreeType, a fontconfig configuration of its own that also
// knows the unit's added font files, and the faces opened so far. A session holds the renderer for
// its lifetime, so faces (whose size is set per use) are used by one thread at a time. The renderer
// starts with the first session and reads the unit's font list then.
class FontSession {
 public:
  FontSession();
  FontSession(const FontSession&) = delete;
  FontSession& operator=(const FontSession&) = delete;

  FcConfig* Config();

  // The face at (file, index), opened once per process; null (with a debug line) when it cannot be
  // opened or is not scalable.
  FT_Face Face(const std::string& file, int index);

  // Makes a font file's faces known to face lookup. True when the file is a font, also when it was
  // known already.
  bool AddFontFile(const std::string& hostPath);

  // Scalable sans faces in the configuration's order of preference for a fontconfig weight and
  // slant, to take glyphs from when the named face lacks them. Owned by the renderer, valid until
  // a font file is added.
  FcFontSet* FallbackFaces(int fcWeight, int fcSlant);

  // The installed or added face whose family is `family` (ignoring case), closest to the weight and
  // slant; null when there is none. Owned by the renderer, valid until a font file is added.
  FcPattern* NamedFace(const std::string& family, int fcWeight, int fcSlant);

 private:
  FontLibraryState& state_;
  std::unique_lock<std::mutex> lock_;
};

}  // namespace pixbase
