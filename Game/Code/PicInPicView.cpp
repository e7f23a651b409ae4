/*
 * Switches viewport camera 1 and the HUD's frame together; a missing graphics system or frame is
 * skipped, so the other half still works, and a frame already in the wanted state gets no message.
 */
#include "Game/Code/PicInPicView.h"

#include "Shell/Code/ShManager.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"

namespace {
const u32 kPIPFrame = 0xBCAE89EB;
const u32 kPIPViewport = 1;

// The frame, when the HUD has one.
CShObject* Frame() { return CShManager::Get() != nullptr ? CShManager::GetShObject(kPIPFrame, false) : nullptr; }
}  // namespace

void gShowPicInPicView() {
  if (CSystem::s_pCGfxSys != nullptr) {
    CSystem::s_pCGfxSys->ActivateViewportCamera(kPIPViewport);
  }
  CShObject* frame = Frame();
  if (frame != nullptr && frame->m_bHidden) {
    frame->RecvMessage(ShMsg().Unhide, 0, nullptr, nullptr, false);
  }
}

void gHidePicInPicView() {
  if (CSystem::s_pCGfxSys != nullptr) {
    CSystem::s_pCGfxSys->DeactivateViewportCamera(kPIPViewport);
  }
  CShObject* frame = Frame();
  if (frame != nullptr && !frame->m_bHidden) {
    frame->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  }
}
