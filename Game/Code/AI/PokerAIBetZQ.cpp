// Bet sizing: a raise size becomes a legal amount on top of the call, or a call, or all in.
#include "Game/Code/AI/PokerAIBetZQ.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"

// Turns a raise size into chips in stages: a share of the pot, lifted to at least the blind,
// matched against the table's current raise and minimum bet, then checked against the player's
// cash, where a raise or a costly call can grow into an all-in. The amount is counted on top of
// the call and left as the player's pending raise, while the return value tells a raise from a
// call. At the round's raise limit every size is treated as RT_NONE.
ePlayerDecision CAIBetZQ::DetermineRaiseAmount(eRaiseTypes type, int n) {
  (void)n;
  CPokerPlayer* player = mp_Player;
  const CPokerGame* game = player->m_pGame;
  const int pot = game->GetPot(0);
  const int toStay = player->ToStayIn();
  const int cash = player->GetCash();
  const int blind = game->m_Blind;
  ePlayerDecision result = PD_RAISE;
  const bool capped = game->ReachedMaxRaisesPerRound();
  if (capped) {
    AIReport1("1-Changing RAISE to CALL because reached maxRaisesPerRound(%d)\n", game->m_MaxRaisesPerRound);
    type = RT_NONE;
  }

  int bet = 0;
  switch (type) {
    case RT_NONE:
      // -1 keeps RT_NONE apart from a tiny pot share: it becomes 0 below and ends as a call, while
      // a share of 0 is lifted to the blind.
      bet = -1;
      break;
    case RT_SMALL:
      bet = pot / 4;
      AIReport1("BETTING: RT_SMALL : myBet (%d) = potSize(%d)/4 (%d)", bet, pot, bet);
      break;
    case RT_MEDIUM:
      bet = pot / 2;
      AIReport1("BETTING: RT_MEDIUM : myBet (%d) = potSize(%d)/2 (%d)", bet, pot, bet);
      break;
    case RT_BIG:
      bet = pot;
      AIReport1("BETTING: RT_BIG : myBet (%d) =  potSize(%d)", bet, pot);
      break;
    case RT_REALLY_BIG:
      bet = 2 * pot;
      AIReport1("BETTING: RT_REALLY_BIG : myBet (%d) = potSize(%d)*2 (%d)", bet, pot, bet);
      break;
    case RT_ALL_IN:
      bet = cash;
      AIReport1("BETTING: RT_ALL_IN : myBet (%d) ", bet);
      break;
    default:
      break;
  }
  if (bet < 0) {
    bet = 0;
    AIReport1("BETTING: bet <0, so 0");
  } else if (bet <= blind) {
    bet = blind;
    AIReport1("BETTING: Forced bet to 1X blind %d", blind);
  }

  const int currentRaise = game->m_CurrentRaise;
  // With a current raise of 100, a bet of 40 becomes a call and one of 60 is lifted to 100. The
  // floor of 1 makes a bet of 0 a call even when there is no current raise.
  const int half = currentRaise / 2 > 1 ? currentRaise / 2 : 1;
  int amount = 0;
  if (bet < half) {
    result = PD_CALL;
    AIReport1("BETTING: Bet %d too small, so just calling", bet);
  } else if (bet < currentRaise) {
    amount = currentRaise;
    AIReport1("BETTING: Bet %d less than curRaise %d, so upping it to that", bet, currentRaise);
  } else {
    const int m = game->GetMinimumBet() != 0 ? game->GetMinimumBet() : 1;
    // Rounds up to a multiple of the minimum bet: with 10, a bet of 25 gives 10 * (24 / 10 + 1) =
    // 30, and 30 stays 30.
    amount = m * ((bet - 1) / m + 1);
  }

  const int max = cash - toStay;
  if (amount > max) {
    amount = max;
    result = PD_RAISE;
    AIReport1("BETTING:  GOING ALL IN as myBet = %d >  max= %d", amount, max);
  } else if ((amount < 1 && toStay < 1) || capped) {
    // At the raise limit a call stays a call: going all in would be one raise more.
    AIReport1("Bet (%d) unchanged amountToCall = %d", amount, toStay);
  } else {
    // A call that costs chips comes through here too: with cash 1000, blind 10, toStay 450 and
    // amount 0, 450 exceeds the 40 percent limit of 400, so the amount becomes 550 and the call a
    // raise.
    const int left = cash - amount - toStay;
    if (left <= 4 * blind) {
      AIReport1("BETTING:  UPPING BET TO ALL IN as < 4 blinds. myBet = %d, cash = %d, max= %d, diff = %d", amount, cash,
                max, left);
      amount = max;
      result = PD_RAISE;
    } else if (amount + toStay > cash * 40 / 100) {
      AIReport1(
          "BETTING:  UPPING BET TO ALL IN since would commit over 40pct of chips. myBet = %d, cash = %d, max= %d, "
          "diff = %d",
          amount, cash, max, left);
      amount = max;
      result = PD_RAISE;
    } else {
      AIReport1("BETTING:  NOT GOING ALL-IN myBet = %d, cash = %d, max= %d, diff = %d", amount, cash, max, left);
    }
  }
  // Comes after the all-in steps, so the table's maximum also cuts an all-in.
  if (amount > game->m_MaximumBet) {
    AIReport1("BETTING: Changing PosBet(%d) to Max Bet(%d).\n", amount, game->m_MaximumBet);
    amount = game->m_MaximumBet;
  }
  // Nobody could answer a raise (the table then offers none), whether or not it covers
  // the call.
  if (game->mNumActiveNonAllInPlayers <= 1 || (game->GetWhoIsUp() == player && game->EverybodyAllInButBettingPlayer())) {
    AIReport1("BETTING: Changing high raise to Call because every else is All In.\n");
    result = PD_CALL;
  }
  player->SetPlayerCurrentRaise(amount);
  return result;
}
