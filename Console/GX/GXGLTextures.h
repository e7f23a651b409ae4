// The back end's GL textures by the library's ids: decoded uploads, copy destinations, and
// the samplers the texture maps are bound with.
#pragma once

#include <unordered_map>

#include "Console/GX/GXGL.h"
#include "Console/GX/GXStream.h"

struct GXGLTexture {
  GLuint name;
  u32 width, height;
};

// What a texture map reads: texture id 0 reads opaque white.
struct GXGLBinding {
  u32 id;
  GXSampler sampler;
};

class GXGLTextures {
 public:
  void Create();
  // Takes the upload's texels (and deletes them).
  void Upload(const GXRecTexUpload& upload);
  // False when there is no such texture.
  bool Release(u32 id);
  void ReleaseAll();
  // The texture a copy of width x height lands in, made or resized as needed.
  GXGLTexture& CopyTarget(u32 id, u32 width, u32 height);
  // Null when there is no such texture.
  const GXGLTexture* Find(u32 id) const;
  // Binds the eight texture maps to units 0 to 7.
  void Bind(const GXGLBinding (&maps)[GX_MAX_TEXMAP]);

 private:
  struct SamplerKey {
    GXSampler sampler;
    bool operator==(const SamplerKey& other) const;
  };
  struct SamplerKeyHash {
    size_t operator()(const SamplerKey& key) const;
  };

  // The texture of id, made (with no storage yet) when there is none.
  GXGLTexture& Named(u32 id);
  GLuint SamplerFor(const GXSampler& sampler);

  std::unordered_map<u32, GXGLTexture> m_textures;
  std::unordered_map<SamplerKey, GLuint, SamplerKeyHash> m_samplers;
  GLuint m_white = 0;
};

// The texture unit textures are made and filled through, beside the eight texture maps.
#define GX_GL_UPLOAD_UNIT (GL_TEXTURE0 + 15)
