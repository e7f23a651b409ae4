// The HOME-button menu manager: a lone HOME press on a remote opens our HOME menu over the
// game (Console-free: System/Platform/HomeButtonManagerMenu.h); sound and movie volume fade
// out while it is open and back when it closes; the choice returns to the system menu or
// resets. While the menu is disabled a HOME press shows the "not available" icon instead.
// Updated once per frame by the main loop and by every loop that blocks it; the reset and
// power sequences pending at that moment run first, on this (the game) thread.
#pragma once

#include "Audio/Music.h"
#include "Console/Types.h"
#include "System/Platform/HomeButtonManagerMenu.h"

class CHWImage;

class CHomeButtonManager {
 public:
  static CHomeButtonManager* Get();

  // Once, by the game's first master state.
  void Initialize();
  void InitHomeButtonInfo();
  void Update();
  // Draws the menu while it is open (the HOME-button render pass's end).
  void Render();
  void FadeOutSound();
  void FadeInSound();
  // A volume the game asks for while the menu is open: what closing the menu restores.
  void SetSfxResumeVolume(float volume);
  void SetMusicResumeVolume(E_MUSIC_TYPE channel, float volume);

  u8 m_bIsInitialized;
  u8 m_bIsCurrentlyDisplayed;
  u8 m_bIsEnabled;
  u8 m_bDisplayIcon;
  f32 m_fIconAlpha;
  f32 m_fIconDisplayTime;  // milliseconds left
  CHWImage* m_pProhibitedIcon;  // made by Initialize; drawn by the HOME-button render pass
  f32 m_SoundFadeTime;     // seconds
  f32 m_fResumeSfxMasterVolume;
  f32 m_fResumeMusicVolume[MAX_MUSIC_TYPES];
  HBMDataInfo m_HBMDataInfo;
  HBMControllerData m_HBMControllerData;
  CHomeButtonMenu m_cMenu;

 private:
  CHomeButtonManager();
  bool IsLoneHomePressed() const;
  void UpdateIcon();
};
