// The outs grid of the poker tools: every card of the deck, marked as one of
// the key player's outs or not, or all marked unavailable outside the games
// the tools work in.
#include "Game/Code/PokerHUDOuts.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Core/SysID.h"

namespace {
const u32 kMorphIsAnOut = 0x3A6DA5B9;
const u32 kMorphIsNotAnOut = 0x88C17998;
const int kCardsPerSuit = 13;
}  // namespace

// The order must follow the card indices, which run through the suits in blocks of thirteen: clubs
// from 0, diamonds from 13, hearts from 26, spades from 39.
const char* const gOutsSuitContainers[4] = {"ClubOuts", "DiamondOuts", "HeartOuts", "SpadeOuts"};

bool gIsPokerToolsGame(ePokerGameType type) { return type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC; }

void CPokerHUD::InitOutsHelpScreen(int figure) {
  const CTable* isOut = CMorphManager::GetMorph(kMorphIsAnOut);
  const CTable* isNotOut = CMorphManager::GetMorph(kMorphIsNotAnOut);
  const CTable* unavailableMorph = CMorphManager::GetMorph(SYSID("morphHideXButton"));
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  // The three morphs are all required, whichever of them the game needs, so the grid is never left
  // half marked for want of one.
  if (isOut == nullptr || isNotOut == nullptr || unavailableMorph == nullptr || key == nullptr) {
    return;
  }
  const bool unavailable = !gIsPokerToolsGame(game->m_GameType);
  // The outs are figured anew only on request and not during an all-in showdown. Otherwise the
  // marks come from what the player already holds.
  if (figure != 0 && game->mNumPlayersInAllInShowDown == 0) {
    key->FigureNumOuts();
  }
  const bool inHand = key->IsInHand();
  for (int suit = 0; suit < 4; ++suit) {
    CShObject* container = gHUDObject(gOutsSuitContainers[suit]);
    for (int j = 0; container != nullptr && j < kCardsPerSuit; ++j) {
      CShObject* child = container->GetChildByIndex(j);
      if (child == nullptr || child->GetType() != SYSID("CShObjSprite")) {
        continue;
      }
      // Each suit's indices rise to the ace while the grid begins with it, so the place is counted
      // backwards. In hearts, suit 2, child 0 is 26 + 12 - 0 = 38, the ace, and child 12 is 26.
      const CCard::eCardIndex card = static_cast<CCard::eCardIndex>(kCardsPerSuit * suit + kCardsPerSuit - 1 - j);
      static_cast<CShObjSprite*>(child)->SetSprite(gCardToImageID(card, MEDIUM_CARD));
      // Unavailable overrides everything else. A key player who is out of the hand has no outs, so
      // his cards are all marked as not an out.
      const CTable* morph = unavailable ? unavailableMorph : (inHand && key->IsCardAnOut(card) ? isOut : isNotOut);
      child->DoMorph(morph, MIS_FINISHQUEUE);
    }
  }
}
