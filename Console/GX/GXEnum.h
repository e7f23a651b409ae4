// The graphics processor's enumerations: the values callers pass to the GX functions.
// Numbers follow the processor's own encodings (primitive opcodes, attribute slots, formats).
#pragma once

#include "Console/Types.h"

typedef u8 GXBool;
#define GX_TRUE ((GXBool)1)
#define GX_FALSE ((GXBool)0)
#define GX_ENABLE ((GXBool)1)
#define GX_DISABLE ((GXBool)0)

// Vertex attributes, in the order a vertex carries them.
typedef enum _GXAttr {
  GX_VA_PNMTXIDX = 0,
  GX_VA_TEX0MTXIDX = 1,
  GX_VA_TEX1MTXIDX = 2,
  GX_VA_TEX2MTXIDX = 3,
  GX_VA_TEX3MTXIDX = 4,
  GX_VA_TEX4MTXIDX = 5,
  GX_VA_TEX5MTXIDX = 6,
  GX_VA_TEX6MTXIDX = 7,
  GX_VA_TEX7MTXIDX = 8,
  GX_VA_POS = 9,
  GX_VA_NRM = 10,
  GX_VA_CLR0 = 11,
  GX_VA_CLR1 = 12,
  GX_VA_TEX0 = 13,
  GX_VA_TEX1 = 14,
  GX_VA_TEX2 = 15,
  GX_VA_TEX3 = 16,
  GX_VA_TEX4 = 17,
  GX_VA_TEX5 = 18,
  GX_VA_TEX6 = 19,
  GX_VA_TEX7 = 20,
  // A normal with binormal and tangent. It stands outside the run of slots above, and 21 to 24
  // have no name here, so a loop over attributes meets values that are no attribute.
  GX_VA_NBT = 25,
  GX_VA_MAX_ATTR = 26,
  GX_VA_NULL = 0xFF
} GXAttr;

// GX_DIRECT puts the value itself in the vertex; the index types put an 8- or 16-bit index into
// the attribute's array there instead.
typedef enum _GXAttrType { GX_NONE = 0, GX_DIRECT = 1, GX_INDEX8 = 2, GX_INDEX16 = 3 } GXAttrType;

// The numbers repeat, so a value means something only together with its attribute: 1 is XYZ for a
// position, NBT for a normal, RGBA for a colour and ST for a texture coordinate.
typedef enum _GXCompCnt {
  GX_POS_XY = 0,
  GX_POS_XYZ = 1,
  GX_NRM_XYZ = 0,
  GX_NRM_NBT = 1,
  GX_NRM_NBT3 = 2,
  GX_CLR_RGB = 0,
  GX_CLR_RGBA = 1,
  GX_TEX_S = 0,
  GX_TEX_ST = 1
} GXCompCnt;

// Two lists share these numbers: the first five are for positions, normals and texture
// coordinates, the rest for colours. 4 is GX_F32 for a position but GX_RGBA6 for a colour.
typedef enum _GXCompType {
  GX_U8 = 0,
  GX_S8 = 1,
  GX_U16 = 2,
  GX_S16 = 3,
  GX_F32 = 4,
  GX_RGB565 = 0,
  GX_RGB8 = 1,
  GX_RGBX8 = 2,
  GX_RGBA4 = 3,
  GX_RGBA6 = 4,
  GX_RGBA8 = 5
} GXCompType;

// Eight formats fit the low three bits of a primitive's tag, so a ninth could not be stored.
typedef enum _GXVtxFmt {
  GX_VTXFMT0 = 0,
  GX_VTXFMT1,
  GX_VTXFMT2,
  GX_VTXFMT3,
  GX_VTXFMT4,
  GX_VTXFMT5,
  GX_VTXFMT6,
  GX_VTXFMT7,
  GX_MAX_VTXFMT
} GXVtxFmt;

// The low three bits are clear to leave room for the vertex format: GX_TRIANGLES with GX_VTXFMT3
// gives 0x93. The step from 0x80 to 0x90 leaves 0x88 out, and replay rejects it.
typedef enum _GXPrimitive {
  GX_QUADS = 0x80,
  GX_TRIANGLES = 0x90,
  GX_TRIANGLESTRIP = 0x98,
  GX_TRIANGLEFAN = 0xA0,
  GX_LINES = 0xA8,
  GX_LINESTRIP = 0xB0,
  GX_POINTS = 0xB8
} GXPrimitive;

// Texture formats. The Z and copy formats are written by GXCopyTex.
#define _GX_TF_ZTF 0x10
// A flag bit, as is the one for Z formats, and both may be set: GX_CTF_Z8L is 0xA | 0x10 | 0x20 =
// 0x3A.
#define _GX_TF_CTF 0x20
// The low four bits alone do not identify a format: 0x3 is GX_TF_IA8, 0x13 is GX_TF_Z16 and 0x23
// is GX_CTF_RA8.
typedef enum _GXTexFmt {
  GX_TF_I4 = 0x0,
  GX_TF_I8 = 0x1,
  GX_TF_IA4 = 0x2,
  GX_TF_IA8 = 0x3,
  GX_TF_RGB565 = 0x4,
  GX_TF_RGB5A3 = 0x5,
  GX_TF_RGBA8 = 0x6,
  GX_TF_CMPR = 0xE,
  GX_TF_Z8 = 0x1 | _GX_TF_ZTF,
  GX_TF_Z16 = 0x3 | _GX_TF_ZTF,
  GX_TF_Z24X8 = 0x6 | _GX_TF_ZTF,
  GX_CTF_R4 = 0x0 | _GX_TF_CTF,
  GX_CTF_RA4 = 0x2 | _GX_TF_CTF,
  GX_CTF_RA8 = 0x3 | _GX_TF_CTF,
  GX_CTF_A8 = 0x7 | _GX_TF_CTF,
  GX_CTF_R8 = 0x8 | _GX_TF_CTF,
  GX_CTF_G8 = 0x9 | _GX_TF_CTF,
  GX_CTF_B8 = 0xA | _GX_TF_CTF,
  GX_CTF_RG8 = 0xB | _GX_TF_CTF,
  GX_CTF_GB8 = 0xC | _GX_TF_CTF,
  GX_CTF_Z4 = 0x0 | _GX_TF_ZTF | _GX_TF_CTF,
  GX_CTF_Z8M = 0x9 | _GX_TF_ZTF | _GX_TF_CTF,
  GX_CTF_Z8L = 0xA | _GX_TF_ZTF | _GX_TF_CTF,
  GX_CTF_Z16L = 0xC | _GX_TF_ZTF | _GX_TF_CTF
} GXTexFmt;

// Texels of these formats are palette indices. The numbers 8 to 10 are free among the plain
// formats above, so both enumerations can share one format field.
typedef enum _GXCITexFmt { GX_TF_C4 = 0x8, GX_TF_C8 = 0x9, GX_TF_C14X2 = 0xA } GXCITexFmt;

// The format of the palette's entries, chosen apart from the width of the indices.
typedef enum _GXTlutFmt { GX_TL_IA8 = 0, GX_TL_RGB565 = 1, GX_TL_RGB5A3 = 2 } GXTlutFmt;

// Palette slots: 16 of up to 256 entries, then 4 of up to 1024.
typedef enum _GXTlut {
  GX_TLUT0 = 0,
  GX_TLUT1,
  GX_TLUT2,
  GX_TLUT3,
  GX_TLUT4,
  GX_TLUT5,
  GX_TLUT6,
  GX_TLUT7,
  GX_TLUT8,
  GX_TLUT9,
  GX_TLUT10,
  GX_TLUT11,
  GX_TLUT12,
  GX_TLUT13,
  GX_TLUT14,
  GX_TLUT15,
  // Follows GX_TLUT15, so the large slots are 16 to 19.
  GX_BIGTLUT0,
  GX_BIGTLUT1,
  GX_BIGTLUT2,
  GX_BIGTLUT3
} GXTlut;

typedef enum _GXTexWrapMode { GX_CLAMP = 0, GX_REPEAT = 1, GX_MIRROR = 2, GX_MAX_TEXWRAPMODE } GXTexWrapMode;

// The first word is the filter within a mipmap level, the last the filter between levels:
// GX_LIN_MIP_NEAR blends texels of the nearest level. Bit 0 is set just for the filters that are
// linear within a level.
typedef enum _GXTexFilter {
  GX_NEAR = 0,
  GX_LINEAR = 1,
  GX_NEAR_MIP_NEAR = 2,
  GX_LIN_MIP_NEAR = 3,
  GX_NEAR_MIP_LIN = 4,
  GX_LIN_MIP_LIN = 5
} GXTexFilter;

// The values are powers of two, not the ratio: GX_ANISO_4 is 2, and 1 << 2 = 4.
typedef enum _GXAnisotropy { GX_ANISO_1 = 0, GX_ANISO_2, GX_ANISO_4, GX_MAX_ANISOTROPY } GXAnisotropy;

typedef enum _GXTexMapID {
  GX_TEXMAP0 = 0,
  GX_TEXMAP1,
  GX_TEXMAP2,
  GX_TEXMAP3,
  GX_TEXMAP4,
  GX_TEXMAP5,
  GX_TEXMAP6,
  GX_TEXMAP7,
  GX_MAX_TEXMAP,
  GX_TEXMAP_NULL = 0xFF,
  // A flag to combine with a map number, which keeps the map named while its look-up is off. It
  // needs a ninth bit, so a field that holds it must be wider than a byte.
  GX_TEX_DISABLE = 0x100
} GXTexMapID;

typedef enum _GXTexCoordID {
  GX_TEXCOORD0 = 0,
  GX_TEXCOORD1,
  GX_TEXCOORD2,
  GX_TEXCOORD3,
  GX_TEXCOORD4,
  GX_TEXCOORD5,
  GX_TEXCOORD6,
  GX_TEXCOORD7,
  GX_MAX_TEXCOORD,
  GX_TEXCOORD_NULL = 0xFF
} GXTexCoordID;

// The bump types go with the eight lights in order: GX_TG_BUMP0 + n is 2 + n. GX_TG_SRTG makes the
// coordinate from the red and green of a colour channel.
typedef enum _GXTexGenType {
  GX_TG_MTX3x4 = 0,
  GX_TG_MTX2x4 = 1,
  GX_TG_BUMP0 = 2,
  GX_TG_BUMP1,
  GX_TG_BUMP2,
  GX_TG_BUMP3,
  GX_TG_BUMP4,
  GX_TG_BUMP5,
  GX_TG_BUMP6,
  GX_TG_BUMP7,
  GX_TG_SRTG = 10
} GXTexGenType;

// Numbered by position, so an insertion shifts all that follow: GX_TG_TEX0 is 4, GX_TG_TEXCOORD0
// is 12 and GX_TG_COLOR0 is 19. The generated coordinates stop at 6 because a coordinate can build
// only on an earlier one, and nothing comes after 7.
typedef enum _GXTexGenSrc {
  GX_TG_POS = 0,
  GX_TG_NRM,
  GX_TG_BINRM,
  GX_TG_TANGENT,
  GX_TG_TEX0,
  GX_TG_TEX1,
  GX_TG_TEX2,
  GX_TG_TEX3,
  GX_TG_TEX4,
  GX_TG_TEX5,
  GX_TG_TEX6,
  GX_TG_TEX7,
  GX_TG_TEXCOORD0,
  GX_TG_TEXCOORD1,
  GX_TG_TEXCOORD2,
  GX_TG_TEXCOORD3,
  GX_TG_TEXCOORD4,
  GX_TG_TEXCOORD5,
  GX_TG_TEXCOORD6,
  GX_TG_COLOR0,
  GX_TG_COLOR1
} GXTexGenSrc;

// Matrix memory rows: position matrices, texture matrices, the identity rows.
typedef enum _GXPosNrmMtx {
  // Each matrix takes three rows, so matrix n is at 3 * n: GX_PNMTX4 is 12. The last one fills
  // rows 27 to 29, just below the first texture matrix.
  GX_PNMTX0 = 0,
  GX_PNMTX1 = 3,
  GX_PNMTX2 = 6,
  GX_PNMTX3 = 9,
  GX_PNMTX4 = 12,
  GX_PNMTX5 = 15,
  GX_PNMTX6 = 18,
  GX_PNMTX7 = 21,
  GX_PNMTX8 = 24,
  GX_PNMTX9 = 27
} GXPosNrmMtx;

typedef enum _GXTexMtx {
  // Matrix n is at 30 + 3 * n: GX_TEXMTX5 is 45. The last one ends at row 59, just before
  // GX_IDENTITY.
  GX_TEXMTX0 = 30,
  GX_TEXMTX1 = 33,
  GX_TEXMTX2 = 36,
  GX_TEXMTX3 = 39,
  GX_TEXMTX4 = 42,
  GX_TEXMTX5 = 45,
  GX_TEXMTX6 = 48,
  GX_TEXMTX7 = 51,
  GX_TEXMTX8 = 54,
  GX_TEXMTX9 = 57,
  GX_IDENTITY = 60
} GXTexMtx;

typedef enum _GXPTTexMtx {
  // Matrices applied after the first texture transform, at 64 + 3 * n: GX_PTTEXMTX10 is 94. The
  // last one fills rows 121 to 123, and the identity starts at 125, not at 124.
  GX_PTTEXMTX0 = 64,
  GX_PTTEXMTX1 = 67,
  GX_PTTEXMTX2 = 70,
  GX_PTTEXMTX3 = 73,
  GX_PTTEXMTX4 = 76,
  GX_PTTEXMTX5 = 79,
  GX_PTTEXMTX6 = 82,
  GX_PTTEXMTX7 = 85,
  GX_PTTEXMTX8 = 88,
  GX_PTTEXMTX9 = 91,
  GX_PTTEXMTX10 = 94,
  GX_PTTEXMTX11 = 97,
  GX_PTTEXMTX12 = 100,
  GX_PTTEXMTX13 = 103,
  GX_PTTEXMTX14 = 106,
  GX_PTTEXMTX15 = 109,
  GX_PTTEXMTX16 = 112,
  GX_PTTEXMTX17 = 115,
  GX_PTTEXMTX18 = 118,
  GX_PTTEXMTX19 = 121,
  GX_PTIDENTITY = 125
} GXPTTexMtx;

// The number of rows used: three give a coordinate to be divided by its third component, two give
// plain S and T.
typedef enum _GXTexMtxType { GX_MTX3x4 = 0, GX_MTX2x4 = 1 } GXTexMtxType;

typedef enum _GXProjectionType { GX_PERSPECTIVE = 0, GX_ORTHOGRAPHIC = 1 } GXProjectionType;

// Zero means that clipping is on, the reverse of GX_ENABLE and GX_DISABLE, so a GXBool must not be
// passed here.
typedef enum _GXClipMode { GX_CLIP_ENABLE = 0, GX_CLIP_DISABLE = 1 } GXClipMode;

// Names the faces that are dropped, not those kept. GX_CULL_ALL is GX_CULL_FRONT | GX_CULL_BACK.
typedef enum _GXCullMode { GX_CULL_NONE = 0, GX_CULL_FRONT = 1, GX_CULL_BACK = 2, GX_CULL_ALL = 3 } GXCullMode;

// Colour channels.
typedef enum _GXChannelID {
  GX_COLOR0 = 0,
  GX_COLOR1 = 1,
  GX_ALPHA0 = 2,
  GX_ALPHA1 = 3,
  // The next two values address the colour and the alpha of a channel together, while 0 to 3
  // address one of them.
  GX_COLOR0A0 = 4,
  GX_COLOR1A1 = 5,
  GX_COLOR_ZERO = 6,
  GX_ALPHA_BUMP = 7,
  GX_ALPHA_BUMPN = 8,
  GX_COLOR_NULL = 0xFF
} GXChannelID;

typedef enum _GXColorSrc { GX_SRC_REG = 0, GX_SRC_VTX = 1 } GXColorSrc;

// One bit per light, so lights combine into a mask: GX_LIGHT0 | GX_LIGHT2 is 0x005. All eight fit
// the one-byte lightMask of a channel command; GX_MAX_LIGHT does not, being the bound and no
// light.
typedef enum _GXLightID {
  GX_LIGHT0 = 0x001,
  GX_LIGHT1 = 0x002,
  GX_LIGHT2 = 0x004,
  GX_LIGHT3 = 0x008,
  GX_LIGHT4 = 0x010,
  GX_LIGHT5 = 0x020,
  GX_LIGHT6 = 0x040,
  GX_LIGHT7 = 0x080,
  GX_MAX_LIGHT = 0x100,
  GX_LIGHT_NULL = 0x000
} GXLightID;

// GX_DF_SIGN lets a light behind the surface subtract; GX_DF_CLAMP stops its share at zero.
typedef enum _GXDiffuseFn { GX_DF_NONE = 0, GX_DF_SIGN = 1, GX_DF_CLAMP = 2 } GXDiffuseFn;

typedef enum _GXAttnFn { GX_AF_SPEC = 0, GX_AF_SPOT = 1, GX_AF_NONE = 2 } GXAttnFn;

typedef enum _GXSpotFn {
  GX_SP_OFF = 0,
  GX_SP_FLAT = 1,
  GX_SP_COS = 2,
  GX_SP_COS2 = 3,
  GX_SP_SHARP = 4,
  GX_SP_RING1 = 5,
  GX_SP_RING2 = 6
} GXSpotFn;

typedef enum _GXDistAttnFn { GX_DA_OFF = 0, GX_DA_GENTLE = 1, GX_DA_MEDIUM = 2, GX_DA_STEEP = 3 } GXDistAttnFn;

// Texture environment.
typedef enum _GXTevStageID {
  GX_TEVSTAGE0 = 0,
  GX_TEVSTAGE1,
  GX_TEVSTAGE2,
  GX_TEVSTAGE3,
  GX_TEVSTAGE4,
  GX_TEVSTAGE5,
  GX_TEVSTAGE6,
  GX_TEVSTAGE7,
  GX_TEVSTAGE8,
  GX_TEVSTAGE9,
  GX_TEVSTAGE10,
  GX_TEVSTAGE11,
  GX_TEVSTAGE12,
  GX_TEVSTAGE13,
  GX_TEVSTAGE14,
  GX_TEVSTAGE15,
  GX_MAX_TEVSTAGE
} GXTevStageID;

// Ready-made set-ups of a whole stage, not values of a single stage register.
typedef enum _GXTevMode { GX_MODULATE = 0, GX_DECAL = 1, GX_BLEND = 2, GX_REPLACE = 3, GX_PASSCLR = 4 } GXTevMode;

// Up to 11 the sources come in pairs, an even number for the colour and the next odd one for the
// alpha of the same source: GX_CC_C1 is 4 and GX_CC_A1 is 5. From 12 on they are constants.
typedef enum _GXTevColorArg {
  GX_CC_CPREV = 0,
  GX_CC_APREV = 1,
  GX_CC_C0 = 2,
  GX_CC_A0 = 3,
  GX_CC_C1 = 4,
  GX_CC_A1 = 5,
  GX_CC_C2 = 6,
  GX_CC_A2 = 7,
  GX_CC_TEXC = 8,
  GX_CC_TEXA = 9,
  GX_CC_RASC = 10,
  GX_CC_RASA = 11,
  GX_CC_ONE = 12,
  GX_CC_HALF = 13,
  GX_CC_KONST = 14,
  GX_CC_ZERO = 15
} GXTevColorArg;

// Numbered apart from the colour inputs: texture alpha is 4 here but 9 there, and zero is 7 here
// but 15 there, so the two sets must not be mixed.
typedef enum _GXTevAlphaArg {
  GX_CA_APREV = 0,
  GX_CA_A0 = 1,
  GX_CA_A1 = 2,
  GX_CA_A2 = 3,
  GX_CA_TEXA = 4,
  GX_CA_RASA = 5,
  GX_CA_KONST = 6,
  GX_CA_ZERO = 7
} GXTevAlphaArg;

// From 8 on the operations compare instead of add, and bit 0 chooses equal over greater. The A8
// names repeat the RGB8 numbers, so 14 compares per colour component in a colour operation and
// alpha in an alpha operation.
typedef enum _GXTevOp {
  GX_TEV_ADD = 0,
  GX_TEV_SUB = 1,
  GX_TEV_COMP_R8_GT = 8,
  GX_TEV_COMP_R8_EQ = 9,
  GX_TEV_COMP_GR16_GT = 10,
  GX_TEV_COMP_GR16_EQ = 11,
  GX_TEV_COMP_BGR24_GT = 12,
  GX_TEV_COMP_BGR24_EQ = 13,
  GX_TEV_COMP_RGB8_GT = 14,
  GX_TEV_COMP_RGB8_EQ = 15,
  GX_TEV_COMP_A8_GT = GX_TEV_COMP_RGB8_GT,
  GX_TEV_COMP_A8_EQ = GX_TEV_COMP_RGB8_EQ
} GXTevOp;

typedef enum _GXTevBias { GX_TB_ZERO = 0, GX_TB_ADDHALF = 1, GX_TB_SUBHALF = 2 } GXTevBias;

// The values are codes, not factors: 3 halves the result.
typedef enum _GXTevScale { GX_CS_SCALE_1 = 0, GX_CS_SCALE_2 = 1, GX_CS_SCALE_4 = 2, GX_CS_DIVIDE_2 = 3 } GXTevScale;

typedef enum _GXTevRegID { GX_TEVPREV = 0, GX_TEVREG0 = 1, GX_TEVREG1 = 2, GX_TEVREG2 = 3, GX_MAX_TEVREG } GXTevRegID;

typedef enum _GXTevKColorID { GX_KCOLOR0 = 0, GX_KCOLOR1, GX_KCOLOR2, GX_KCOLOR3, GX_MAX_KCOLOR } GXTevKColorID;

// Values 0 to 7 stand for the fraction (8 - value) / 8: 3 gives 5/8. 8 to 11 have no name.
typedef enum _GXTevKColorSel {
  GX_TEV_KCSEL_8_8 = 0x00,
  GX_TEV_KCSEL_7_8 = 0x01,
  GX_TEV_KCSEL_6_8 = 0x02,
  GX_TEV_KCSEL_5_8 = 0x03,
  GX_TEV_KCSEL_4_8 = 0x04,
  GX_TEV_KCSEL_3_8 = 0x05,
  GX_TEV_KCSEL_2_8 = 0x06,
  GX_TEV_KCSEL_1_8 = 0x07,
  GX_TEV_KCSEL_1 = GX_TEV_KCSEL_8_8,
  GX_TEV_KCSEL_3_4 = GX_TEV_KCSEL_6_8,
  GX_TEV_KCSEL_1_2 = GX_TEV_KCSEL_4_8,
  GX_TEV_KCSEL_1_4 = GX_TEV_KCSEL_2_8,
  GX_TEV_KCSEL_K0 = 0x0C,
  GX_TEV_KCSEL_K1 = 0x0D,
  GX_TEV_KCSEL_K2 = 0x0E,
  GX_TEV_KCSEL_K3 = 0x0F,
  // From here the value is 0x10 + 4 * component + register, which spreads one component over the
  // colour: GX_TEV_KCSEL_K2_B is 0x10 + 8 + 2 = 0x1A.
  GX_TEV_KCSEL_K0_R = 0x10,
  GX_TEV_KCSEL_K1_R = 0x11,
  GX_TEV_KCSEL_K2_R = 0x12,
  GX_TEV_KCSEL_K3_R = 0x13,
  GX_TEV_KCSEL_K0_G = 0x14,
  GX_TEV_KCSEL_K1_G = 0x15,
  GX_TEV_KCSEL_K2_G = 0x16,
  GX_TEV_KCSEL_K3_G = 0x17,
  GX_TEV_KCSEL_K0_B = 0x18,
  GX_TEV_KCSEL_K1_B = 0x19,
  GX_TEV_KCSEL_K2_B = 0x1A,
  GX_TEV_KCSEL_K3_B = 0x1B,
  GX_TEV_KCSEL_K0_A = 0x1C,
  GX_TEV_KCSEL_K1_A = 0x1D,
  GX_TEV_KCSEL_K2_A = 0x1E,
  GX_TEV_KCSEL_K3_A = 0x1F
} GXTevKColorSel;

// The same numbers as for colour, but without 0x0C to 0x0F: those choose a whole colour, and an
// alpha takes a single component.
typedef enum _GXTevKAlphaSel {
  GX_TEV_KASEL_8_8 = 0x00,
  GX_TEV_KASEL_7_8 = 0x01,
  GX_TEV_KASEL_6_8 = 0x02,
  GX_TEV_KASEL_5_8 = 0x03,
  GX_TEV_KASEL_4_8 = 0x04,
  GX_TEV_KASEL_3_8 = 0x05,
  GX_TEV_KASEL_2_8 = 0x06,
  GX_TEV_KASEL_1_8 = 0x07,
  GX_TEV_KASEL_1 = GX_TEV_KASEL_8_8,
  GX_TEV_KASEL_3_4 = GX_TEV_KASEL_6_8,
  GX_TEV_KASEL_1_2 = GX_TEV_KASEL_4_8,
  GX_TEV_KASEL_1_4 = GX_TEV_KASEL_2_8,
  GX_TEV_KASEL_K0_R = 0x10,
  GX_TEV_KASEL_K1_R = 0x11,
  GX_TEV_KASEL_K2_R = 0x12,
  GX_TEV_KASEL_K3_R = 0x13,
  GX_TEV_KASEL_K0_G = 0x14,
  GX_TEV_KASEL_K1_G = 0x15,
  GX_TEV_KASEL_K2_G = 0x16,
  GX_TEV_KASEL_K3_G = 0x17,
  GX_TEV_KASEL_K0_B = 0x18,
  GX_TEV_KASEL_K1_B = 0x19,
  GX_TEV_KASEL_K2_B = 0x1A,
  GX_TEV_KASEL_K3_B = 0x1B,
  GX_TEV_KASEL_K0_A = 0x1C,
  GX_TEV_KASEL_K1_A = 0x1D,
  GX_TEV_KASEL_K2_A = 0x1E,
  GX_TEV_KASEL_K3_A = 0x1F
} GXTevKAlphaSel;

typedef enum _GXTevSwapSel { GX_TEV_SWAP0 = 0, GX_TEV_SWAP1, GX_TEV_SWAP2, GX_TEV_SWAP3, GX_MAX_TEVSWAP } GXTevSwapSel;

typedef enum _GXTevColorChan { GX_CH_RED = 0, GX_CH_GREEN = 1, GX_CH_BLUE = 2, GX_CH_ALPHA = 3 } GXTevColorChan;

typedef enum _GXIndTexStageID {
  GX_INDTEXSTAGE0 = 0,
  GX_INDTEXSTAGE1,
  GX_INDTEXSTAGE2,
  GX_INDTEXSTAGE3,
  GX_MAX_INDTEXSTAGE
} GXIndTexStageID;

// The value is the exponent of the divisor: GX_ITS_16 is 4, and 1 << 4 = 16.
typedef enum _GXIndTexScale {
  GX_ITS_1 = 0,
  GX_ITS_2,
  GX_ITS_4,
  GX_ITS_8,
  GX_ITS_16,
  GX_ITS_32,
  GX_ITS_64,
  GX_ITS_128,
  GX_ITS_256
} GXIndTexScale;

// Pixel operations.
typedef enum _GXBlendMode { GX_BM_NONE = 0, GX_BM_BLEND = 1, GX_BM_LOGIC = 2, GX_BM_SUBTRACT = 3 } GXBlendMode;

// As a source factor SRCCLR/INVSRCCLR read the destination colour (GX_BL_DSTCLR).
typedef enum _GXBlendFactor {
  // Factors come in pairs that differ in bit 0, the odd one being one minus the even one:
  // GX_BL_SRCALPHA is 4 and GX_BL_INVSRCALPHA is 5.
  GX_BL_ZERO = 0,
  GX_BL_ONE = 1,
  GX_BL_SRCCLR = 2,
  GX_BL_INVSRCCLR = 3,
  GX_BL_SRCALPHA = 4,
  GX_BL_INVSRCALPHA = 5,
  GX_BL_DSTALPHA = 6,
  GX_BL_INVDSTALPHA = 7,
  GX_BL_DSTCLR = GX_BL_SRCCLR,
  GX_BL_INVDSTCLR = GX_BL_INVSRCCLR
} GXBlendFactor;

// Operations v and 15 - v give opposite results: GX_LO_AND is 1 and GX_LO_NAND is 14. The order is
// also that of OpenGL's logic operations.
typedef enum _GXLogicOp {
  GX_LO_CLEAR = 0,
  GX_LO_AND,
  GX_LO_REVAND,
  GX_LO_COPY,
  GX_LO_INVAND,
  GX_LO_NOOP,
  GX_LO_XOR,
  GX_LO_OR,
  GX_LO_NOR,
  GX_LO_EQUIV,
  GX_LO_INV,
  GX_LO_REVOR,
  GX_LO_INVCOPY,
  GX_LO_INVOR,
  GX_LO_NAND,
  GX_LO_SET
} GXLogicOp;

// Bit 0 passes less, bit 1 equal and bit 2 greater, so GX_LEQUAL is 1 + 2 = 3 and GX_NEQUAL is 1 +
// 4 = 5.
typedef enum _GXCompare {
  GX_NEVER = 0,
  GX_LESS = 1,
  GX_EQUAL = 2,
  GX_LEQUAL = 3,
  GX_GREATER = 4,
  GX_NEQUAL = 5,
  GX_GEQUAL = 6,
  GX_ALWAYS = 7
} GXCompare;

// Joins the results of the two alpha comparisons into one pass or fail.
typedef enum _GXAlphaOp { GX_AOP_AND = 0, GX_AOP_OR = 1, GX_AOP_XOR = 2, GX_AOP_XNOR = 3 } GXAlphaOp;

typedef enum _GXZTexOp { GX_ZT_DISABLE = 0, GX_ZT_ADD = 1, GX_ZT_REPLACE = 2 } GXZTexOp;

typedef enum _GXPixelFmt {
  GX_PF_RGB8_Z24 = 0,
  GX_PF_RGBA6_Z24 = 1,
  GX_PF_RGB565_Z16 = 2,
  GX_PF_Z24 = 3,
  GX_PF_Y8 = 4,
  GX_PF_U8 = 5,
  GX_PF_V8 = 6,
  GX_PF_YUV420 = 7
} GXPixelFmt;

typedef enum _GXZFmt16 { GX_ZC_LINEAR = 0, GX_ZC_NEAR = 1, GX_ZC_MID = 2, GX_ZC_FAR = 3 } GXZFmt16;

// Copies.
typedef enum _GXGamma { GX_GM_1_0 = 0, GX_GM_1_7 = 1, GX_GM_2_2 = 2 } GXGamma;

// The two edges are separate bits, so both together are 3, which has no name here.
typedef enum _GXFBClamp { GX_CLAMP_NONE = 0, GX_CLAMP_TOP = 1, GX_CLAMP_BOTTOM = 2 } GXFBClamp;

// Bit 1 marks an interlaced copy and bit 0 then picks the field, which is why 1 is missing.
typedef enum _GXCopyMode { GX_COPY_PROGRESSIVE = 0, GX_COPY_INTLC_EVEN = 2, GX_COPY_INTLC_ODD = 3 } GXCopyMode;

typedef enum _GXMiscToken {
  GX_MT_XF_FLUSH = 1,
  GX_MT_DL_SAVE_CONTEXT = 2,
  GX_MT_ABORT_WAIT_COPYOUT = 3,
  GX_MT_NULL = 0
} GXMiscToken;

#define GX_XF_FLUSH_NONE 0
#define GX_XF_FLUSH_SAFE 8

// The largest 24-bit depth, 2^24 - 1 = 16777215.
#define GX_MAX_Z24 0x00FFFFFF
