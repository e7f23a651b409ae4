// Pictures through libjpeg-turbo's raw-data path: the planes come out as coded, no colour
// conversion and no upsampling.
#include <csetjmp>
#include <cstdio>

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

// Copies the rows of one band of a component into its plane, clipped to the plane.
void CopyBand(JSAMPARRAY rows, u32 first, u32 count, u8* plane, u32 width, u32 height) {
  for (u32 r = 0; r < count && first + r < height; ++r) {
    const JSAMPLE* from = rows[r];
    u8* to = plane + (first + r) * width;
    for (u32 x = 0; x < width; ++x) {
      to[x] = from[x];
    }
  }
}

// The decode proper; no object with a destructor lives in this frame, so the error escape
// skips nothing.
s32 Decode(jpeg_decompress_struct* info, SJpegError* error, const u8* data, u32 size, u8* planes[3], u32 width,
           u32 height, JSAMPLE* bands) {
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
  // One band is 16 luma rows and 8 rows of each chroma plane, each row padded to whole blocks.
  const u32 stride = (width + 15) / 16 * 16;
  JSAMPROW rowsY[16], rowsU[8], rowsV[8];
  for (u32 i = 0; i < 16; ++i) {
    rowsY[i] = bands + i * stride;
  }
  for (u32 i = 0; i < 8; ++i) {
    rowsU[i] = bands + (16 + i) * stride;
    rowsV[i] = bands + (24 + i) * stride;
  }
  JSAMPARRAY components[3] = {rowsY, rowsU, rowsV};
  for (u32 line = 0; line < height; line += 16) {
    if (jpeg_read_raw_data(info, components, 16) != 16) {
      return -1;
    }
    CopyBand(rowsY, line, 16, planes[0], width, height);
    CopyBand(rowsU, line / 2, 8, planes[1], width / 2, height / 2);
    CopyBand(rowsV, line / 2, 8, planes[2], width / 2, height / 2);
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
  // 32 padded rows of the widest picture.
  static thread_local JSAMPLE s_aBands[32 * 1024];
  jpeg_decompress_struct info;
  SJpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = Escape;
  error.manager.output_message = Silent;
  jpeg_create_decompress(&info);
  u8* planes[3] = {y, u, v};
  const s32 result = Decode(&info, &error, data, size, planes, width, height, s_aBands);
  jpeg_destroy_decompress(&info);
  return result;
}
