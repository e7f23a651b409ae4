// The render-state cache: depth, culling, alpha test and blending reach the graphics
// processor only when a value changes or the caller forces it.
#pragma once

#include "Console/Types.h"

enum eKYVEnable { KYV_DISABLE = 0, KYV_ENABLE = 1 };

enum eKYVCompare {
  KYVCMP_INVALID = -1,
  KYVCMP_ALWAYS = 0,
  KYVCMP_NEVER = 1,
  KYVCMP_LESS = 2,
  KYVCMP_LESSEQUAL = 3,
  KYVCMP_GREATER = 4,
  KYVCMP_GREATEREQUAL = 5,
  KYVCMP_EQUAL = 6,
  KYVCMP_NOTEQUAL = 7,
  KYVCMP_MAX = 8
};

enum eKYVCull { KYVCULL_BACK = 0, KYVCULL_FRONT = 1, KYVCULL_NONE = 2, KYVCULL_MAX = 3 };

enum eKYVBlendMode {
  BLEND_INVALID = -1,
  BLEND_NORMAL = 0,
  BLEND_ADDITIVE = 1,
  BLEND_SUBTRACTIVE = 2,
  BLEND_OTHER = 3
};

class CRenderStateManager {
 public:
  // Cache slots.
  enum {
    RS_ZENABLE = 0,
    RS_ZWRITE = 1,
    RS_ZCOMPARE = 2,
    RS_CULLMODE = 4,
    RS_ALPHATEST = 5,
    RS_ALPHACOMPARE = 7,
    RS_ALPHABLEND = 8,
    RS_BLENDMODE = 9,
    RS_SEPARATEALPHABLEND = 10,
    RS_NUM_STATES = 19
  };
  // The value of a slot that no state has been set into: the first set of each state
  // always reaches the processor.
  static const s32 kUnsetState = -1;

  // Creates the manager once and sets the static pointer.
  static void Initialize();

  void SetZEnable(eKYVEnable enable, bool force);
  void SetZWrite(eKYVEnable enable, bool force);
  void SetZCompare(eKYVCompare compare, bool force);
  void SetCullMode(eKYVCull cull, bool force);
  void SetAlphaTest(eKYVEnable enable, bool force);
  void SetAlphaRef(unsigned long ref, bool force);
  void SetAlphaCompare(eKYVCompare compare, bool force);
  void SetAlphaBlend(eKYVEnable enable, bool force);
  void SetBlendMode(eKYVBlendMode mode, bool force);
  void SetSeparateAlphaBlend(eKYVEnable enable, bool force);
  // Sends every cached state again, forced.
  void SetAllState();

  s32 GetRenderState(int slot) const { return m_RenderStates[slot]; }

  static CRenderStateManager* s_pRenderStateManager;

  s32 m_RenderStates[RS_NUM_STATES];
  u32 m_AlphaRef;

 private:
  CRenderStateManager();
  void SaveSystemState();
  // Records value in slot; false when it is already there and not forced.
  bool Change(int slot, s32 value, bool force);
  void ApplyZMode();
};
