// Pictures through libjpeg-turbo's raw-data path: the planes come out as coded, with no
// colour conversion and no upsampling, and go into the caller's planes in tiles.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "Console/THP/THP.h"

namespace {
struct SJpegError {
  jpeg_error_mgr manager;
  jmp_buf escape;
};

void Escape(j_common_ptr info) { longjmp(reinterpret_cast<SJpegError*>(info->err)->escape, 1); }
void Silent(j_common_ptr) {}

bool IsFourTwoZero(const jpeg_decompress_struct& info) {
  return info.num_components == 3 && info.comp_info[0].h_samp_factor == 2 && info.comp_info[0].v_samp_factor == 2 &&
         info.comp_info[1].h_samp_factor == 1 && info.comp_info[1].v_samp_factor == 1 &&
         info.comp_info[2].h_samp_factor == 1 && info.comp_info[2].v_samp_factor == 1;
}

// rows lines of width texels (whole 8 x 4 tiles) into the tiles at out.
void TileBand(const u8* band, u32 width, u32 rows, u8* out) {
  for (u32 y = 0; y < rows; ++y) {
    for (u32 x = 0; x < width; x += 8) {
      std::memcpy(out + ((y / 4) * (width / 8) + x / 8) * 32 + (y % 4) * 8, band + y * width + x, 8);
    }
  }
}

// The decode proper; no object with a destructor lives in this frame, so the error escape
// skips nothing.
s32 Decode(jpeg_decompress_struct* info, SJpegError* error, const u8* data, u32 size, u8* planes[3], u32 width,
           u32 height) {
  if (setjmp(error->escape) != 0) {
    return -1;
  }
  jpeg_mem_src(info, data, size);
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK || info->image_width != width || info->image_height != height ||
      !IsFourTwoZero(*info) || info->progressive_mode) {
    return -1;
  }
  info->raw_data_out = TRUE;
  info->do_fancy_upsampling = FALSE;
  info->dct_method = JDCT_ISLOW;
  jpeg_start_decompress(info);
  // Sides are whole 16 x 16 blocks: each band of 16 luma and 8 chroma rows is whole tiles
  // of the planes, and goes there from a band of rows.
  static thread_local u8 s_aBand[3][16 * 1024];
  JSAMPROW rowsY[16], rowsU[8], rowsV[8];
  JSAMPARRAY components[3] = {rowsY, rowsU, rowsV};
  for (u32 i = 0; i < 16; ++i) {
    rowsY[i] = s_aBand[0] + i * width;
  }
  for (u32 i = 0; i < 8; ++i) {
    rowsU[i] = s_aBand[1] + i * (width / 2);
    rowsV[i] = s_aBand[2] + i * (width / 2);
  }
  for (u32 line = 0; line < height; line += 16) {
    if (jpeg_read_raw_data(info, components, 16) != 16) {
      return -1;
    }
    TileBand(s_aBand[0], width, 16, planes[0] + line * width);
    TileBand(s_aBand[1], width / 2, 8, planes[1] + line / 2 * (width / 2));
    TileBand(s_aBand[2], width / 2, 8, planes[2] + line / 2 * (width / 2));
  }
  jpeg_finish_decompress(info);
  return 0;
}
}  // namespace

BOOL THPInit() { return TRUE; }

s32 THPVideoDecode(const u8* data, u32 size, u8* y, u8* u, u8* v, u32 width, u32 height, void*) {
  if (data == nullptr || size == 0 || width == 0 || height == 0 || width % 16 != 0 || height % 16 != 0 ||
      width > 1024 || height > 1024) {
    return -1;
  }
  jpeg_decompress_struct info;
  SJpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = Escape;
  error.manager.output_message = Silent;
  jpeg_create_decompress(&info);
  u8* planes[3] = {y, u, v};
  const s32 result = Decode(&info, &error, data, size, planes, width, height);
  jpeg_destroy_decompress(&info);
  return result;
}
