// The Monk chart and its rules, the first rule of the hand's group that applies deciding.
#include "Game/Code/AI/HoleStrengthTables.h"
#include "Game/Code/AI/PokerAIMonk.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Rows by the lower rank for offsuit hands and pairs (above the diagonal), by the higher
// rank for suited hands (below it).
const int default_monk_table_groups[13 * 13] = {
    5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 7,  // 2
    0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 6,  // 3
    0, 7, 5, 0, 0, 0, 0, 0, 0, 0, 0, 8, 6,  // 4
    0, 0, 6, 4, 0, 0, 0, 0, 0, 0, 0, 8, 6,  // 5
    0, 0, 0, 6, 4, 8, 0, 0, 0, 0, 0, 8, 6,  // 6
    0, 0, 0, 8, 5, 4, 8, 0, 0, 0, 8, 8, 6,  // 7
    0, 0, 0, 0, 8, 5, 3, 8, 8, 8, 8, 7, 5,  // 8
    0, 0, 0, 0, 0, 8, 5, 2, 5, 6, 7, 6, 4,  // 9
    0, 0, 0, 0, 0, 8, 6, 4, 2, 3, 6, 5, 4,  // T
    8, 8, 8, 8, 8, 8, 7, 6, 3, 1, 3, 4, 3,  // J
    8, 8, 8, 8, 7, 7, 6, 6, 4, 2, 1, 2, 2,  // Q
    7, 7, 7, 6, 6, 6, 6, 5, 3, 3, 2, 1, 1,  // K
    5, 6, 6, 5, 6, 5, 4, 3, 2, 2, 1, 1, 1,  // A
};

void CAIPreFlopMonk::ProcessTableParameters(CTable* pTable) {
  // Cleared first, so that a table without the key ends with no bluffing instead of the previous
  // table's percentage.
  m_bluffPercentage = 0;
  pTable->TryToGetInteger(SYSID("preflop_bluff"), m_bluffPercentage);
}

// The small blind's call before each group's final fold is left out: the chart knows the
// small blind by a position below 0.0001, and no seat is ever given one (the first to act
// has 1/n).
ePlayerDecision CAIPreFlopMonk::AIProcessPreFlop() {
  CPokerPlayer* player = mp_Player;
  const CPokerGame* game = player->m_pGame;
  const CHand* hand = player->GetCurrentHand();
  const CCard* card1 = hand->GetCard(0);
  const CCard* card2 = hand->GetCard(1);
  // Stays 0 when a card is missing or out of range, and the hand is then played like one outside
  // the chart.
  int group = 0;
  if (card1 != nullptr && card2 != nullptr && card1->m_Index >= 0 && card1->m_Index < 52 && card2->m_Index >= 0 &&
      card2->m_Index < 52) {
    // Suits matter through the index: ace-ten is in group 2 suited and in group 4 offsuit.
    group = default_monk_table_groups[gHoleStrengthIndex(card1->m_Index, card2->m_Index)];
  }
  const int need = player->ToStayIn();
  const int cash = player->GetCash();
  const int blind = game->m_Blind;
  const int raises = game->m_NumRaisesThisRound;
  const int callers = game->mNumPlayersBetThisRound;
  const int players = game->m_NumPlayersActiveInGame;
  const float pos = player->m_Position;
  const int pot = game->GetPot(0);
  // Drawn anew on each call, and no stored decision is looked up first, so a repeated call can
  // turn a fold into a bluff or back.
  const int r = GameRandom.GetRandom(101);

  const bool shortStack = cash < 5 * blind;
  // A call must leave more than five blinds. With a blind of 20 and 300 in cash the stack isn't
  // short, and a call of up to 199 is acceptable.
  const bool enoughChips = need < cash - 5 * blind;
  const bool justBlinds = callers == 0;
  // The ranges leave a gap and share an edge: 0.4 is neither early nor middle, and 0.6 is both
  // middle and late. The first to act among three has about 0.33 and so isn't early.
  const bool early = pos <= 0.3f;
  const bool middle = pos >= 0.5f && pos <= 0.6f;
  const bool late = pos >= 0.6f;
  const bool headsUp = players == 2;
  const bool shortHanded = players <= 4;

  enum { FOLD, CALL, RAISE } action = FOLD;
  // Only the limpers' rule has a figure in its text.
  const auto rule = [&action, callers](bool applies, decltype(FOLD) what, const char* log) {
    if (applies) {
      action = what;
      AIReport1(log, callers);
    }
    // Returning the condition lets the || chains below stop at the first rule that applies. Their
    // order is therefore the priority, and the closing rule with true ends every chain.
    return applies;
  };
  switch (group) {
    case 1:
      action = RAISE;
      break;
    case 2:
      // A stack between the two call rules folds: with a blind of 20 and 300 in cash, a need of
      // 220 is too much to call, yet the stack is too big to count as short.
      rule(raises == 0 && callers <= 2, RAISE, "RAISING as there are just %d limpers") ||
          rule(shortStack, CALL, "CALLING because too many people in to raise, and we are short stacked") ||
          rule(enoughChips, CALL, "CALLING because too many people in to raise, but we have enough chips") ||
          rule(true, FOLD, "FOLDING because too many people in to raise, and calling would commit too much");
      break;
    case 3:
      // The late raise looks only at the callers, whereas the early call also requires that nobody
      // has raised.
      rule(late && justBlinds, RAISE, "RAISING as just blinds, and we are in late position") ||
          rule(early && raises == 0, CALL, "CALLING limping as in early position") ||
          rule(shortStack, CALL, "CALLING because too late a position to raise, and we are short stacked") ||
          rule(enoughChips, CALL, "CALLING because too late a position to raise, but we have enough chips") ||
          rule(true, FOLD, "FOLDING because we are in late posion, and calling would commit too much");
      break;
    // Group 4 raises from late position when nobody has called. Group 5 ignores position for its
    // raises: it raises against a single opponent whatever went before, or among at most four
    // players when nobody has called. Both then share the middle-position and short-stack calls.
    case 4:
    case 5:
      (group == 4 && rule(late && justBlinds, RAISE, "RAISING as just blinds, and we are in late position")) ||
          (group == 5 && rule(headsUp, RAISE, "RAISING as we are heads up")) ||
          (group == 5 && rule(shortHanded && justBlinds, RAISE, "RAISING the blinds, as we are short handed")) ||
          rule(middle && raises == 0, CALL,
               "CALLING limping as we are part way around the table and nobody has raised") ||
          rule(shortStack, CALL, "CALLING because we are short stacked, even though our position is middling") ||
          rule(true, FOLD, "FOLDING because to many people in, raised, or left to bet");
      break;
    case 6:
    case 7:
    case 8:
      // A short stack raises with groups 6 and 7 against any number of players, but with group 8
      // only against one. Group 7 alone may limp late. Group 8 may also call one opponent cheaply:
      // pot / 5 is a whole-number division, so a pot of 64 allows a need of up to 11.
      rule(headsUp && justBlinds, RAISE, "RAISING as we are heads up with just blinds") ||
          (group != 8 && rule(shortStack, RAISE, "RAISING since we are short stacked")) ||
          (group == 7 &&
           rule(late && raises == 0, CALL, "CALLING limping as we are in late position and nobody has raised")) ||
          (group == 8 && rule(headsUp && shortStack, RAISE, "RAISING since we are heads up and short stacked")) ||
          (group == 8 && rule(headsUp && need < pot / 5, CALL, "Calling because we are heads up, and the bet is small")) ||
          rule(true, FOLD, "FOLDING because of our marginal cards");
      break;
    default:
      // A percentage of 5 bluffs when r is 96 or more, provided that nobody has raised.
      rule(r > 100 - m_bluffPercentage && raises == 0, RAISE, "BLUFFING with crappy cards, since nobody bet yet") ||
          rule(true, FOLD, "FOLDING since our cards are crap");
      break;
  }
  // The amount is worked out after the rules have settled, so the bet logic runs just for a hand
  // that really wants to raise. Its answer becomes the decision, whichever group asked for it.
  ePlayerDecision decision = action == RAISE ? mp_AI->DetermineRaiseAmount(RT_MEDIUM, 0)
                                             : (action == CALL ? PD_CALL : PD_FOLD);
  player->SetWhatWouldAIDo(decision);
  return decision;
}
