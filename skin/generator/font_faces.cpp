#include "skin/generator/font_faces.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

#include "platform/fs/utf.h"

namespace skingen {
namespace {

struct FaceCache {
  std::mutex lock;
  FT_Library library = nullptr;
  std::map<std::string, std::unique_ptr<FontFace>> faces;  // by family and weight
};

// Kept for the life of the process (never destroyed, so the faces cairo may still hold in its
// caches stay valid until the end).
FaceCache& Cache() {
  static FaceCache* cache = new FaceCache;
  return *cache;
}

// TrueType and OpenType files; fontconfig also lists web fonts (.woff2), which FreeType may not read.
bool IsOutlineFontFile(std::string_view file) {
  std::string extension(file.substr(file.size() < 4 ? 0 : file.size() - 4));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".ttf" || extension == ".otf" || extension == ".ttc";
}

struct Candidate {
  std::string file;
  int index = 0;
  int distance = 0;  // from the weight, slant and width asked for
  auto Key() const { return std::tie(distance, file, index); }
};

// The installed file of `family` nearest to the weight asked for, upright and of normal width;
// ties go to the first file name, so the choice is the same on every run.
std::optional<Candidate> ChooseFile(std::string_view family, int weight) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::optional<Candidate> best;
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) continue;
    Candidate candidate{reinterpret_cast<const char*>(file)};
    if (!IsOutlineFontFile(candidate.file)) continue;
    int value = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &value) == FcResultMatch) candidate.index = value;
    if (FcPatternGetInteger(font, FC_WEIGHT, 0, &value) == FcResultMatch)
      candidate.distance += std::abs(value - weight);
    if (FcPatternGetInteger(font, FC_SLANT, 0, &value) == FcResultMatch && value != FC_SLANT_ROMAN)
      candidate.distance += 10000;
    if (FcPatternGetInteger(font, FC_WIDTH, 0, &value) == FcResultMatch && value != FC_WIDTH_NORMAL)
      candidate.distance += 1000;
    if (!best || candidate.Key() < best->Key()) best = std::move(candidate);
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return best;
}

}  // namespace

const FontFace* FindFontFace(std::string_view family, bool bold, std::string* fault) {
  FaceCache& cache = Cache();
  std::lock_guard guard(cache.lock);
  const std::string key = std::string(family) + (bold ? ":bold" : ":regular");
  if (auto it = cache.faces.find(key); it != cache.faces.end()) return it->second.get();

  auto candidate = ChooseFile(family, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  if (!candidate) {
    *fault = "the font \"" + std::string(family) + "\" is not installed";
    return nullptr;
  }
  if (cache.library == nullptr && FT_Init_FreeType(&cache.library) != 0) {
    *fault = "FreeType does not start";
    return nullptr;
  }
  auto face = std::make_unique<FontFace>();
  face->family = family;
  face->file = candidate->file;
  if (FT_New_Face(cache.library, candidate->file.c_str(), candidate->index, &face->ft) != 0) {
    *fault = "the font file " + candidate->file + " does not open";
    return nullptr;
  }
  face->cairo = cairo_ft_font_face_create_for_ft_face(face->ft, 0);
  return cache.faces.emplace(key, std::move(face)).first->second.get();
}

std::string MissingCharacters(const FontFace& face, std::string_view utf8) {
  std::string missing;
  std::u16string units = fs::ToUtf16(utf8);
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size())
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
    if (code == U' ' || FT_Get_Char_Index(face.ft, code) != 0) continue;
    char word[16];
    std::snprintf(word, sizeof word, "U+%04X", static_cast<unsigned>(code));
    missing += (missing.empty() ? "" : " ") + std::string(word);
  }
  return missing;
}

}  // namespace skingen
