// Choosing and playing a character's animation scripts, the recent-animation ring and the
// key frames.
#include <cstdio>

#include "Assets/AssetManager.h"
#include "Audio/Audio.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/SceneObjectAnims.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Math/Random.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// Plays a character's animations by type. A type names a table of scripts per gender; one script
// is chosen by load state, filter, recent use and pose, then its body goes to channel 1, its face
// to channel 2 and its key frames are queued. UpdateAnimations feeds channel 3 from the voice
// component, starts the animation waiting behind a pose change and fires key frames as the body's
// time passes them. m_pNextKeyFrame is the shared cursor: ProcessKeyFrame acts on it, its callers
// move it, and starting another animation first runs what is left of the list.
const f32 kDefaultBlendPeriod = 0.3f;
const f32 kMouthBlendPeriod = 0.1f;
const f32 kKeyFramesPerSecond = 30.0f;
const int kRandomTries = 20;
const u32 kChannelZeroID = 0xA379995B;
const u32 kFemaleAutoFaces[3] = {0x1B613608, 0x826867B2, 0xF56F5724};
const u32 kMaleAutoFaces[3] = {0x54590DE5, 0xCD505C5F, 0xBA576CC9};
// Room for "Anim_Player_ChangePose_%d_to_%d" with one-digit poses and more.
const int kPoseChangeNameSize = 32;
// Pose-change animations being started, one inside the other.
int g_iPoseChangeDepth = 0;

bool IsLoaded(u32 id) { return CAssetManager::s_pGlobalAssetManager->GetAnimation(id) != nullptr; }

// Turns a frame number into seconds for comparison with the body channel's time; frame 45 gives
// 1.5.
f32 KeyFrameTime(const CTable* keyFrame) {
  return static_cast<f32>(keyFrame->GetInteger(SYSID("Frame"), false)) / kKeyFramesPerSecond;
}

// A "Channel" value: 0 to 3, or a channel's name id; -1 for anything else.
int ChannelOf(const CTable* params) {
  const CTableItem* item = params->GetItemByName(SYSID("Channel"));
  if (item == nullptr) {
    return -1;
  }
  if (item->GetType() == CTableInteger::ms_iTypeID) {
    const int channel = static_cast<const CTableInteger*>(item)->m_iValue;
    return channel >= 0 && channel < static_cast<int>(CAnimControlComponent::kNumChannels) ? channel : -1;
  }
  if (item->GetType() != CTableSysID::ms_iTypeID) {
    return -1;
  }
  const u32 id = static_cast<const CTableSysID*>(item)->m_iValue;
  if (id == kChannelZeroID) {
    return 0;
  }
  if (id == SYSID("Body")) {
    return 1;
  }
  if (id == SYSID("Face")) {
    return 2;
  }
  return id == SYSID("Voice") ? 3 : -1;
}

}  // namespace

// The character's own table hides a global one with the same id. Null means the id is no type at
// all, and DetermineAnimStatus and PlayAnimationWithinSequence then treat it as the id of a single
// animation.
CTable* CAnimatedCharacterComponent::GetAnimTypeTable(u32 id) {
  CTable* table = m_pAllCharacterAnims != nullptr ? m_pAllCharacterAnims->GetTable(id, false) : nullptr;
  return table != nullptr ? table : CTable::s_pGlobalTable->GetTable(id, false);
}

// Once the ring has filled, each new id replaces the oldest, so an animation stops being recent
// after kAnimBufferSize further stores.
void CAnimatedCharacterComponent::StoreInAnimBuffer(u32 id) {
  g_animBuffer[g_animBufferIndex] = id;
  g_animBufferIndex = (g_animBufferIndex + 1) % kAnimBufferSize;
}

bool CAnimatedCharacterComponent::IsInAnimBuffer(u32 id) const {
  // Ten entries are compared per step, so kAnimBufferSize must stay a multiple of 10 or the last
  // step reads past the ring.
  for (int i = 0; i < kAnimBufferSize; i += 10) {
    const u32* b = &g_animBuffer[i];
    if (b[0] == id || b[1] == id || b[2] == id || b[3] == id || b[4] == id || b[5] == id || b[6] == id ||
        b[7] == id || b[8] == id || b[9] == id) {
      return true;
    }
  }
  return false;
}

CTable* CAnimatedCharacterComponent::GetGenderScripts(CTable* typeTable, u32 animType) const {
  CTable* scripts = typeTable->GetTable(m_iGender, false);
  SysAssert(scripts != nullptr, "Animation type %s has no %s section\n", GetStringFromSysID(animType),
            GetStringFromSysID(m_iGender));
  SysAssert(scripts->IsArray(), "Animation type %s: the %s section is not an array\n", GetStringFromSysID(animType),
            GetStringFromSysID(m_iGender));
  SysAssert(scripts->m_iNumItems > 0, "Animation type %s: the %s section is empty\n", GetStringFromSysID(animType),
            GetStringFromSysID(m_iGender));
  return scripts;
}

// Gives the first reason that applies, in the order unloaded, filtered, recent, wrong pose, so a
// recent script that also needs another pose counts as too recent. Where a script has a Body, its
// Face animation is not tested.
int CAnimatedCharacterComponent::IsAnimReadyToPlay(CTable* script) {
  u32 anim = 0;
  if (const CTable* body = script->GetTable(SYSID("Body"), false)) {
    anim = body->GetSysID(SYSID("Anim"), false);
  } else if (const CTable* face = script->GetTable(SYSID("Face"), false)) {
    anim = face->GetSysID(SYSID("Anim"), false);
  }
  if (!IsLoaded(anim)) {
    return AF_UNLOADED;
  }
  if (IsAnimFiltered(script)) {
    return AF_FILTERED;
  }
  if (IsInAnimBuffer(anim)) {
    return AF_TOO_RECENT;
  }
  int pose = 0;
  if (script->TryToGetInteger(kScriptNeededPoseID, pose) && static_cast<u32>(pose) != m_uAnimPose) {
    return AF_WRONG_POSE;
  }
  return AF_OK;
}

// Returns the status and puts the script's index in outIndex. The index is -1 for an id that is a
// single animation, and also when every script is filtered or unloaded, in which case the result
// is AF_NUM_REASONS.
int CAnimatedCharacterComponent::DetermineAnimStatus(u32 animType, int& outIndex, int requestedIndex) {
  outIndex = -1;
  CTable* typeTable = GetAnimTypeTable(animType);
  if (typeTable == nullptr) {
    if (!IsLoaded(animType)) {
      return AF_UNLOADED;
    }
    return IsInAnimBuffer(animType) ? AF_TOO_RECENT : AF_OK;
  }
  CTable* scripts = GetGenderScripts(typeTable, animType);
  const int count = scripts->m_iNumItems;
  int best = AF_NUM_REASONS;
  int bestIndex = -1;
  // True when the script at index is the answer; a better wrong pose or recent one is kept.
  auto take = [&](int index, int& status) {
    status = IsAnimReadyToPlay(scripts->GetTableByIndex(index, true));
    if (status == AF_FILTERED || status == AF_UNLOADED) {
      return false;
    }
    // A recent or wrong-pose script is at first only remembered, and a later one that ranks no
    // better ends the search. With a single script in the wrong pose, the first try stores index 0
    // as best, the second finds the same status, and index 0 is returned with AF_WRONG_POSE.
    if ((status == AF_WRONG_POSE || status == AF_TOO_RECENT) && status < best) {
      best = status;
      bestIndex = index;
      return false;
    }
    outIndex = index;
    return true;
  };
  int status = AF_NUM_REASONS;
  int index = requestedIndex;
  for (int attempt = 0; attempt < kRandomTries; ++attempt) {
    // The requested index gets the first try only; -1 or an index past the end makes that try
    // random too.
    if (attempt > 0 || index < 0 || index >= count) {
      index = EngAsyncRandom.GetRandom(count);
    }
    if (take(index, status)) {
      return status;
    }
  }
  // Random tries can miss a script, so the scripts are then tested in order before the remembered
  // best is used.
  for (index = 0; index < count; ++index) {
    if (take(index, status)) {
      return status;
    }
  }
  outIndex = bestIndex;
  return best;
}

void CAnimatedCharacterComponent::PlayDefaultBody() {
  if (m_pAnimControl == nullptr) {
    return;
  }
  m_pAnimControl->m_AnimChannels[1].m_BlendMode = ANIM_BLEND_REPLACE;
  m_pAnimControl->PlayAnimOnChannel(1, m_iGender == kGenderMale ? kMaleDefaultBodyAnim : kFemaleDefaultBodyAnim, 0.0f,
                                    LOOPING_HOLD);
}

// Starts an animation type, or a single animation when the id has no table. An index of -1 leaves
// the script to chance, and remember decides whether the body animation enters the recent ring.
void CAnimatedCharacterComponent::PlayAnimationWithinSequence(u32 animType, int index, bool remember) {
  m_iNextAnimType = 0;
  // The key frames the last script has not fired yet run skipped: their animations end in
  // their final pose and no sound plays. Fired ones are not run again (a card they showed
  // may have been hidden since).
  if (m_pKeyFrames != nullptr) {
    // This has to run before a script is chosen, because a skipped ChangePose still sets
    // m_uAnimPose, which DetermineAnimStatus reads.
    for (CTableItem* item = m_pNextKeyFrame; item != nullptr; item = item->GetNextItem()) {
      SysAssert(item->GetType() == CTable::ms_iTypeID, "A key frame of %s is not a table\n",
                GetStringFromSysID(m_iAnimType));
      m_pNextKeyFrame = static_cast<CTable*>(item);
      ProcessKeyFrame(true);
    }
    // Cleared before the nested call for a pose change, which would otherwise run the last key
    // frame again.
    m_pNextKeyFrame = nullptr;
  }
  f32 blend = kDefaultBlendPeriod;
  f32 speed = 1.0f;
  u32 bodyAnim = animType;
  CTable* script = nullptr;
  CTable* typeTable = GetAnimTypeTable(animType);
  if (typeTable != nullptr) {
    int chosen = -1;
    const int status = DetermineAnimStatus(animType, chosen, index);
    // Covers AF_NUM_REASONS too, whose index of -1 must not reach GetTableByIndex. m_iAnimType and
    // m_pCurrentAnim go on describing the previous script.
    if (status >= AF_FILTERED) {
      PlayDefaultBody();
      return;
    }
    if (status == AF_WRONG_POSE) {
      const CTable* poses = typeTable->GetTable(kPoseListOverrideID, false);
      poses = poses != nullptr ? poses : typeTable->GetTable(kPoseListID, false);
      if (poses != nullptr && poses->m_iNumItems > 0) {
        const int newPose = poses->GetIntegerByIndex(EngAsyncRandom.GetRandom(poses->m_iNumItems), false);
        char name[kPoseChangeNameSize];
        std::snprintf(name, sizeof(name), "Anim_Player_ChangePose_%d_to_%d", static_cast<int>(m_uAnimPose), newPose);
        const u32 change = CStringToID(name);
        // When the pair has no transition, for example no Anim_Player_ChangePose_2_to_5, the pose
        // is simply set and the chosen script starts at once.
        if (GetAnimTypeTable(change) != nullptr) {
          // A change whose own scripts need another change nests; data that loops stops here.
          SysAssert(g_iPoseChangeDepth < kNumAnimPoses, "Pose changes for %s do not end\n",
                    GetStringFromSysID(animType));
          ++g_iPoseChangeDepth;
          PlayAnimationWithinSequence(change, -1, false);
          --g_iPoseChangeDepth;
          // These are set after the nested call because the transition's own scripts are chosen
          // against the old pose, and because that call clears m_iNextAnimType on entry.
          // UpdateAnimations starts the waiting animation when channel 1 has finished.
          m_uAnimPose = static_cast<u32>(newPose);
          m_iNextAnimType = animType;
          m_iNextAnimIndex = chosen;
          return;
        }
        m_uAnimPose = static_cast<u32>(newPose);
      }
    }
    CTable* scripts = GetGenderScripts(typeTable, animType);
    if (m_iAnimType != 0) {
      m_iLastAnimType = m_iAnimType;
    }
    m_iAnimType = animType;
    script = scripts->GetTableByIndex(chosen, false);
    SysAssert(script != nullptr, "Animation type %s: no script %d\n", GetStringFromSysID(animType), chosen);
    m_pCurrentAnim = script;
    f32 variance = 0.0f;
    if (script->TryToGetFloat(SYSID("SpeedVariance"), variance)) {
      // The difference of two draws from 0 to 100 tends towards zero, so speeds cluster around 1.
      // A variance of 0.2 with draws of 25 and 75 gives 1 + 0.2 * 50 / 100 = 1.1, and the limits
      // are 0.8 and 1.2.
      const int r1 = EngAsyncRandom.GetRandom(101);
      const int r2 = EngAsyncRandom.GetRandom(101);
      speed = 1.0f + variance * static_cast<f32>(r2 - r1) / 100.0f;
    }
    bodyAnim = 0;
    if (const CTable* body = script->GetTable(SYSID("Body"), false)) {
      body->TryToGetFloat(SYSID("BlendPeriod"), blend);
      bodyAnim = body->GetSysID(SYSID("Anim"), false);
      m_fNextKeyFrameTime = 0.0f;
      m_pNextKeyFrame = nullptr;
      m_pKeyFrames = script->GetTable(SYSID("KeyFrames"), false);
      if (m_pKeyFrames != nullptr && m_pKeyFrames->m_pItemListHead != nullptr) {
        CTableItem* first = m_pKeyFrames->m_pItemListHead;
        SysAssert(first->GetType() == CTable::ms_iTypeID, "A key frame of %s is not a table\n",
                  GetStringFromSysID(animType));
        m_pNextKeyFrame = static_cast<CTable*>(first);
        m_fNextKeyFrameTime = KeyFrameTime(m_pNextKeyFrame);
      }
    }
  }
  if (m_pAnimControl != nullptr) {
    const f32 start = m_bNeedsReset ? 0.0f : blend;
    CAnimController& bodyChannel = m_pAnimControl->m_AnimChannels[1];
    // An id that is not loaded is replaced by the gender's default body, which is not put in the
    // recent ring, so falling back leaves the ring unchanged.
    if (IsLoaded(bodyAnim)) {
      if (remember) {
        StoreInAnimBuffer(bodyAnim);
      }
    } else {
      bodyAnim = m_iGender == kGenderMale ? kMaleDefaultBodyAnim : kFemaleDefaultBodyAnim;
    }
    bodyChannel.m_BlendMode = ANIM_BLEND_REPLACE;
    m_pAnimControl->PlayAnimOnChannel(1, bodyAnim, start, LOOPING_HOLD);
    bodyChannel.m_Speed = speed;

    u32 face = 0;
    if (m_bAllowAutoFaceAnims) {
      face = (m_iGender == kGenderFemale ? kFemaleAutoFaces : kMaleAutoFaces)[EngAsyncRandom.GetRandom(3)];
    }
    if (script != nullptr) {
      if (const CTable* faceTable = script->GetTable(SYSID("Face"), false)) {
        // blend still holds the body's period, so a Face without its own BlendPeriod blends in
        // step with the body. Likewise face keeps the random automatic choice when the Face names
        // no Anim.
        faceTable->TryToGetFloat(SYSID("BlendPeriod"), blend);
        faceTable->TryToGetSysID(SYSID("Anim"), face);
      } else if (m_pVoiceAnimComponent != nullptr && m_pVoiceAnimComponent->IsAnimRunning()) {
        const CTable* shapes = m_iGender == kGenderMale ? m_pMaleFaceShapes : m_pFemaleFaceShapes;
        if (shapes != nullptr) {
          shapes->TryToGetSysID(m_pVoiceAnimComponent->m_currentVoiceAnimID, face);
        }
      }
    }
    CAnimController& faceChannel = m_pAnimControl->m_AnimChannels[2];
    if (face != 0) {
      faceChannel.m_BlendMode = ANIM_BLEND_ADD;
      m_pAnimControl->PlayAnimOnChannel(2, face, m_bNeedsReset ? 0.0f : blend, LOOPING_HOLD);
      faceChannel.m_Speed = speed;
    } else {
      // Otherwise the previous script's face would stay added on top of the new body.
      faceChannel.StopAnimation();
    }
  }
  FixUpFace();
  if (m_pAnimControl != nullptr && m_pVoiceAnimComponent != nullptr && !m_pVoiceAnimComponent->IsAnimRunning()) {
    m_pAnimControl->m_AnimChannels[3].StopAnimation();
  }
  // Cleared last, since both the body and the face blend above read it.
  m_bNeedsReset = false;
}

CTable* CAnimatedCharacterComponent::FollowingKeyFrame() const {
  CTableItem* next = m_pNextKeyFrame->GetNextItem();
  return next != nullptr && next->GetType() == CTable::ms_iTypeID ? static_cast<CTable*>(next) : nullptr;
}

void CAnimatedCharacterComponent::UpdateAnimations() {
  if (m_pAnimControl == nullptr) {
    return;
  }
  if (m_pVoiceAnimComponent != nullptr) {
    if (!m_pVoiceAnimComponent->IsAnimRunning()) {
      m_pAnimControl->m_AnimChannels[3].StopAnimation();
    } else if (m_pVoiceAnimComponent->IsCurAnimNew()) {
      const u32 shape = m_pVoiceAnimComponent->GetCurAnimID();
      if (IsLoaded(shape)) {
        m_pAnimControl->m_AnimChannels[3].m_BlendMode = ANIM_BLEND_ADD;
        m_pAnimControl->PlayAnimOnChannel(3, shape, kMouthBlendPeriod, LOOPING_HOLD);
      }
      // Reported even when the shape is not loaded, so that a missing shape also counts as dealt
      // with.
      m_pVoiceAnimComponent->NotifyCurAnimStarted();
    }
  }
  if (m_iNextAnimType != 0 && m_pAnimControl->IsFinished(1)) {
    const u32 next = m_iNextAnimType;
    m_iNextAnimType = 0;
    PlayAnimationWithinSequence(next, m_iNextAnimIndex, false);
  }
  // Key frames wait for the body's blend to end; those whose time passes meanwhile are caught up
  // by the loop below.
  if (m_pKeyFrames == nullptr || m_pAnimControl->IsBlending(1)) {
    return;
  }
  // One update can fire several: at a time of 0.7 seconds, frames 10 and 20 (0.33 and 0.67) are
  // both due. Only the next one is tested, so the list must be in order of Frame.
  while (m_pNextKeyFrame != nullptr && m_pAnimControl->GetTime(1) >= m_fNextKeyFrameTime) {
    CTable* fired = m_pNextKeyFrame;
    ProcessKeyFrame(false);
    if (m_pNextKeyFrame != fired) {
      continue;  // the key frame started another script
    }
    m_pNextKeyFrame = FollowingKeyFrame();
    m_fNextKeyFrameTime = m_pNextKeyFrame != nullptr ? KeyFrameTime(m_pNextKeyFrame) : 0.0f;
  }
}

// With skip set only the lasting effects are wanted: sounds are dropped, while showing a card and
// changing the pose still apply.
void CAnimatedCharacterComponent::ProcessKeyFrame(bool skip) {
  CTable* keyFrame = m_pNextKeyFrame;
  if (keyFrame == nullptr) {
    return;
  }
  const u32 func = keyFrame->GetSysID(SYSID("func"), false);
  CTable* params = keyFrame->GetTable(SYSID("FuncParams"), false);
  if (func == 0) {
    return;
  }
  if (func == SYSID("PlayAnimOnChannel")) {
    const int channel = params != nullptr ? ChannelOf(params) : -1;
    if (channel >= 0 && m_pAnimControl != nullptr) {
      gPlayAnimOnChannel(m_pAnimControl, static_cast<u32>(channel), params->GetSysID(SYSID("Anim"), false),
                    params->GetFloat(SYSID("BlendPeriod"), false), skip);
    }
  } else if (func == SYSID("PlaySfx")) {
    if (!skip && params != nullptr && gs_Poker.GetGame() != nullptr && !gIsAnyCutScene()) {
      const char* sound = params->GetString(SYSID("SoundEffect"), false);
      if (sound != nullptr) {
        CAudio::Get()->EmitSfx(0, static_cast<int>(CStringToID(sound)), 100.0f, 100.0f, 1, true, false, 0.0f,
                               nullptr, nullptr, 0, DROPOFF_FUNC_STANDARD);
      }
    }
  } else if (func == SYSID("PlayAnimOnCard")) {
    if (params != nullptr) {
      CCompositeObject* card =
          CCompositeObjectManager::Instance()->GetCompositeObjectByID(params->GetSysID(SYSID("Card"), false));
      SysAssert(card != nullptr, "PlayAnimOnCard - no card object\n");
      CAnimControlComponent* control = static_cast<CAnimControlComponent*>(card->GetComponent(COMPONENT_ANIM_CONTROL));
      SysAssert(control != nullptr, "PlayAnimOnCard - the card has no AnimControl\n");
      card->m_bIsHidden = 0;
      gPlayAnimOnChannel(control, 0, params->GetSysID(SYSID("Anim"), false), 0.0f, skip);
    }
  } else if (func == SYSID("ChangePose")) {
    int pose = 1;
    if (params != nullptr) {
      params->TryToGetInteger(SYSID("NewPose"), pose);
    }
    m_uAnimPose = static_cast<u32>(pose);
  } else if (ScriptFunction function = CShManager::GetFunction(func, true)) {
    if (params == nullptr) {
      // A key frame without parameters is given a table, because the skip flag reaches the
      // function inside it.
      params = keyFrame->AddTable(SYSID("FuncParams"));
    }
    params->AddBoolean(kKeyFrameSkipFlagID, skip);
    function(reinterpret_cast<CNamedClass*>(this), params);
  }
}
