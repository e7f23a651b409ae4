// Hand strength and potential: the share of possible opposing holes the hand beats now,
// and how that share may move with the cards to come, computed a batch of holes per call.
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"

namespace {

const int kDeckCards = 52;
// Unordered pairs of 52 cards: 52 * 51 / 2 = 1326 holes when no card is excluded.
const int kMaxHoles = kDeckCards * (kDeckCards - 1) / 2;
const int kMaxBoard = 5;
// At most this many entries of a card list are read (a list need not be terminated).
const int kMaxListRead = kDeckCards;
// Holes handled per call. With a board a hole may also be played against cards to come, so a call
// takes few; without one, the 1225 holes left by two known cards take four calls.
const int kBatchWithBoard = 10;
const int kBatchWithoutBoard = 400;
enum { AHEAD = 0, TIED = 1, BEHIND = 2 };

// The holes and counters belong to the file, not to a CHand, so one hand's computation must reach
// its result before another hand starts one.
CCard gs_MissingHoles[kMaxHoles][2];
// Rows are the standing now, columns the standing on a future board; totalsHP counts each hole
// once, by its standing now.
int HP[3][3];
int totalsHP[3];
// The hand's value on each future board of the computation, by unseen positions: both
// cards to come on the flop, the one card (the diagonal) on the turn. It depends on no
// hole, so it is evaluated once in the setup.
u32 gs_FutureMine[kDeckCards][kDeckCards];

// The index 0 to 51 of an ordinary card (a low ace as its ace), -1 for anything else.
int PlainIndex(const CCard* card) {
  if (card == nullptr) {
    return -1;
  }
  const int index = card->m_Index;
  if (index >= CCard::CI_AC_LOW && index <= CCard::CI_AS_LOW) {
    // Low aces map to the last index of their suit's 13: the third one, offset 2, gives 2 * 13 +
    // 12 = 38.
    return (index - CCard::CI_AC_LOW) * 13 + 12;
  }
  return index >= 0 && index < kDeckCards ? index : -1;
}

bool InList(CCard** list, int index) {
  for (int i = 0; list != nullptr && i < kMaxListRead && list[i] != nullptr; ++i) {
    if (PlainIndex(list[i]) == index) {
      return true;
    }
  }
  return false;
}

int Standing(u32 mine, u32 theirs) { return mine > theirs ? AHEAD : (mine == theirs ? TIED : BEHIND); }

CCardBits WithCards(CCardBits set, int a, int b) {
  if (a >= 0) {
    set.AddCard(a);
  }
  if (b >= 0) {
    set.AddCard(b);
  }
  return set;
}

}  // namespace

// Lists the pairs of cards found neither in this hand nor in known. The board is not looked at, so
// its cards must be in known too: two own cards and three known ones leave 47 * 46 / 2 = 1081
// holes.
int CHand::MakePossibleHoles(CCard** known) {
  m_PosHolesStartIndex = 0;
  int n = 0;
  bool excluded[kDeckCards] = {};
  for (int i = 0; i < m_CardCount; ++i) {
    const int index = PlainIndex(m_Hand[i]);
    if (index >= 0) {
      excluded[index] = true;
    }
  }
  for (int i = 0; i < kDeckCards; ++i) {
    excluded[i] = excluded[i] || InList(known, i);
  }
  for (int i = 0; i < kDeckCards; ++i) {
    for (int j = i + 1; j < kDeckCards; ++j) {
      if (excluded[i] || excluded[j]) {
        continue;
      }
      const bool jHigher = gAllCardFaces[j] > gAllCardFaces[i];
      gs_MissingHoles[n][0].Init(jHigher ? j : i);
      gs_MissingHoles[n][1].Init(jHigher ? i : j);
      ++n;
    }
  }
  m_NumPosHoles = n;
  return n;
}

// Takes the next batch from m_PosHolesStartIndex, counts each hole by its standing now, then adds
// its future boards to HP. It relies on the setup step of DetermineHandStrength and needs the same
// board as that step had.
void CHand::EvaluateStrengthsQuick(CCard** board) {
  const int step = m_CCCount == 0 ? kBatchWithoutBoard : kBatchWithBoard;
  const int end = m_PosHolesStartIndex + step < m_NumPosHoles ? m_PosHolesStartIndex + step : m_NumPosHoles;
  CCardBits boardSet;
  for (int i = 0; i < m_CCCount; ++i) {
    const int index = PlainIndex(board[i]);
    if (index >= 0) {
      boardSet.AddCard(index);
    }
  }
  // The unseen cards as indexes and as one-card sets, looked up once per batch.
  const int unseen = GetNumUnseenDeckCards();
  int unseenIndex[kDeckCards];
  CCardBits unseenBits[kDeckCards];
  for (int i = 0; i < unseen; ++i) {
    unseenIndex[i] = GetUnseenDeckCard(i);
    unseenBits[i] = WithCards(CCardBits(), unseenIndex[i], -1);
  }
  for (int k = m_PosHolesStartIndex; k < end; ++k) {
    const int a = gs_MissingHoles[k][0].m_Index;
    const int b = gs_MissingHoles[k][1].m_Index;
    const CCardBits holeSet = WithCards(boardSet, a, b);
    const int s = Standing(static_cast<u32>(m_PlayerRank), holeSet.Evaluate().m_value);
    ++totalsHP[s];
    // On the flop each unseen card is paired with one randomly drawn second card, not with all of
    // them, so the counters are a sample. A single unseen card must not enter here: the redraw
    // loop would never end.
    if (m_CCCount == 3 && unseen > 1) {
      for (int ui = 0; ui < unseen; ++ui) {
        const int u = unseenIndex[ui];
        if (u == a || u == b) {
          continue;
        }
        int vi = CardRandom.GetRandom(unseen);
        while (vi == ui) {
          vi = CardRandom.GetRandom(unseen);
        }
        const int v = unseenIndex[vi];
        // A second card that is in the hole drops the sample instead of being drawn again, so
        // m_Combinations counts only the boards compared.
        if (v == a || v == b) {
          continue;
        }
        const u32 mine = gs_FutureMine[ui][vi];
        // A board's low ace may also stand among the unseen cards as its ace: the union
        // holds it once.
        const u32 theirs = (holeSet | unseenBits[ui] | unseenBits[vi]).Evaluate().m_value;
        ++HP[s][Standing(mine, theirs)];
        ++m_Combinations;
      }
    } else if (m_CCCount == 4) {
      for (int ui = 0; ui < unseen; ++ui) {
        const int u = unseenIndex[ui];
        if (u == a || u == b) {
          continue;
        }
        const u32 mine = gs_FutureMine[ui][ui];
        const u32 theirs = (holeSet | unseenBits[ui]).Evaluate().m_value;
        ++HP[s][Standing(mine, theirs)];
        ++m_Combinations;
      }
    } else if (m_CCCount == 5) {
      // No card is to come, so the standing now is also the final one.
      ++HP[s][s];
      ++m_Combinations;
    }
  }
  m_PosHolesStartIndex = end;
}

// Runs one step per call and returns -1 until the result is there: state 0 sets up, state 1 does
// one batch, state 2 computes and returns the strength. On the flop, 1081 holes take 1 + 109 + 1 =
// 111 calls. The call after the result only puts the state back to 0.
float CHand::DetermineHandStrength(CCard** board, CCard** known) {
  switch (m_EvaluatorState) {
    case 0: {
      m_CCCount = 0;
      while (board != nullptr && m_CCCount < kMaxBoard && board[m_CCCount] != nullptr) {
        ++m_CCCount;
      }
      MakePossibleHoles(known);
      MakeUnseenDeck(board);
      for (int s = 0; s < 3; ++s) {
        totalsHP[s] = 0;
        for (int f = 0; f < 3; ++f) {
          HP[s][f] = 0;
        }
      }
      CCardBits mine = WithCards(CCardBits(), PlainIndex(GetCard(0)), PlainIndex(GetCard(1)));
      for (int i = 0; i < m_CCCount; ++i) {
        const int index = PlainIndex(board[i]);
        if (index >= 0) {
          mine.AddCard(index);
        }
      }
      m_PlayerRank = static_cast<int>(mine.Evaluate().m_value);
      // Reads the unseen deck and m_CCCount, so both must be set before it.
      PrepareFutureBoards(mine);
      m_Combinations = 0;
      m_EvaluatorState = 1;
      return -1.0f;
    }
    case 1:
      EvaluateStrengthsQuick(board);
      if (m_PosHolesStartIndex >= m_NumPosHoles) {
        m_EvaluatorState = 2;
      }
      return -1.0f;
    case 2: {
      const float ahead = static_cast<float>(totalsHP[AHEAD]);
      const float tied = static_cast<float>(totalsHP[TIED]);
      const float behind = static_cast<float>(totalsHP[BEHIND]);
      float total = ahead + tied + behind;
      // With no holes the divisor becomes 1 and the strength 0.
      total = total < 1.0f ? 1.0f : total;
      // Ties count half: 600 ahead, 40 tied and 441 behind give 620 / 1081, about 0.574.
      const float hs = (ahead + tied * 0.5f) / total;
      m_Strength = hs;
      if (m_CCCount < 3) {
        m_EffectiveStrength = m_ExtendedStrength = m_FullStrength = hs;
        SysMessage("  First Round - Effective= %4.3f -->%s\n", hs, "");
      } else {
        float rows[3];
        for (int s = 0; s < 3; ++s) {
          rows[s] = static_cast<float>(HP[s][AHEAD] + HP[s][TIED] + HP[s][BEHIND]);
        }
        const float f = 0.5f;
        const float upDen = rows[BEHIND] + rows[TIED] * f;
        const float downDen = rows[AHEAD] + rows[TIED] * f;
        // The share of behind boards (tied ones at half weight) that end better, a move of one
        // standing counting half. If 30 of 200 behind turn ahead and 10 tied, and 4 of 20 tied
        // turn ahead, it is (30 + 5 + 2) / 210, about 0.176. npot mirrors this for falling back.
        const float ppot = upDen > 0.0001f ? (static_cast<float>(HP[BEHIND][AHEAD]) + HP[BEHIND][TIED] * f +
                                              HP[TIED][AHEAD] * f) / upDen
                                           : 0.0f;
        const float npot = downDen > 0.0001f ? (static_cast<float>(HP[AHEAD][BEHIND]) + HP[TIED][BEHIND] * f +
                                                HP[AHEAD][TIED] * f) / downDen
                                             : 0.0f;
        // With hs 0.6, ppot 0.2 and npot 0.1 this gives 0.6 + 0.4 * 0.2 = 0.68, and the extended
        // strength is 0.68 - 0.06 = 0.62.
        m_EffectiveStrength = hs + (1.0f - hs) * ppot;
        m_ExtendedStrength = m_EffectiveStrength - hs * npot;
        // A tie on the future board counts in full here, unlike in hs.
        int good = 0;
        for (int s = 0; s < 3; ++s) {
          good += HP[s][AHEAD] + HP[s][TIED];
        }
        m_FullStrength = m_Combinations > 0 ? static_cast<float>(good) / static_cast<float>(m_Combinations) : hs;
        SysMessage(
            "  EHS'=%4.3f, EHS=%4.3f, FHS=%4.3f, HS=%4.3f, A=%4.0f,T=%2.0f,B=%4.0f,TOT=%4.0f, pPot= %4.3f,nPot= %4.3f,"
            "Pholes=%d, combs=%d \n",
            m_ExtendedStrength, m_EffectiveStrength, m_FullStrength, hs, ahead, tied, behind, total, ppot, npot,
            m_NumPosHoles, m_Combinations);
      }
      ScoreWithBoard(board);
      m_EvaluatorState = 3;
      return hs;
    }
    default:
      m_EvaluatorState = 0;
      return -1.0f;
  }
}

void CHand::ScoreWithBoard(CCard** board) {
  // A stud board is made of the hand's own cards, which must not be counted twice.
  CCard* others[kMaxBoard + 1] = {};
  // The array has one slot more than the board can fill, so the list always ends in null.
  int n = 0;
  for (int i = 0; i < m_CCCount; ++i) {
    bool own = false;
    for (int j = 0; j < m_CardCount && !own; ++j) {
      own = PlainIndex(m_Hand[j]) == PlainIndex(board[i]);
    }
    if (!own) {
      others[n++] = board[i];
    }
  }
  ScoreMyHand(others);
}

// On the flop each pair is evaluated once and stored both ways round, 1081 evaluations for 47
// unseen cards. The diagonal is not written there, as the batch never pairs a position with
// itself.
void CHand::PrepareFutureBoards(const CCardBits& mine) {
  const int unseen = GetNumUnseenDeckCards();
  for (int i = 0; i < unseen && (m_CCCount == 3 || m_CCCount == 4); ++i) {
    CCardBits withFirst = mine;
    withFirst.AddCard(GetUnseenDeckCard(i));
    if (m_CCCount == 4) {
      gs_FutureMine[i][i] = withFirst.Evaluate().m_value;
      continue;
    }
    for (int j = i + 1; j < unseen; ++j) {
      CCardBits withBoth = withFirst;
      withBoth.AddCard(GetUnseenDeckCard(j));
      gs_FutureMine[i][j] = gs_FutureMine[j][i] = withBoth.Evaluate().m_value;
    }
  }
}

int CHand::GetStrengthCounter(int present, int future) {
  return present >= 0 && present < 3 && future >= 0 && future < 3 ? HP[present][future] : 0;
}
