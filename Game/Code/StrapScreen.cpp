/*
 * Shows a start-up picture that fades in, holds and fades out, and plays the intro movies after it
 * when the shell asks for them. gProcessStrapScreen loads the picture for the console's language
 * and aspect ratio and runs its own frame loop until CStrapFade reports the end. In each pass
 * Begin has to come before Decide, because Decide uses the elapsed time and fade position that
 * Begin computed. The movies are reached through a function pointer in the shell's hooks, which a
 * static object fills in before the program's main code runs.
 */
#include "Game/Code/StrapScreen.h"

#include <cstdio>

#include "Assets/AssetManager.h"
#include "Assets/wii/HWImage.h"
#include "Console/GX/GX.h"
#include "Console/Host/Options.h"
#include "Console/SC/SC.h"
#include "Console/VI/VI.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/Globals.h"
#include "Shell/Code/ShGameHooks.h"
#include "System/Config/ConfigFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"

namespace {
const u32 kFadeTime = 500;
const u32 kInputDelay = 1000;
// Counted from the start of the screen, not from the end of the fade-in. Left alone, the picture
// starts to fade at 15000 ms and is gone about 500 ms later.
const u32 kAutoEndTime = 15000;
const u32 kNumPads = 4;
// The developer option that keeps the intro movies from playing; absent, they play.
const u32 kOptionSkipIntroMovies = 0xFC6B419E;

const char* const kIntroMovies[] = {"qellogo", "kyvlogo", "chip"};

// Languages without a picture of their own, English among them, share the "us" one.
const char* LanguagePart(u8 language) {
  switch (language) {
    case SC_LANG_JAPANESE:
      return "jp";
    case SC_LANG_GERMAN:
      return "German";
    case SC_LANG_FRENCH:
      return "French";
    case SC_LANG_SPANISH:
      return "Spanish";
    case SC_LANG_DUTCH:
      return "Dutch";
    default:
      return "us";
  }
}

// Tests held buttons rather than new presses, so one that was already down when input opens also
// ends the screen.
bool AnyButtonHeld() {
  const CInputSys* input = CSystem::GetInputDevice();
  for (u32 pad = 0; pad < kNumPads; ++pad) {
    if (input->GetAllButtonsHeldNow(pad) != 0) {
      return true;
    }
  }
  return false;
}

// The picture over the 640 x 448 screen, white with the fade's alpha.
void DrawStrap(CHWImage* image, u8 alpha) {
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->SetCurrentTexture(image, static_cast<f32>(image->m_Width), static_cast<f32>(image->m_Height),
                         image->m_bHasAlpha != 0);
  // The alpha sits in the low byte: 128 gives 0xFFFFFF80, white at about half strength.
  const u32 colour = 0xFFFFFF00u | alpha;
  // The corners are moved by half a pixel but still span 640 by 448. Texture coordinates run from
  // 0 to 1, so the whole picture is stretched to that area whatever its own size.
  const Vertex2DFormat quad[4] = {{-0.5f, -0.5f, -5.0f, 0.0f, 0.0f, colour},
                                  {639.5f, -0.5f, -5.0f, 1.0f, 0.0f, colour},
                                  {-0.5f, 447.5f, -5.0f, 0.0f, 1.0f, colour},
                                  {639.5f, 447.5f, -5.0f, 1.0f, 1.0f, colour}};
  CPlatformGfx::RenderImmediateQuad(quad, CPlatformGfx::Color32To4(colour));
}

void DrawHomeMenu(CHomeButtonPass& pass) {
  const CHomeButtonManager* home = CHomeButtonManager::Get();
  if (!home->m_bIsCurrentlyDisplayed && !home->m_bDisplayIcon) {
    return;
  }
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
  states->SetAlphaTest(KYV_DISABLE, false);
  states->SetZEnable(KYV_DISABLE, false);
  pass.BeginPass();
  pass.EndPass();
  // Selects the standard shader again after the pass, so the next picture is not drawn with a
  // shader the pass may have chosen.
  CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
}

void PlayIntroMovies() {
  if (HostGetOptions().skipIntro) {
    // This path never reaches gPlayIntroMovies, which otherwise enables the HOME menu, so it has
    // to be done here as well.
    CHomeButtonManager::Get()->m_bIsEnabled = true;
    return;
  }
  // The lambda captures nothing and so converts to the plain function pointer that
  // gPlayIntroMovies takes.
  gPlayIntroMovies([](const char* name, bool skippable, MovieAudioType type) {
    return CMovie::movie(name, skippable, type);
  });
}

struct SRegistration {
  SRegistration() { g_ShGameHooks.m_pfnPlayIntroMovies = PlayIntroMovies; }
};
SRegistration s_Registration;
}  // namespace

// A 16:9 setting with German gives "Screens/Wii/strap_16_9_832x456_German.png"; any other aspect
// value takes the 640x480 picture.
void gGetStrapPictureName(u8 language, u8 aspect, char* pName, size_t size) {
  std::snprintf(pName, size, "%sstrap_%s_%s.png", "Screens/Wii/",
                aspect == SC_ASPECT_RATIO_16x9 ? "16_9_832x456" : "640x480", LanguagePart(language));
}

CStrapFade::CStrapFade(u32 now)
    : m_StartTime(now), m_FadeStartTime(now), m_Elapsed(0), m_T(0.0f), m_bFadingOut(false) {}

bool CStrapFade::Begin(u32 now) {
  m_Elapsed = now - m_StartTime;
  // Unsigned subtraction keeps the difference right even if the millisecond clock wraps. At 250 ms
  // into a fade t is 0.5, and it is capped at 1 so that the alpha stays in range during the hold.
  const f32 t = static_cast<f32>(now - m_FadeStartTime) / static_cast<f32>(kFadeTime);
  m_T = t < 1.0f ? t : 1.0f;
  return !(m_bFadingOut && m_T >= 1.0f);
}

bool CStrapFade::AcceptsInput() const { return m_Elapsed > kInputDelay; }

u8 CStrapFade::Decide(u32 now, bool bButtonHeld) {
  // Starts the fade-out once; a button held later cannot restart it. Input opens after 1000 ms and
  // the fade-in lasts 500, so the picture is at full alpha by then and does not jump.
  if (!m_bFadingOut && (m_Elapsed >= kAutoEndTime || (AcceptsInput() && bButtonHeld))) {
    m_bFadingOut = true;
    m_FadeStartTime = now;
    m_T = 0.0f;
  }
  const u8 alpha = static_cast<u8>(255.0f * m_T);
  // At m_T 0.5 the scaled alpha is 127, which gives 127 while fading in and 128 while fading out.
  return m_bFadingOut ? static_cast<u8>(255 - alpha) : alpha;
}

void gProcessStrapScreen() {
  if (HostGetOptions().skipIntro) {
    return;
  }
  CHomeButtonPass homePass(nullptr, RENDER_NONE, 0, nullptr);
  char name[64];
  gGetStrapPictureName(SCGetLanguage(), SCGetAspectRatio(), name, sizeof name);
  const u32 textureId = SYSID("WristStrap");
  // Temporary loading is switched on just for the picture and switched back right after, so later
  // assets are not loaded in that mode.
  gSetupTemporaryAssetLoading();
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  CTextureAsset* texture = assets->AddTextureFromFile(name, textureId, false);
  gSetupPermanentAssetLoading();
  // Without its picture the screen keeps its timing and draws nothing.
  CHWImage* image = texture != nullptr ? texture->GetImage() : nullptr;
  if (image == nullptr) {
    SysWarning("Strap picture %s not loaded; the screen draws nothing\n", name);
  }
  CSystem* system = CSystem::s_pCSystem;
  CGfxSys* gfx = CSystem::GetGfxDevice();
  CInputSys* input = CSystem::GetInputDevice();
  // Loading took time; ticking first makes the fade start from now instead of from before the
  // load.
  system->Tick();
  CStrapFade fade(system->GetTime());
  CRenderStateManager* states = CRenderStateManager::s_pRenderStateManager;
  states->SetBlendMode(BLEND_NORMAL, false);
  states->SetAlphaTest(KYV_DISABLE, false);
  states->SetAlphaBlend(KYV_ENABLE, false);
  GXSetDispCopyGamma(GX_GM_1_0);
  SysMessage("Strap screen %s\n", name);
  bool bFadingOut = false;
  while (fade.Begin(system->GetTime())) {
    gfx->ViewportsConfig(true, true);
    const bool console = gfx->InitConsole(gfx->m_ScreenPixelSize.x, gfx->m_ScreenPixelSize.y, nullptr);
    system->Tick();
    // The remotes are not read in the first second, so AnyButtonHeld is asked only after an
    // update.
    if (fade.AcceptsInput()) {
      input->Update();
    }
    const u8 alpha = fade.Decide(system->GetTime(), fade.AcceptsInput() && AnyButtonHeld());
    if (fade.IsFadingOut() && !bFadingOut) {
      SysMessage("Strap screen fading out at %u ms\n", fade.GetElapsed());
      bFadingOut = true;
    }
    // Only the drawing is skipped without a console or picture. The rest of the pass still runs,
    // so the timing and the HOME menu carry on.
    if (console && image != nullptr) {
      DrawStrap(image, alpha);
    }
    gfx->EndConsole(nullptr);
    CHomeButtonManager::Get()->Update();
    DrawHomeMenu(homePass);
    // A shown frame, counted as the render manager's are.
    VIFlush();
    gfx->Show(true);
  }
  SysMessage("Strap screen ended at %u ms\n", fade.GetElapsed());
  // Tests the texture and not the image: a texture that loaded without an image still has to be
  // released.
  if (texture != nullptr) {
    assets->ReleaseTexture(textureId);
  }
  states->SetAllState();
}

void gPlayIntroMovies(int (*play)(const char*, bool, MovieAudioType)) {
  // Comes before the checks so that the HOME menu is enabled even when no movie plays.
  CHomeButtonManager::Get()->m_bIsEnabled = true;
  if (CConfigFile::GetInteger(kOptionSkipIntroMovies, 0) != 0 || gIsKiosk360Version()) {
    return;
  }
  // The result of each movie is logged and does not stop the next one.
  for (const char* movie : kIntroMovies) {
    SysMessage("Intro movie %s: %d\n", movie, play(movie, true, MOVIE_AUDIO_STEREO));
  }
}
