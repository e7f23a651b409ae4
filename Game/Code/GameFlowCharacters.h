// What the scene's characters ask of the game flow: the player character of a session
// player and whether a cut scene is showing.
#pragma once

#include "Console/Types.h"
#include "Game/Code/AI/Nudge.h"

class CPokerPlayer;
class CPokerPlayerComponent;

// The nudges that present a cut scene (the intro camera, the winner, the hosts on screen, a
// played cut scene).
bool IsCutSceneNudge(eNudgeTypes type);
// The session has a focused game whose active nudge presents a cut scene.
bool gIsAnyCutScene();

// The character of session player index (object gGetPlayerID(index)); a missing object or
// one without a player character stops the program.
CPokerPlayerComponent* gGetPokerPlayerComponent(int sessionPlayerIndex);
// The same for a player, who must not be null.
CPokerPlayerComponent* gGetPokerPlayerComponent(CPokerPlayer* player);
// The same for callers that can meet a player who has left (a network peer, a seat being
// reused): null for a null player or one without a character.
CPokerPlayerComponent* gFindPokerPlayerComponent(const CPokerPlayer* player);

