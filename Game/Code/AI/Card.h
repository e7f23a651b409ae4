// A playing card. Cards live only in decks; everything else holds pointers,
// and a null CCard* means no card (card lists are null-terminated).
#pragma once

#include "Console/Types.h"

enum eCardFaceValue {
  CF_UNKNOWN = -1,
  CF_NONE = 0,
  CF_ACE_LOW = 1,
  CF_TWO = 2,
  CF_THREE = 3,
  CF_FOUR = 4,
  CF_FIVE = 5,
  CF_SIX = 6,
  CF_SEVEN = 7,
  CF_EIGHT = 8,
  CF_NINE = 9,
  CF_TEN = 10,
  CF_JACK = 11,
  CF_QUEEN = 12,
  CF_KING = 13,
  CF_ACE = 14,
  CF_JOKER = 15,
  CF_MAX_CARD_FACES = 16,
};

enum eCardSuit {
  CS_UNKNOWN = -1,
  CS_CLUBS = 0,
  CS_DIAMONDS = 1,
  CS_HEARTS = 2,
  CS_SPADES = 3,
  CS_MAX_SUITS = 4,
};

class CCard {
 public:
  // Index = 13 x suit + face - 2 for the 52 ordinary cards.
  enum eCardIndex {
    CI_UNKNOWN = -1,
    CI_2C, CI_3C, CI_4C, CI_5C, CI_6C, CI_7C, CI_8C, CI_9C, CI_TC, CI_JC, CI_QC, CI_KC, CI_AC,
    CI_2D, CI_3D, CI_4D, CI_5D, CI_6D, CI_7D, CI_8D, CI_9D, CI_TD, CI_JD, CI_QD, CI_KD, CI_AD,
    CI_2H, CI_3H, CI_4H, CI_5H, CI_6H, CI_7H, CI_8H, CI_9H, CI_TH, CI_JH, CI_QH, CI_KH, CI_AH,
    CI_2S, CI_3S, CI_4S, CI_5S, CI_6S, CI_7S, CI_8S, CI_9S, CI_TS, CI_JS, CI_QS, CI_KS, CI_AS,
    CI_JOKER1,
    CI_JOKER2,
    CI_AC_LOW,
    CI_AD_LOW,
    CI_AH_LOW,
    CI_AS_LOW,
    MAX_CARD_INDEXES,
  };

  CCard();
  ~CCard();

  void Init(eCardFaceValue face, eCardSuit suit, int index);
  // From the card tables; an index outside 0 to 57 makes the card unset.
  void Init(int index);
  // Style 0 "Ah ", style 2 "Ace of Hearts ", any other "Ace/Hearts ".
  // Returns 1, or 0 with "Illegal Card" for an unset card.
  int Format(char* buf, int style) const;
  // The low-ace position for an ace index, any other index unchanged.
  eCardIndex PossiblyConvertToLowAceIndex() const;
  void CopyCard(CCard src);
  int FaceDifference(CCard other) const;

  eCardFaceValue m_Face;
  eCardSuit m_Suit;
  eCardIndex m_Index;
};

// Face and suit of each card index (MAX_CARD_INDEXES entries).
extern const eCardFaceValue gAllCardFaces[CCard::MAX_CARD_INDEXES];
extern const eCardSuit gAllCardSuits[CCard::MAX_CARD_INDEXES];
// "Clubs", "Diamonds", "Hearts", "Spades".
extern const char* const gpSuitStrings[CS_MAX_SUITS];

// Face words by face value 0 to 17 ("None", "Ace", "Two", ... "Ace", "Joker", "Wild", "ERROR").
const int kNumFaceTexts = 18;
extern const char* const gFaceTextStrings[kNumFaceTexts];
extern const char* const gFaceTextPluralStrings[kNumFaceTexts];
// The singular word of a face; "ERROR" outside 0 to 17.
const char* gGetFaceTextStrings(int face);
// The face-text table kept in the global table under "FaceTextStrings" (null when there
// is none).
class CTable;
CTable* gGetFaceTextStringsTable();

// Text of at most 10 cards of a null-terminated list (style 0 when shortForm, else 1).
void gGetAnyCardsString(char* buf, CCard* const* cards, bool shortForm);
