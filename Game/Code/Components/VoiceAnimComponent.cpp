/*
 * Runs a spoken line in two phases that share the sync counter. StartVoiceAnim requests the stream
 * and offers the rest shape; the sound and its clock start when NotifyCurAnimStarted reports that
 * shape as taken, or when Update has waited too long. After that, Update holds one pending shape
 * and its due time, and marks a shape as new once the clock reaches it. A static registry of
 * instances lets the end of one stream halt lip-sync everywhere.
 */
#include "Game/Code/Components/VoiceAnimComponent.h"

#include <cstdio>

#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"

CVoiceAnimComponent** CVoiceAnimComponent::Registry() {
  static CVoiceAnimComponent* s_aAll[kMaxVoiceAnims] = {};
  return s_aAll;
}

CVoiceAnimComponent::CVoiceAnimComponent(const char* prefix)
    : m_fAnimTime(0.0f),
      m_Time(0),
      m_bAnimIsRunning(false),
      m_pCurAnimAsset(nullptr),
      m_bCurAnimIsNew(false),
      m_Track{0, true},
      m_fLastChangeTime(0.0f),
      m_fCurTime(0.0f),
      m_eCurAnim(0),
      m_eNextAnim(0),
      m_bHasNext(false),
      m_waitingForVoiceSync(0),
      m_musicType(E_VOICE2),
      m_characterPrefixID(0),
      m_currentVoiceAnimID(0) {
  m_iType = COMPONENT_VOICE_ANIM;
  ChangeCharacterPrefix(prefix);
  CVoiceAnimComponent** all = Registry();
  for (int i = 0; i < kMaxVoiceAnims; ++i) {
    if (all[i] == nullptr) {
      all[i] = this;
      break;
    }
  }
}

// Emptying the slot keeps StopPlayingAllVoiceAnims from reaching a destroyed instance and frees it
// for a later one.
CVoiceAnimComponent::~CVoiceAnimComponent() {
  CVoiceAnimComponent** all = Registry();
  for (int i = 0; i < kMaxVoiceAnims; ++i) {
    if (all[i] == this) {
      all[i] = nullptr;
    }
  }
}

void CVoiceAnimComponent::ChangeCharacterPrefix(const char* prefix) {
  if (prefix != nullptr) {
    m_characterPrefixID = RememberCStringToID(prefix);
  }
}

int CVoiceAnimComponent::StartVoiceAnim(E_MUSIC_TYPE channel, u32 voiceId, const char* voiceName, u32,
                                        const char* prefix) {
  CMusic* music = CMusic::Get();
  if (music->IsPlaying(channel)) {
    return 0;
  }
  // The busy check comes first, so a refused request leaves the current lip-sync untouched.
  StopVoiceAnim();
  m_waitingForVoiceSync = 0;
  const char* line = voiceId != 0 ? GetStringFromSysID(voiceId) : voiceName;
  if (line == nullptr) {
    return 0;
  }
  m_currentVoiceAnimID = voiceId != 0 ? voiceId : CStringToID(voiceName);
  CTable* index = GetAnimSyncedVoicesTable();
  SysAssert(index != nullptr, "Could not find the AnimSyncedVoices table\n");
  const u32 prefixId = prefix != nullptr ? CStringToID(prefix) : m_characterPrefixID;
  char stream[128];
  // With prefix "abc" and line "hello" the stream is "abc_hello"; without a prefix it is plain
  // "hello" and the table isn't consulted.
  if (prefixId != 0) {
    CTable* lines = nullptr;
    if (!index->TryToGetTable(prefixId, lines)) {
      return 0;
    }
    std::snprintf(stream, sizeof stream, "%s_%s", prefix != nullptr ? prefix : GetStringFromSysID(prefixId), line);
  } else {
    std::snprintf(stream, sizeof stream, "%s", line);
  }
  m_musicType = channel;
  if (!music->Play(channel, stream, false, false, true, 0, false)) {
    return 0;
  }
  m_waitingForVoiceSync = 1;
  m_fAnimTime = m_fLastChangeTime = m_fCurTime = 0.0f;
  if (!gFindMouthTrack(prefixId, m_currentVoiceAnimID, m_Track)) {
    return 0;  // no track: the stream stays preloaded on its channel
  }
  m_eCurAnim = kMouthRestShape;
  m_bHasNext = GotoNextAnimChange();
  m_bCurAnimIsNew = true;
  m_bAnimIsRunning = true;
  return 1;
}

// Only the mouth animation ends here; the music channel is not touched.
void CVoiceAnimComponent::StopVoiceAnim() {
  m_bAnimIsRunning = false;
  m_bCurAnimIsNew = false;
  m_pCurAnimAsset = nullptr;
}

void CVoiceAnimComponent::StopPlayingAllVoiceAnims() {
  CVoiceAnimComponent** all = Registry();
  for (int i = 0; i < kMaxVoiceAnims; ++i) {
    if (all[i] != nullptr && all[i]->m_bAnimIsRunning) {
      all[i]->StopVoiceAnim();
    }
  }
}

bool CVoiceAnimComponent::IsCurAnimNew() const {
  if (m_waitingForVoiceSync != 0 && !CMusic::Get()->IsPreLoaded(m_musicType)) {
    return false;
  }
  return m_bCurAnimIsNew;
}

void CVoiceAnimComponent::StartStream() {
  CMusic::Get()->StartPreLoaded(m_musicType);
  m_waitingForVoiceSync = 0;
  // The clock is read here and not at the request, so time spent preloading doesn't push the mouth
  // ahead of the sound.
  m_Time = CSystem::s_pCSystem->GetTime();
}

void CVoiceAnimComponent::NotifyCurAnimStarted() {
  if (m_waitingForVoiceSync != 0) {
    StartStream();
  }
  m_bCurAnimIsNew = false;
}

bool CVoiceAnimComponent::GotoNextAnimChange() {
  int frames = 0;
  u32 shape = 0;
  if (!gNextMouthChange(m_Track, frames, shape)) {
    return false;
  }
  m_fLastChangeTime = m_fCurTime;
  // Track delays are relative, so due times add up: delays of 6 and then 4 frames fall due at
  // frames 6 and 10.
  m_fCurTime = m_fLastChangeTime + static_cast<f32>(frames) / kMouthFramesPerSecond;
  m_eNextAnim = shape;
  return true;
}

void CVoiceAnimComponent::Update() {
  if (!m_bAnimIsRunning) {
    return;
  }
  if (m_waitingForVoiceSync != 0) {
    // The counter starts at 1, so the 50th waiting update brings it to 51 and starts the stream.
    if (++m_waitingForVoiceSync < kMaxSyncWait) {
      return;
    }
    SysMessage("\nVOICE ANIM IS STUCK WAITING FOR SYNC 0x%p - %d: starting the line without its character\n",
               static_cast<void*>(this), m_waitingForVoiceSync);
    StartStream();
  }
  CMusic* music = CMusic::Get();
  if (!music->IsPlaying(m_musicType)) {
    StopPlayingAllVoiceAnims();
    return;
  }
  m_fAnimTime += CSystem::s_pCSystem->m_DeltaTime;
  const f32 elapsed = static_cast<f32>(CSystem::s_pCSystem->GetTime() - m_Time) * 0.001f;
  // One long update can pass several due times; the loop catches up and only the latest shape is
  // left to play.
  while (m_bHasNext && elapsed >= m_fCurTime) {
    m_eCurAnim = m_eNextAnim;
    m_bCurAnimIsNew = true;
    m_bHasNext = GotoNextAnimChange();
  }
  // Waiting for the new flag to clear lets the character take the final shape before the animation
  // stops.
  if (!m_bHasNext && !m_bCurAnimIsNew) {
    StopVoiceAnim();  // the track's last shape has been taken
  }
}
