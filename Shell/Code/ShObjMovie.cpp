/*
 * Decides on each update whether the shell movie should be running, and hands its frames to the
 * screen while it does. Update starts the movie or stops it and Draw shows it, both relying on one
 * visibility test. Whether a movie is playing is asked of CMovie, not kept here, so a movie that
 * ends is started again by a later Update.
 */
#include "Shell/Code/ShObjMovie.h"

#include "Movie/Movie.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// The rectangle the movie fills at scale 1.
const f32 kMovieSide = 256.0f;
}  // namespace

CShObjMovie::CShObjMovie() : m_pTextureAsset(CMovie::CreateShellTexAsset()) {}

CShObjMovie::~CShObjMovie() { CMovie::DestroyShellTexAsset(m_pTextureAsset); }

u32 CShObjMovie::GetType() const {
  static const u32 s_iType = SYSID("CShObjMovie");
  return s_iType;
}


int CShObjMovie::Init(const CTable& table) {
  if (m_bInitialized) {
    Exit();
  }
  const int result = CShObject::Init(table);
  mp_Filename = nullptr;
  m_bIsStarted = 0;
  m_bFileExists = 1;
  table.TryToGetString(SYSID("ShowMovie"), mp_Filename);
  return result;
}

bool CShObjMovie::IsVisible() const { return !m_bHidden && m_bDisplayed && m_cNormalColor.m_RGBA.alpha != 0; }

// Goes by CMovie's playing state and not by m_bIsStarted, so it stops whichever shell movie is
// playing.
void CShObjMovie::StopMovie() {
  if (CMovie::isShellMoviePlaying() != 0) {
    CMovie::stopShellMovie();
  }
  m_bIsStarted = 0;
}

int CShObjMovie::Update() {
  const int result = CShObject::Update();
  if (!IsVisible()) {
    StopMovie();
    return 1;
  }
  // A failed start clears m_bFileExists, which keeps Update from trying again on later frames
  // until Init sets it back to 1.
  if (CMovie::isShellMoviePlaying() == 0 && mp_Filename != nullptr && m_bFileExists != 0 &&
      CShManager::Get()->m_iDrawCyclesInSubState > 1) {
    if (CMovie::startShellMovie(mp_Filename, 0, m_pTextureAsset) < 0) {
      m_bFileExists = 0;
    } else {
      m_bIsStarted = 1;
    }
  }
  return result;
}

int CShObjMovie::Draw() {
  // Update takes any non-zero state as playing, but drawing needs a state of at least 2.
  if (!IsVisible() || !ShIsDrawnInThisPass(*this) || CMovie::isShellMoviePlaying() < 2) {
    return 1;
  }
  const CVec3f at = GetDisplayPos();
  // The 0.125 is added before truncation so that a position just under a whole pixel is not drawn
  // one short: 99.9 becomes 100.025, then 100.
  CMovie::DrawFrame(static_cast<unsigned long>(at.mAxis[0] + 0.125f), static_cast<unsigned long>(at.mAxis[1] + 0.125f),
                    static_cast<unsigned long>(kMovieSide * m_fCurScaleX),
                    static_cast<unsigned long>(kMovieSide * m_fCurScaleY));
  return 1;
}

void CShObjMovie::Exit() {
  StopMovie();
  CShObject::Exit();
}

CShObject* AllocCShObjMovie(const char*) { return new CShObjMovie; }
