/*
 * Keeps a picture and a progress bar on screen while the program loads. Enable loads the picture
 * and starts the load clock, and busy code then calls DrawAndRender, which ticks the system and,
 * when a frame is due, draws through DrawOnly and DrawBar and presents. Disable drives the same
 * pump until the bar is full, then releases the texture and stores the load time. The bar's
 * length, its final race and the stored time are all measured from m_LoadStartTime, so Enable has
 * to come first.
 */
#include "System/KYVGfx/LoadingScreen.h"

#include <cstdio>
#include <cstring>

#include "Assets/AssetManager.h"
#include "Assets/Image.h"
#include "Assets/wii/HWImage.h"
#include "Console/VI/VI.h"
#include "Renderware/RsGlobal.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"
#include "System/Platform/ShellHooks.h"
#include "Table/Table.h"

namespace {
const u32 kPictureId = SYSID("Loading");
const u32 kBarStartId = 0xF54A2BCE;
const u32 kBarMiddleId = 0x4D33B73A;
const u32 kBarEndId = 0xE82987C9;
const u32 kTipsTableId = 0x2AC81507;
const u32 kDemoTipId = 0xCCAC96D2;
// The intervals are in ms and are compared with >, so exactly 33 elapsed is not yet enough for a
// poll or a frame.
const u32 kInputInterval = 33;
const u32 kFrameInterval = 33;
const u32 kPalFrameInterval = 40;
// Taken off the bar's full time per presented frame in Disable. With 38000 ms to fill and 10000
// elapsed, frames about 34 ms apart close the gap by 1284 each, so the bar is full after about 22
// frames.
const u32 kBarRaceStep = 1250;
const u32 kFramesAfterFullBar = 3;
const u32 kDefaultMaxBarTime = 38000;
const u32 kFileNameSize = 128;
// The top seven eighths of the picture fill the screen.
const f32 kPictureV = 0.875f;

CSystem* System() { return CSystem::s_pCSystem; }
CGfxSys* Gfx() { return CSystem::GetGfxDevice(); }
u32 Now() { return System()->GetTime(); }

Color4 PictureColour() { return gColor4(255, 129, 129, 129); }

// Also false before the asset manager exists, so callers can skip a piece without a check of their
// own.
bool TextureExists(u32 id) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  return assets != nullptr && assets->GetTexture(id) != nullptr;
}

// One textured piece of the screen with texture coordinates over the whole image.
void DrawPiece(u32 textureId, f32 x, f32 y, f32 w, f32 h, f32 v1) {
  // The corners run around the rectangle from (0, 0); v1 below 1 leaves the bottom of the image
  // out.
  SPolyT4 poly(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, v1, 0.0f, v1);
  Gfx()->SetCurrentTexture(textureId);
  Gfx()->DrawSpriteUV4(x, y, w, h, poly, PictureColour(), 0.0f, 0.0f, 0.0f, false, false);
}

int ShellLoadingMode() {
  return g_ShellHooks.m_pfnLoadingScreenMode != nullptr ? g_ShellHooks.m_pfnLoadingScreenMode() : 0;
}
}  // namespace

// Built on the first call, when the constructor runs Reset.
CLoadingScreen* CLoadingScreen::Get() {
  static CLoadingScreen s_LoadingScreen;
  return &s_LoadingScreen;
}

void CLoadingScreen::Reset() {
  // The first Get can come before the system exists; the timers then start from 0.
  const u32 now = System() != nullptr ? Now() : 0;
  m_enabled = false;
  m_showTip = false;
  m_currentTip = 0;
  m_tipString[0] = '\0';
  m_demoMode = false;
  m_LoadStartTime = 0;
  m_PreviousLoadTime = 0;
  m_frameTime = now;
  m_inputUpdateTime = now;
  mp_LevelName = nullptr;
  m_artLevelNum = 0;
  m_showBar = true;
  m_maxBarTime = kDefaultMaxBarTime;
  whichGeneric = 0;
  m_BarHeight = 12.0f;
  m_MaxBarLength = 251.0f;
  m_BarEndsWidth = 16.0f;
  m_BarPosX = 339.5f;
  m_BarPosY = 231.5f;
  m_LoadingStringX = 588.0f;
  m_LoadingStringY = 215.0f;
  m_LoadingStringScale = 1.0f;
  // Static because only the pointer is kept, and it has to stay valid after Reset returns.
  static char s_DefaultCaption[] = "Loading";
  m_LoadingString = s_DefaultCaption;
  m_LoadingStringHintX = 588.0f;
  m_LoadingStringHintY = 115.0f;
  m_LoadingStringHintScale = 1.0f;
}

// maxLength includes both end pieces, so it must be at least twice endsWidth or the body's length
// turns negative.
void CLoadingScreen::SetBarParams(f32 posX, f32 posY, f32 height, f32 maxLength, f32 endsWidth) {
  m_BarPosX = posX;
  m_BarPosY = posY;
  m_BarHeight = height;
  m_MaxBarLength = maxLength;
  m_BarEndsWidth = endsWidth;
}

// The text is not copied: it has to live as long as it is the caption.
void CLoadingScreen::SetStringParams(f32 x, f32 y, f32 scale, char* text) {
  m_LoadingStringX = x;
  m_LoadingStringY = y;
  m_LoadingStringScale = scale;
  m_LoadingString = text;
}

// Every early return leaves m_tipString as it was. The demo text does not advance m_currentTip, so
// the normal rotation carries on where it stopped.
void CLoadingScreen::TakeTip(bool demoMode) {
  const CTable* global = CTable::s_pGlobalTable;
  const char* tip = nullptr;
  if (demoMode) {
    if (global == nullptr || !global->TryToGetString(kDemoTipId, tip)) {
      tip = "Demo";
    }
  } else {
    CTable* tips = nullptr;
    // An empty tips table keeps the previous tip (no entry to take).
    if (global == nullptr || !global->TryToGetTable(kTipsTableId, tips) || tips->m_iNumItems <= 0) {
      return;
    }
    // Advances before reading: after a Reset, five tips come in the order 1, 2, 3, 4, 0. The
    // modulus also brings the index back into range when the table has become shorter.
    m_currentTip = (m_currentTip + 1) % static_cast<u32>(tips->m_iNumItems);
    if (!tips->TryToGetStringByIndex(static_cast<int>(m_currentTip), tip)) {
      return;
    }
  }
  // Longer tips are cut to the buffer.
  std::snprintf(m_tipString, sizeof m_tipString, "%s", tip);
}

void CLoadingScreen::PictureFileName(long artLevelNum, char* out, u32 size) {
  const char* base = g_cEngineConfig.m_bIsPAL ? "Screens/PAL" : "Screens/Loading";
  const char* const kConsole = "_Gamecube";
  if (artLevelNum == -1) {
    if (g_cEngineConfig.m_eTerritory != TERRITORY_EUROPE) {
      std::snprintf(out, size, "%s_legal%s.png", base, kConsole);
      return;
    }
    // The English picture also serves the languages without a case below.
    const char* format = "%s_legal%s_e%s.png";
    switch (g_cEngineConfig.m_eLanguage) {
      case LANGUAGE_FRENCH:
        format = "%s_legal%s_f%s.png";
        break;
      case LANGUAGE_ITALIAN:
        format = "%s_legal%s_i%s.png";
        break;
      case LANGUAGE_GERMAN:
        format = "%s_legal%s_g%s.png";
        break;
      case LANGUAGE_SPANISH:
        format = "%s_legal%s_s%s.png";
        break;
      default:
        break;
    }
    std::snprintf(out, size, format, base, kConsole, "");
  } else if (artLevelNum == -2) {
    std::snprintf(out, size, "%s_renderware.png", base);
  } else if (artLevelNum == 0) {
    // The first call after a Reset gives "Screens/Loading00a.png", the next
    // "Screens/Loading00.png". Each call flips the choice, so call this once per showing.
    std::snprintf(out, size, whichGeneric == 0 ? "%s%02da.png" : "%s%02d.png", base, 0);
    whichGeneric ^= 1;
  } else {
    // Picture 7 becomes "Screens/Loading07.png" outside PAL.
    std::snprintf(out, size, "%s%02ld.png", base, artLevelNum);
  }
}

void CLoadingScreen::Enable(long artLevelNum, bool showBar, const char* levelName, bool showTip, bool demoMode) {
  Gfx()->SetSpriteAngle(0.0f);
  // Done even when the screen is already up, so the next poll and frame wait a full interval from
  // here.
  m_frameTime = m_inputUpdateTime = Now();
  if (!m_enabled) {
    if (showTip) {
      TakeTip(demoMode);
    }
    char fileName[kFileNameSize];
    PictureFileName(artLevelNum, fileName, sizeof fileName);
    // A failed load is tolerated: DrawOnly finds no texture and fills the screen with black.
    LoadTexture(fileName, kPictureId);
    m_showTip = showTip;
    mp_LevelName = levelName;
    m_artLevelNum = static_cast<s32>(artLevelNum);
    m_showBar = showBar;
    m_demoMode = demoMode;
  }
  m_enabled = true;
  // An Enable during a timed load keeps the first start time, so the bar does not jump back.
  if (m_LoadStartTime == 0) {
    m_LoadStartTime = Now();
    m_PreviousLoadTime = 0;
  }
}

bool CLoadingScreen::LoadTexture(const char* fileName, unsigned long id) {
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  const u32 heap = SYSID("HeapRwLoadingScreen");
  // The allocation setting belongs to the shared asset manager, so it is put back whether or not
  // the load worked.
  const STextureAssetAllocDesc saved = assets->GetTextureAllocDesc();
  assets->SetTextureAllocDesc({heap, heap});
  CHWImage* hwImage = nullptr;
  CImage image;
  if (image.ReadFromFile(fileName)) {
    // Covers both the object and the creation of its texture; the pop below must be reached on
    // success and failure alike.
    MemPushHeap(heap);
    hwImage = new CHWImage;
    if (!hwImage->CreateFromImage(&image, 1, false)) {
      delete hwImage;
      hwImage = nullptr;
    }
    MemPopHeap();
  }
  image.Unload();
  assets->SetTextureAllocDesc(saved);
  return hwImage != nullptr && assets->AddTexture(hwImage, static_cast<u32>(id), true) != nullptr;
}

void CLoadingScreen::Disable() {
  if (m_showBar) {
    // The race shortens m_maxBarTime itself, because DrawBar divides by it; the saved value is
    // restored for the next load.
    const u32 savedMaxBarTime = m_maxBarTime;
    while (static_cast<u32>(System()->ElapsedTime(m_LoadStartTime)) < m_maxBarTime) {
      if (PumpFrame()) {
        // Stops at 0, as an unsigned 1000 - 1250 would wrap to a huge time and the loop would run
        // on.
        m_maxBarTime = m_maxBarTime > kBarRaceStep ? m_maxBarTime - kBarRaceStep : 0;
      }
    }
    // Counts presented frames rather than calls, so the full bar is seen for three frames.
    for (u32 frames = 0; frames < kFramesAfterFullBar;) {
      if (PumpFrame()) {
        ++frames;
      }
    }
    m_maxBarTime = savedMaxBarTime;
  }
  // Cleared only after the loops: with the shell mode at 0, DrawAndRender presents nothing once
  // the screen is down.
  m_enabled = false;
  // Unbinds the picture before its release.
  Gfx()->SetCurrentTexture(0ul);
  if (CAssetManager::s_pGlobalAssetManager != nullptr) {
    CAssetManager::s_pGlobalAssetManager->ReleaseTexture(kPictureId);
  }
  if (m_LoadStartTime != 0) {
    // Includes the time the race took.
    m_PreviousLoadTime = static_cast<u32>(System()->ElapsedTime(m_LoadStartTime));
    m_LoadStartTime = 0;
  }
}

bool CLoadingScreen::PumpFrame() {
  if (DrawAndRender(true)) {
    return true;
  }
  VIWaitForRetrace();
  return false;
}

bool CLoadingScreen::DrawAndRender(bool bDraw) {
  CHomeButtonPass homePass(nullptr, RENDER_NONE, 0, nullptr);
  CSystem* system = System();
  CGfxSys* gfx = Gfx();
  // Before the system exists there is no clock to tick and nothing to present.
  if (system == nullptr) {
    return false;
  }
  const int shellMode = ShellLoadingMode();
  const bool up = m_enabled || shellMode != 0;
  // Input has its own timer, so it can be polled on a call that shows no frame.
  if (up && static_cast<u32>(system->ElapsedTime(m_inputUpdateTime)) > kInputInterval) {
    if (CSystem::GetInputDevice() != nullptr) {
      CSystem::GetInputDevice()->Update();
    }
    CHomeButtonManager::Get()->Update();
    m_inputUpdateTime = Now();
  }
  // Ticks on every call, even with the screen down.
  system->Tick();
  const u32 interval = g_cEngineConfig.m_bIsPAL || g_cEngineConfig.m_bIsPAL50 ? kPalFrameInterval : kFrameInterval;
  bool presented = false;
  if (up && gfx != nullptr && static_cast<u32>(system->ElapsedTime(m_frameTime)) > interval) {
    const f32 width = static_cast<f32>(RsGlobalGetWidth());
    const f32 height = static_cast<f32>(RsGlobalGetHeight());
    // A hook that reports a nonzero mode needs the update and render hooks set too, since both are
    // called directly.
    if (shellMode != 0) {
      g_ShellHooks.m_pfnLoadingScreenUpdate();
      gfx->ViewportsConfig(true, true);
      if (gfx->InitConsole(width, height, nullptr)) {
        gfx->SetRenderMode(RENDER_SHELL);
        g_ShellHooks.m_pfnLoadingScreenRender();
      }
      gfx->EndConsole(nullptr);
    } else {
      gfx->ViewportsConfig(true, true);
      // InitConsole comes first so that it runs with bDraw false as well; such a frame is still
      // presented, without the picture.
      if (gfx->InitConsole(width, height, nullptr) && bDraw) {
        DrawOnly();
      }
      gfx->EndConsole(nullptr);
    }
    // Runs after the console is closed, so the HOME menu lies over the picture or the shell.
    homePass.BeginPass();
    homePass.EndPass();
    // A shown frame, counted as the render manager's are.
    VIFlush();
    gfx->Show(true);
    // Taken after the frame is shown, so time spent presenting does not count towards the next
    // interval.
    m_frameTime = Now();
    presented = true;
  }
  // Called whether or not a frame was presented.
  if (g_ShellHooks.m_pfnAfterLoadingScreenFrame != nullptr) {
    g_ShellHooks.m_pfnAfterLoadingScreenFrame();
  }
  return presented;
}

void CLoadingScreen::DrawOnly() {
  if (!m_enabled) {
    return;
  }
  CGfxSys* gfx = Gfx();
  short w = 0;
  short h = 0;
  gfx->GetConsoleDims(w, h);
  gfx->SetCurrentTexture(0ul);
  if (TextureExists(kPictureId)) {
    DrawPiece(kPictureId, 0.5f, 0.5f, w, h, kPictureV);
  } else {
    // Without the picture the screen is filled with opaque black and the bar is left out.
    SPolyT4 poly(0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f);
    gfx->DrawSpriteUV4(0.0f, 0.0f, w, h, poly, gColor4(255, 0, 0, 0), 0.0f, 0.0f, 0.0f, false, false);
    return;
  }
  if (m_showBar) {
    DrawBar();
  }
  // Caption, level name and tip need the fonts, which come with the font manager.
}

void CLoadingScreen::DrawBar() {
  // The bar appears only when all three pieces are loaded.
  if (!TextureExists(kBarStartId) || !TextureExists(kBarMiddleId) || !TextureExists(kBarEndId)) {
    return;
  }
  const f32 w = m_BarEndsWidth;
  const f32 x = m_BarPosX;
  const f32 y = m_BarPosY;
  const f32 h = m_BarHeight;
  // With the defaults 251 - 2 * 16 = 219.
  const f32 body = m_MaxBarLength - 2.0f * w;
  DrawPiece(kBarStartId, x, y, w, h, 1.0f);
  const u32 elapsed = static_cast<u32>(System()->ElapsedTime(m_LoadStartTime));
  // This test also keeps the division from a zero m_maxBarTime, which the race in Disable can
  // reach.
  if (elapsed < m_maxBarTime) {
    // The growing middle runs on into the end piece's place, up to 2 short of the full length: at
    // 19000 of 38000 ms it is 233 / 2 = 116.5 long. Once full, it shrinks to the body and the end
    // piece takes the last 16.
    const f32 length = (body + w - 2.0f) * static_cast<f32>(elapsed) / static_cast<f32>(m_maxBarTime);
    DrawPiece(kBarMiddleId, x + w, y, length, h, 1.0f);
  } else {
    DrawPiece(kBarMiddleId, x + w, y, body, h, 1.0f);
    DrawPiece(kBarEndId, x + w + body, y, w, h, 1.0f);
  }
}
