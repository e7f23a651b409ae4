/*
 * Reduces the drawing state to the key that names a generated program, and gives keys the equality
 * and hash a hash table needs. Both work on the raw bytes of the whole key, unused array entries
 * included, so GXGLMakeShaderKey zeroes everything first and then copies only what the set-up
 * uses.
 */
#include "Console/GX/GXGLShaderKey.h"

#include <cstring>

#include "Console/GX/GXHash.h"

bool GXGLShaderKey::operator==(const GXGLShaderKey& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

size_t GXGLShaderKeyHash::operator()(const GXGLShaderKey& key) const {
  return static_cast<size_t>(GXHashBytes(&key, sizeof(key)));
}

void GXGLMakeShaderKey(const GXState& s, GXGLShaderKey& key) {
  std::memset(&key, 0, sizeof(key));
  key.numTexGens = s.numTexGens;
  key.numChans = s.numChans;
  key.numTevStages = s.numTevStages;
  key.alphaComp0 = s.alphaCompare.comp0;
  key.alphaComp1 = s.alphaCompare.comp1;
  key.alphaOp = s.alphaCompare.op;
  for (int c = 0; c < 4; ++c) {
    // Channels 2 and 3 are the alpha halves of 0 and 1, so one channel keeps entries 0 and 2 and
    // skips 1 and 3.
    if ((c & 1) >= s.numChans) {
      continue;
    }
    const GXChanState& chan = s.chan[c];
    GXGLShaderKey::Chan& k = key.chan[c];
    k.enable = chan.enable;
    k.matSrc = chan.matSrc;
    // Unlit channels use only the material source; leaving the rest zero stops stale light
    // settings from making extra programs.
    if (chan.enable) {
      k.ambSrc = chan.ambSrc;
      k.lightMask = chan.lightMask;
      k.diffFn = chan.diffFn;
      k.attnFn = chan.attnFn;
    }
  }
  for (int t = 0; t < s.numTexGens; ++t) {
    key.texGen[t] = {s.texGen[t].func, s.texGen[t].src, s.texGen[t].normalize};
  }
  for (int i = 0; i < s.numTevStages; ++i) {
    const GXTevStageState& stage = s.tev[i];
    GXGLShaderKey::Stage& k = key.stage[i];
    // A disable flag or a map number out of range both count as no texture.
    const bool textured = (stage.texMap & GX_TEX_DISABLE) == 0 && (stage.texMap & 0xFF) < GX_MAX_TEXMAP;
    k.texMap = textured ? static_cast<u8>(stage.texMap) : static_cast<u8>(GX_TEXMAP_NULL);
    k.texCoord = textured ? stage.texCoord : static_cast<u8>(GX_TEXCOORD_NULL);
    const int channel = GXStateStageChannel(stage);
    k.channel = channel < 0 ? 0xFF : static_cast<u8>(channel);
    std::memcpy(k.colorIn, stage.colorIn, sizeof(k.colorIn));
    std::memcpy(k.alphaIn, stage.alphaIn, sizeof(k.alphaIn));
    k.colorOp = stage.colorOp;
    k.colorBias = stage.colorBias;
    k.colorScale = stage.colorScale;
    k.colorClamp = stage.colorClamp;
    k.colorOut = stage.colorOut;
    k.alphaOp = stage.alphaOp;
    k.alphaBias = stage.alphaBias;
    k.alphaScale = stage.alphaScale;
    k.alphaClamp = stage.alphaClamp;
    k.alphaOut = stage.alphaOut;
    k.kColorSel = stage.kColorSel;
    k.kAlphaSel = stage.kAlphaSel;
    // Copies the table's contents, not its number, so different tables with equal entries share a
    // program.
    std::memcpy(k.rasSwap, s.swapTable[stage.rasSwap], sizeof(k.rasSwap));
    std::memcpy(k.texSwap, s.swapTable[stage.texSwap], sizeof(k.texSwap));
  }
}
