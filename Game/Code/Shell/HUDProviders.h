// What the HUD's seat, card and winner providers share: how a script function
// of the HUD finds its player, the game families that decide what a player may
// see, and the seat's button. The providers themselves are declared with the
// HUD's script table (HUDScript.h).
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/PokerGameEnums.h"
#include "Game/Code/Shell/HUDScript.h"

class CHand;
class CNamedClass;
class CPokerGame;
class CPokerPlayer;
class CTable;

// --- Game families
// ----------------------------------------------------------------------
bool gHUDIsStudGame(ePokerGameType type);
bool gHUDIsDrawGame(ePokerGameType type);
// Blind Man's Bluff, Indian and Indian guts: a player sees the others' cards,
// never his own.
bool gHUDIsForeheadGame(ePokerGameType type);
bool gHUDIsGutsGame(ePokerGameType type);
// The games with a dealer button and blinds (or the Indian button).
bool gHUDIsBlindButtonGame(ePokerGameType type);

// --- Seats
// ------------------------------------------------------------------------------
// The player index at a seat of the table in focus; -1 for an empty seat or
// none.
int gHUDPlayerIndexAtSeat(int seat);
// The player at a seat, or null (also for a player index of 9 or more).
CPokerPlayer* gHUDPlayerAtSeat(int seat);
// The player "SeatNum" names: a seat number, "current" (the displayed player)
// or "localplayer" (the key player); null otherwise or without a table.
CPokerPlayer* gGetPlayerFromSeatNumInParams(CTable* params);
// When the object's parent is a container, its children-parameter index.
bool gGetParentsChildrenParameterIndex(CNamedClass* object, int& index);
bool gHUDIsLocalHuman(const CPokerPlayer* player);
// The hand the HUD shows: high, or low when the HUD shows low hands.
CHand* gHUDShownHand(CPokerPlayer* player);
// The best shown score among the table's showdown players (highest high, or
// lowest low).
int gHUDBestShowdownScore(const CPokerGame& game);

// The button a seat shows: big blind over small blind over dealer, only in the
// games with blinds.
enum eHUDButton { HUD_BUTTON_NONE = 0, HUD_BUTTON_BIG_BLIND = 1, HUD_BUTTON_SMALL_BLIND = 2, HUD_BUTTON_DEALER = 3 };
eHUDButton gHUDButtonOf(const CPokerPlayer& player);
// The seat box's sprite of each button (0 for none) and the dealer button's.
extern const u32 kHUDBlindButtons[4];
extern const u32 kHUDDealerButton;
