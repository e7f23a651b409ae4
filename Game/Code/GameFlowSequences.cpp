// The table scene brought in line with the rules at the moments of a hand: the deal, the
// final two's prize, the chip and card props, the characters' idle, the crowd and deal sounds.
#include "Game/Code/GameFlowSequences.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CollectorChipDisplay.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Assets/Model.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GObject.h"
#include "System/KYVGfx/InstancedObject.h"

namespace {

// Brings the characters, chip stacks, cards, HUD and camera in line with the rules' current state,
// which is read from gs_Poker and, but for the dealer's card count, mostly just mirrored. The
// scene objects are looked up by id at each use, and most lookups tolerate a missing object.
// StartDeal is the main path: it gathers the pot, settles the seats, clears the last hand's cards
// before the flop, picks the camera and finally starts the dealer's sequence. SkipFinalTwoSequence
// instead jumps to the end state of a sequence that must already have been started.
const u32 kIdleSequence = 0x23DB4AEA;
const u32 kDealSequence = 0x1C013EE9;
const u32 kSitDownAnim = 0x94786F8D;
const u32 kDealerButton = 0x7269796D;
const u32 kMoneyStack = 0x0CFE5789;
const u32 kChipMaterial = 0x10504A45;
const u32 kSplatterAnim = 0x26E532DD;
const u32 kMoneyStackShown = 0x37D1F570;
const u32 kMoneyStackHidden = 0xFDEBCA0C;
// The deal's camera: the table, or in stud the all-in players' last cards.
const u32 kDealCameraEvent = 0x7B568A04;
const u32 kDealAllInStudCameraEvent = 0x5E4EB53F;
const u32 kChipStackAnim = 0x84A81320;

const u32 kDealSounds[] = {0xE27C350C, 0x094B8E0F, 0xE689E531, 0x0455FE48};
const char* const kSmallApplause[] = {"smallCrowdShort1.vag", "smallCrowdShort2.vag", "smallCrowdShort3.vag"};
const char* const kBigApplause[] = {"win1.vag",           "win2.vag",         "win3.vag",
                                    "smallCrowdLong.vag", "bigCrowdLoud.vag", "bigCrowdLong.vag"};

// The array's size is deduced from its type, so an entry added to a list joins the draw with no
// count to update.
template <typename T, int N>
const T& Pick(const T (&choices)[N]) {
  return choices[GameRandom.GetRandom(N)];
}

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

void SetHidden(CCompositeObject* object, bool hidden) {
  if (object != nullptr) {
    object->m_bIsHidden = hidden ? 1 : 0;
  }
}

CAnimatedCharacterComponent* CharacterOf(CCompositeObject* object) {
  return object != nullptr
             ? static_cast<CAnimatedCharacterComponent*>(object->GetComponent(COMPONENT_ANIMATED_CHARACTER))
             : nullptr;
}

// A missing player counts as out. Callers may therefore use the player freely once this has
// returned false.
bool IsOut(const CPokerPlayer* player) { return player == nullptr || !player->IsInGame(); }

bool IsStud(ePokerGameType type) {
  return type == PG_SEVEN_CARD_STUD || type == PG_SEVEN_CARD_STUD_HI_LOW || type == PG_RAZZ;
}

// For these types StartDeal leaves the dealer button's position and visibility as they are.
bool HasNoButton(ePokerGameType type) { return IsStud(type) || type == PG_HORSE || type == PG_GUTS; }

// In stud with an all-in showdown the deal shows the all-in players' cards unless one of them
// has only now gone all in.
u32 DealCameraEvent(const CPokerGame& game) {
  // One all-in player is not a showdown between several, so the usual table event stays.
  if (!IsStud(game.m_GameType) || game.mNumPlayersInAllInShowDown <= 1) {
    return kDealCameraEvent;
  }
  for (int i = 0; i < game.mNumPlayersInAllInShowDown && i < CPokerGame::kMaxSeats; ++i) {
    const CPokerPlayer* player = game.GetAllInShowdownPlayer(i);
    // Suppose three players went all in during rounds 2, 3 and 3. In round 3 the second one
    // matches and the table is shown; in round 4 none matches and the all-in cards are shown.
    if (player != nullptr && player->m_RoundWentAllIn == game.m_BettingRound) {
      return kDealCameraEvent;
    }
  }
  return kDealAllInStudCameraEvent;
}

}  // namespace

u32 gGetDealSound() { return Pick(kDealSounds); }
const char* gGetSmallApplause() { return Pick(kSmallApplause); }
const char* gGetBigApplause() { return Pick(kBigApplause); }

// Looks for three neighbouring empty seats and returns the middle one, or -1 if there are none.
// The results run from 0 to 8, but isEmpty is asked about -1 to 9, so it must accept numbers
// beyond both ends. With seats 0 and 4 taken, the first free run is 1, 2, 3 and the answer is 2.
int gFindMoneyStackSeat(bool (*isEmpty)(int seat, const void* context), const void* context) {
  for (int s = -1; s <= 7; ++s) {
    if (isEmpty(s, context) && isEmpty(s + 1, context) && isEmpty(s + 2, context)) {
      return s + 1;
    }
  }
  return -1;
}

// The money stack object must exist by now. The seat is unsigned, so a failed search's -1 must be
// ruled out before the call; converted, it would become a huge seat number.
void gShowMoneyStackAt(const CPokerNodeManager& nodes, unsigned long seat) {
  CCompositeObject* money = Object(kMoneyStack);
  SysAssert(money != nullptr, "moneystack not found in CCompositeObjectManager\n");
  money->m_Pos = nodes.GetMoneyStackMessyPosition(seat);
  const CVec3f& turn = nodes.GetMoneyStackMessyOrientation(seat);
  money->m_Matrix.SetFromAngles(turn.mAxis[0], turn.mAxis[1], turn.mAxis[2]);
  money->m_bIsHidden = 0;
  if (auto* model = static_cast<CModelComponent*>(money->GetComponent(COMPONENT_MODEL))) {
    // The model holds both parts, so one is shown and the other hidden each time, whatever an
    // earlier use left visible.
    model->m_GeomObj.Show(kMoneyStackShown);
    model->m_GeomObj.Hide(kMoneyStackHidden);
  }
}

void CGameFlow::ForcePlayerIdleAnim(int sessionPlayerIndex) {
  CAnimatedCharacterComponent* character = CharacterOf(Object(gGetPlayerID(sessionPlayerIndex)));
  if (character != nullptr) {
    character->PlayAnimSequence(kIdleSequence);
  }
}

// A nonzero argument takes in the active session players at all tables; zero limits the call to
// players whose game is the one GetGame returns.
void CGameFlow::ForceAllPlayersPlayIdleAnim(int allSessionPlayers) {
  const CPokerGame* focused = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  for (int i = 0; i < gs_Poker.GetMaxSessionPlayers(); ++i) {
    // The null test on the game comes before the comparison, or players who have no game would
    // match a missing one.
    if (allSessionPlayers != 0 ? gs_Poker.IsSessionPlayerActive(i)
                               : focused != nullptr && gs_Poker.GetSessionPlayer(i)->m_pGame == focused) {
      ForcePlayerIdleAnim(i);
    }
  }
}

void CGameFlow::ForceAllDealersPlayIdleAnim() {
  for (int i = 0; i < gs_Poker.GetNumGames(); ++i) {
    CAnimatedCharacterComponent* dealer = CharacterOf(Object(gGetDealerID(i)));
    if (dealer != nullptr) {
      dealer->PlayAnimSequence(kIdleSequence);
    }
  }
}

// Refreshes the seat props of the node manager's focused table: visibility, place, chip values and
// the resting animations. It selects no table for the position lookups, so the focused table must
// also be the current one, as RespotAllPlayers leaves it.
void CGameFlow::UpdatePropsAtFocusedGame() {
  const CPokerGame* game = gs_Poker.GetNumGames() > 0
                               ? gs_Poker.GetGame(static_cast<int>(m_NodeManager.m_uFocusedTable))
                               : nullptr;
  if (game == nullptr) {
    return;
  }
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    // Seats above the game's maximum are treated as empty instead of being skipped, so props left
    // there from a larger table get hidden.
    const CPokerPlayer* player = seat < game->m_MaximumPlayers ? game->GetPlayer(seat) : nullptr;
    const bool out = IsOut(player);
    if (CCompositeObject* splatter = Object(ms_iSplatterChipStackNames[seat])) {
      SetHidden(splatter, out);
      auto* control = static_cast<CAnimControlComponent*>(splatter->GetComponent(COMPONENT_ANIM_CONTROL));
      if (!out && control != nullptr) {
        control->PlayAnimOnChannel(0, kSplatterAnim, 0.0f, LOOPING_HOLD);
      }
      if (!out) {
        splatter->m_Pos = m_NodeManager.GetPlayerPosition(static_cast<unsigned long>(seat));
      }
    }
    if (CCompositeObject* chips = Object(ms_iPlayerChipStackNames[seat])) {
      SetHidden(chips, out);
      auto* stack = static_cast<C3DChipComponent*>(chips->GetComponent(COMPONENT_3D_CHIP));
      if (!out && stack != nullptr) {
        stack->PlayAnimation(kChipStackAnim, 0.0f, LOOPING_HOLD);
      }
      // The position and the cash are set for occupied seats alone; the player may be null
      // otherwise.
      if (!out) {
        chips->m_Pos = m_NodeManager.GetPlayerPosition(static_cast<unsigned long>(seat));
        gSetStackValue(chips, player->GetCash());
      }
    }
    // The bet stack is brought to 0 where there is no player, so that no earlier bet stays on the
    // table.
    gSetStackValue(Object(ms_iBetChipStackNames[seat]), player != nullptr ? player->m_CashInCurrentRound : 0);
    // Card stacks are hidden here but not shown: a player still in the hand keeps the stack's
    // present state. Testing out first also protects the read of the folded flag from a null
    // player.
    if (out || player->m_bIsFolded) {
      SetHidden(Object(ms_iPlayerCardStackNames[seat]), true);
    }
  }
}

// Prepares the scene for one round of dealing and starts the dealer. It runs for later rounds as
// well as the first; the resets that belong to a new hand depend on preflop.
void CGameFlow::StartDeal(int cardsPerPlayer) {
  CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  if (game == nullptr) {
    return;
  }
  GatherPotStack(*game);
  const bool preflop = game->m_GamePhase == GAME_PHASE_PREFLOP;
  int cardsToDeal = 0;
  for (int seat = 0; seat < kMaxSeats && seat < game->m_MaximumPlayers; ++seat) {
    CPokerPlayer* player = game->GetPlayer(seat);
    if (player == nullptr) {
      continue;
    }
    const bool out = !player->IsInGame();
    if (!out && !player->m_bIsFolded) {
      // Counts the cards the dealer will hand to players. With six players of whom one is out and
      // one has folded, two cards each give 4 * 2 = 8.
      cardsToDeal += cardsPerPlayer;
    }
    // A seat whose player has no character in the scene (none built, or a peer who left)
    // keeps only its props.
    CPokerPlayerComponent* character = gFindPokerPlayerComponent(player);
    const EMajorPlatform platform = g_cEngineConfig.m_eEffectivePlatform;
    if (platform == MAJOR_PLATFORM_PS2 || platform == MAJOR_PLATFORM_PSP) {
      SetPlayerIdlePoseRandomly(character);
    }
    if (preflop) {
      // Characters who are out are not unhidden, but nothing here hides them either.
      if (!out) {
        SetHidden(Object(gGetPlayerID(player->m_SessionPlayerIndex)), false);
      }
      SetHidden(Object(ms_iPlayerCardStackNames[seat]), true);
    }
    if (preflop && character != nullptr) {
      character->SetLookable(true);
      if (game->m_GameType == PG_BLINDMANS_BLUFF) {
        character->HideCardsOnHead();
      }
      // The flag is set along with the animation, so a character sits down once and not again at
      // each new hand. Characters built by LoadGraphicalPlayer arrive with it set.
      if (!character->m_bIsSeated && !out) {
        character->m_bIsSeated = true;
        character->PlayAnimSequence(kSitDownAnim);
      }
    }
    gSetStackValue(Object(ms_iBetChipStackNames[seat]), player->m_CashInCurrentRound);
    gSetStackValue(Object(ms_iPlayerChipStackNames[seat]), player->GetCash());
  }
  CPokerHUD* hud = CPokerHUD::Get();
  if (preflop) {
    // Clears the board of the previous hand. In later rounds the cards already dealt must stay,
    // hence the preflop condition.
    for (u32 id : ms_iDealerCardsNames) {
      SetHidden(Object(id), true);
    }
    for (unsigned long card = 0; card < static_cast<unsigned long>(CPokerHUD::kNumCommunityCards); ++card) {
      hud->SetCommunityCardShown(card, false);
    }
    CCompositeObject* button = Object(kDealerButton);
    if (button != nullptr && !HasNoButton(game->m_GameType)) {
      // The button goes by the player index the game holds, so the game must have chosen its
      // button player before the deal starts.
      button->m_Pos = m_NodeManager.GetPlayerButtonPosition(static_cast<unsigned long>(game->m_ButtonPlayerIndex));
      button->m_bIsHidden = 0;
    }
    if (hud->m_pPlayerTags != nullptr && game->m_GameType != PG_BLINDMANS_BLUFF) {
      hud->SlideEachPlayerInfoBoxOff();
    }
  }
  CScriptedEventManager::Get()->SetCurrentEvent(DealCameraEvent(*game), nullptr, -1, nullptr);
  hud->HidePlayerInfo();
  hud->UnfocusAllSeats();
  // The cast below relies on the object under a dealer id having a CPokerDealerComponent as its
  // animated character component.
  CAnimatedCharacterComponent* dealer = CharacterOf(Object(gGetDealerID(gs_Poker.GetFocusedGameIndex())));
  if (dealer != nullptr) {
    // The sequence takes its first step at once: the count goes first.
    static_cast<CPokerDealerComponent*>(dealer)->m_iCardsToDeal = cardsToDeal;
    dealer->SetLookable(false);
    dealer->PlayAnimSequence(kDealSequence);
  }
}

// Puts the scene where the final two's sequence would leave it: the two carriers hidden and the
// money stack lying at a free place. Both carriers must have been set by StartFinalTwoSequence.
void CGameFlow::SkipFinalTwoSequence() {
  CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  SysAssert(game != nullptr, "SkipFinalTwoSequence - pGame is NULL.\n");
  SysAssert(m_pMoneyGirlLeftObj != nullptr, "SkipFinalTwoSequence - m_pMoneyGirlLeftObj not set. "
                                            "StartFinalTwoSequence should have been called first.\n");
  SysAssert(m_pMoneyGirlRightObj != nullptr, "SkipFinalTwoSequence - m_pMoneyGirlRightObj not set. "
                                             "StartFinalTwoSequence should have been called first.\n");
  SetHidden(m_pMoneyGirlLeftObj, true);
  SetHidden(m_pMoneyGirlRightObj, true);
  // The search takes a plain function pointer, so its lambda can capture nothing; the nodes and
  // the game travel through the context pointer. This local outlives the search, which uses it
  // only during the call.
  struct SSeats {
    const CPokerNodeManager* nodes;
    const CPokerGame* game;
  } seats{&m_NodeManager, game};
  const int seat = gFindMoneyStackSeat(
      [](int s, const void* context) {
        const SSeats& c = *static_cast<const SSeats*>(context);
        // Numbers beyond the table count as empty, so a seat at either end needs just itself and
        // its one neighbour free. Seat 0 qualifies when seats 0 and 1 are empty.
        if (s < 0 || s >= kMaxSeats) {
          return true;
        }
        // A seat number is not a player index: the nodes translate it, and a negative index means
        // nobody sits there.
        const int index = c.nodes->GetPlayerIndexBySeatNum(static_cast<unsigned long>(s));
        const CPokerPlayer* player = index >= 0 ? c.game->GetPlayer(index) : nullptr;
        // A player with no cash left counts as an empty seat, so places of players already knocked
        // out can take the money.
        return player == nullptr || player->GetCash() <= 0;
      },
      &seats);
  SysAssert(seat >= 0, "StartFinalTwoSequence - Couldn't find an empty seat to put the money_stack in!\n");
  gShowMoneyStackAt(m_NodeManager, static_cast<unsigned long>(seat));
}

void CGameFlow::StopCollectorChipSequence() { gCloseCollectorChipScreen(); }

// Retextures the chips for the two denominations that fit the present minimum bet. The stack
// models are changed once for all seats, the splatter stacks seat by seat.
void CGameFlow::ColorUpChips() {
  const CPokerGame* game = gs_Poker.GetNumGames() > 0 ? gs_Poker.GetGame() : nullptr;
  if (game == nullptr) {
    return;
  }
  int denoms[2] = {0, 0};
  gGetChipDenoms(game->GetMinimumBet(), denoms, 2);
  const u32 textures[2] = {gGetDenomTexture(denoms[0]), gGetDenomTexture(denoms[1])};
  for (int d = 0; d < 2; ++d) {
    // The second index starts at 1 and includes kMaxChipsPerStack; entry 0 is not used here.
    for (int k = 1; k <= kMaxChipsPerStack; ++k) {
      CGObject::SetModelMaterialTexture(CInstancedObjectManager::Get()->GetModel(gs_ChipStackModelNames[d][k]),
                                        kChipMaterial, textures[d]);
    }
  }
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    CCompositeObject* splatter = Object(ms_iSplatterChipStackNames[seat]);
    if (splatter == nullptr) {
      continue;
    }
    // The range test comes first, so the game is not asked for a player beyond its maximum.
    const bool out = seat >= game->m_MaximumPlayers || IsOut(game->GetPlayer(seat));
    splatter->m_bIsHidden = out ? 1 : 0;
    auto* model = static_cast<CModelComponent*>(splatter->GetComponent(COMPONENT_MODEL));
    if (!out && model != nullptr) {
      // The splatter stack has a geometry of its own that the loop over the stack models does not
      // reach. It takes the second of the two denominations.
      model->m_GeomObj.SetMaterialTexture(kChipMaterial, textures[1]);
    }
  }
}
