// Shader selection. A pixel shader is a set-up function that programs the texture
// environment, coordinate generation and colour channels; vertex shaders do not exist on this
// platform.
#pragma once

#include "Console/Types.h"

enum VertexShaderName {
  VSHADER_PRELIT_SKINNED_1BONE = 0,
  VSHADER_PRELIT_SKINNED_2BONE = 1,
  VSHADER_PRELIT_SKINNED_3BONE = 2,
  VSHADER_LIT_SKINNED_1BONE = 3,
  VSHADER_LIT_SKINNED_2BONE = 4,
  VSHADER_LIT_SKINNED_3BONE = 5,
  VSHADER_SHADOW = 6,
  VSHADER_SHADOWMAP = 7,
  VSHADER_PRELIT_UNSKINNED = 8,
  VSHADER_PRELIT_UNSKINNED3D = 9,
  VSHADER_LIT_UNSKINNED = 10,
  NUM_VSHADERS = 11
};

class CShaderManager {
 public:
  enum PixelShaderName {
    PSHADER_NOOVERRIDE = -1,
    PSHADER_SHADOW = 0,
    PSHADER_MAIN = 1,
    PSHADER_TEXCOLOR = 2,
    PSHADER_PCTEXCOLOR = 3,
    PSHADER_YUV = 4,
    PSHADER_PICK = 5,
    PSHADER_SPRITE = 6,
    PSHADER_STANDARD = 7,
    PSHADER_SKIN = 8,
    PSHADER_VERTEXLITSHADOW = 9,
    PSHADER_EXPERIMENTAL = 10,
    PSHADER_VERTEXCOLOR = 11,
    PSHADER_WHITE = 12,
    PSHADER_DOFPASS = 13,
    PSHADER_DOFBLUR = 14,
    PSHADER_DEPTHCOLOR = 15,
    PSHADER_SHADOWMAP = 16,
    PSHADER_ZSPRITE = 17,
    PSHADER_NOVERTEXLIGHT = 18,
    PSHADER_PRETESTALPHA = 19,
    PSHADER_NONE = 20,
    NUM_PSHADERS = 21
  };
  typedef void (*ShaderSetupFunc)();

  // Creates the manager once; true when it exists.
  static bool Instantiate();
  // Enters the set-up functions and selects the standard shader. Needs a started processor.
  bool Initialize();

  // Runs the set-up of name (every call); a name without one is ignored unless forced,
  // which selects the standard shader.
  void SetShader(PixelShaderName name, bool force);
  // Nothing to upload on this platform.
  void UploadBools() {}

  static CShaderManager* m_pShaderManager;

  PixelShaderName m_currentPSName;
  VertexShaderName m_currentVSName;
  ShaderSetupFunc m_pVertexShaderIDs[NUM_VSHADERS];
  ShaderSetupFunc m_pPixelShaderIDs[NUM_PSHADERS];
  u32 m_CurrentVertexShader;
  u32 m_CurrentPixelShader;

 private:
  CShaderManager();
};
