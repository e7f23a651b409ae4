/*
 * Keeps the GL textures and sampler objects that drawing uses. Upload and CopyTarget get a texture
 * by id through Named, which makes missing ones, and fill it on a unit of its own; Bind looks ids
 * up with Find and pairs each map with a cached sampler. Create has to run before Bind, since the
 * white texture stands in for absent ones, and every call here that reaches GL needs a current
 * context.
 */
#include "Console/GX/GXGLTextures.h"

#include <cstring>

#include "Console/GX/GXHash.h"

namespace {
GLenum MinFilter(u8 filter) {
  static const GLenum kFilters[6] = {GL_NEAREST,
                                     GL_LINEAR,
                                     GL_NEAREST_MIPMAP_NEAREST,
                                     GL_LINEAR_MIPMAP_NEAREST,
                                     GL_NEAREST_MIPMAP_LINEAR,
                                     GL_LINEAR_MIPMAP_LINEAR};
  // An unknown filter falls back to entry 1, GL_LINEAR.
  return kFilters[filter < 6 ? filter : 1];
}

GLenum Wrap(u8 wrap) { return wrap == GX_REPEAT ? GL_REPEAT : (wrap == GX_MIRROR ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE); }
}  // namespace

// Bytes are compared, so floats match by bit pattern: LOD bias 0.0 and -0.0 make two samplers.
bool GXGLTextures::SamplerKey::operator==(const SamplerKey& other) const {
  return std::memcmp(this, &other, sizeof(*this)) == 0;
}

size_t GXGLTextures::SamplerKeyHash::operator()(const SamplerKey& key) const {
  return static_cast<size_t>(GXHashBytes(&key, sizeof(key)));
}

void GXGLTextures::Create() {
  const u8 white[4] = {255, 255, 255, 255};
  glGenTextures(1, &m_white);
  // glBindTexture acts on the active unit, so choosing the upload unit first leaves the bindings
  // of the texture maps alone.
  glActiveTexture(GX_GL_UPLOAD_UNIT);
  glBindTexture(GL_TEXTURE_2D, m_white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // Only level 0 exists; without this limit a mipmap filter would find the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

// A new entry has size 0 by 0, so CopyTarget sees a mismatch and gives it storage. The reference
// outlives later insertions but not the erasing of its entry.
GXGLTexture& GXGLTextures::Named(u32 id) {
  auto found = m_textures.find(id);
  if (found == m_textures.end()) {
    GLuint name = 0;
    glGenTextures(1, &name);
    found = m_textures.emplace(id, GXGLTexture{name, 0, 0}).first;
  }
  return found->second;
}

void GXGLTextures::Upload(const GXRecTexUpload& upload) {
  GXGLTexture& texture = Named(upload.id);
  texture.width = upload.width;
  texture.height = upload.height;
  glActiveTexture(GX_GL_UPLOAD_UNIT);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  const u8* texels = upload.texels;
  // Levels lie one after another, largest first, four bytes a texel. Sides halve but stop at 1:
  // 8x2 is followed by 4x1, 2x1 and 1x1, at 64, 16, 8 and 4 bytes.
  for (u32 level = 0, w = upload.width, h = upload.height; level < upload.levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, static_cast<GLsizei>(w), static_cast<GLsizei>(h),
                 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    texels += static_cast<size_t>(w) * h * 4;
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  // Limits sampling to the levels given, so a chain that stops before 1x1 is still complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(upload.levels) - 1);
  // glTexImage2D has copied the data by now. The texels must come from new[], and the record must
  // not be uploaded twice.
  delete[] upload.texels;
}

bool GXGLTextures::Release(u32 id) {
  auto found = m_textures.find(id);
  if (found == m_textures.end()) {
    return false;
  }
  glDeleteTextures(1, &found->second.name);
  m_textures.erase(found);
  return true;
}

// Samplers and the white texture stay, so Bind still works afterwards and reads white.
void GXGLTextures::ReleaseAll() {
  for (auto& entry : m_textures) {
    glDeleteTextures(1, &entry.second.name);
  }
  m_textures.clear();
}

GXGLTexture& GXGLTextures::CopyTarget(u32 id, u32 width, u32 height) {
  GXGLTexture& texture = Named(id);
  // Storage is made again only when the size changes; its contents are then undefined until
  // something is copied in.
  if (texture.width != width || texture.height != height) {
    glActiveTexture(GX_GL_UPLOAD_UNIT);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // These settings apply where no sampler object is bound; the samplers from Bind override them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.width = width;
    texture.height = height;
  }
  return texture;
}

const GXGLTexture* GXGLTextures::Find(u32 id) const {
  auto found = m_textures.find(id);
  return found != m_textures.end() ? &found->second : nullptr;
}

// One sampler object serves every texture with the same settings; its parameters are set once, on
// first use.
GLuint GXGLTextures::SamplerFor(const GXSampler& sampler) {
  const SamplerKey key = {sampler};
  auto found = m_samplers.find(key);
  if (found != m_samplers.end()) {
    return found->second;
  }
  GLuint name = 0;
  glGenSamplers(1, &name);
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(Wrap(sampler.wrapS)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(Wrap(sampler.wrapT)));
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(MinFilter(sampler.minFilter)));
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER, sampler.magFilter == GX_NEAR ? GL_NEAREST : GL_LINEAR);
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, sampler.minLod);
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, sampler.maxLod);
  glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, sampler.lodBias);
  m_samplers.emplace(key, name);
  return name;
}

// Id 0 and ids without a texture both bind white. The last map's unit is left active, which is why
// the filling methods select their own.
void GXGLTextures::Bind(const GXGLBinding (&maps)[GX_MAX_TEXMAP]) {
  for (u32 m = 0; m < GX_MAX_TEXMAP; ++m) {
    const GXGLTexture* texture = maps[m].id != 0 ? Find(maps[m].id) : nullptr;
    glActiveTexture(GL_TEXTURE0 + m);
    glBindTexture(GL_TEXTURE_2D, texture != nullptr ? texture->name : m_white);
    glBindSampler(m, SamplerFor(maps[m].sampler));
  }
}
