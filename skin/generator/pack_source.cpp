/*
 * Turns the lines of one image pack description into a PackSource, or into faults. PackReader gets
 * the lines in file order; the first word picks a method that checks the line and stores its
 * result in pack_, while an indented line adds values to the images of the last image or series
 * line. A faulty line adds to the shared fault list and reading goes on, so one run can report
 * several. Finish then checks what needs the whole file and returns the pack if no fault was added
 * since the start.
 */
#include "skin/generator/pack_source.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <set>

#include "platform/pixbase/pak_format.h"
#include "skin/generator/name_rules.h"

namespace skingen {
namespace {

using Assignments = std::vector<std::pair<std::string, std::string>>;

// key=value words; a value may be quoted to hold spaces.
bool ReadAssignments(std::string_view text, Assignments& out, std::string* fault) {
  // Each turn of the loop takes one pair and leaves i just behind it: in size=8,9 label="SD card"
  // the first ends at the space, the second behind the closing quote. Empty text gives no pairs
  // and succeeds; pairs read before a fault stay in out.
  size_t i = 0;
  while (true) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size()) return true;
    size_t equals = text.find('=', i);
    size_t space = text.find_first_of(" \t", i);
    // The equals sign must belong to this word: in "foo a=1" the space comes first, so foo is
    // refused rather than read as part of a key. equals == i is a word with an empty key.
    if (equals == std::string_view::npos || (space != std::string_view::npos && space < equals) || equals == i) {
      *fault = "expected key=value at \"" +
               std::string(text.substr(i, space == std::string_view::npos ? space : space - i)) + "\"";
      return false;
    }
    std::string key(text.substr(i, equals - i));
    i = equals + 1;
    std::string value;
    if (i < text.size() && text[i] == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        *fault = "the quoted value of " + key + " has no closing quote";
        return false;
      }
      value = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
      if (i < text.size() && text[i] != ' ' && text[i] != '\t') {
        *fault = "a space must follow the quoted value of " + key;
        return false;
      }
    } else {
      size_t end = text.find_first_of(" \t", i);
      value = std::string(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
      i = end == std::string_view::npos ? text.size() : end;
    }
    out.emplace_back(std::move(key), std::move(value));
  }
}

// Returns an empty string for a good name. The length test refuses a name that is the extension
// alone, such as ".pak"; the ending is compared with case, so "A.PAK" fails.
std::string FileNameFault(std::string_view what, std::string_view name, std::string_view extension) {
  if (std::string why = NameFault(what, name); !why.empty()) return why;
  if (name.size() <= extension.size() || !name.ends_with(extension))
    return std::string(what) + " \"" + std::string(name) + "\" does not end with " + std::string(extension);
  return {};
}

class PackReader {
 public:
  PackReader(const std::string& path, FaultList& faults) : faults_(faults) {
    pack_.path = path;
    pack_.name = std::filesystem::path(path).stem().string();
  }

  // The text must hold at least one character that is not blank, since front() and words[0] are
  // read unchecked. at_ is set first because Fault and the stored entries take their line from it.
  void Line(const SourceLine& line) {
    at_ = {pack_.path, line.number};
    const bool indented = line.text.front() == ' ' || line.text.front() == '\t';
    std::string_view text = Trimmed(line.text);
    if (indented) {
      if (pack_.images.empty()) return Fault("an indented line goes on with an image, but no image line is above");
      // After a series line the values go to all its images. If the image line above was refused,
      // the start index equals the size and the loop adds nothing, so its values do not land on an
      // earlier image.
      for (size_t i = lastLineFirstImage_; i < pack_.images.size(); ++i) AddValues(pack_.images[i], text);
      return;
    }
    std::vector<std::string_view> words = SplitWords(text);
    if (words[0] == "pak") return Pak(words);
    if (words[0] == "raw" && words.size() == 1) {
      pack_.raw = true;
      return;
    }
    if (words[0] == "pictures" && words.size() == 1) {
      pack_.pictures = true;
      return;
    }
    if (words[0] == "region") return Region(words);
    if (words[0] == "dat") return Dat(words, text);
    if (words[0] == "image") return Image(words, text);
    if (words[0] == "series") return Series(words, text);
    Fault("neither pak, raw, pictures, region, dat, image nor series: \"" + std::string(text) + "\"");
  }

  std::optional<PackSource> Finish(size_t faultsBefore) {
    if (pack_.pakFile.empty()) faults_.Add({pack_.path, 0}, "no pak line");
    if (pack_.colours.empty()) faults_.Add({pack_.path, 0}, "no dat line");
    if (pack_.images.empty()) faults_.Add({pack_.path, 0}, "no image");
    if (pack_.pictures && pack_.colours.size() != 1) faults_.Add({pack_.path, 0}, "a picture pack has one dat line");
    if (pack_.pictures && pack_.raw) faults_.Add({pack_.path, 0}, "a picture pack is always compressed");
    if (faults_.Count() != faultsBefore) return std::nullopt;
    return std::move(pack_);
  }

 private:
  void Fault(std::string message) { faults_.Add(at_, std::move(message)); }

  void Pak(const std::vector<std::string_view>& words) {
    if (words.size() != 2) return Fault("pak takes the index's file name");
    if (!pack_.pakFile.empty()) return Fault("a second pak line");
    if (std::string why = FileNameFault("pak file", words[1], ".pak"); !why.empty()) return Fault(why);
    pack_.pakFile = words[1];
    pack_.pakLine = at_.line;
  }

  void Region(const std::vector<std::string_view>& words) {
    size_t bytes = 0;
    if (words.size() == 2) {
      // Asking for end at the last character refuses 8M, which from_chars alone would read as 8; a
      // number too large for size_t gives an error. Zero is refused because in PackSource it
      // stands for the writer's default.
      auto [end, error] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), bytes);
      if (error == std::errc() && end == words[1].data() + words[1].size() && bytes > 0) {
        pack_.region = bytes;
        return;
      }
    }
    Fault("region takes the most bytes of image data the pack may take");
  }

  void Dat(const std::vector<std::string_view>& words, std::string_view text) {
    if (words.size() < 3) return Fault("dat takes COLOUR FILE [name=#rrggbb ...]");
    ColourVariant variant{at_.line, std::string(words[1]), std::string(words[2]), {}};
    if (std::string why = NameFault("colour word", variant.word); !why.empty()) return Fault(why);
    if (std::string why = FileNameFault("dat file", variant.datFile, ".dat"); !why.empty()) return Fault(why);
    for (const auto& other : pack_.colours) {
      if (pixbase::FoldImageName(other.word) == pixbase::FoldImageName(variant.word))
        return Fault("colour " + variant.word + " again");
      if (pixbase::FoldImageName(other.datFile) == pixbase::FoldImageName(variant.datFile))
        return Fault("dat file " + variant.datFile + " again");
    }
    Assignments assignments;
    std::string why;
    // words holds views into text, so the pointer difference is an offset. In dat Red
    // Setting_Red.dat accent=#d03030 the file name starts at 8 and has 15 characters, so rest
    // begins at 23. The split words would not do, as a quoted value with spaces is cut apart in
    // them.
    std::string_view rest = text.substr(static_cast<size_t>(words[2].data() - text.data()) + words[2].size());
    if (!ReadAssignments(rest, assignments, &why)) return Fault(why);
    for (const auto& [name, value] : assignments) {
      if (std::string nameWhy = NameFault("colour name", name); !nameWhy.empty()) return Fault(nameWhy);
      auto colour = ParseHexColour(value);
      if (!colour) return Fault("colour " + name + "=" + value + " is not #rrggbb or #rrggbbaa");
      if (!variant.colours.emplace(name, *colour).second) return Fault("colour " + name + " twice");
    }
    if (!pack_.colours.empty() && !SameNames(pack_.colours.front().colours, variant.colours))
      return Fault("names other colours than the dat line at line " + std::to_string(pack_.colours.front().line) +
                   "; every colour of a pack draws the same images");
    // The variant joins the pack after the last check, so a refused line leaves no half-read
    // colour for later dat lines to be compared with.
    pack_.colours.push_back(std::move(variant));
  }

  void Image(const std::vector<std::string_view>& words, std::string_view text) {
    if (words.size() < 2) return Fault("image takes a name");
    lastLineFirstImage_ = pack_.images.size();
    if (!AddImage(std::string(words[1]))) return;
    AddValues(pack_.images.back(), text.substr(static_cast<size_t>(words[1].data() - text.data()) + words[1].size()));
  }

  // series PREFIX COUNT key=value ...: COUNT images of one rule, named PREFIX and their number
  // (000, 001, ... with as many digits as the last number has), each with its number=n.
  void Series(const std::vector<std::string_view>& words, std::string_view text) {
    size_t count = 0;
    if (words.size() < 3 || std::from_chars(words[2].data(), words[2].data() + words[2].size(), count).ec != std::errc() ||
        count == 0 || count > kMaxSeries)
      return Fault("series takes a name prefix and a count of 1 to " + std::to_string(kMaxSeries));
    // The width comes from the last number, not the count: 100 images end at 99 and get two
    // digits, 101 end at 100 and get three.
    const size_t digits = std::to_string(count - 1).size();
    const std::string_view values = text.substr(static_cast<size_t>(words[2].data() - text.data()) + words[2].size());
    lastLineFirstImage_ = pack_.images.size();
    for (size_t n = 0; n < count; ++n) {
      std::string number = std::to_string(n);
      number.insert(0, digits - number.size(), '0');
      if (!AddImage(std::string(words[1]) + number)) return;
      // The value has no padding: 7 for the image ending in 007. It goes in first, so a number=
      // written in the description is a fault as a repeat.
      pack_.images.back().values.emplace("number", ImageValue{at_.line, std::to_string(n)});
      AddValues(pack_.images.back(), values);
    }
  }

  bool AddImage(std::string name) {
    if (std::string why = NameFault("image name", name); !why.empty()) {
      Fault(why);
      return false;
    }
    // The pack's index stores names as the programs look them up: ignoring case. One lookup per
    // name, since a series line alone adds thousands.
    const auto [other, added] = foldedNames_.emplace(pixbase::FoldImageName(name), at_.line);
    // emplace keeps the earlier entry, so other gives the line of the first image with this name.
    // If this ends a series, the images added before the clash stay in pack_.
    if (!added) {
      Fault("image " + name + " again (line " + std::to_string(other->second) + ")");
      return false;
    }
    pack_.images.push_back(ImageDescription{at_.line, std::move(name), {}});
    return true;
  }

  void AddValues(ImageDescription& image, std::string_view text) {
    Assignments assignments;
    std::string why;
    if (!ReadAssignments(text, assignments, &why)) return Fault(why);
    // The first value of a key stays; a repeat is a fault even when it comes from a later indented
    // line. key is copied into the map and not moved, since the message still needs it.
    for (auto& [key, value] : assignments)
      if (!image.values.emplace(key, ImageValue{at_.line, std::move(value)}).second)
        Fault(key + " twice for image " + image.name);
  }

  static bool SameNames(const std::map<std::string, Colour>& a, const std::map<std::string, Colour>& b) {
    if (a.size() != b.size()) return false;
    // Maps are sorted by key, so equal sets of names meet in step; the size test above keeps ib
    // from running past its end. The colours themselves may differ.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia->first != ib->first) return false;
    return true;
  }

  static constexpr size_t kMaxSeries = 4096;

  PackSource pack_;
  std::map<std::string, int> foldedNames_;  // the images' names as the index folds them: their lines
  size_t lastLineFirstImage_ = 0;  // the images of the last image or series line
  FaultList& faults_;
  SourcePlace at_;
};

}  // namespace

std::optional<PackSource> ParsePackSource(const std::string& path, const std::vector<SourceLine>& lines,
                                          FaultList& faults) {
  const size_t faultsBefore = faults.Count();
  PackReader reader(path, faults);
  for (const SourceLine& line : lines) reader.Line(line);
  return reader.Finish(faultsBefore);
}

std::optional<PackSource> ReadPackSource(const std::string& path, FaultList& faults) {
  auto lines = ReadSourceLines(path, faults);
  if (!lines) return std::nullopt;
  return ParsePackSource(path, *lines, faults);
}

}  // namespace skingen
