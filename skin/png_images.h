#pragma once
#include <optional>
#include <string>
#include <vector>

#include "skin/source_image.h"

namespace skin {

// A PNG file (any colour type and depth) as an 8-bit RGBA image named after the file without its
// extension. Nothing, with the fault in *fault, for a file that is missing or not a valid PNG.
std::optional<SourceImage> ReadPng(const std::string& hostPath, std::string* fault);

// The host paths of every *.png of a folder (the extension in any case), in the order of their
// names. Nothing when the folder cannot be read or holds no PNG.
std::optional<std::vector<std::string>> PngFilesOf(const std::string& hostFolder, std::string* fault);

// Every *.png of a folder (the extension in any case), in the order of their names. Nothing when the
// folder cannot be read, holds no PNG, or a PNG cannot be read.
std::optional<ImageSet> ReadPngFolder(const std::string& hostFolder, std::string* fault);

// Writes an image as an 8-bit RGBA PNG; false when the file cannot be written.
bool WritePng(const std::string& hostPath, const SourceImage& image);
// The same for 8-bit pixels row after row: straight RGBA, or RGB without `alpha`.
bool WritePngBytes(const std::string& hostPath, int width, int height, bool alpha, const void* pixels);

}  // namespace skin
