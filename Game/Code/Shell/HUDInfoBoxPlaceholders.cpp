// Placeholders of the seat boxes' and the card providers' script functions
// until they land: no text, no card, no button, no commentary.
#include "Game/Code/Shell/HUDScript.h"

namespace {
// Answers script calls with a plain 0 and leaves the parameter table as it came. Each exported
// function here passes its caller and params to Nothing, which ignores both, so a null caller or
// table is harmless and no state is kept between calls. In the HUD's provider functions 0 stands
// for "nothing to show", while 1 goes with a value written to params.
int Nothing(CNamedClass*, CTable*) { return 0; }
}  // namespace

int ScrHUDMakePlayerMenu(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetPotValue(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetPlayerName(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetPlayerMoney(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
// HUDScript.cpp stores this function's address in its table of script functions, so the signature
// has to stay that of the table's rows, and a definition has to exist for the program to link. The
// same holds for the other card and showdown functions below.
int HUDGetPlayerCard(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetCashInRound(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetCommunityCard(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetWinningHandString(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetWinnerString(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetButtonIfDealer(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetPlayerStatusText(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetPlayerActionText(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetAnyPlayerCard(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetShowdownPlayerCard(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetShowdownWinPercent(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetShowdownWinPercentSprite(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDGetShowdownPlayerName(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDUpdatePlayerVoiceIcon(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int HUDCommCardIsShown(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
int AnnounceCommCards(CNamedClass* caller, CTable* params) { return Nothing(caller, params); }
