// The game's program-wide objects, flags and small helpers: the poker session, the game
// area and version flags, money and ordinal formatting, Latin-1 case changes, menu value
// clamping, card pictures and scene-object ids, the default control pad, and the movie,
// music and voice-over wrappers with the list of recent voice-over.
#pragma once

#include "Audio/Music.h"
#include "Console/Types.h"
#include "Game/Code/AI/Card.h"

class CPad;
class CPokerSession;
class CTable;

// The one poker session of the running game.
extern CPokerSession gs_Poker;

// The players' usual wait in updates outside AI-only games.
extern int gPlayerMaxAnimTicks;

// --- Game area and screens ------------------------------------------------------------
enum eGameArea {
  GAME_AREA_NONE = 0,
  GAME_AREA_CAREER = 1,
  GAME_AREA_QUICKPLAY = 2,
  GAME_AREA_MULTIPLAYER = 3,
};
extern eGameArea gGameArea;
// Stores the area and its two booleans of the global table (career, quick play).
void gSetGameArea(eGameArea area);
bool gInCareerGameArea();

// The screen the next front-end session starts with (global 0x6f2bbc50), and the data's
// choice of first screen (global 0x4857d0a3), or defaultScreen when the data makes none.
void gSetInitialFrontendScreen(u32 screen);
u32 gGetFirstScreen(u32 defaultScreen);

// --- Flags ------------------------------------------------------------------------------
// The game-in-progress flag, mirrored as a boolean of the global table.
void gSetGameInProgress();
void gClearGameInProgress();
bool gGetGameInProgress();

// Nonzero asks the master flow to leave the running game; the value is a reason code.
void gSetLeaveDemoFlag(int reason);
int gGetLeaveDemoFlag();
// The demo manager's running flag and demo count.
int gIsDemoMode();
int gGetDemoCount();

// The kiosk version, toggled by data-driven screens; its state is mirrored in the global
// table. No show-build flag is ever set, so the special versions are the kiosk alone.
bool gIsKiosk360Version();
void gToggleKiosk360Version();
bool gIsE3Version();
bool gIsAnySpecialVersion();
// Writes the test-options boolean of the global table.
void gTurnOnTestOptions(bool on);

// The game-speed option (0 standard, 1 fast, 2 maximum; 0 without options), 0 in a
// network game.
int gGetGameSpeedOption();
// Draws one number from every engine and poker generator, so that their sequences depend
// on when the player acted.
void RandomizeAllRandomNumbers();

// --- Commentary and crowd ---------------------------------------------------------------
// Commentary switched off and on by the game flow; initially on.
void gSetAnnouncersAllowed(bool allowed);
// 0 no commentary now, 1 the commentators, 2 the hosts of the career's home game. With
// momentary nonzero a playing second voice channel, quick play or a game speed above 1
// also refuse.
int gAreAnnouncersAllowed(int momentary);
bool gOkayForVeskOrPellToTalk();
// The current level's crowd-sound setting (0 without a level or the setting).
int gOkayForCrowdSounds();
// Background characters only where the platform has the power for them.
bool gOkForCrowdNPCs();

// --- Text -------------------------------------------------------------------------------
// Money for display, "-$1,234,567" (the dollar sign when dollar is nonzero). The short form
// gives "99,999", "100.0K", "2.5mil", "1.0bil". Neither writes more than size bytes with
// the terminating zero; both return the formatted length snprintf reports.
int gFormatMoneyString(char* buffer, unsigned size, int amount, int dollar);
int gFormatMoneyStringShort(char* buffer, unsigned size, int amount, int dollar);
// "st", "nd", "rd" or "th" for |n|.
const char* gGetNumberSuffix(int n);
// In place, up to the terminating zero, over ASCII and the Latin-1 letters.
void gStrToUpper(char* text);
void gStrToLower(char* text);

// --- Menus and sounds -------------------------------------------------------------------
// Clamps value to min..max: -1 when raised to min, 1 when lowered to max, else 0. With sound
// nonzero plays "MenuError" when it clamped, else "MenuLeftRight".
int gSetMinMax(int& value, int min, int max, int sound);
// Closes the shell's screen message box when it is up.
void gKillScreenMessageBox();
// Puts up the box that tells the key player of the focused game he is out (his place, and
// whether play can go on); true when it did. A demo is asked to end instead.
bool gPutUpHumanLostMessageBox();
// Puts up the box that names the focused game's winner (and awards a network winner the
// table's collector chips); true when it did. A demo is asked to end instead.
bool gPutUpGameWinnerMessageBox();
// Puts up the box that lists the new players at the focused table, or with refresh set
// rewrites an open one in place (then false); true when a new box was opened.
bool gPutUpNewPlayersMessageBox(int refresh);
// Leaves a shell screen shown over the game (the pause screen) as its "Continue" would.
void gClosePauseScreen();
// The blueprint that the wagered collector chip stands for when the player does not own the
// chip and it is known; 0 otherwise.
u32 gWagerChipBlueprint();
// The error sound effect, once, unpositioned.
void gPlayErrorSfx();
// Greys out (highlight false) a focusable shell object, moving the menu's selection off it,
// or makes an unfocusable one focusable again (1). 0 otherwise or without the object.
int gHighlightMenuOption(bool highlight, u32 object, u32 menu);

// --- Cards and scene objects ------------------------------------------------------------
enum eCardImageSize { LARGE_CARD = 0, MEDIUM_CARD = 1, SMALL_CARD = 2 };
const int NUM_CARD_IMAGES = 58;
const int NUM_PLAYER_SLOTS = 36;
const int NUM_DEALERS = 8;
extern u32 gs_idCards[NUM_CARD_IMAGES];
extern u32 gs_idCardsMedium[NUM_CARD_IMAGES];
extern u32 gs_idCardsMedium4Color[NUM_CARD_IMAGES];
extern u32 gs_idCardsSmall[NUM_CARD_IMAGES];
extern u32 gs_idCardsSmall4Color[NUM_CARD_IMAGES];
extern u32 gs_PlayerIDs[NUM_PLAYER_SLOTS];
extern u32 gs_PlayerHeadIDs[NUM_PLAYER_SLOTS];
extern u32 gs_DealerIDs[NUM_DEALERS];
extern u32 gs_DealerHeadIDs[NUM_DEALERS];

// The sprite image of a card (an index outside 0 to 57 stops the program); four-colour faces
// at medium and small size when chosen and no demo runs. A null card gives the back.
u32 gCardToImageID(CCard::eCardIndex index, eCardImageSize size);
u32 gCardToImageID(const CCard* card, eCardImageSize size);
u32 gCardBackImageID(eCardImageSize size);
// The seated slot 0 to 8 of a player object id; any other id stops the program.
int gGetIndexByPlayerID(u32 id);
// Slot i below 36.
u32 gGetPlayerID(int i);
u32 gGetPlayerHeadID(int i);
u32 gGetNonPlayerID(int i);
u32 gGetNonPlayerHeadID(int i);
u32 gGetDealerID(int i);
u32 gGetDealerHeadID(int i);
u32 gGetHostsObjectID();

// The custom-player options table, fetched once (missing stops the program).
CTable* gGetCustomizeOptionsFromBlueprint(CTable* blueprint);
// The global table CustomPlayerBlueprint, or null.
CTable* gGetCustomPlayerBlueprint();

// --- Control pad ------------------------------------------------------------------------
// The index (0 to 3) of the game pad that controls the game, and that pad.
extern unsigned gs_DefaultControlPad;
unsigned gGetDefaultControlPadNumber();
CPad* gGetDefaultControlPad();
// Stores the index only; locking it later makes it the default.
void gSetDeferredControlPad(unsigned pad);
// Makes the pad the one the shell listens to and locks it to the player.
void gSetDefaultControlPad(unsigned pad, bool unused);
void gLockDeferredControlPad(bool unused);
// The shell listens to every pad again and every pad is unlocked.
void gClearDefaultControlPad(bool unused);

// --- Movies, music and voice-over -------------------------------------------------------
const int NUM_REMEMBERED_VO_PHRASES = 8;
// The newest voice-over stream names first (copies of at most 63 characters); "No init"
// until replaced.
extern const char* const gLastVoPhrases[NUM_REMEMBERED_VO_PHRASES];

// Plays a movie with the music stopped, then restarts the playlist if it ran; the button
// that skipped the movie does not act afterwards.
int gPlayMovie(const char* name);
void gStopTheMusic();
bool gIsMusicPlaying();
// Plays a song on the music channel in place of the playlist or the song playing there.
bool gPlayMusic(const char* file, bool loop);
// Remembers the name and plays the stream on the channel; 0 for a null name.
int gPlayVoiceOver(const char* name, E_MUSIC_TYPE channel);
void gPlayVoiceOverChain(const char** names, int count, E_MUSIC_TYPE channel);
void gStopVoiceOver(bool wait);
bool gIsVOPlaying(E_MUSIC_TYPE channel);
void gAddToVOList(const char* name);
// " " while the voice-over list option is off; else the i-th newest name, "No VO" for none.
const char* gGetVOListPhrase(int i);
