#pragma once
// CTextFile: a whole UTF-16 little-endian text file in memory, handed out line by line.
//
// The first unit of the file (its byte-order mark) is skipped, whatever it holds. Lines end with
// CR LF; a CR or LF on its own stays part of the line. A line that contains ";" or "<!" anywhere is
// a comment and, like an empty line, is never handed out.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CTextFile {
 public:
  // Larger files are refused: no skin or text file comes near it.
  static constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;

  CTextFile() = default;
  CTextFile(const CTextFile&) = delete;
  CTextFile& operator=(const CTextFile&) = delete;
  virtual ~CTextFile();

  // Reads the file at the unit path ("\NandStore\VRN\Skin\Radio.inf") whole. 0 when it is in
  // memory; -1 for a null path, a file that does not open, an empty file or a failed read. Closes
  // whatever was loaded before, also when it fails.
  int Open(const char16_t* path);

  // Takes the bytes of a file already read, as Open does after reading. `name` names the data in
  // debug lines. 0, or -1 for no bytes.
  int OpenData(std::span<const std::uint8_t> bytes, std::u16string_view name);

  // Copies the next line that is neither a comment nor empty into `line`, terminated, and returns
  // its length; 0 when no line is left. A line longer than the buffer holds is cut there (the rest
  // of it is passed over).
  int ReadLine(std::span<char16_t> line);

  // Frees the contents; size and position become 0.
  void Close();

  // The path (or name) of the loaded contents, for debug lines.
  std::u16string_view Path() const { return m_path; }

 protected:
  // The next line that is neither a comment nor empty, whole, as a view into the contents; false
  // when none is left.
  bool NextLine(std::u16string_view& line);

 private:
  std::size_t m_position = 0;        // in UTF-16 units
  std::vector<char16_t> m_contents;  // the whole file, one unit per element
  std::u16string m_path;
};
