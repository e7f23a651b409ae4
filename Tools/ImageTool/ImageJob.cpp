/*
 * Turns one argument list into one output file. gRunImageJob sorts the arguments into options and
 * two operands, loads the source as RGBA through LoadSource and lets the output's extension pick
 * the encoder: gPictureToPng, gEncodeDxt1Dds, or Raw with a row of kRawForms. WriteFile then
 * stores the encoded bytes. gRunImageRecipe runs the same job for the lines of a recipe, after
 * putting their words into the job's order. Failures travel up as false with the reason in error.
 */
#include "Tools/ImageTool/ImageJob.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/ImageTool/DdsWriter.h"
#include "Tools/ImageTool/ImageSource.h"
#include "Tools/ImageTool/PngWriter.h"
#include "Tools/ImageTool/RawWriter.h"

namespace {
struct SRawForm {
  const char* extension;
  u32 bits;
  // True when the file starts with a level count. For the other forms gEncodeRaw sets the levels
  // to 0, so --levels has no effect on them and gives no error.
  bool count;
};

const SRawForm kRawForms[] = {
    {".raw", 8, false}, {".aaw", 8, false}, {".rm8", 8, true},  {".am8", 8, true},  {".rw4", 4, false},
    {".aw4", 4, false}, {".rm4", 4, true},  {".am4", 4, true},  {".r24", 24, false}, {".r2a", 24, false},
    {".m24", 24, true}, {".m2a", 24, true}, {".r32", 32, false}, {".r3a", 32, false}, {".m32", 32, true},
    {".m3a", 32, true},
};

struct SOptions {
  unsigned levels = 0;
  bool cube = false;
  bool grey = false;
  // 0 means no palette. Used for .png outputs; the raw forms pick 16 or 256 colours from their
  // bits instead.
  unsigned palette = 0;
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool WriteFile(const std::string& path, const std::vector<u8>& bytes, std::string& error) {
  const std::filesystem::path full(path);
  if (full.has_parent_path()) {
    std::filesystem::create_directories(full.parent_path());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Tested after the write so that one check also covers a failed open, as write does nothing on a
  // stream already in error.
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

bool LoadSource(const std::string& source, SRgbaPicture& picture, std::string& error) {
  if (source.rfind("pattern:", 0) != 0) {
    return gReadPngFile(source, picture, error);
  }
  // The name starts at 8, the length of "pattern:". In pattern:disc:64x32 the next colon is at 12,
  // so the name is the 4 characters from 8, and sscanf reads 64 and 32 after the colon.
  const size_t colon = source.find(':', 8);
  unsigned width = 0, height = 0;
  if (colon == std::string::npos || std::sscanf(source.c_str() + colon + 1, "%ux%u", &width, &height) != 2) {
    error = "a pattern is pattern:NAME:WxH";
    return false;
  }
  return gMakePattern(source.substr(8, colon - 8), width, height, picture, error);
}

std::vector<u8> Raw(const SRgbaPicture& picture, const SRawForm& form, unsigned levels) {
  SRawPicture raw;
  raw.width = picture.width;
  raw.height = picture.height;
  raw.bits = form.bits;
  if (form.bits <= 8) {
    // A 4-bit form differs in its colour limit, not in its storage: the indices stay one to a
    // byte. Palette entries past the reduced ones keep the zeros of SRawPicture.
    const SPalettePicture reduced = gReduceToPalette(picture, form.bits == 4 ? 16 : 256);
    raw.texels = reduced.indices;
    std::copy(reduced.palette.begin(), reduced.palette.end(), raw.palette.begin());
  } else {
    // Copies 4 bytes of a texel for 32 bits and 3 for 24, which drops alpha.
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
      raw.texels.insert(raw.texels.end(), picture.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                        picture.rgba.begin() + static_cast<std::ptrdiff_t>(i + (form.bits == 32 ? 4 : 3)));
    }
  }
  return gEncodeRaw(raw, levels, form.count);
}

}  // namespace

std::vector<u8> gPictureToPng(const SRgbaPicture& picture, unsigned palette, bool grey) {
  SPngPicture png;
  png.width = picture.width;
  png.height = picture.height;
  // A palette takes precedence: grey is not looked at when both are given.
  if (palette != 0) {
    const SPalettePicture reduced = gReduceToPalette(picture, palette);
    png.colorType = SPngPicture::PALETTE;
    png.depth = palette <= 16 ? 4 : 8;
    const u32 perByte = png.depth == 4 ? 2 : 1;
    // Rounded up so that an odd width keeps its last texel: 5 texels at 4 bits need (5 + 1) / 2 =
    // 3 bytes.
    const u32 rowBytes = (picture.width + perByte - 1) / perByte;
    png.samples.assign(static_cast<size_t>(rowBytes) * picture.height, 0);
    for (u32 y = 0; y < picture.height; ++y) {
      for (u32 x = 0; x < picture.width; ++x) {
        const u8 index = reduced.indices[static_cast<size_t>(y) * picture.width + x];
        u8& byte = png.samples[static_cast<size_t>(y) * rowBytes + x / perByte];
        // PNG puts the left texel in the high half of the byte, so indices 3 and 10 pack to 0x3A.
        // The OR relies on samples having been filled with 0.
        byte |= perByte == 2 ? static_cast<u8>(x % 2 == 0 ? index << 4 : index) : index;
      }
    }
    // The alpha list stays empty for an opaque palette, and gEncodePng then writes no tRNS chunk.
    bool translucent = false;
    for (const auto& entry : reduced.palette) {
      png.palette.push_back({entry[0], entry[1], entry[2]});
      translucent = translucent || entry[3] != 255;
    }
    if (translucent) {
      for (const auto& entry : reduced.palette) {
        png.alpha.push_back(entry[3]);
      }
    }
  } else if (grey) {
    png.colorType = SPngPicture::GREY;
    // The weights add up to 256, so the shift by 8 keeps white at 255. Alpha is not stored.
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
      png.samples.push_back(
          static_cast<u8>((picture.rgba[i] * 77 + picture.rgba[i + 1] * 150 + picture.rgba[i + 2] * 29) >> 8));
    }
  } else {
    png.colorType = SPngPicture::RGBA;
    png.samples = picture.rgba;
  }
  return gEncodePng(png);
}

bool gRunImageJob(const std::vector<std::string>& args, std::string& error) {
  SOptions options;
  std::vector<std::string> operands;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Without a value after it, --levels or --palette falls through to the "--" test below and is
    // reported as an unknown option.
    if (a == "--levels" && i + 1 < args.size()) {
      options.levels = static_cast<unsigned>(std::stoul(args[++i]));
    } else if (a == "--palette" && i + 1 < args.size()) {
      options.palette = static_cast<unsigned>(std::stoul(args[++i]));
    } else if (a == "--cube") {
      options.cube = true;
    } else if (a == "--grey") {
      options.grey = true;
    } else if (a.rfind("--", 0) == 0) {
      error = "unknown option " + a;
      return false;
    } else {
      operands.push_back(a);
    }
  }
  if (operands.size() != 2 || options.levels > 6 || (options.palette != 0 && options.palette != 16 && options.palette != 256)) {
    error = "a job is SOURCE OUTPUT [--levels 0..6] [--cube] [--grey] [--palette 16|256]";
    return false;
  }
  SRgbaPicture picture;
  if (!LoadSource(operands[0], picture, error)) {
    return false;
  }
  const std::string& output = operands[1];
  const size_t dot = output.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : Lower(output.substr(dot));
  if (extension == ".png") {
    return WriteFile(output, gPictureToPng(picture, options.palette, options.grey), error);
  }
  if (extension == ".dds") {
    // The untinted picture is the first face; with --cube the five tints bring the count to the
    // six that gEncodeDxt1Dds expects, and make the faces easy to tell apart.
    std::vector<std::vector<u8>> faces = {picture.rgba};
    if (options.cube) {
      static const std::array<u8, 3> kTints[5] = {
          {255, 96, 96}, {96, 255, 96}, {96, 96, 255}, {255, 255, 96}, {96, 255, 255}};
      for (const auto& tint : kTints) {
        faces.push_back(gTinted(picture, tint).rgba);
      }
    }
    return WriteFile(output, gEncodeDxt1Dds(picture.width, picture.height, faces, options.levels), error);
  }
  for (const SRawForm& form : kRawForms) {
    if (extension == form.extension) {
      return WriteFile(output, Raw(picture, form, options.levels), error);
    }
  }
  error = "no format for " + output;
  return false;
}

// Stops at the first line that fails and puts the recipe's name and line number before the reason;
// files written by earlier lines remain. Skipped lines are counted too, so the number matches the
// one in an editor.
bool gRunImageRecipe(const std::string& recipe, const std::string& root, std::string& error) {
  std::ifstream in(recipe);
  if (!in) {
    error = "cannot read " + recipe;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // With no "#" find gives npos, and substr then keeps the whole line.
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> args;
    for (std::string word; words >> word;) {
      args.push_back(word);
    }
    if (args.empty()) {
      continue;
    }
    if (args.size() < 2) {
      error = recipe + ":" + std::to_string(number) + ": OUTPUT SOURCE [options]";
      return false;
    }
    // A recipe names the output first but a job wants the source first, so the two words are
    // appended in swapped order after the options. A pattern is not a path and gets no root.
    std::vector<std::string> job(args.begin() + 2, args.end());
    const bool pattern = args[1].rfind("pattern:", 0) == 0;
    job.push_back(pattern ? args[1] : root + "/" + args[1]);
    job.push_back(root + "/" + args[0]);
    if (!gRunImageJob(job, error)) {
      error = recipe + ":" + std::to_string(number) + ": " + error;
      return false;
    }
  }
  return true;
}
