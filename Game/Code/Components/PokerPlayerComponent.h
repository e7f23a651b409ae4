// The animated character of one seated poker player: his betting decisions and table events
// as animation sequences, idles by personality, scripts filtered by his looks, seat, chips,
// results and cards, his own key frames (chair, card stack, chips, shell elements, cards),
// and his hole cards on the card-stack model and, in the forehead games, on the head.
#pragma once

#include "Console/Types.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "System/Core/SysID.h"

class CCompositeObject;
class CPokerGame;
class CPokerPlayer;

// Sequences the game flow starts on a player.
static const u32 kAnimSeqDeciding = SYSID("deciding");
static const u32 kAnimSeqFold = SYSID("FOLD");
static const u32 kAnimSeqDiscardCards = SYSID("DISCARD_CARDS");
static const u32 kAnimSeqCheck = SYSID("CHECK");
static const u32 kAnimSeqCall = SYSID("CALL");
static const u32 kAnimSeqRaise = SYSID("RAISE");
static const u32 kAnimSeqBet = SYSID("BET");
static const u32 kAnimSeqAllIn = SYSID("ALLIN");
static const u32 kAnimSeqDrawDiscard = SYSID("DRAW_DISCARD");
static const u32 kAnimSeqBreatheReset = 0x07460BFE;
static const u32 kAnimSeqTournamentWin = 0x193CB0EE;
static const u32 kAnimSeqPlayerType8 = 0x58C84F81;

// The plain breathing idles between two pool idles, by personality; 5 outside the table.
int gGetBreatheCycles(int personality);

class CPokerPlayerComponent : public CAnimatedCharacterComponent {
 public:
  CPokerPlayerComponent(CTable* blueprint, CTable* options, bool usesClonedGeom, CPokerPlayer* player);

  void UpdateAnimSequence() override;
  void UpdateAnimSubSequence() override;
  // Tells the game flow which sequence ended, then back to "idle".
  void DoAnimSequenceDone() override;
  bool IsAnimFiltered(CTable* script) override;
  void ProcessKeyFrame(bool skip) override;
  void Clear() override;
  void ShowCardsOnHead() override;

  // The player's card stack after a deal: one card mesh per hole card, each with its face or
  // its back by who may see it.
  void SetHoleCardTextures();

  float m_uLastLossPercentage;
  float m_uLastWinPercentage;
  bool m_bDoneDiscarding;
  CPokerPlayer* m_pPlayer;
  bool m_bIsPeeking;

 private:
  CPokerGame* Game() const;
  // The hole-card counts the card stack and the head show (face down, face up).
  void HoleCardCounts(int& down, int& up) const;
  bool IsLocalHuman() const;
  // The seat object of the player in one of the game flow's per-seat name arrays, or null.
  CCompositeObject* SeatObject(const u32* names) const;
  // The object a key frame's "Card" names, else the player's card stack.
  CCompositeObject* CardObject(CTable* params) const;

  // One sequence step; true when the sequence has ended.
  bool StepIdle();
  bool StepDecision(u32 animType, int important);
  bool StepAllIn();
  bool StepDrawDiscard();
  bool StepBreatheReset();
  bool StepTournamentWin();
  // Starts the animation of a decision sequence once; true when it started.
  bool StartOnce(u32 animType, int index, bool remember, int important);
  // The idle pool's best pick for the personality, or the breathing idle.
  void PlayNextIdle();
  bool RememberDecisions() const;

  void KeyFramePlayAnimOnChips(CTable* params, bool skip);
  void KeyFrameElement3D(CTable* params, bool skip);
  void KeyFrameShowHideCards(CTable* params);
};
