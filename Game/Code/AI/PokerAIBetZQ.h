// CAIBetZQ: the bet component of every computer player. Turns a raise size into a chip
// amount legal at the table, sets it as the player's pending raise and says whether the
// action is a raise or only a call; decides when a raise (or a call) becomes an all-in.
#pragma once

#include "Game/Code/AI/PokerAIComponent.h"

class CAIBetZQ final : public CAIBet {
 public:
  // The pending raise is the amount on top of what the player needs to stay in; n is not
  // used.
  ePlayerDecision DetermineRaiseAmount(eRaiseTypes type, int n) override;
};
