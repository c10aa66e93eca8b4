/*
 * Gives a test a folder of its own under /tmp that lives as long as the object. Files are added by
 * relative path, either as raw bytes or as short tagged songs, and the destructor removes the
 * whole tree.
 */
#pragma once
// A medium in a temporary folder, written as the tests need it, removed at the end.
#include <filesystem>
#include <fstream>
#include <string>

#include "sim/mediaboard/sample_media.h"

namespace sim::mediaboard::testing {

class MediaFolder {
 public:
  MediaFolder() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/mediaboard-test-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~MediaFolder() {
    // The error_code form does not throw for a file that cannot be removed, which matters in a
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  // A copy would hold the same path, and the first of the two destroyed would delete the folder
  // under the other.
  MediaFolder(const MediaFolder&) = delete;
  MediaFolder& operator=(const MediaFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string At(const std::string& relative) const { return path_ + "/" + relative; }

  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path());
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // when Write returns.
    std::ofstream(At(relative), std::ios::binary) << bytes;
  }
  void Song(const std::string& relative, const std::string& title, const std::string& artist = "Artist",
            std::optional<std::vector<std::uint8_t>> cover = std::nullopt) const {
    std::filesystem::create_directories(std::filesystem::path(At(relative)).parent_path());
    // The length of 3 seconds and the album "Album" are fixed, and the tag test expects both.
    WriteSilentMp3(At(relative), 3, title, artist, "Album", cover);
  }

 private:
  std::string path_;
};

}  // namespace sim::mediaboard::testing
