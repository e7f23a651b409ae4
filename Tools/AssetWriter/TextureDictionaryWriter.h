// LIST "TEXD" (read by CTextureDictionary): "num ", then a "name" (NUL-terminated) and a
// "tex " (the image file's bytes) per texture.
#pragma once

#include <string>
#include <vector>

struct STextureSource {
  std::string name;   // file name; its base gives the slot's name id
  std::string image;  // the image file, e.g. a PNG
};

std::string gEncodeTextureDictionary(const std::vector<STextureSource>& textures);
