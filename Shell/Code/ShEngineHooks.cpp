// The shell's side of the engine's hooks and its font client, filled in before main runs.
#include "Font/FontManager.h"
#include "Font/FontPages.h"
#include "Shell/Code/DemoManager.h"
#include "Shell/Code/ShDffTextures.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Platform/ShellHooks.h"

namespace {
// A font's pages as one of the shell's texture sets.
class CShFontPages : public CFontPages {
 public:
  // The count comes from the loaded set, so it is also the upper bound for GetPage, which does no
  // range check of its own.
  int GetNumPages() const override { return m_cTextures.m_iNumTextures; }
  SFontPageTexture GetPage(int index) const override {
    const CShDffAsset& asset = m_cTextures.m_aTextures[index];
    return SFontPageTexture{asset.m_pAsset, asset.m_fWidth, asset.m_fHeight};
  }

  CShDffTextures m_cTextures;
};

// The set goes out through pPages before it is loaded, so a caller that gets false still holds the
// object; nothing here deletes it.
bool LoadFontPages(CFontPages*& pPages, const char* base, int count) {
  CShFontPages* pShellPages = new CShFontPages();
  SysAssert(pShellPages != nullptr, "RegisterFontFile - Unable to allocate font textures!\n");
  pPages = pShellPages;
  return pShellPages->m_cTextures.LoadTextureSet(base, count, true);
}

void Create() { CShManager::Instantiate(); }

int LoadingScreenMode() {
  const CShManager* shell = CShManager::Get();
  return shell != nullptr ? shell->m_iLoadingScreenEnabledMode : 0;
}

// The manager must exist by now: this hook and LoadingScreenRender use it without the null test
// that LoadingScreenMode makes.
void LoadingScreenUpdate() {
  CShManager* shell = CShManager::Get();
  if (shell->m_iLoadingScreenEnabledMode != CShManager::kLoadingScreenKeepsUpdating) {
    shell->Update();
  }
}

void LoadingScreenRender() { CShManager::Get()->Render(); }

void AfterLoadingScreenFrame() {
  if (CShManager::Get() != nullptr) {
    CShManager::Get()->CheckLegalScreenDeferredMode();
  }
}

void DrawFrontLayer() {
  CShManager* shell = CShManager::Get();
  if (shell == nullptr) {
    return;
  }
  shell->DrawMessageBox();
  for (u32 i = 0; i < CShManager::kNumCursors; ++i) {
    shell->GetCursor(i)->Draw();
  }
}

// Rewinds the countdown as well as stopping it, so after ReleaseDemoCountdown, which only sets the
// running flag, it starts over from its full time.
void HoldDemoCountdown() {
  CCountdownTimer& timer = CDemoManager::Get()->mDemoStartTimer;
  timer.m_fCurrTime = timer.m_fInitTime;
  timer.m_TimerOn = false;
}

void ReleaseDemoCountdown() { CDemoManager::Get()->mDemoStartTimer.m_TimerOn = true; }

// The constructor of the one static object does the registration during static initialisation. The
// initialiser list is positional: the functions must keep the member order of SShellHooks, and
// since several share a signature, a swap would still compile.
struct SRegistrar {
  SRegistrar() {
    g_ShellHooks = SShellHooks{&Create,
                               &LoadingScreenMode,
                               &LoadingScreenUpdate,
                               &LoadingScreenRender,
                               &AfterLoadingScreenFrame,
                               &DrawFrontLayer,
                               &HoldDemoCountdown,
                               &ReleaseDemoCountdown};
    CFontManager::ms_pfnLoadPages = &LoadFontPages;
  }
} s_cRegistrar;
}  // namespace
