#include "Tools/ShellSheet/ShellSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Tools/ImageTool/PngWriter.h"

namespace {
bool Inside(const SSheetRect& r, int px, int py) {
  const float u = (static_cast<float>(px - r.x) + 0.5f) / static_cast<float>(r.w);
  const float v = (static_cast<float>(py - r.y) + 0.5f) / static_cast<float>(r.h);
  if (r.shape == "box") {
    return true;
  }
  if (r.shape == "disc") {
    const float du = u - 0.5f;
    const float dv = v - 0.5f;
    return du * du + dv * dv <= 0.25f;
  }
  if (r.shape == "frame") {
    const int border = std::max(1, std::min(r.w, r.h) / 8);
    return px - r.x < border || py - r.y < border || r.x + r.w - 1 - px < border || r.y + r.h - 1 - py < border;
  }
  if (r.shape == "arrow") {  // pointing right
    return u >= 0.1f && u <= 0.9f && std::abs(v - 0.5f) <= 0.5f * (0.9f - u) / 0.8f;
  }
  // pointer: a triangle from the top-left corner with a tail
  return (u + v <= 1.0f && u >= 0.0f && v >= 0.0f && std::abs(u - v) <= 0.6f * (1.0f - u - v) + 0.1f) ||
         (std::abs(u - v) < 0.12f && u + v > 0.9f && u + v < 1.8f);
}
}  // namespace

bool gParseSheet(const std::string& text, SSheet& sheet, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) {
      line.erase(hash);
    }
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) {
      continue;
    }
    bool ok = true;
    if (word == "dir") {
      ok = static_cast<bool>(words >> sheet.directory);
    } else if (word == "inf") {
      ok = static_cast<bool>(words >> sheet.infName);
    } else if (word == "base") {
      ok = static_cast<bool>(words >> sheet.base) && sheet.base.size() <= 63;
    } else if (word == "image") {
      std::array<int, 2> size{};
      ok = static_cast<bool>(words >> size[0] >> size[1]) && size[0] > 0 && size[1] > 0 && size[0] <= 1024 &&
           size[1] <= 1024 && sheet.imageSizes.size() < 16;
      sheet.imageSizes.push_back(size);
    } else if (word == "rect") {
      SSheetRect r;
      int c[4] = {};
      ok = static_cast<bool>(words >> r.name >> r.image >> r.x >> r.y >> r.w >> r.h >> r.shape >> c[0] >> c[1] >>
                             c[2] >> c[3]);
      ok = ok && r.image >= 0 && r.image < static_cast<int>(sheet.imageSizes.size()) && r.w > 0 && r.h > 0 &&
           r.x >= 0 && r.y >= 0 && r.x + r.w <= sheet.imageSizes[r.image][0] &&
           r.y + r.h <= sheet.imageSizes[r.image][1] &&
           (r.shape == "box" || r.shape == "disc" || r.shape == "frame" || r.shape == "arrow" ||
            r.shape == "pointer");
      for (int i = 0; i < 4; ++i) {
        ok = ok && c[i] >= 0 && c[i] <= 255;
        r.rgba[i] = static_cast<u8>(c[i]);
      }
      sheet.rects.push_back(r);
    } else {
      ok = false;
    }
    if (!ok) {
      error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  if (sheet.directory.empty() || sheet.infName.empty() || sheet.base.empty() || sheet.imageSizes.empty()) {
    error = "a sheet needs dir, inf, base and at least one image";
    return false;
  }
  return true;
}

std::vector<u8> gDrawSheetImage(const SSheet& sheet, int image) {
  const int w = sheet.imageSizes[image][0];
  const int h = sheet.imageSizes[image][1];
  std::vector<u8> pixels(static_cast<size_t>(w) * h * 4, 0);
  for (const SSheetRect& r : sheet.rects) {
    if (r.image != image) {
      continue;
    }
    for (int py = r.y; py < r.y + r.h; ++py) {
      for (int px = r.x; px < r.x + r.w; ++px) {
        if (Inside(r, px, py)) {
          u8* p = &pixels[(static_cast<size_t>(py) * w + px) * 4];
          for (int i = 0; i < 4; ++i) {
            p[i] = r.rgba[i];
          }
        }
      }
    }
  }
  return pixels;
}

std::string gSheetInfText(const SSheet& sheet) {
  std::ostringstream out;
  out << "[SPRITE_BEGIN]\n{\n\tVERSION 2\n\tTEXTURE_FILE \"" << sheet.base << "\"\n\tNUM_TEXTURES "
      << sheet.imageSizes.size() << "\n\t[SPRITE_LIST]\n\t{\n";
  for (const SSheetRect& r : sheet.rects) {
    out << "\t\t{ 0 32 " << r.w << " " << r.h << " " << r.image << " " << r.x << " " << r.y << " " << r.w << " " << r.h
        << " \"" << r.name << "\" }\n";
  }
  out << "\t}\n}\n[SPRITE_END]\n";
  return out.str();
}

bool gWriteSheet(const SSheet& sheet, const std::string& root, std::string& error) {
  const std::filesystem::path dir = std::filesystem::path(root) / sheet.directory;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  for (size_t i = 0; i < sheet.imageSizes.size(); ++i) {
    SPngPicture picture;
    picture.width = static_cast<u32>(sheet.imageSizes[i][0]);
    picture.height = static_cast<u32>(sheet.imageSizes[i][1]);
    picture.colorType = SPngPicture::RGBA;
    picture.samples = gDrawSheetImage(sheet, static_cast<int>(i));
    char name[80];
    std::snprintf(name, sizeof(name), "%s%02d.PNG", sheet.base.c_str(), static_cast<int>(i));
    if (!gWritePngFile((dir / name).string(), picture)) {
      error = "cannot write " + (dir / name).string();
      return false;
    }
  }
  std::ofstream inf(dir / sheet.infName);
  inf << gSheetInfText(sheet);
  std::ofstream list(dir / "INF_LIST.TXT");
  list << "\"" << sheet.infName << "\"\n";
  if (!inf || !list) {
    error = "cannot write the INF file or its list in " + dir.string();
    return false;
  }
  return true;
}
