// The representative opposing holes of a board: one hole for each straight flush, straight
// and flush the board allows (the matched and high hands are in HandMatchedHoles.cpp).
#include "Game/Code/AI/BoardDraws.h"
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/HoleList.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"

namespace {

const int kMaxBoard = 5;

struct SCandidate {
  int m_Index;
  int m_Face;  // 1 for an ace below a deuce
};

// The board's aces as low cards, one per suit.
CCard* LowAce(int suit) {
  // Static storage keeps the returned pointers valid while a draw holds them. The card has the low
  // ace's face but the index of the ordinary ace.
  static CCard s_LowAces[CS_MAX_SUITS];
  s_LowAces[suit].Init(CF_ACE_LOW, static_cast<eCardSuit>(suit), gCardIndexOf(CF_ACE, suit));
  return &s_LowAces[suit];
}

int Face(const CCard* card) { return card->m_Face; }

// The candidate cards of one draw and the holes they make.
class CDrawHoles {
 public:
  // The draw must already be in m_pNeededCommCards: the top card in entry 0 and c more cards below
  // it in descending order.
  CDrawHoles(CHand& hand, int c, bool straight) : m_Hand(hand), m_c(c), m_bStraight(straight), m_NumCandidates(0) {
    CCard* topCard = hand.m_pNeededCommCards[0];
    m_Top = Face(topCard);
    m_Suit = topCard->m_Suit;
    m_Span = m_Top - Face(hand.m_pNeededCommCards[c]);
    // How far a run of five faces can reach above the top and still take in the lowest card. For 9
    // 7 6 the span is 3 and the slack 1, so a ten-high run is possible but a jack-high one is not.
    m_Slack = 4 - m_Span;
    if (straight && gHoleListFlushSuit() == m_Suit) {
      // No straight hole may make the flush.
      m_Suit = m_Suit == CS_SPADES ? CS_HEARTS : m_Suit + 1;
    }
  }

  void List(bool prev, bool prevGap3);

 private:
  // Whether a card of the draw's suit at face may stand in a hole.
  bool Allowed(int face) const {
    if (face < CF_ACE_LOW || face > CF_ACE) {
      return false;
    }
    const int index = gCardIndexOf(face, m_Suit);
    // A straight flush needs this exact card, so one in the hand rules it out. A straight can use
    // the same face in another suit, so own cards do not matter there.
    if (!m_bStraight && gHoleListIsOwnCard(m_Hand, index)) {
      return false;
    }
    // Draws are built downwards from the top card, so a face above it cannot be in the draw
    // already. Below it, straights compare faces and straight flushes compare exact cards.
    if (face < m_Top) {
      for (int i = 1; i <= m_c; ++i) {
        const CCard* card = m_Hand.m_pNeededCommCards[i];
        if (m_bStraight ? Face(card) == face : gPlainCardIndex(card) == index) {
          return false;
        }
      }
    }
    return true;
  }
  bool InDraw(int face) const {
    for (int i = 1; i <= m_c; ++i) {
      const CCard* card = m_Hand.m_pNeededCommCards[i];
      if (m_bStraight ? Face(card) == face : gPlainCardIndex(card) == gCardIndexOf(face, m_Suit)) {
        return true;
      }
    }
    return false;
  }
  bool AddCandidate(int face) {
    // The result tells the caller whether the face was taken, which decides below whether holes
    // built on a gap card make sense.
    if (!Allowed(face) || m_NumCandidates >= kMaxCandidates) {
      return false;
    }
    m_aCandidates[m_NumCandidates].m_Index = gCardIndexOf(face, m_Suit);
    m_aCandidates[m_NumCandidates].m_Face = face;
    ++m_NumCandidates;
    return true;
  }
  bool ListOneCard(int face) {
    if (!Allowed(face)) {
      return false;
    }
    gHoleListAdd(m_Hand, gCardIndexOf(face, m_Suit), kHoleFiller);
    return true;
  }
  // The cards one and two above the top, stopping at the ace; the first also as a one-card hole.
  void AddAbove(bool listFirst) {
    for (int k = 1; k <= 2; ++k) {
      if (m_Top == CF_ACE || (m_Top == CF_KING && k == 2)) {
        break;
      }
      AddCandidate(m_Top + k);
      if (k == 1 && listFirst) {
        ListOneCard(m_Top + 1);
      }
    }
  }
  void AddOneAbove() {
    if (m_Top < CF_ACE) {
      AddCandidate(m_Top + 1);
    }
  }
  // The pairing at the end of List joins neighbours, so the candidates must be in descending
  // order. The gap branch adds its low card first and needs this sort.
  void SortCandidates() {
    for (int i = 1; i < m_NumCandidates; ++i) {
      for (int j = i; j > 0 && m_aCandidates[j].m_Face > m_aCandidates[j - 1].m_Face; --j) {
        const SCandidate swap = m_aCandidates[j];
        m_aCandidates[j] = m_aCandidates[j - 1];
        m_aCandidates[j - 1] = swap;
      }
    }
  }

  static const int kMaxCandidates = 8;
  CHand& m_Hand;
  int m_c;
  bool m_bStraight;
  int m_Top;
  int m_Suit;
  int m_Span;
  int m_Slack;
  SCandidate m_aCandidates[kMaxCandidates];
  int m_NumCandidates;
};

// Depends on how many board cards lie beyond the top. Two need both hole cards, three can be
// completed by one, and four already make the hand. One-card holes are listed directly, while the
// candidates are paired at the end.
void CDrawHoles::List(bool prev, bool prevGap3) {
  if (m_c == 2) {
    if (!prev) {
      // For 9 8 7 the slack is 2, so the candidates are J, T, 6 and 5, and the neighbours give
      // J-T, T-6 and 6-5: the jack-, ten- and nine-high straights.
      for (int k = m_Slack; k >= 1 && m_Top != CF_ACE; --k) {
        if (!(m_Top == CF_KING && k == 2)) {
          AddCandidate(m_Top + k);
        }
      }
    } else if (prevGap3 && m_Slack > 0) {
      AddOneAbove();
    }
    for (int k = 1; k <= 4; ++k) {
      // Stops before the faces run out. A three-high draw of three cards already contains the low
      // ace, and a four-high one can reach down to it but no further.
      if ((m_Top == CF_THREE && k >= 2) || (m_Top == CF_FOUR && k >= 4)) {
        break;
      }
      AddCandidate(m_Top - k);
    }
  } else if (m_c == 3 && m_Slack == 1) {
    // Four faces in a row, such as 9 8 7 6: the ten and the five each complete it alone, and J-T
    // makes the higher hand.
    if (!prev) {
      AddAbove(true);
    } else if (prevGap3) {
      AddOneAbove();
    }
    const int lowest = Face(m_Hand.m_pNeededCommCards[m_c]);
    // Below a deuce comes the low ace, which completes 5 4 3 2. A draw that already ends in the
    // low ace has nothing below it.
    if (lowest > CF_TWO || (lowest == CF_TWO && m_Top == CF_FIVE)) {
      ListOneCard(lowest - 1);
    }
  } else if (m_c == 3) {
    int gap = 0;
    // Finds the missing face inside the run: the seven for 9 8 6 5. That card alone completes the
    // hand.
    for (int k = 1; k <= 3 && gap == 0; ++k) {
      gap = InDraw(m_Top - k) ? 0 : m_Top - k;
    }
    bool listed = false;
    if (gap != 0 && AddCandidate(gap)) {
      ListOneCard(gap);
      listed = true;
    }
    if (!prev) {
      // With the gap one or two below the top, a higher run needs the gap card and the next card
      // up: 9 8 6 5 gives T-7. With the gap three below, as in 9 8 7 5, two cards above can do
      // without it, so the sorted candidates J, T and 6 give J-T and T-6. If the gap card is not
      // available, the first case adds nothing.
      if (listed && m_Top - gap <= 2) {
        AddOneAbove();
      } else if (gap == 0 || m_Top - gap == 3) {
        AddAbove(false);
      }
    } else if (prevGap3) {
      AddOneAbove();
    }
    SortCandidates();
  } else if (m_c >= 4) {
    // The board's own straight (flush) first.
    gHoleListAdd(m_Hand, kHoleFiller, kHoleFiller);
    AddAbove(!m_bStraight);
  }
  for (int i = 0; i + 1 < m_NumCandidates; ++i) {
    // Two cards more than four faces apart cannot belong to the same run of five.
    if (m_aCandidates[i].m_Face - m_aCandidates[i + 1].m_Face <= 4) {
      gHoleListAdd(m_Hand, m_aCandidates[i].m_Index, m_aCandidates[i + 1].m_Index);
    }
  }
}

void Append(CHand& hand, CCard* card) {
  // Keeps the list null-terminated after each card, which the evaluation and the draw code rely
  // on.
  hand.m_pNeededCommCards[hand.m_NumNeededCommCards++] = card;
  hand.m_pNeededCommCards[hand.m_NumNeededCommCards] = nullptr;
}

void StartDraw(CHand& hand, CCard* first) {
  hand.m_NumNeededCommCards = 0;
  Append(hand, first);
}

// The board's aces joined to a draw whose top is a three, four or five, as low cards.
void AppendLowAces(CHand& hand, CCard** board, int n, int top, int suit) {
  // An ace sorts to the front of the board, so a draw starting at a low card would miss it. On A 5
  // 3 the draw from the five becomes 5 3 and the low ace. At least one other card must have joined
  // first.
  if (top < CF_THREE || top > CF_FIVE || hand.m_NumNeededCommCards < 2) {
    return;
  }
  for (int j = 0; j < n; ++j) {
    if (Face(board[j]) == CF_ACE && (suit < 0 || board[j]->m_Suit == suit)) {
      Append(hand, LowAce(board[j]->m_Suit));
      // A straight needs just one ace of whatever suit, and a second would count the same face
      // twice.
      if (suit < 0) {
        return;
      }
    }
  }
}

// Suited cards within four faces below board[i]; returns the cards beyond the top.
int BuildSuitedDraw(CHand& hand, CCard** board, int n, int i) {
  StartDraw(hand, board[i]);
  for (int j = i + 1; j < n; ++j) {
    if (board[j]->m_Suit == board[i]->m_Suit && Face(board[i]) - Face(board[j]) <= 4) {
      Append(hand, board[j]);
    }
  }
  AppendLowAces(hand, board, n, Face(board[i]), board[i]->m_Suit);
  return hand.m_NumNeededCommCards - 1;
}

// Cards of distinct faces one to four below board[i]; returns the cards beyond the top.
int BuildStraightDraw(CHand& hand, CCard** board, int n, int i) {
  StartDraw(hand, board[i]);
  for (int j = i + 1; j < n; ++j) {
    const int below = Face(board[i]) - Face(board[j]);
    const CCard* last = hand.m_pNeededCommCards[hand.m_NumNeededCommCards - 1];
    // The board is sorted, so comparing with the last card added is enough to drop repeated faces:
    // 9 7 7 6 becomes 9 7 6.
    if (below >= 1 && below <= 4 && Face(board[j]) != Face(last)) {
      Append(hand, board[j]);
    }
  }
  AppendLowAces(hand, board, n, Face(board[i]), -1);
  return hand.m_NumNeededCommCards - 1;
}

}  // namespace

int CHand::GetPossHandRank(CCard a, CCard b, int numCards, int numBoard) {
  CCardBits set;
  // Reads the member list, not a parameter, so the board must be placed there first. The loop also
  // ends at a null entry.
  for (int i = 0; i < numBoard && i < kCardSlots && m_pNeededCommCards[i] != nullptr; ++i) {
    set.AddCard(gPlainCardIndex(m_pNeededCommCards[i]));
  }
  const CCard* cards[2] = {&a, &b};
  for (int i = 0; i < numCards && i < 2; ++i) {
    // A card without an ordinary index adds nothing to the set.
    const int index = gPlainCardIndex(cards[i]);
    if (index >= 0) {
      set.AddCard(index);
    }
  }
  // Shifts the score down and keeps the four bits of the hand type.
  return static_cast<int>((set.Evaluate().m_value >> kHandScoreTypeShift) & 0xF);
}

int CHand::GetPossHandRank(CCard a, CCard b, int numCards, CCard** board) {
  // The other overload reads m_pNeededCommCards, which may hold a draw or the board's groups at
  // this moment. The list is saved, replaced by the board and put back whole, so callers can use
  // this in the middle of their work.
  CCard* saved[kCardSlots];
  for (int i = 0; i < kCardSlots; ++i) {
    saved[i] = m_pNeededCommCards[i];
    m_pNeededCommCards[i] = nullptr;
  }
  int n = 0;
  for (int i = 0; board != nullptr && i < kMaxBoard && board[i] != nullptr; ++i) {
    m_pNeededCommCards[n++] = board[i];
  }
  const int type = GetPossHandRank(a, b, numCards, n);
  for (int i = 0; i < kCardSlots; ++i) {
    m_pNeededCommCards[i] = saved[i];
  }
  return type;
}

void CHand::GetMissingSFCards(int c, bool prev, bool prevGap3) { CDrawHoles(*this, c, false).List(prev, prevGap3); }

void CHand::GetMissingSCards(int c, bool prev, bool prevGap3, CCard**) { CDrawHoles(*this, c, true).List(prev, prevGap3); }

// Here c counts each suited board card including the top one, unlike the draw functions above,
// where it leaves the top card out.
void CHand::GetMissingFCards(int c) {
  const int suit = m_pNeededCommCards[0]->m_Suit;
  int lowest = CF_ACE;
  for (int i = 0; i < c; ++i) {
    lowest = Face(m_pNeededCommCards[i]) < lowest ? Face(m_pNeededCommCards[i]) : lowest;
  }
  // The board is a flush by itself, so the first hole just plays it. After that a card of the suit
  // matters only if it beats the lowest one: on A J 8 5 3 the candidates stay above the three.
  if (c == 5) {
    gHoleListAdd(*this, kHoleFiller, kHoleFiller);
  }
  int candidates[13];
  int count = 0;
  for (int face = CF_ACE; face >= CF_TWO; --face) {
    const int index = gCardIndexOf(face, suit);
    bool onBoard = false;
    for (int i = 0; i < c; ++i) {
      onBoard = onBoard || gPlainCardIndex(m_pNeededCommCards[i]) == index;
    }
    if (!onBoard && !gHoleListIsOwnCard(*this, index) && (c != 5 || face > lowest)) {
      candidates[count++] = index;
    }
  }
  CCard first;
  CCard second;
  for (int i = 0; i < count; ++i) {
    first.Init(candidates[i]);
    if (c == 3) {
      // Each card is paired with the next lower candidate. For K 9 4 of one suit, with none in the
      // hand, this gives A-Q, Q-J, J-T, T-8 and so on down to 3-2. The last candidate has no
      // partner.
      if (i + 1 >= count) {
        break;
      }
      second.Init(candidates[i + 1]);
      // A pair that makes a straight flush belongs to that list: the next one down stands in.
      if (GetPossHandRank(first, second, 2, 3) < 7) {
        gHoleListAdd(*this, candidates[i], candidates[i + 1]);
      } else if (i + 2 < count) {
        gHoleListAdd(*this, candidates[i], candidates[i + 2]);
      }
    } else {
      second.Init(kHoleFiller);
      // A count of 1 leaves the filler out of the evaluation, so the type comes from the board's
      // suited cards and the one candidate.
      if (GetPossHandRank(first, second, 1, c) == 6) {
        gHoleListAdd(*this, candidates[i], kHoleFiller);
      }
    }
  }
}

// The board must be sorted by descending face, because the draws, runs and groups are all found by
// walking down it. The strongest kinds come first: straight flushes, straights, flushes, then the
// matched and high hands.
int CHand::MakeMissingHoles(CCard** board) {
  int n = 0;
  while (board != nullptr && n < kMaxBoard && board[n] != nullptr) {
    ++n;
  }
  int flushSuit = CS_CLUBS;
  int maxMatching = 0;
  // The game's stored suit facts are taken as they are and must describe this same board. Without
  // a game they are worked out from the board.
  if (m_pPlayer != nullptr && m_pPlayer->m_pGame != nullptr) {
    maxMatching = m_pPlayer->m_pGame->m_CommCardsMaxMatchingSuit;
    flushSuit = m_pPlayer->m_pGame->m_CommCardsFlushSuit;
  } else {
    maxMatching = gPossibleFlushTest(board, n, flushSuit);
  }
  // Must come before the first hole is added. It also passes on the flush suit that the draw and
  // matched sections ask for later.
  gHoleListBegin(*this, board, n, maxMatching, flushSuit);

  bool prevSF = false;
  bool prevS = false;
  bool prevGap3 = false;
  bool runSkipUsed = false;
  // After the first draw listed, the draws from the rest of its run of faces are skipped.
  auto afterDraw = [&](int& i) {
    // Reads the draw just listed, so it must run before the next one is built. At least three
    // cards are in the list whenever it is called.
    prevGap3 = Face(m_pNeededCommCards[0]) - Face(m_pNeededCommCards[1]) == 3;
    if (!runSkipUsed) {
      runSkipUsed = true;
      // On 9 8 7 3 2 the index moves from the nine to the seven, so the next draw starts at the
      // three. The flag is shared by both passes, so a skip made for straight flushes is not
      // repeated for straights.
      while (i < n - 1 && Face(board[i]) - Face(board[i + 1]) == 1) {
        ++i;
      }
    }
  };
  if (maxMatching >= 3) {
    int c = 0;
    for (int i = 0; i < n - 1; ++i) {
      c = BuildSuitedDraw(*this, board, n, i);
      if (c >= 2) {
        GetMissingSFCards(c, prevSF, prevGap3);
        prevSF = true;
        afterDraw(i);
      }
      // The draw took in the whole board, so later starting cards would give just parts of it.
      if (c == n - 1) {
        break;
      }
    }
    // Five suited cards within five faces are a straight flush on the board, so no weaker hole can
    // matter.
    if (c == 4) {
      return m_NumPosHoles;
    }
  }
  for (int i = 0; i < n - 1; ++i) {
    const int c = BuildStraightDraw(*this, board, n, i);
    if (c >= 2) {
      GetMissingSCards(c, prevS, prevGap3, board);
      prevS = true;
      afterDraw(i);
    }
    if (c == n - 1) {
      break;
    }
  }
  if (maxMatching >= 3) {
    for (int i = 0; i < n - 1; ++i) {
      StartDraw(*this, board[i]);
      for (int j = i + 1; j < n; ++j) {
        if (board[j]->m_Suit == board[i]->m_Suit) {
          Append(*this, board[j]);
        }
      }
      // Five board cards can hold three of just one suit, so the search ends at the first suit
      // found.
      if (m_NumNeededCommCards >= 3) {
        GetMissingFCards(m_NumNeededCommCards);
        break;
      }
    }
  }

  // The board's first two runs of equal faces, and the cards that pair with nothing.
  m_NumNeededCommCards = 0;
  m_NumSingleCards = 0;
  int groups[2] = {0, 0};
  int numGroups = 0;
  for (int i = 0; i < n;) {
    int j = i + 1;
    while (j < n && Face(board[j]) == Face(board[i])) {
      ++j;
    }
    // Five cards hold at most two groups, so the other branch receives just single cards. K K 7 7
    // 2 leaves K K 7 7 in the list and the deuce as the one single.
    if (j - i >= 2 && numGroups < 2) {
      groups[numGroups++] = j - i;
      for (int k = i; k < j; ++k) {
        Append(*this, board[k]);
      }
    } else {
      for (int k = i; k < j; ++k) {
        m_pSingleCards[m_NumSingleCards++] = board[k];
      }
    }
    i = j;
  }
  m_pSingleCards[m_NumSingleCards] = nullptr;
  GetMissingMCards(groups[0] > 0 ? groups[0] - 1 : 0, groups[1] > 0 ? groups[1] - 1 : 0, m_NumSingleCards, board);
  return m_NumPosHoles;
}
