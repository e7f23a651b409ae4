/*
 * Encodes RGBA rows with libpng into a ".part" file beside the target, then renames it over the
 * target. HostWritePng owns the file handle and removes the ".part" file when a step after opening
 * it fails; WriteFile owns the libpng structures.
 */
#include "Console/Host/Screenshot.h"

#include <png.h>

#include <cstdio>

namespace {
bool WriteFile(FILE* file, const u8* rgba, u32 width, u32 height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this setjmp, so a failure in the calls below ends in
  // this cleanup.
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (u32 y = 0; y < height; ++y) {
    // Widening y first keeps the byte offset from wrapping at 32 bits.
    png_write_row(png, rgba + static_cast<size_t>(y) * width * 4);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool HostWritePng(const std::string& path, const u8* rgba, u32 width, u32 height) {
  const std::string temporary = path + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = WriteFile(file, rgba, width, height);
  // Closing flushes the last buffered bytes, so its failure counts as a failed write.
  if (std::fclose(file) != 0 || !written) {
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
