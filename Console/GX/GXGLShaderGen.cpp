/*
 * Writes the GLSL text of a vertex and a fragment program from one shader key. GXGLGenerateShaders
 * joins the version line, the shared uniform block and a fixed head, then appends the pieces that
 * AddChannelPart, AddTexGen and AddStage make, in the order the GLSL has to run. The key decides
 * which statements are written; colours, matrices and references come from uniforms when drawing.
 * The pieces use names that the heads declare (pe, n, prev, r0 to r2, ras0, ras1), so a head and
 * its helpers have to change together.
 */
#include "Console/GX/GXGLShaderGen.h"

#include <cstdarg>
#include <cstdio>

#include "Console/GX/GXEnum.h"
#include "Console/GX/GXGLUniforms.h"

namespace {
// Appends one formatted piece. The buffer holds 511 characters and vsnprintf cuts the rest without
// a sign, so pieces must stay short; the long heads are appended with += instead.
void Add(std::string& out, const char* fmt, ...) CONSOLE_PRINTF(2, 3);
void Add(std::string& out, const char* fmt, ...) {
  char line[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(line, sizeof(line), fmt, args);
  va_end(args);
  out += line;
}

// Component number to letter, for Konst and Swizzle.
const char kSwizzle[] = "rgba";

// ---- vertex shader ----

const char kVertexHead[] = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNrm;
layout(location = 2) in vec4 aClr0;
layout(location = 3) in vec4 aClr1;
layout(location = 4) in vec2 aTex0;
layout(location = 5) in vec2 aTex1;
layout(location = 6) in vec2 aTex2;
layout(location = 7) in vec2 aTex3;
layout(location = 8) in vec2 aTex4;
layout(location = 9) in vec2 aTex5;
layout(location = 10) in vec2 aTex6;
layout(location = 11) in vec2 aTex7;
layout(location = 12) in uint aPosMtx;
layout(location = 13) in uvec4 aTexMtx0;
layout(location = 14) in uvec4 aTexMtx4;
out vec4 vColor0;
out vec4 vColor1;

// The light's share of a channel: attenuation times the diffuse term.
float Light(int i, vec3 pe, vec3 n, int diffFn, int attnFn) {
  vec3 ldir = uLightPos[i].xyz - pe;
  float dist2 = dot(ldir, ldir);
  float dist = sqrt(dist2);
  ldir = dist > 0.0 ? ldir / dist : vec3(0.0);
  float attn = 1.0;
  if (attnFn == 1) {
    float c = max(dot(ldir, uLightDir[i].xyz), 0.0);
    float k = dot(uLightK[i].xyz, vec3(1.0, dist, dist2));
    attn = k > 0.0 ? max(dot(uLightA[i].xyz, vec3(1.0, c, c * c)), 0.0) / k : 0.0;
  } else if (attnFn == 0) {
    float c = dot(n, ldir) >= 0.0 ? max(dot(n, uLightDir[i].xyz), 0.0) : 0.0;
    float k = dot(uLightK[i].xyz, vec3(1.0, c, c * c));
    attn = k > 0.0 ? max(dot(uLightA[i].xyz, vec3(1.0, c, c * c)), 0.0) / k : 0.0;
  }
  float diffuse = diffFn == 0 ? 1.0 : (diffFn == 1 ? dot(n, ldir) : max(dot(n, ldir), 0.0));
  return attn * diffuse;
}

void main() {
  int pm = min(int(aPosMtx), 61);
  vec4 p = vec4(aPos, 1.0);
  vec3 pe = vec3(dot(uPosTexMem[pm], p), dot(uPosTexMem[pm + 1], p), dot(uPosTexMem[pm + 2], p));
  int nm = min(pm, 29);
  vec3 n = vec3(dot(uNrmMem[nm].xyz, aNrm), dot(uNrmMem[nm + 1].xyz, aNrm), dot(uNrmMem[nm + 2].xyz, aNrm));
  float nl = length(n);
  n = nl > 0.0 ? n / nl : n;
  vec4 pe1 = vec4(pe, 1.0);
  vec4 clip = vec4(dot(uProj[0], pe1), dot(uProj[1], pe1), dot(uProj[2], pe1), dot(uProj[3], pe1));
  gl_Position = vec4(clip.x, -clip.y, 2.0 * clip.z + clip.w, clip.w);
  gl_PointSize = uPointSize.x;
)";

// One part (rgb or a) of channel c: the material colour, lit by the ambient colour and the
// channel's lights when lighting is on.
void AddChannelPart(std::string& out, const GXGLShaderKey::Chan& chan, int c, const char* part) {
  // The second character tells the parts apart: 'g' in "rgb", the terminator in "a".
  const char* type = part[1] != '\0' ? "vec3" : "float";
  const char* vertex = c == 0 ? "aClr0" : "aClr1";
  if (chan.matSrc == GX_SRC_VTX) {
    // Scaled by 255 to share the 0 to 255 range of uMatColor; the caller divides by 255 once the
    // channel is done.
    Add(out, "    %s mat = %s.%s * 255.0;\n", type, vertex, part);
  } else {
    Add(out, "    %s mat = uMatColor[%d].%s;\n", type, c, part);
  }
  // Without lighting the material passes straight through, and the ambient and light fields of the
  // key are not read.
  if (!chan.enable) {
    Add(out, "    col.%s = mat;\n", part);
    return;
  }
  if (chan.ambSrc == GX_SRC_VTX) {
    Add(out, "    %s acc = %s.%s * 255.0;\n", type, vertex, part);
  } else {
    Add(out, "    %s acc = uAmbColor[%d].%s;\n", type, c, part);
  }
  // One statement per set bit: mask 5 emits lights 0 and 2. The running sum is not clamped between
  // lights, so a signed diffuse term (diffFn 1) can take away what an earlier light added.
  for (int i = 0; i < 8; ++i) {
    if (chan.lightMask & (1 << i)) {
      Add(out, "    acc += Light(%d, pe, n, %d, %d) * uLightColor[%d].%s;\n", i, chan.diffFn, chan.attnFn, i, part);
    }
  }
  // The light sum is clamped before it scales the material: material 200 with sum 102 gives 80,
  // and with sum 300 it stays at 200.
  Add(out, "    col.%s = mat * clamp(acc, 0.0, 255.0) / 255.0;\n", part);
}

// Emits one braced block for coordinate t: source vector, first transform, optional normalisation,
// post transform. The braces let every coordinate reuse the names src, row, t, post and t1.
void AddTexGen(std::string& out, const GXGLShaderKey::TexGen& gen, int t) {
  Add(out, "  {\n");
  switch (gen.src) {
    case GX_TG_POS:
      Add(out, "    vec4 src = vec4(aPos, 1.0);\n");
      break;
    case GX_TG_NRM:
      Add(out, "    vec4 src = vec4(aNrm, 1.0);\n");
      break;
    case GX_TG_BINRM:
    case GX_TG_TANGENT:
      // With zero xyz and w = 1, only the fourth column of the matrix rows has an effect.
      Add(out, "    vec4 src = vec4(0.0, 0.0, 0.0, 1.0);\n");
      break;
    default:
      if (gen.src >= GX_TG_TEX0 && gen.src <= GX_TG_TEX7) {
        Add(out, "    vec4 src = vec4(aTex%d, 1.0, 1.0);\n", gen.src - GX_TG_TEX0);
      } else {
        // Colour sources land here. GX_TG_SRTG does not read src, but the other functions need it
        // declared.
        Add(out, "    vec4 src = vec4(0.0, 0.0, 1.0, 1.0);\n");
      }
      break;
  }
  // The matrix rows of eight coordinates are spread over two uvec4 attributes: t = 6 reads
  // aTexMtx4[2]. The limit of 61 keeps row + 2 inside the 64 rows of uPosTexMem.
  Add(out, "    int row = min(int(aTexMtx%d[%d]), 61);\n", t < 4 ? 0 : 4, t & 3);
  switch (gen.func) {
    case GX_TG_MTX3x4:
      Add(out, "    vec3 t = vec3(dot(uPosTexMem[row], src), dot(uPosTexMem[row + 1], src), "
               "dot(uPosTexMem[row + 2], src));\n");
      break;
    case GX_TG_SRTG:
      // Reads the finished vertex colour, so the channels must be written before coordinate
      // generation.
      Add(out, "    vec3 t = vec3(vColor%d.rg, 1.0);\n", gen.src == GX_TG_COLOR1 ? 1 : 0);
      break;
    default:
      // Two rows give s and t; the third component is 1 going into the post transform.
      Add(out, "    vec3 t = vec3(dot(uPosTexMem[row], src), dot(uPosTexMem[row + 1], src), 1.0);\n");
      break;
  }
  // Normalisation belongs between the two transforms; after the post matrix it would undo that
  // matrix's scale.
  if (gen.normalize) {
    Add(out, "    t = normalize(t);\n");
  }
  // uPostRow already counts from the first post matrix. The limit of 61 again leaves room for
  // three rows.
  Add(out, "    int post = min(uPostRow[%d].x, 61);\n", t);
  Add(out, "    vec4 t1 = vec4(t, 1.0);\n");
  // All three components are passed on, and the fragment shader's Project divides by the third per
  // pixel.
  Add(out, "    vTex%d = vec3(dot(uPostMem[post], t1), dot(uPostMem[post + 1], t1), dot(uPostMem[post + 2], t1));\n",
      t);
  Add(out, "  }\n");
}

// ---- fragment shader ----

const char kFragmentHead[] = R"(
uniform sampler2D uMap0;
uniform sampler2D uMap1;
uniform sampler2D uMap2;
uniform sampler2D uMap3;
uniform sampler2D uMap4;
uniform sampler2D uMap5;
uniform sampler2D uMap6;
uniform sampler2D uMap7;
in vec4 vColor0;
in vec4 vColor1;
layout(location = 0) out vec4 oColor;

ivec4 Quantise(vec4 c) { return ivec4(clamp(floor(c * 255.0 + 0.5), 0.0, 255.0)); }
vec2 Project(vec3 t) { return t.z != 0.0 ? t.xy / t.z : t.xy; }
bool Compare(int a, int ref, int comp) {
  switch (comp) {
    case 0: return false;
    case 1: return a < ref;
    case 2: return a == ref;
    case 3: return a <= ref;
    case 4: return a > ref;
    case 5: return a != ref;
    case 6: return a >= ref;
    default: return true;
  }
}

void main() {
  ivec4 prev = uTevReg[0];
  ivec4 r0 = uTevReg[1];
  ivec4 r1 = uTevReg[2];
  ivec4 r2 = uTevReg[3];
  ivec4 ras0 = Quantise(vColor0);
  ivec4 ras1 = Quantise(vColor1);
)";

// Indexed by a stage's colour input. The entries are ivec3 expressions over the registers and the
// locals tex, ras and konst, which AddStage declares before it uses them.
const char* const kColorArgs[16] = {"prev.rgb", "prev.aaa", "r0.rgb", "r0.aaa", "r1.rgb", "r1.aaa",
                                    "r2.rgb", "r2.aaa", "tex.rgb", "tex.aaa", "ras.rgb", "ras.aaa",
                                    "ivec3(255)", "ivec3(128)", "konst.rgb", "ivec3(0)"};
// The scalar counterpart for alpha inputs, with its own numbering: 4 is tex.a here but r1.rgb in
// the colour table.
const char* const kAlphaArgs[8] = {"prev.a", "r0.a", "r1.a", "r2.a", "tex.a", "ras.a", "konst.a", "0"};
// Same order as the uTevReg loads in the fragment head, so an output number names the register
// that was loaded from that index.
const char* const kRegisters[4] = {"prev", "r0", "r1", "r2"};

// A constant selection: the fractions k/8 (as 8-bit values), a constant colour, or one of
// its components.
std::string Konst(u8 sel, bool alpha) {
  char text[64];
  // Selection 0 gives 255, 4 gives 127 and 7 gives 31.
  if (sel < 8) {
    std::snprintf(text, sizeof(text), alpha ? "%d" : "ivec3(%d)", (8 - sel) * 32 - 1);
  } else if (sel >= GX_TEV_KCSEL_K0 && sel <= GX_TEV_KCSEL_K3 && !alpha) {
    // A whole colour has three components, so only the colour side can select it.
    std::snprintf(text, sizeof(text), "uKColor[%d].rgb", sel - GX_TEV_KCSEL_K0);
  } else if (sel >= GX_TEV_KCSEL_K0_R) {
    // Selections run through the four constants for red, then green, blue and alpha: offset 6 is
    // component 1 of constant 2, uKColor[2].g. The offset must stay below 16 for kSwizzle to have
    // a letter.
    const int component = (sel - GX_TEV_KCSEL_K0_R) / 4;
    const int k = (sel - GX_TEV_KCSEL_K0_R) % 4;
    std::snprintf(text, sizeof(text), alpha ? "uKColor[%d].%c" : "ivec3(uKColor[%d].%c)", k, kSwizzle[component]);
  } else {
    std::snprintf(text, sizeof(text), alpha ? "0" : "ivec3(0)");
  }
  return text;
}

// Turns a swap table into a GLSL suffix: {0, 0, 0, 3} becomes ".rrra". The mask keeps the index
// within the four letters.
std::string Swizzle(const u8* table) {
  std::string s = ".";
  for (int i = 0; i < 4; ++i) {
    s += kSwizzle[table[i] & 3];
  }
  return s;
}

// The result of a stage's regular operation: (d + bias +- lerp(a, b, c)) * scale.
void AddRegular(std::string& out, const char* type, const char* name, u8 op, u8 bias, u8 scale) {
  // The name prefix "c" or "a" forms the variable names, so this reads ca, cb, cc, cd or aa, ab,
  // ac, ad and leaves cres or ares for AddStage.
  const int biasValue = bias == GX_TB_ADDHALF ? 128 : (bias == GX_TB_SUBHALF ? -128 : 0);
  const char sign = op == GX_TEV_SUB ? '-' : '+';
  // Makes halves round up in both directions. For lerp 128, exactly one half, adding gives (128 +
  // 128) >> 8 = 1, while subtracting takes away (128 + 127) >> 8 = 0.
  const int round = op == GX_TEV_SUB ? 127 : 128;
  // Stretches 0..255 to 0..256. With a = 0, b = 255, c = 128 the weight is 129, the lerp 32895,
  // and after rounding 128.
  Add(out, "    %s %sc2 = %sc + (%sc >> 7);\n", type, name, name, name);
  Add(out, "    %s %slerp = %sa * (256 - %sc2) + %sb * %sc2;\n", type, name, name, name, name, name);
  if (scale == GX_CS_DIVIDE_2) {
    // Halving comes last, on the rounded and biased sum; the shift rounds down, so -3 becomes -2.
    Add(out, "    %s %sres = ((%sd + %d) %c ((%slerp + %d) >> 8)) >> 1;\n", type, name, name, biasValue, sign, name,
        round);
  } else {
    // Scaling up happens before rounding, which keeps the fraction: lerp 320 (1.25) times 4 gives
    // (1280 + 128) >> 8 = 5, where rounding first would give 4.
    const int shift = scale == GX_CS_SCALE_2 ? 1 : (scale == GX_CS_SCALE_4 ? 2 : 0);
    Add(out, "    %s %sres = ((%sd + %d) << %d) %c (((%slerp << %d) + %d) >> 8);\n", type, name, name, biasValue,
        shift, sign, name, shift, round);
  }
}

// The comparison of a and b that a compare operation makes (one value, or per component).
std::string CompareValue(u8 op, const char* a) {
  char text[96];
  // Operations come in greater/equal pairs, so half the offset picks the width: 0 and 1 compare
  // red, 2 and 3 green and red, 4 and 5 all three.
  switch ((op - GX_TEV_COMP_R8_GT) / 2) {
    case 0:
      std::snprintf(text, sizeof(text), "%s.r", a);
      break;
    case 1:
      // Green is the high byte: g = 1, r = 2 compares as 258.
      std::snprintf(text, sizeof(text), "(%s.g * 256 + %s.r)", a, a);
      break;
    default:
      std::snprintf(text, sizeof(text), "(%s.b * 65536 + %s.g * 256 + %s.r)", a, a, a);
      break;
  }
  return text;
}

// Emits one stage as a braced block. Its locals end with the block, while prev and r0 to r2 live
// in main and carry results to the next stage, so stages must be emitted in order.
void AddStage(std::string& out, const GXGLShaderKey& key, int s) {
  const GXGLShaderKey::Stage& st = key.stage[s];
  Add(out, "  {\n");
  if (st.texMap != GX_TEXMAP_NULL) {
    // vTex variables are declared only up to numTexGens; naming a later one would not compile, so
    // the coordinate is zero instead.
    if (st.texCoord < key.numTexGens) {
      Add(out, "    vec2 uv = Project(vTex%d);\n", st.texCoord);
      // A manual scale replaces the texture's own size: with scale 128 on a 64 texel map,
      // coordinate 1.0 becomes 2.0.
      Add(out, "    if (uTexScale[%d].z > 0.0) uv *= uTexScale[%d].xy / vec2(textureSize(uMap%d, 0));\n",
          st.texCoord, st.texCoord, st.texMap);
    } else {
      Add(out, "    vec2 uv = vec2(0.0);\n");
    }
    // Quantised to 8 bits first, since the swizzle and the stage arithmetic work on integers.
    Add(out, "    ivec4 tex = Quantise(texture(uMap%d, uv))%s;\n", st.texMap, Swizzle(st.texSwap).c_str());
  } else {
    Add(out, "    ivec4 tex = ivec4(255);\n");
  }
  if (st.channel == 0xFF) {
    Add(out, "    ivec4 ras = ivec4(0);\n");
  } else {
    Add(out, "    ivec4 ras = ras%d%s;\n", st.channel, Swizzle(st.rasSwap).c_str());
  }
  Add(out, "    ivec4 konst = ivec4(%s, %s);\n", Konst(st.kColorSel, false).c_str(), Konst(st.kAlphaSel, true).c_str());
  // The mask matters for registers outside 0..255: -1 enters a, b or c as 255, and 256 as 0.
  Add(out, "    ivec3 ca = (%s) & 255;\n", kColorArgs[st.colorIn[0] & 15]);
  Add(out, "    ivec3 cb = (%s) & 255;\n", kColorArgs[st.colorIn[1] & 15]);
  Add(out, "    ivec3 cc = (%s) & 255;\n", kColorArgs[st.colorIn[2] & 15]);
  // d is left unmasked, so a register holding -1 still counts as -1 here.
  Add(out, "    ivec3 cd = %s;\n", kColorArgs[st.colorIn[3] & 15]);
  Add(out, "    int aa = (%s) & 255;\n", kAlphaArgs[st.alphaIn[0] & 7]);
  Add(out, "    int ab = (%s) & 255;\n", kAlphaArgs[st.alphaIn[1] & 7]);
  Add(out, "    int ac = (%s) & 255;\n", kAlphaArgs[st.alphaIn[2] & 7]);
  Add(out, "    int ad = %s;\n", kAlphaArgs[st.alphaIn[3] & 7]);

  // Relies on the order of the operation values: add and subtract lowest, per-component
  // comparisons highest, the packed comparisons between.
  if (st.colorOp <= GX_TEV_SUB) {
    AddRegular(out, "ivec3", "c", st.colorOp, st.colorBias, st.colorScale);
  } else if (st.colorOp >= GX_TEV_COMP_RGB8_GT) {
    // The GLSL function gives a bvec3, which converts to 1 or 0 per component, so cc is added only
    // where its own comparison holds.
    Add(out, "    ivec3 cres = cd + cc * ivec3(%s(ca, cb));\n", st.colorOp == GX_TEV_COMP_RGB8_GT ? "greaterThan" : "equal");
  } else {
    // An odd operation tests equality, an even one greater than; one outcome decides all three
    // components.
    Add(out, "    ivec3 cres = cd + (%s %s %s ? cc : ivec3(0));\n", CompareValue(st.colorOp, "ca").c_str(),
        (st.colorOp & 1) ? "==" : ">", CompareValue(st.colorOp, "cb").c_str());
  }
  if (st.alphaOp <= GX_TEV_SUB) {
    AddRegular(out, "int", "a", st.alphaOp, st.alphaBias, st.alphaScale);
  } else if (st.alphaOp >= GX_TEV_COMP_A8_GT) {
    Add(out, "    int ares = ad + (aa %s ab ? ac : 0);\n", st.alphaOp == GX_TEV_COMP_A8_GT ? ">" : "==");
  } else {
    // The packed comparisons read the colour inputs even for alpha, so ca and cb must be declared
    // by now.
    Add(out, "    int ares = ad + (%s %s %s ? ac : 0);\n", CompareValue(st.alphaOp, "ca").c_str(),
        (st.alphaOp & 1) ? "==" : ">", CompareValue(st.alphaOp, "cb").c_str());
  }
  // Registers are written only after both results exist, so the alpha half never sees this stage's
  // new colour.
  Add(out, "    %s.rgb = clamp(cres, %s);\n", kRegisters[st.colorOut & 3], st.colorClamp ? "0, 255" : "-1024, 1023");
  Add(out, "    %s.a = clamp(ares, %s);\n", kRegisters[st.alphaOut & 3], st.alphaClamp ? "0, 255" : "-1024, 1023");
  Add(out, "  }\n");
}
}  // namespace

// Replaces the contents of both strings. The key needs at least one TEV stage, because the pixel
// is taken from stage numTevStages - 1. Both programs declare the same vTex variables, which lets
// them link.
void GXGLGenerateShaders(const GXGLShaderKey& key, std::string& vertex, std::string& fragment) {
  vertex = "#version 330 core\n";
  vertex += kGXGLUniformBlock;
  for (int t = 0; t < key.numTexGens; ++t) {
    Add(vertex, "out vec3 vTex%d;\n", t);
  }
  vertex += kVertexHead;
  for (int c = 0; c < 2; ++c) {
    // The fragment head reads both colours, so a channel beyond the count is still written, as
    // zero.
    if (c >= key.numChans) {
      Add(vertex, "  vColor%d = vec4(0.0);\n", c);
      continue;
    }
    // The outer block holds col for both parts; the inner ones keep their mat and acc apart, as
    // those names are declared twice with different types.
    Add(vertex, "  {\n    vec4 col;\n  {\n");
    AddChannelPart(vertex, key.chan[c], c, "rgb");
    Add(vertex, "  }\n  {\n");
    // Alpha channels follow the two colour channels in the key: c = 1 uses chan[3].
    AddChannelPart(vertex, key.chan[2 + c], c, "a");
    Add(vertex, "  }\n    vColor%d = col / 255.0;\n  }\n", c);
  }
  for (int t = 0; t < key.numTexGens; ++t) {
    AddTexGen(vertex, key.texGen[t], t);
  }
  // Closes the main that kVertexHead opened.
  vertex += "}\n";

  fragment = "#version 330 core\n";
  fragment += kGXGLUniformBlock;
  for (int t = 0; t < key.numTexGens; ++t) {
    Add(fragment, "in vec3 vTex%d;\n", t);
  }
  fragment += kFragmentHead;
  for (int s = 0; s < key.numTevStages; ++s) {
    AddStage(fragment, key, s);
  }
  const GXGLShaderKey::Stage& last = key.stage[key.numTevStages - 1];
  // Colour and alpha may end in different registers. The mask wraps rather than clamps: 300
  // becomes 44.
  Add(fragment, "  ivec4 result = ivec4(%s.rgb, %s.a) & 255;\n", kRegisters[last.colorOut & 3],
      kRegisters[last.alphaOut & 3]);
  // With two GX_ALWAYS comparisons joined by AND nothing can be discarded, so the test is left
  // out.
  if (key.alphaComp0 != GX_ALWAYS || key.alphaComp1 != GX_ALWAYS || key.alphaOp != GX_AOP_AND) {
    Add(fragment, "  bool t0 = Compare(result.a, uAlphaRef.x, %d);\n", key.alphaComp0);
    Add(fragment, "  bool t1 = Compare(result.a, uAlphaRef.y, %d);\n", key.alphaComp1);
    // In the order of the alphaOp values; on bools, != is exclusive or and == its inverse.
    static const char* const kOps[4] = {"t0 && t1", "t0 || t1", "t0 != t1", "t0 == t1"};
    Add(fragment, "  if (!(%s)) discard;\n", kOps[key.alphaOp & 3]);
  }
  fragment += "  oColor = vec4(result) / 255.0;\n}\n";
}
