// The loading screen: a full-screen picture with an optional progress bar, caption, level
// name and tip, kept up while the program loads and cannot run its frame loop, and the frame
// pump the busy code calls as often as it likes. The pump polls input at most every 33 ms and
// presents a frame at most every 33 ms (40 ms on PAL); while the shell's loading layout is on
// it draws the shell instead of the picture. One instance, reset on the first Get().
#pragma once

#include "Console/Types.h"

class CLoadingScreen {
 public:
  static const u32 kTipLength = 256;

  static CLoadingScreen* Get();

  void Reset();
  void SetBarParams(f32 posX, f32 posY, f32 height, f32 maxLength, f32 endsWidth);
  void SetStringParams(f32 x, f32 y, f32 scale, char* text);
  // Puts the picture up: -1 the legal picture, -2 the render-library picture, 0 the two
  // generic pictures in turn, n picture n. While up, a second Enable changes nothing.
  void Enable(long artLevelNum, bool showBar, const char* levelName, bool showTip, bool demoMode);
  // Lets a shown bar race to full, takes the picture down and ends the load timing.
  void Disable();
  // A picture file as a texture on "HeapRwLoadingScreen"; false when it cannot be read.
  bool LoadTexture(const char* fileName, unsigned long id);
  // Into an open 2-D console: the bar, and the whole screen.
  void DrawBar();
  void DrawOnly();
  // True when a frame was presented.
  bool DrawAndRender(bool bDraw);

  bool m_enabled;
  bool m_showTip;
  u32 m_currentTip;
  char m_tipString[kTipLength];
  bool m_demoMode;
  u32 m_LoadStartTime;  // ms; 0: no timed load
  u32 m_PreviousLoadTime;
  u32 m_frameTime;
  u32 m_inputUpdateTime;
  const char* mp_LevelName;
  s32 m_artLevelNum;
  bool m_showBar;
  u32 m_maxBarTime;
  u8 whichGeneric;
  f32 m_BarHeight;
  f32 m_MaxBarLength;
  f32 m_BarEndsWidth;
  f32 m_BarPosX;
  f32 m_BarPosY;
  f32 m_LoadingStringX;
  f32 m_LoadingStringY;
  f32 m_LoadingStringScale;
  char* m_LoadingString;
  f32 m_LoadingStringHintX;
  f32 m_LoadingStringHintY;
  f32 m_LoadingStringHintScale;

 private:
  CLoadingScreen() { Reset(); }
  // The tip for Enable: the demo text, or the next entry of the tips table.
  void TakeTip(bool demoMode);
  // One pump of Disable's loops; a call that presents nothing waits for the next retrace
  // rather than spin (a fast run's clock moves only with retraces).
  bool PumpFrame();
  // The picture file of artLevelNum; flips whichGeneric for picture 0.
  void PictureFileName(long artLevelNum, char* out, u32 size);
};
