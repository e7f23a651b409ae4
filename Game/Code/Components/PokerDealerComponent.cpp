/*
 * Advances the dealer's current sequence: dealing hole cards, dealing draw replacements, turning
 * the board, peeking at the river or idling. UpdateAnimSequence chooses the step function from
 * m_iAnimSequenceID, and the steps keep their place in m_iAnimSeqState, with
 * m_bSequenceIsInitialized guarding the start work. Both deals walk round the table with
 * PlayerToLeft and share PlayDeal and WaitForDeal. m_iCardsToDeal has to be set before a hole-card
 * deal starts, because StepDeal only counts it down. The draw deal also waits on each player
 * component's m_bDoneDiscarding. Key frames of the running animations move the card objects.
 */
#include "Game/Code/Components/PokerDealerComponent.h"

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Game/Code/AI/Deck.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/SceneObjectAnims.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowSequences.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kTypeDealerIdle = 0xCD430D18;
const u32 kTypeDeal = 0xF299791B;
const u32 kTypePeekRiver = 0x5B9C50F2;
const u32 kCardFaceMaterial = 0x39306CCF;
const u32 kPlayAnimOnCardNoSkip = 0xBF06DAAF;
const u32 kAnnouncerKey = 0x7F84FD06;
const float kDealBlend = 0.3f;
const float kDealWrapBlend = 0.6f;
const float kDrawDealBlend = 0.5f;
const float kBoardHold = 1.0f;
const int kUnhurriedDeals = 5;

enum eStreet { STREET_FLOP, STREET_TURN, STREET_RIVER, NUM_STREETS };

// One row per street, in the order of eStreet, since the rows are indexed by it and so are the
// burnt card ids. The cards run from firstCard for numCards: the flop covers 0 to 2, the turn 3
// and the river 4.
const struct SStreet {
  u32 sequence;
  int important;
  u32 animType;
  int firstCard;
  int numCards;
  u32 eventHosts;     // announcers value 2
  u32 eventAnnouncer;  // value 1 (the flop reads the board instead)
} kStreets[NUM_STREETS] = {
    {kAnimSeqFlop, 2, 0xDDC3FBDE, 0, 3, 0x08B7A5F8, 0},
    {kAnimSeqTurn, 3, 0x3147AD4A, 3, 1, 0xE433F36C, 0x80E1E300},
    {kAnimSeqRiver, 4, 0x594193A3, 4, 1, 0x8B996200, 0xCFF99D63},
};

CCompositeObject* FindObject(u32 id) {
  return id != 0 ? CCompositeObjectManager::Instance()->GetCompositeObjectByID(id) : nullptr;
}

void SetCardFace(CCompositeObject* object, const CCard* card) {
  if (object == nullptr) {
    return;
  }
  if (auto* model = static_cast<CModelComponent*>(object->GetComponent(COMPONENT_MODEL))) {
    model->m_GeomObj.SetMaterialTexture(kCardFaceMaterial, gCardToImageID(card, LARGE_CARD));
  }
}

// Seats from one to another going clockwise; a full turn for the same seat.
int SeatsClockwise(int from, int to) {
  // Adding kMaxSeats keeps the left side of the remainder from going negative. With nine seats,
  // from 7 to 2 is (2 - 7 + 9) % 9 = 4.
  const int seats = (to - from + CGameFlow::kMaxSeats) % CGameFlow::kMaxSeats;
  return seats == 0 ? CGameFlow::kMaxSeats : seats;
}

void PlayVoiceEvent(u32 event) {
  gPlayVoiceOver(CScriptedEventManager::Get()->m_Vesk.GetVOStream(event), E_VOICE2);
}

}  // namespace

const u32 CPokerDealerComponent::ms_iCommunityCardIDs[kNumCommunityCards] = {
    0x0C14EED1, 0x7B13DE47, 0xE21A8FFD, 0x92707B72, 0xE5774BE4, 0, 0};
const u32 CPokerDealerComponent::ms_iBurnedCardIDs[kNumBurnedCards] = {0x82F5DD77, 0x1BFC8CCD, 0x6CFBBC5B};

CPokerDealerComponent::CPokerDealerComponent(CTable* blueprint, CTable* options, bool usesClonedGeom,
                                             CPokerGame* game)
    : CAnimatedCharacterComponent(blueprint, options, usesClonedGeom),
      m_iFirstPlayerDealt(0),
      m_iLastPlayerDealt(0),
      m_iCardsToDeal(0),
      m_iCardsDealt(0),
      m_pCommunityCards(),
      m_pBurnedCards() {
  CPokerDealerComponent::Clear();
  m_pGame = game;
}

void CPokerDealerComponent::Clear() {
  m_pGame = nullptr;
  m_bAllowAutoFaceAnims = true;
}

void CPokerDealerComponent::UpdateAnimSequence() {
  if (m_iAnimSequenceID == 0 || m_pGame == nullptr) {
    return;
  }
  CPokerNodeManager& nodes = CGameFlow::Get().m_NodeManager;
  // Seat lookups go through the node manager's current table, so it is this game's while the steps
  // run and the focused one again at the end.
  nodes.SetCurrentTable(m_pGame->m_SessionGameIndex);
  m_pAnimControl = static_cast<CAnimControlComponent*>(GetParentObject()->GetComponent(COMPONENT_ANIM_CONTROL));
  SStep step = {false, false, false};
  // Usually one pass. A hurried sequence repeats until it is done, so each hurried step must move
  // its state on or the loop would not end; a dealt card gives one more pass, which starts the
  // next deal without losing an update.
  do {
    step.dealt = false;
    const int last = m_iAnimSequenceID == kAnimSeqIdle        ? 2
                     : m_iAnimSequenceID == kAnimSeqDeal      ? 3
                     : m_iAnimSequenceID == kAnimSeqDealDiscard ? 5
                     : m_iAnimSequenceID == kAnimSeqPeekRiver ? 1
                                                              : 2;
    // A state of -1 asks the sequence to end. It starts over at 0 with hurry set, which stays set
    // for the later passes, and the initialized flag keeps the start work from running twice. Idle
    // handles -1 itself.
    if (m_iAnimSequenceID != kAnimSeqIdle && m_iAnimSeqState == -1) {
      step.hurry = true;
      m_iAnimSeqState = 0;
    } else if (m_iAnimSeqState > last && m_iAnimSequenceID != kAnimSeqIdle) {
      step.done = true;
      break;
    }
    switch (m_iAnimSequenceID) {
      case kAnimSeqIdle:
        StepIdle(step);
        break;
      case kAnimSeqDeal:
        StepDeal(step);
        break;
      case kAnimSeqDealDiscard:
        StepDealDiscard(step);
        break;
      case kAnimSeqFlop:
        StepBoard(step, STREET_FLOP);
        break;
      case kAnimSeqTurn:
        StepBoard(step, STREET_TURN);
        break;
      case kAnimSeqRiver:
        StepBoard(step, STREET_RIVER);
        break;
      case kAnimSeqPeekRiver:
        StepPeekRiver(step);
        break;
      default:
        step.done = true;
        break;
    }
  } while (!step.done && (step.hurry || step.dealt));
  if (step.done) {
    DoAnimSequenceDone();
  }
  nodes.SetCurrentTable(nodes.m_uFocusedTable);
}

bool CPokerDealerComponent::ChannelBlending() const { return m_pAnimControl != nullptr && m_pAnimControl->IsBlending(1); }

void CPokerDealerComponent::LookAtOff() {
  SetLookable(false);
  gMakeEveryoneLookAt(this);
}

// Idle goes round between state 2, waiting for the animation, and state 1, which starts another on
// the next update. Only -1 ends it.
void CPokerDealerComponent::StepIdle(SStep& step) {
  switch (m_iAnimSeqState) {
    case -1:
      step.done = true;
      return;
    case 0:
      m_AnimIsImportant = 0;
      SetLookable(true);
      [[fallthrough]];
    case 1:
      PlayAnimationWithinSequence(kTypeDealerIdle, -1, false);
      m_iAnimSeqState = 2;
      return;
    default:
      if (IsAnimationFinished()) {
        m_iAnimSeqState = 1;
      }
      return;
  }
}

void CPokerDealerComponent::PlayDeal(int playerIndex, float blend, bool hurry) {
  const int seat = static_cast<int>(CGameFlow::Get().m_NodeManager.GetSeatNumByPlayerIndex(playerIndex));
  PlayAnimationWithinSequence(kTypeDeal, seat, false);
  // Only a fade that started can be lengthened.
  if (m_pAnimControl != nullptr && m_pAnimControl->m_AnimChannels[1].m_pBlendAnimation != nullptr) {
    m_pAnimControl->m_AnimChannels[1].m_BlendPeriod = blend;
    m_pAnimControl->m_AnimChannels[1].m_BlendTime = blend;
  }
  if (!hurry) {
    CAudio::Get()->EmitSfx(0, static_cast<int>(gGetDealSound()), 100.0f, 100.0f, 1, true, false, 0.0f, nullptr,
                           nullptr, 0, DROPOFF_FUNC_STANDARD);
  }
  m_SequenceTimer.m_fTimer = 0.0f;
}

// With blendState 2 a deal goes from 2 to 3 and then returns true, and the caller picks the state
// that follows. Hurrying drops the waits but not the stages, so the loop in UpdateAnimSequence
// makes the extra calls.
bool CPokerDealerComponent::WaitForDeal(SStep& step, int blendState) {
  if (m_iAnimSeqState == blendState) {
    if (step.hurry || !ChannelBlending()) {
      m_iAnimSeqState = blendState + 1;
    }
    return false;
  }
  if (!step.hurry && !IsAnimationFinished()) {
    return false;
  }
  --m_iCardsToDeal;
  step.dealt = true;
  return true;
}

void CPokerDealerComponent::StepDeal(SStep& step) {
  if (m_iAnimSeqState == 0) {
    if (!m_bSequenceIsInitialized) {
      m_bSequenceIsInitialized = true;
      m_AnimIsImportant = 1;
      CScriptedEventManager::Get()->m_Vesk.m_checkCount = 0;
      m_iLastPlayerDealt = m_pGame->m_ButtonPlayerIndex;
      m_iCardsDealt = 0;
      if (CPokerHUD* hud = CPokerHUD::Get()) {
        hud->HidePicInPic();
      }
      LookAtOff();
    }
    m_iAnimSeqState = 1;
  }
  switch (m_iAnimSeqState) {
    case 1: {
      // m_iCardsToDeal is the total for the whole table, one off for each finished deal. The
      // sequence also ends here if there is no player to deal to.
      const CPokerPlayer* next = m_iCardsToDeal > 0 ? m_pGame->PlayerToLeft(m_iLastPlayerDealt) : nullptr;
      if (next == nullptr) {
        PlayAnimationWithinSequence(kTypeDealerIdle, -1, false);
        step.done = true;
        return;
      }
      // With 12 cards to deal, the first five play in full; as the fifth finishes, the other seven
      // are dealt in that same update.
      if (m_iCardsDealt >= kUnhurriedDeals) {
        step.hurry = true;
      }
      const int previous = m_iLastPlayerDealt;
      m_iLastPlayerDealt = next->m_PlayerIndex;
      const int seat = static_cast<int>(CGameFlow::Get().m_NodeManager.GetSeatNumByPlayerIndex(m_iLastPlayerDealt));
      PlayDeal(m_iLastPlayerDealt, previous > seat ? kDealWrapBlend : kDealBlend, step.hurry);
      m_iAnimSeqState = 2;
      return;
    }
    case 2:
    case 3:
      if (WaitForDeal(step, 2)) {
        ++m_iCardsDealt;
        m_iAnimSeqState = 1;
      }
      return;
    default:
      return;
  }
}

// State 0 finds the first player, 1 waits for the current player's discards, 2 deals or moves on,
// 3 and 4 wait for the deal to finish and 5 ends the sequence.
void CPokerDealerComponent::StepDealDiscard(SStep& step) {
  switch (m_iAnimSeqState) {
    case 0: {
      m_iAnimSeqState = 1;
      if (m_bSequenceIsInitialized) {
        return;
      }
      m_bSequenceIsInitialized = true;
      const CPokerPlayer* first = m_pGame->PlayerToLeft(m_pGame->m_ButtonPlayerIndex);
      if (first == nullptr) {
        step.done = true;
        return;
      }
      m_iFirstPlayerDealt = m_iLastPlayerDealt = first->m_PlayerIndex;
      LookAtOff();
      return;
    }
    case 1: {
      // A player who left the table counts as done and gets no card.
      CPokerPlayer* player = m_pGame->GetPlayer(m_iLastPlayerDealt);
      CPokerPlayerComponent* character = player != nullptr ? gGetPokerPlayerComponent(player) : nullptr;
      // m_bDoneDiscarding is set by the player's own draw sequence; until then the dealer idles.
      // Hurrying stops the wait.
      if (character != nullptr && !character->m_bDoneDiscarding && !step.hurry) {
        if (IsAnimationFinished()) {
          PlayAnimationWithinSequence(kTypeDealerIdle, -1, false);
        }
        return;
      }
      if (character != nullptr) {
        // Cleared as it is used, or the next draw round would not wait for this player.
        character->m_bDoneDiscarding = false;
      }
      const int discarded = player != nullptr ? player->GetCurrentHand()->m_NumCardsDiscarded : 0;
      // One deal animation stands for all the replacements: 3 discards give 1. Zero or a negative
      // count gives no deal, and state 2 goes straight to the next player.
      m_iCardsToDeal = discarded > 1 ? 1 : discarded;
      m_iAnimSeqState = 2;
      return;
    }
    case 2: {
      if (m_iCardsToDeal > 0) {
        PlayDeal(m_iLastPlayerDealt, kDrawDealBlend, step.hurry);
        m_iAnimSeqState = 3;
        return;
      }
      // Done once the turn reaches the first player again, or passes his seat if he left.
      const CPokerPlayer* next = m_pGame->PlayerToLeft(m_iLastPlayerDealt);
      // With nine seats, first player 2 and last dealt 7: back at 2 the distances are 4 and 4, so
      // it ends. If 2 has left and the next is 4, 6 against 4 ends it too; if the next is 8, 1
      // against 4 goes on.
      if (next == nullptr || SeatsClockwise(m_iLastPlayerDealt, next->m_PlayerIndex) >=
                                 SeatsClockwise(m_iLastPlayerDealt, m_iFirstPlayerDealt)) {
        m_iAnimSeqState = 5;
      } else {
        m_iLastPlayerDealt = next->m_PlayerIndex;
        m_iAnimSeqState = 1;
      }
      return;
    }
    case 3:
    case 4:
      if (WaitForDeal(step, 3)) {
        m_iAnimSeqState = 2;
      }
      return;
    default:
      step.done = true;
      return;
  }
}

// Only finds the objects; the steps that call it put the faces on afterwards, so it has to run
// before SetCardFace.
void CPokerDealerComponent::StartStreet(int street) {
  const SStreet& s = kStreets[street];
  m_pBurnedCards[street] = FindObject(ms_iBurnedCardIDs[street]);
  for (int i = s.firstCard; i < s.firstCard + s.numCards; ++i) {
    m_pCommunityCards[i] = FindObject(ms_iCommunityCardIDs[i]);
  }
}

void CPokerDealerComponent::StartCommentary(u32 sequence, int allowed) {
  int street = STREET_FLOP;
  // The search stops at the last row, so a sequence that is not a board street is treated as the
  // river.
  while (street < STREET_RIVER && kStreets[street].sequence != sequence) {
    ++street;
  }
  const SStreet& s = kStreets[street];
  if (allowed == 2) {
    PlayVoiceEvent(s.eventHosts);
  } else if (allowed == 1 && s.eventAnnouncer != 0) {
    PlayVoiceEvent(s.eventAnnouncer);
  } else if (allowed == 1) {
    CAnnouncerVOHandler& announcer = CScriptedEventManager::Get()->m_Vesk;
    if (announcer.HandleFlop(kAnnouncerKey) != 0) {
      announcer.ResetVOBeforeFlop();
      announcer.StartHostsVO(CTable::s_pGlobalTable->GetTable(kAnnouncerKey, false));
    }
  }
}

// State 0 starts the street, 1 waits for the animation and 2 holds for kBoardHold. The tests are
// separate ifs, not a switch, so one call can pass through several states.
void CPokerDealerComponent::StepBoard(SStep& step, int street) {
  const SStreet& s = kStreets[street];
  CPokerHUD* hud = CPokerHUD::Get();
  if (m_iAnimSeqState == 0) {
    if (!m_bSequenceIsInitialized) {
      m_bSequenceIsInitialized = true;
      m_AnimIsImportant = s.important;
      CScriptedEventManager::Get()->m_Vesk.m_checkCount = 0;
      LookAtOff();
      StartStreet(street);
      if (street == STREET_FLOP && hud != nullptr) {
        for (int i = 0; i < kNumCommunityCards; ++i) {
          hud->SetCommunityCardShown(i, false);
        }
      }
      if (street != STREET_FLOP) {
        StartCommentary(s.sequence, gAreAnnouncersAllowed(1));
      }
      PlayAnimationWithinSequence(s.animType, -1, false);
      if (street == STREET_FLOP) {
        StartCommentary(s.sequence, gAreAnnouncersAllowed(1));
      }
      for (int i = s.firstCard; i < s.firstCard + s.numCards; ++i) {
        SetCardFace(m_pCommunityCards[i], m_pGame->GetCommunityCard(i));
      }
    }
    m_iAnimSeqState = 1;
  }
  if (m_iAnimSeqState == 1) {
    if (!step.hurry && !IsAnimationFinished()) {
      return;
    }
    // The HUD and the game's displayed cards change only after the animation, so neither gives a
    // card away before it is turned. The timer restarts for the hold that follows.
    m_SequenceTimer.m_fTimer = 0.0f;
    for (int i = s.firstCard; hud != nullptr && i < s.firstCard + s.numCards; ++i) {
      hud->SetCommunityCardShown(i, true);
    }
    // The count is the cards now on show: 3 after the flop, 4 after the turn and 5 after the
    // river.
    m_pGame->UpdateDisplayedCommunityCards(s.firstCard + s.numCards);
    m_pGame->UpdateDisplayedAllInWinPercentages();
    m_iAnimSeqState = 2;
  }
  if (step.hurry || m_SequenceTimer.m_fTimer >= kBoardHold) {
    step.done = true;
  }
}

void CPokerDealerComponent::StepPeekRiver(SStep& step) {
  if (m_iAnimSeqState == 0) {
    if (!m_bSequenceIsInitialized) {
      m_bSequenceIsInitialized = true;
      m_AnimIsImportant = 5;
      LookAtOff();
      StartStreet(STREET_RIVER);
      PlayAnimationWithinSequence(kTypePeekRiver, -1, false);
      CDeck* deck = m_pGame->GetDeck();
      // The face is the deck's top card rather than a community card, and unlike StepBoard this
      // leaves the HUD and the game's displayed cards as they are.
      SetCardFace(m_pCommunityCards[kStreets[STREET_RIVER].firstCard], deck != nullptr ? deck->PeekTopCard(0) : nullptr);
    }
    m_iAnimSeqState = 1;
    return;
  }
  if (step.hurry || IsAnimationFinished()) {
    m_SequenceTimer.m_fTimer = 0.0f;
    step.done = true;
  }
}

void CPokerDealerComponent::ProcessKeyFrame(bool skip) {
  CTable* keyFrame = m_pNextKeyFrame;
  if (keyFrame == nullptr || keyFrame->GetSysID(SYSID("func"), false) != SYSID("PlayAnimOnCard")) {
    CAnimatedCharacterComponent::ProcessKeyFrame(skip);
    return;
  }
  CTable* params = keyFrame->GetTable(SYSID("FuncParams"), false);
  u32 card = 0;
  // Card objects are found by an id that says nothing of the table, so a dealer at an unfocused
  // table must leave them alone.
  if (m_pGame == nullptr || !m_pGame->IsFocusedGame() || params == nullptr ||
      !params->TryToGetSysID(SYSID("Card"), card)) {
    return;
  }
  CCompositeObject* object = FindObject(card);
  bool keep = false;
  params->TryToGetBoolean(kPlayAnimOnCardNoSkip, keep);
  // A skipped key frame normally goes on to the call below with skip set. One marked with
  // kPlayAnimOnCardNoSkip does not: its card is just unhidden, and only if it has an anim control.
  if (skip && keep) {
    if (object != nullptr && object->GetComponent(COMPONENT_ANIM_CONTROL) != nullptr) {
      object->m_bIsHidden = 0;
    }
    return;
  }
  gPlayAnimOnSceneObject(object, params->GetSysID(SYSID("Anim"), false), skip);
}
