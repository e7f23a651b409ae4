/*
 * Runs the HOME menu from a once-per-frame Update: it gathers the pads' state for the menu,
 * watches for HOME, and then either opens the menu or, when the menu is disabled, shows the icon
 * for a short time. Opening fades sound effects, music and movie to 0 and closing brings them
 * back, so the volumes saved by FadeOutSound must last until FadeInSound. Initialize must come
 * first; until then Update only runs LotCheckUpdate and Render draws nothing.
 */
#include "System/Platform/HomeButtonManager.h"

#include "Audio/Audio.h"
#include "Console/SC/SC.h"
#include "Console/WPAD/WPAD.h"
#include "Movie/Movie.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonIcon.h"
#include "System/Platform/LotCheck.h"

namespace {
const f32 kIconTime = 1500.0f;
const f32 kIconFade = 250.0f;
const f32 kIconStep = 33.0f;
const f32 kSoundFadeTime = 0.35f;
const f32 kMovieFullVolume = 100.0f;
}  // namespace

CHomeButtonManager* CHomeButtonManager::Get() {
  static CHomeButtonManager s_cManager;
  return &s_cManager;
}

CHomeButtonManager::CHomeButtonManager()
    : m_bIsInitialized(0),
      m_bIsCurrentlyDisplayed(0),
      m_bIsEnabled(1),
      m_bDisplayIcon(0),
      m_fIconAlpha(0.0f),
      m_fIconDisplayTime(0.0f),
      m_pProhibitedIcon(nullptr),
      m_SoundFadeTime(kSoundFadeTime),
      m_fResumeSfxMasterVolume(0.0f),
      m_fResumeMusicVolume(),
      m_HBMDataInfo(),
      m_HBMControllerData() {}

// Needs HeapPerm and HeapPermFast to exist, as the aliases point at them. An icon already made is
// kept, so a second call does not create another.
void CHomeButtonManager::Initialize() {
  MemAliasHeap(RememberCStringToID("HeapHomeButton"), 0, SYSID("HeapPerm"));
  MemAliasHeap(RememberCStringToID("HeapHomeButtonFast"), 0, SYSID("HeapPermFast"));
  m_HBMControllerData = HBMControllerData();
  InitHomeButtonInfo();
  MemPushHeap(SYSID("HeapHomeButton"));
  if (m_pProhibitedIcon == nullptr) {
    m_pProhibitedIcon = gCreateProhibitedIcon();
  }
  MemPopHeap();
  m_cMenu.Create(m_HBMDataInfo);
  m_bIsInitialized = 1;
}

void CHomeButtonManager::InitHomeButtonInfo() {
  const u8 language = SCGetLanguage();
  m_HBMDataInfo.region = language >= 1 && language <= 6 ? language : 0;
  m_HBMDataInfo.backFlag = 1;
  m_HBMDataInfo.cursor = 0;
  m_HBMDataInfo.adjust[0] = 1.3684211f;
  m_HBMDataInfo.adjust[1] = 1.0f;
  const bool fiftyHertz = CSystem::s_pCSystem != nullptr && CSystem::s_pCSystem->m_fSystemStep == 0.04f;
  // The step counted in sixtieths of a second: 0.04 x 60 = 2.4, and 1/30 x 60 = 2.0.
  m_HBMDataInfo.frameDelta = fiftyHertz ? 2.4f : 2.0f;
}

bool CHomeButtonManager::IsLoneHomePressed() const {
  for (const HBMKPadData& record : m_HBMControllerData.wiiCon) {
    // Equality, not a bit test: HOME pressed in the same sample as another button does not count.
    if (record.kpad != nullptr && record.kpad->trig == WPAD_BUTTON_HOME) {
      return true;
    }
  }
  return false;
}

// The time runs down from 1500 by 33 per call, whatever the real frame time. Alpha rises while t
// is above 1250 (0 at 1500, 0.924 at 1269), then keeps that last value, as neither branch runs,
// until t drops below 250, where it equals t / 250. The call that starts at 15 ends the icon.
void CHomeButtonManager::UpdateIcon() {
  const f32 t = m_fIconDisplayTime;
  if (t > kIconTime - kIconFade) {
    m_fIconAlpha = 1.0f - (t - (kIconTime - kIconFade)) / kIconFade;
  } else if (t < kIconFade) {
    m_fIconAlpha = 1.0f - (kIconFade - t) / kIconFade;
  }
  m_fIconDisplayTime = t - kIconStep;
  if (m_fIconDisplayTime <= 0.0f) {
    m_fIconDisplayTime = 0.0f;
    m_bDisplayIcon = 0;
  }
}

void CHomeButtonManager::Update() {
  LotCheckUpdate();
  if (!m_bIsInitialized) {
    return;
  }
  CInputSys* input = CInputSys::Get();
  for (int chan = 0; chan < kInputChannels; ++chan) {
    HBMKPadData& record = m_HBMControllerData.wiiCon[chan];
    if (input->m_aPads[chan].m_bIsAttached) {
      record.kpad = &input->m_KPads[chan][0];
      record.pos = record.kpad->pos;
      record.use_devtype = record.kpad->dev_type;
    } else {
      record.kpad = nullptr;
    }
  }
  if (!m_bIsCurrentlyDisplayed && IsLoneHomePressed()) {
    if (!m_bIsEnabled) {
      if (!m_bDisplayIcon) {
        m_bDisplayIcon = 1;
        m_fIconDisplayTime = kIconTime;
        m_fIconAlpha = 0.0f;
      }
    } else {
      // Must run before the volumes change and only as the menu opens; a second run would save the
      // faded 0 as the volume to restore.
      FadeOutSound();
      CMovie::SetVolume(0.0f, m_SoundFadeTime);
      m_bIsCurrentlyDisplayed = 1;
      m_cMenu.Init();
    }
  }
  if (m_bDisplayIcon) {
    UpdateIcon();
  }
  if (m_bIsCurrentlyDisplayed) {
    // A negative result leaves the menu open. The two restart buttons are tested first, because
    // the last branch takes the remaining results from 0 up and closes the menu.
    const HBMSelectBtnNum result = m_cMenu.Calc(m_HBMControllerData);
    if (result == HBM_SELECT_BTN1) {
      SetupForRestart(true);
    } else if (result == HBM_SELECT_BTN2) {
      SetupForRestart(false);
    } else if (result >= 0) {
      m_bIsCurrentlyDisplayed = 0;
      FadeInSound();
      CMovie::SetVolume(kMovieFullVolume, m_SoundFadeTime);
    }
  }
}

void CHomeButtonManager::Render() {
  if (m_bIsInitialized && m_bIsCurrentlyDisplayed) {
    m_cMenu.Draw();
  }
}

void CHomeButtonManager::FadeOutSound() {
  m_fResumeSfxMasterVolume = CAudio::Get()->GetSfxMasterVolume();
  CMusic* music = CMusic::Get();
  for (int channel = E_AMBIENT; channel < MAX_MUSIC_TYPES; ++channel) {
    m_fResumeMusicVolume[channel] = music->GetVolume(static_cast<E_MUSIC_TYPE>(channel));
  }
  CAudio::Get()->SetSfxMasterVolume(0.0f, m_SoundFadeTime);
  for (int channel = E_AMBIENT; channel < MAX_MUSIC_TYPES; ++channel) {
    music->SetVolume(static_cast<E_MUSIC_TYPE>(channel), 0.0f, m_SoundFadeTime);
  }
}

void CHomeButtonManager::FadeInSound() {
  CAudio::Get()->SetSfxMasterVolume(m_fResumeSfxMasterVolume, m_SoundFadeTime);
  CMusic* music = CMusic::Get();
  for (int channel = E_AMBIENT; channel < MAX_MUSIC_TYPES; ++channel) {
    music->SetVolume(static_cast<E_MUSIC_TYPE>(channel), m_fResumeMusicVolume[channel], m_SoundFadeTime);
  }
}

// Changes what FadeInSound will restore, so it matters while the menu is open; the next
// FadeOutSound overwrites it.
void CHomeButtonManager::SetSfxResumeVolume(float volume) { m_fResumeSfxMasterVolume = volume; }

void CHomeButtonManager::SetMusicResumeVolume(E_MUSIC_TYPE channel, float volume) {
  m_fResumeMusicVolume[channel] = volume;
}
