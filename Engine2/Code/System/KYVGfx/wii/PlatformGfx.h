// The console-specific bottom of the renderer: video and graphics-processor start-up, the one
// display buffer, frame end paced by the vertical retrace, the fixed vertex layouts, 2-D
// set-up, immediate quads and colour packing. Static operations only.
#pragma once

#include "Console/GX/GXStruct.h"
#include "Camera/CameraFrustum.h"
#include "Console/MTX/MTX.h"
#include "Console/Types.h"
#include "System/KYVGfx/Color4.h"

class CMtx4x4f;
class CSphere;

// The view matrix of the camera being drawn, in the processor's layout: written by the
// camera's begin-update, read by the 3-D set-up and the scene-light upload.
extern Mtx gs_CurrentViewMatrix;

// Made at graphics start-up (32-byte aligned) and shared by whoever builds a display list.
extern void* scratchBuffer;
constexpr u32 kScratchBufferSize = 102400;

// One vertex of an immediate quad; color is the processor's 0xRRGGBBAA.
struct Vertex2DFormat {
  f32 x, y, z;
  f32 u, v;
  u32 color;
};

class CPlatformGfx {
 public:
  enum eVertexDesc {
    VERT_2D = 0,
    VERT_3D = 1,
    VERT_CLEAR = 2,
    TEST_3D = 3,
    STATIC_3D = 4,
    VERT_HOMEBUTTON = 5,
    VERT_NONE = 6
  };

  // The render mode of a TV format and the size of its display buffer.
  struct SVideoMode {
    GXRenderModeObj* pRenderMode;
    u32 uDisplayBufferSize;
    bool bIsPal50;  // 50 Hz: the system step becomes 0.04 s
  };

  // Starts video and the graphics processor; the drawing buffer is always 640 x 448, so the
  // screen size is not used. Needs the shader manager instantiated and the heap 0x13C5CEBB.
  static bool Initialize(int width, int height);
  // The mode of tvFormat (VIGetTvFormat) with the EuRGB60 setting; stops the program on an
  // unknown format.
  static SVideoMode SelectVideoMode(u32 tvFormat, u8 euRgb60);

  // Programs a vertex layout; any unknown value (VERT_NONE included) programs VERT_2D.
  static void SetVertexDesc(eVertexDesc desc);
  static eVertexDesc GetVertexDesc();

  // Marks the frame for the display copy and waits: a frame lasts at least two retraces.
  static void EndFrame();

  // Culling off, one unlit channel from the vertex colour, one modulate stage, normal
  // blending, identity position matrix, VERT_2D. The caller's camera sets the projection.
  static void Begin2D();
  // Prepares one object for 3-D drawing: position (and normal) matrix from the view and the
  // object matrix (null: the view alone), the current camera's frustum brought into the
  // object's space, blending by source alpha, VERT_3D. Lit: four stages and the current
  // scene light set, else the current built-in set; unlit: three stages and vertex colours.
  // The last three flags are not used on this platform.
  static void Begin3D(const CMtx4x4f* pModelMatrix, bool unlit, bool, bool, bool);
  // A sphere in the space of the object last prepared by Begin3D against the frustum.
  static CCameraFrustum::CullResult TestSphereLocal(const CSphere& sphere);
  // One triangle strip of v[0..3]; each vertex carries its own colour.
  static void RenderImmediateQuad(const Vertex2DFormat* v, const Color4& color);

  static u32 Color4To32(const Color4& color);
  static Color4 Color32To4(u32 color);

  // Builds and registers the frame's render passes; after the cameras exist.
  static void SetupRenderPasses();

  // Clearing happens in the display copy.
  static void Clear(bool, bool) {}

  // Retrace callbacks: count the retrace; copy a finished frame to the display buffer.
  static void VSyncCallBack(u32 retraceCount);
  static void VIPostCallback(u32 retraceCount);

 private:
  // The layout now programmed; VERT_NONE until Initialize.
  static eVertexDesc gs_eCurrentVertDesc;
};
