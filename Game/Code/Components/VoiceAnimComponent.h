// The "VoiceAnim" component: a character speaks. A voice line plays as a preloaded stream on a
// music channel and starts when the character takes the line's first mouth shape; the line's
// mouth track is then followed against the stream's clock, each change announced to the
// character, which plays it on its mouth channel. Every instance is registered, so that all
// lip-sync stops at once.
#pragma once

#include "Audio/Music.h"
#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Game/Code/VoiceAnim.h"

class CAnimationAsset;

class CVoiceAnimComponent : public CAbstractComponent {
 public:
  static const int kMaxVoiceAnims = 279;
  // A preloaded stream waiting this many updates for its character starts without it.
  static const int kMaxSyncWait = 51;

  explicit CVoiceAnimComponent(const char* prefix = nullptr);
  ~CVoiceAnimComponent() override;
  CVoiceAnimComponent(const CVoiceAnimComponent&) = delete;
  CVoiceAnimComponent& operator=(const CVoiceAnimComponent&) = delete;

  void Finalize() override {}
  void Update() override;

  void ChangeCharacterPrefix(const char* prefix);
  // The line by id, or by name when the id is 0; the prefix argument, when given, in place of
  // the character's. 0 when the channel is busy, the line, its prefix table or its track is
  // missing, or the stream does not start.
  int StartVoiceAnim(E_MUSIC_TYPE channel, u32 voiceId, const char* voiceName, u32, const char* prefix);
  void StopVoiceAnim();
  static void StopPlayingAllVoiceAnims();

  bool IsAnimRunning() const { return m_bAnimIsRunning; }
  u32 GetCurAnimID() const { return m_eCurAnim; }
  f32 GetCurChangeTime() const { return m_fCurTime; }
  // False while the stream waits and is not yet preloaded.
  bool IsCurAnimNew() const;
  // Starts the waiting stream the first time.
  void NotifyCurAnimStarted();
  // The next change of the track into the pending shape; false at the track's end.
  bool GotoNextAnimChange();

  f32 m_fAnimTime;
  u32 m_Time;  // ms of the system clock when the stream started
  bool m_bAnimIsRunning;
  CAnimationAsset* m_pCurAnimAsset;
  bool m_bCurAnimIsNew;
  SMouthTrackCursor m_Track;  // the next byte of the mouth track
  f32 m_fLastChangeTime;
  f32 m_fCurTime;    // s from the stream's start: when the pending shape takes over
  u32 m_eCurAnim;    // the current mouth shape
  u32 m_eNextAnim;   // the pending one
  bool m_bHasNext;
  int m_waitingForVoiceSync;  // non-zero while the preloaded stream waits; counts updates
  E_MUSIC_TYPE m_musicType;
  u32 m_characterPrefixID;
  u32 m_currentVoiceAnimID;  // the line playing: the key of the face-shape tables

 private:
  void StartStream();
  static CVoiceAnimComponent** Registry();
};
