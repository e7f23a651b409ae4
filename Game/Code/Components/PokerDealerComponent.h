// The animated dealer of one table: deals the hole cards player by player, the replacement
// cards of a draw round after each player has discarded, and burns and turns the flop, the
// turn and the river, putting the faces on the card objects, playing deal sounds, starting
// the board's commentary and telling the rules' presentation and the HUD what is visible.
#pragma once

#include "Console/Types.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "System/Core/SysID.h"

class CCompositeObject;
class CPokerGame;

// Sequences the game flow starts on a dealer.
static const u32 kAnimSeqDeal = SYSID("DEAL");
static const u32 kAnimSeqDealDiscard = SYSID("DEAL_DISCARD");
static const u32 kAnimSeqFlop = SYSID("Flop");
static const u32 kAnimSeqTurn = SYSID("Turn");
static const u32 kAnimSeqRiver = SYSID("River");
static const u32 kAnimSeqPeekRiver = 0x631C77D0;    // the deck's next card in the river place

class CPokerDealerComponent : public CAnimatedCharacterComponent {
 public:
  static const int kNumCommunityCards = 7;
  static const int kNumBurnedCards = 3;
  // The composite ids of the board's card objects (0: none) and of the burnt cards, which the
  // table's props build among the dealer's single cards.
  static const u32 ms_iCommunityCardIDs[kNumCommunityCards];
  static const u32 ms_iBurnedCardIDs[kNumBurnedCards];

  CPokerDealerComponent(CTable* blueprint, CTable* options, bool usesClonedGeom, CPokerGame* game);

  // Once hurried (a sequence asked to end, or a deal past its fifth card) a sequence runs to
  // its end within one update, without waiting and without deal sounds.
  void UpdateAnimSequence() override;
  // "PlayAnimOnCard" on the dealer's table only; the rest as any character.
  void ProcessKeyFrame(bool skip) override;
  void Clear() override;
  // The commentary of a board sequence ("Flop", "Turn" or "River") by the announcers' value
  // (gAreAnnouncersAllowed): 2 the hosts' event, 1 the commentators', 0 nothing.
  static void StartCommentary(u32 sequence, int allowed);

  CPokerGame* m_pGame;
  int m_iFirstPlayerDealt;
  int m_iLastPlayerDealt;
  int m_iCardsToDeal;
  int m_iCardsDealt;
  CCompositeObject* m_pCommunityCards[kNumCommunityCards];
  CCompositeObject* m_pBurnedCards[kNumBurnedCards];

 private:
  struct SStep {
    bool hurry;      // the step runs again until the sequence is done
    bool dealt;      // a card was just dealt: the step runs again at once
    bool done;
  };
  // The step of the state; a state of -1 or past the sequence's last hurries on by one.
  void StepIdle(SStep& step);
  void StepDeal(SStep& step);
  void StepDealDiscard(SStep& step);
  void StepBoard(SStep& step, int street);
  void StepPeekRiver(SStep& step);
  // Starts the deal animation for a player's seat with a blend and, unless hurried, a sound.
  void PlayDeal(int playerIndex, float blend, bool hurry);
  // The states after a deal started: blendState waits out the blend, the next one the
  // animation; true once the card is dealt.
  bool WaitForDeal(SStep& step, int blendState);
  void LookAtOff();
  // The board cards of a street looked up into the arrays and given their faces.
  void StartStreet(int street);
  bool ChannelBlending() const;
};
