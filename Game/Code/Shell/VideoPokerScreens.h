// What the two video-poker screens share: the visit's credits and bets, the title, the
// credits and bet texts, the bet buttons, leaving, the machine choice and the pay-table list.
#pragma once

#include "Console/Types.h"

class CCard;
class CNamedClass;
class CShObject;
class CTable;
class CVideoPokerBase;

struct SVPVisit {
  int credits;
  int careerMode;
  int minBet;
};

// The credits, career mode and minimum bet of a visit: outside the career 1,000 credits at
// the minimum given; in the career the career cash, the difficulty + 1, and 500 above
// 1,000,000, 50 above 100,000, 10 above 10,000, else the lowest minimum.
SVPVisit gVPVisitFor(bool career, int cash, int lowestMinBet);
// The career's part of a visit, for the current game area.
SVPVisit gVPCurrentVisit(int lowestMinBet);
// Appends the machine's name to the text of "VPScreenTitle" (at most 255 characters).
void gVPAppendScreenTitle(const char* name);
// The texts of the credits line by the parameter "index" 0 to 3 (cash, label, result of the
// visit, streak) into "value"; false for any other index.
bool gVPCreditsText(const CVideoPokerBase& machine, CTable& params);
// The bet as money text into "value".
int gVPBetText(const CVideoPokerBase& machine, CTable* params);
// Steps the bet when allowed; when it changed, the arrow runs the arrow morph and the bet
// sound plays. 0 when not allowed.
int gVPChangeBet(CVideoPokerBase& machine, bool allowed, bool up);
// Back to the screen "BackToScreen" names (through the global table) when the machine may
// be left, else the leaving box; 0 without parameters.
int gVPCheckToGoBack(CTable* params, bool mayLeave);
// The machine "VPMode" names: each id of the list gets the global boolean true only for
// it, and the type key its index (0 when not listed); 0 without parameters.
int gVPSetGameType(CTable* params, u32 listKey, u32 typeKey);
// Builds the pay-table rows under the caller; with a header template the first row uses it.
int gVPMakePayoutTable(CNamedClass* caller, CTable* params, u32 headerKey);
// The accept and adjust-bet sprites and texts: writes the sprite into "element" or the text
// into "value" and sets the caller's alpha (gVPSetAlpha).
int gVPButtonSprite(CNamedClass* caller, CTable* params, u32 sprite, int alpha);
int gVPButtonText(CNamedClass* caller, CTable* params, const char* text, int alpha);
// The alpha of the caller's current colour (0 to 255); a negative value leaves it.
void gVPSetAlpha(CNamedClass* caller, int alpha);
// The bet arrows' sprites while the bet may change (else 0, nothing shown).
int gVPArrowSprite(CTable* params, bool up, bool betMayChange);
// The accept button's sprite and text; at game over the caller's colour becomes 0 (wholly
// transparent).
int gVPAcceptSprite(CNamedClass* caller, CTable* params, bool gameOver);
int gVPAcceptText(CNamedClass* caller, CTable* params, bool gameOver);
// A card's short text into "value"; 0 without a card.
int gVPCardText(const CCard* card, CTable* params);
// The string object a per-card provider is called on, or null.
CShObject* gVPCardStringCaller(CNamedClass* caller);
// Writes a text into "value"; 1, or 0 without parameters.
int gVPWriteValue(CTable* params, const char* text);
// The sound of a bet step and of a deal-style change.
constexpr u32 kVPBetSound = 0x263665E2;
