/*
 * Builds the four presenter characters from blueprints in the global table and plays a phrase
 * table through them. Construction creates each host's geometry and object and leaves them hidden;
 * StartHosts shows them and calls StartNextPhrase, which reads one line and starts its voice.
 * Update moves on to the next line once the voice channel is quiet, and gives an idle clip to a
 * host whose animation has finished. While m_CurrentHost is HOST_NONE no new line is started, and
 * after a talk m_TalkingDone says why it stopped. InitPositions takes the host places from the
 * game flow's node manager, which must hold them by then.
 */
#include "Game/Code/Components/HostCharactersComponent.h"

#include "Assets/AssetManager.h"
#include "Assets/Model.h"
#include "Audio/Music.h"
#include "Game/Code/AssetLoading.h"
#include "Game/Code/CharacterBlueprints.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/PokerCameraComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GObject.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

// These arrays run in parallel and are indexed by eHosts: entry 2 of each belongs to HOST_PRO. The
// order must stay the same in all of them.
const u32 gs_HostCharacterIDs[NUM_HOSTS] = {0x1BB70026, 0xF7CD26E9, 0x0A1302D1, 0x94779772};
const u32 gs_HostBlueprintIDs[NUM_HOSTS] = {0x30B7B0B0, 0xDB800BB3, 0x11CB925E, 0x0731714C};
const u32 gs_HostOptionsIDs[NUM_HOSTS] = {0x68250197, 0x68250197, 0x68250197, 0x68250197};
const u32 HostIdleAnims[NUM_HOSTS] = {0xCF8179AB, 0xB8F3695E, 0x50620A82, 0xF1F509CE};
const u32 gs_HostEnumIDs[NUM_HOSTS] = {0x175F95CD, 0xB8ED85DF, 0x62528EED, 0x9982554C};

namespace {
// Node files give angles in degrees.
const f32 kDegreesToRadians = 3.1415927f / 180.0f;

// Gives null both when there is no geometry entry and when the entry has no model, so callers need
// only one check.
CModel* LoadedModel(u32 id) {
  CGeometryAsset* geometry = CAssetManager::s_pGlobalAssetManager->GetGeometry(id, false);
  return geometry != nullptr ? static_cast<CModel*>(geometry->m_pAsset) : nullptr;
}
}  // namespace

CHostCharactersComponent::CHostCharactersComponent()
    : m_startTime(0),
      m_CurrentHost(HOST_NONE),
      m_PhraseTable(nullptr),
      m_CurrentPhraseCount(0),
      m_MaxPhrases(0),
      m_TalkingDone(0),
      m_StartPhraseDelay(0) {
  m_iType = COMPONENT_HOST_CHARACTERS;
  for (int host = 0; host < NUM_HOSTS; ++host) {
    m_pHosts[host] = CreateHost(static_cast<eHosts>(host));
  }
  // Has to follow the loop, because SetHidden goes through the pointers in m_pHosts.
  SetHidden(true);
}

CHostCharactersComponent::~CHostCharactersComponent() {
  for (int host = 0; host < NUM_HOSTS; ++host) {
    // The object goes first, since its model component is bound to the geometry that is released
    // next.
    delete m_pHosts[host]->GetParentObject();
    CAssetManager::s_pGlobalAssetManager->ReleaseGeometry(gs_HostCharacterIDs[host]);
  }
}

// Works in two halves: a partial copy of the base body is registered under the host's own id, then
// an object is built around that id. CModelComponent looks the geometry up when it is constructed,
// so the order matters. If the base body is not loaded, the first half is skipped, but the object
// is still made and returned.
CPokerPlayerComponent* CHostCharactersComponent::CreateHost(eHosts host) {
  CTable* blueprint = CTable::s_pGlobalTable->GetTable(gs_HostBlueprintIDs[host], true);
  CTable* options = CTable::s_pGlobalTable->GetTable(gs_HostOptionsIDs[host], true);
  const u32 id = gs_HostCharacterIDs[host];

  // The lists are added to: emptied first, so that a host gets no earlier host's meshes.
  CTable::s_pGlobalTable->Delete(kBlueprintMeshList);
  CTable::s_pGlobalTable->Delete(kBlueprintTextureSwapList);
  gCreateMeshListFromBlueprint(blueprint);
  gCreateTextureSwapListFromBlueprint(blueprint);
  gSetupPlayerLoading(host);
  CAssetManager* assets = CAssetManager::s_pGlobalAssetManager;
  if (const CModel* base = LoadedModel(gGetBaseBodyID(blueprint))) {
    CTable* global = CTable::s_pGlobalTable;
    assets->LoadPartialGeometryFromMemory(base, id, global->GetTable(kBlueprintMeshList, true),
                                          global->GetTable(kBlueprintTextureSwapList, true), true);
    if (CModel* model = LoadedModel(id)) {
      model->BuildDisplayLists();
      // SetModelVisualProperties takes a graphics object, so a local one is bound to the new model
      // just for this call. The customize manager is opened and closed around it for each host.
      CGObject body;
      body.Init(assets->GetGeometry(id, true));
      CCustomizeManager* customize = CCustomizeManager::Get();
      customize->Init(blueprint, options, nullptr);
      customize->SetModelVisualProperties(&body);
      customize->Exit();
    }
  }
  // Stands outside the checks so that the loading set up for this host also ends when the base
  // body or the model is missing.
  gSetupTemporaryAssetLoading();

  // Only these two hosts get a voice prefix; the left and right hosts pass null.
  const char* prefix = host == HOST_PRO || host == HOST_ROOKIE ? gGetVoicePrefix(options, blueprint) : nullptr;
  CCompositeObject* object = new CCompositeObject(id);
  CPokerPlayerComponent* character = new CPokerPlayerComponent(blueprint, options, true, nullptr);
  object->AddComponent(character);
  object->AddComponent(new CVoiceAnimComponent(prefix));
  object->AddComponent(new CModelComponent(id, true));
  object->AddComponent(new CAnimControlComponent(true));
  object->Finalize();
  character->HideCardsOnHead();
  return character;
}

void CHostCharactersComponent::Finalize() {
  for (CPokerPlayerComponent* host : m_pHosts) {
    host->Finalize();
  }
}

void CHostCharactersComponent::InitPositions() {
  for (int host = 0; host < NUM_HOSTS; ++host) {
    SetHostPosition(static_cast<eHosts>(host));
  }
}

void CHostCharactersComponent::SetHostPosition(eHosts host) {
  const CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  CCompositeObject* object = m_pHosts[host]->GetParentObject();
  const CVec3f& angles = nodes.GetHostOrientation(static_cast<unsigned long>(host));
  object->m_Pos = gCharacterPositionAtNode(nodes.GetHostPosition(static_cast<unsigned long>(host)));
  // Node angles are converted first: 90 degrees becomes about 1.571 radians.
  object->m_Matrix.SetFromAngles(angles.mAxis[0] * kDegreesToRadians, angles.mAxis[1] * kDegreesToRadians,
                                 angles.mAxis[2] * kDegreesToRadians);
}

int CHostCharactersComponent::StartHosts(CTable* phrases) {
  if (phrases == nullptr) {
    return 0;
  }
  m_startTime = CSystem::s_pCSystem->GetTime();
  // Clears any earlier talk, but also hides everything and sets m_TalkingDone to TALK_ENDED.
  // Showing the hosts and resetting the fields must therefore come after it.
  EndHosts();
  SetHidden(false);
  GetParentObject()->m_bIsHidden = 0;
  m_PhraseTable = phrases;
  // StartNextPhrase increments before it reads, so -1 makes item 0 the first one read.
  m_CurrentPhraseCount = -1;
  m_MaxPhrases = phrases->m_iNumItems;
  m_TalkingDone = 0;
  m_StartPhraseDelay = 0;
  return StartNextPhrase() == 0 ? 1 : 0;
}

void CHostCharactersComponent::EndHosts() {
  SetHidden(true);
  GetParentObject()->m_bIsHidden = 1;
  if (CMusic::Get()->IsPlaying(E_VOICE2)) {
    gStopVoiceOver(true);
  }
  for (CPokerPlayerComponent* host : m_pHosts) {
    const CCompositeObject* object = host->GetParentObject();
    if (auto* voice = static_cast<CVoiceAnimComponent*>(object->GetComponent(COMPONENT_VOICE_ANIM))) {
      voice->StopVoiceAnim();
    }
    if (auto* channels = static_cast<CAnimControlComponent*>(object->GetComponent(COMPONENT_ANIM_CONTROL))) {
      channels->StopAll();
    }
  }
  // Without a current host, Update does not take the now silent voice channel as a cue for the
  // next phrase.
  m_CurrentHost = HOST_NONE;
  m_TalkingDone = TALK_ENDED;
  m_StartPhraseDelay = 0;
}

void CHostCharactersComponent::SetHidden(bool hidden) {
  for (CPokerPlayerComponent* host : m_pHosts) {
    host->GetParentObject()->m_bIsHidden = hidden ? 1 : 0;
  }
}

void CHostCharactersComponent::Update() {
  // The counter rises only while a host is talking. With a minimum of 15 the voice channel is
  // first looked at on the 16th update, so a voice that is not yet reported as playing is not
  // taken for a finished one.
  if (m_CurrentHost != HOST_NONE && ++m_StartPhraseDelay > kMinPhraseUpdates &&
      !CMusic::Get()->IsPlaying(E_VOICE2)) {
    StartNextPhrase();
  }
  // Tested after the phrase step, so a running talk still advances while the parent is hidden;
  // only the idle clips wait.
  if (GetParentObject()->m_bIsHidden != 0) {
    return;
  }
  for (int host = 0; host < NUM_HOSTS; ++host) {
    if (m_pHosts[host]->IsAnimationFinished()) {
      m_pHosts[host]->PlayScriptedAnimation(HostIdleAnims[host], -1);
    }
  }
}

u32 CHostCharactersComponent::PhraseID(int index) const {
  // The upper bound matters because StartNextPhrase can step past the last item and relies on
  // getting 0 back.
  const CTableItem* item = index < m_MaxPhrases ? m_PhraseTable->GetItemByIndex(index) : nullptr;
  if (item == nullptr) {
    return 0;
  }
  if (item->GetType() == CTableSysID::ms_iTypeID) {
    return static_cast<const CTableSysID*>(item)->m_iValue;
  }
  if (item->GetType() == CTableString::ms_iTypeID) {
    return CStringToID(static_cast<const CTableString*>(item)->GetString());
  }
  return 0;
}

// A line is a host id and a phrase string, with an optional camera marker and animation id in
// front. For a table of marker, animation, host and phrase, the count goes from -1 to 0 at the
// marker, 1 at the animation, 2 at the host and 3 at the phrase. The next call reaches 4 and
// returns TALK_END_OF_TABLE.
int CHostCharactersComponent::StartNextPhrase() {
  int status = 0;
  if (++m_CurrentPhraseCount >= m_MaxPhrases) {
    status = TALK_END_OF_TABLE;
  } else {
    if (PhraseID(m_CurrentPhraseCount) == kCameraMarker) {
      const u32 animation = PhraseID(++m_CurrentPhraseCount);
      CPokerCameraComponent* camera = CGameFlow::Get().m_pPokerCam;
      // The marker and its animation id are stepped over even when no camera move can be made, so
      // the host is still read from the right item.
      if (animation != 0 && camera != nullptr) {
        camera->SetCurrentAnimID(animation, false);
        camera->SetPokerCamMode(PCAM_CAMERA_ANIM);
      }
      ++m_CurrentPhraseCount;
    }
    // Past the end this is 0, which matches no host id, so a table that stops after a camera move
    // gives TALK_UNKNOWN_HOST.
    const u32 hostID = PhraseID(m_CurrentPhraseCount);
    int host = 0;
    while (host < NUM_HOSTS && gs_HostEnumIDs[host] != hostID) {
      ++host;
    }
    const char* phrase = nullptr;
    if (host == NUM_HOSTS) {
      status = TALK_UNKNOWN_HOST;
    } else if (++m_CurrentPhraseCount >= m_MaxPhrases ||
               !m_PhraseTable->TryToGetStringByIndex(m_CurrentPhraseCount, phrase)) {
      status = TALK_NO_PHRASE;
    } else {
      // Whatever is still speaking is stopped first, so that the new phrase has E_VOICE2 to
      // itself.
      CVoiceAnimComponent::StopPlayingAllVoiceAnims();
      gStopVoiceOver(true);
      auto* voice = static_cast<CVoiceAnimComponent*>(
          m_pHosts[host]->GetParentObject()->GetComponent(COMPONENT_VOICE_ANIM));
      if (voice->StartVoiceAnim(E_VOICE2, 0, phrase, 0, nullptr) == 0) {
        status = TALK_NO_VOICE;
      } else {
        m_CurrentHost = static_cast<eHosts>(host);
      }
      m_StartPhraseDelay = 0;
    }
  }
  // Any non-zero status ends the whole talk, not just this line: Update asks for no more phrases,
  // and AreHostsFinished hands out the reason.
  if (status != 0) {
    m_TalkingDone = status;
    m_CurrentHost = HOST_NONE;
  }
  return status;
}
