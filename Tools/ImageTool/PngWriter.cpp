/*
 * Encodes a picture to PNG bytes in memory with libpng; gWritePngFile stores those bytes in a
 * file. The samples go to libpng as they are, so they must already be packed for the depth and
 * colour type, with 16-bit values high byte first.
 */
#include "Tools/ImageTool/PngWriter.h"

#include <png.h>

#include <fstream>

namespace {
void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<u8>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Given to libpng because its default flush would treat the io pointer, here a vector, as a FILE.
void NoFlush(png_structp) {}
}  // namespace

std::vector<u8> gEncodePng(const SPngPicture& p) {
  std::vector<u8> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, WriteToVector, NoFlush);
  png_set_IHDR(png, info, p.width, p.height, p.depth, p.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette and tRNS have to be set before png_write_info, which writes the chunks that precede
  // the image data.
  if (!p.palette.empty()) {
    std::vector<png_color> colours;
    for (const auto& c : p.palette) {
      colours.push_back(png_color{c[0], c[1], c[2]});
    }
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  }
  if (!p.alpha.empty()) {
    png_set_tRNS(png, info, p.alpha.data(), static_cast<int>(p.alpha.size()), nullptr);
  }
  png_write_info(png, info);
  // Derived from the sample count, so samples must hold exactly height rows of equal length.
  const size_t rowBytes = p.height != 0 ? p.samples.size() / p.height : 0;
  for (u32 y = 0; y < p.height; ++y) {
    png_write_row(png, p.samples.data() + y * rowBytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

bool gWritePngFile(const std::string& path, const SPngPicture& picture) {
  const std::vector<u8> bytes = gEncodePng(picture);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}
