// The "VoiceAnim" component: lip-sync of one character's voice lines. Placeholder until
// lip-sync playback lands: no line ever starts, so the component is never running and no
// mouth shape waits.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"

class CVoiceAnimComponent : public CAbstractComponent {
 public:
  CVoiceAnimComponent() { m_iType = COMPONENT_VOICE_ANIM; }
  void Finalize() override {}
  void Update() override {}

  // Silences every speaking character.
  static void StopPlayingAllVoiceAnims() {}

  bool IsAnimRunning() const { return m_bAnimIsRunning; }
  // A new mouth shape waits to be taken by the character.
  bool IsCurAnimNew() const { return m_bCurAnimIsNew; }
  u32 GetCurAnimID() const { return m_eCurAnim; }
  void NotifyCurAnimStarted() { m_bCurAnimIsNew = false; }
  void StopVoiceAnim() {
    m_bAnimIsRunning = false;
    m_bCurAnimIsNew = false;
  }

  bool m_bAnimIsRunning = false;
  bool m_bCurAnimIsNew = false;
  u32 m_eCurAnim = 0;
  u32 m_currentVoiceAnimID = 0;  // the line playing: the key of the face-shape tables
};
