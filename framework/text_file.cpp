/*
 * Loads a whole text file into memory and hands out its useful lines one after another. Open reads
 * the bytes and gives them to OpenData, which joins them into 16-bit units. NextLine then moves
 * m_position forward through those units, and ReadLine copies what it finds into the caller's
 * buffer. A view from NextLine points into m_contents, so it must not be used after the next Open,
 * OpenData or Close.
 */
#include "framework/text_file.h"

#include <algorithm>
#include <optional>

#include "framework/debug_out.h"
#include "platform/fs/file_read.h"

namespace {

constexpr char16_t BYTE_ORDER_MARK = 0xFEFF;
constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';

bool IsComment(std::u16string_view line) {
  return line.find(u';') != std::u16string_view::npos || line.find(u"<!") != std::u16string_view::npos;
}

}  // namespace

CTextFile::~CTextFile() { Close(); }

int CTextFile::Open(const char16_t* path) {
  Close();
  if (path == nullptr) return -1;
  std::optional<std::vector<std::uint8_t>> bytes = fs::ReadWholeFile(std::u16string_view(path), MAX_FILE_BYTES);
  if (!bytes || bytes->empty()) return -1;
  return OpenData(*bytes, path);
}

int CTextFile::OpenData(std::span<const std::uint8_t> bytes, std::u16string_view name) {
  Close();
  if (bytes.empty()) return -1;
  m_path = name;
  // Little-endian units; an odd last byte is no unit of its own and is dropped.
  m_contents.resize(bytes.size() / 2);
  // The low byte comes first: bytes 0x41 0x04 become the unit 0x0441.
  for (std::size_t i = 0; i < m_contents.size(); ++i) {
    m_contents[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  }
  if (!m_contents.empty() && m_contents[0] != BYTE_ORDER_MARK) {
    DebugOut(u"CTextFile::Open --no byte-order mark, first character dropped: " + m_path + u"\r\n");
  }
  return 0;
}

bool CTextFile::NextLine(std::u16string_view& line) {
  const std::u16string_view data(m_contents.data(), m_contents.size());
  if (m_position == 0 && !data.empty()) m_position = 1;  // the byte-order mark
  while (m_position < data.size()) {
    const std::size_t start = m_position;
    std::size_t end = start;
    while (end < data.size() && !(data[end] == CR && end + 1 < data.size() && data[end + 1] == LF)) ++end;
    // Steps over the CR LF pair: with the pair at units 4 and 5, the next line starts at 6. A last
    // line without a pair runs to the end of the data.
    m_position = end < data.size() ? end + 2 : end;
    line = data.substr(start, end - start);
    if (!line.empty() && !IsComment(line)) return true;
  }
  return false;
}

int CTextFile::ReadLine(std::span<char16_t> buffer) {
  if (buffer.empty()) return 0;
  std::u16string_view line;
  if (!NextLine(line)) {
    buffer[0] = 0;
    return 0;
  }
  // One unit is kept for the terminator; the empty-buffer test above stops this subtraction from
  // wrapping.
  const std::size_t length = std::min(line.size(), buffer.size() - 1);
  std::copy_n(line.begin(), length, buffer.begin());
  buffer[length] = 0;
  if (length < line.size()) {
    DebugOut(u"CTextFile::ReadLine --line cut to " + DebugNumber(length) + u" characters: " + m_path + u"\r\n");
  }
  return static_cast<int>(length);
}

void CTextFile::Close() {
  m_contents.clear();
  m_contents.shrink_to_fit();
  m_path.clear();
  m_position = 0;
}
