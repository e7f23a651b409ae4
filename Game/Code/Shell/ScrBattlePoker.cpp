// The party-game screens: joining by remote, starting the game, the card grid and the hand
// rows, the grid cards' events, highlights and clicks, the slide of a grabbed card into its
// hand, the cursors and the screens' texts; and the screens' table of script functions.
// Every PlayerIndex here is a remote (0-3); the texts call them Player 1 to Player 4.
#include "Game/Code/Shell/ScrBattlePoker.h"

#include <cstdio>

#include "Game/Code/AI/BattlePoker.h"
#include "Game/Code/Globals.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Config/ConfigFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kJoinSprite = 0x55020F83;
// A developer option: with it set a game may start with one player.
const u32 kOnePlayerGameOption = 0xBEBA3B30;
// Used both as the number of remotes and as the number of player slots. The two counts agree, but
// a slot number isn't a remote number: GetPlayer takes the first, GetPlayerByPadIndex the second.
const u32 kPads = CBattlePoker::MAX_BATTLE_POKER_PLAYERS;

u32 ID(const char* name) { return CStringToID(name); }
CTable& Global() { return *CTable::s_pGlobalTable; }
CBattlePoker& Game() { return *CBattlePoker::Get(); }

int InitiatorPad() { return CShManager::Get()->m_iInitiatorPadNumber; }

// Reads and range-checks the remote, and leaves pad alone on failure. True also means that params
// isn't null, which the callers count on when they write their answer without another test.
bool PadParam(const CTable* params, u32& pad) {
  int index = -1;
  if (params == nullptr || !params->TryToGetInteger(ID("PlayerIndex"), index) || index < 0 ||
      index >= static_cast<int>(kPads)) {
    return false;
  }
  pad = static_cast<u32>(index);
  return true;
}

// Expects params to be checked already. It returns 1 so that a text function can end with it.
int WriteValue(CTable* params, const char* text) {
  params->AddString(ID("value"), text);
  return 1;
}

// Without a card nothing is written and the answer is 0, so the script sees that there is no
// picture.
int ShowFace(CTable* params, const CCard* card) {
  if (card == nullptr) {
    return 0;
  }
  params->AddSysID(ID("Element"), gCardToImageID(card, MEDIUM_CARD));
  return 1;
}

// The object or its nearest ancestor that has a "CardIndex", and that index.
CShObject* CardObject(CNamedClass* caller, int& index) {
  for (CShObject* object = CShObject::CastToCShObject(caller); object != nullptr; object = object->m_pParentObject) {
    if (object->m_cTags.TryToGetInteger(ID("CardIndex"), index)) {
      return object;
    }
  }
  return nullptr;
}

// A grid card's index is its position in the shuffled deck, so this is how a place in the grid
// becomes a card. Null when there is no shuffled deck yet or the index lies outside the grid.
CCard* DeckCard(int index) {
  CDeck& deck = Game().m_deck;
  if (index < 0 || index >= static_cast<int>(CBattlePoker::kTableCards) || deck.m_ppShuffledCards == nullptr) {
    return nullptr;
  }
  return deck.m_ppShuffledCards[index];
}

CShObjSprite* AsSprite(CNamedClass* caller) {
  CShObject* object = CShObject::CastToCShObject(caller);
  return object != nullptr && object->GetType() == ID("CShObjSprite") ? static_cast<CShObjSprite*>(object) : nullptr;
}

// The named global table a parameter names, or null with the diagnostic.
CTable* NamedTemplate(CTable& params, const char* function) {
  u32 name = 0;
  if (!params.TryToGetSysID(ID("Template"), name)) {
    SysWarning("%s - ERROR! 'Template' not specified!\n", function);
    return nullptr;
  }
  CTable* layout = nullptr;
  if (!Global().TryToGetTable(name, layout)) {
    SysWarning("%s - ERROR! Template '%s' not found!\n", function, GetStringFromSysID(name));
    return nullptr;
  }
  return layout;
}

int ClearBattlePokerPlayers(CNamedClass*, CTable*) { return Game().ClearAllPlayers() ? 1 : 0; }

// One button has two meanings. A remote that hasn't joined joins and the function returns, so the
// same press can't start the game too. A later press runs the event handler in params, provided
// there are enough players: with one player it is refused with the error sound, with two it goes
// through.
int BattlePokerPlayerChoose(CNamedClass* caller, CTable* params) {
  const u32 pad = static_cast<u32>(InitiatorPad());
  if (Game().GetPlayerByPadIndex(pad) == nullptr) {
    if (!Game().AddPlayer(pad)) {
      SysWarning("BattlePokerPlayerChoose - ERROR! CBattlePoker::AddPlayer failed!\n");
      gPlayErrorSfx();
      return 0;
    }
    return 1;
  }
  const u32 needed = CConfigFile::GetInteger(kOnePlayerGameOption, 0) != 0 ? 1 : 2;
  if (Game().m_iNumPlayers < needed) {
    SysWarning("BattlePokerPlayerChoose - Not enough players to start game.\n");
    gPlayErrorSfx();
    return 0;
  }
  if (params != nullptr) {
    ExecuteEventHandler(caller, params);
  }
  return 1;
}

// Takes the pressing remote out of the game. The handler in params runs only when nobody is left,
// so one player backing out doesn't close the screen for the others.
int BattlePokerPlayerBack(CNamedClass* caller, CTable* params) {
  Game().RemovePlayerByPadIndex(static_cast<u32>(InitiatorPad()));
  if (Game().m_iNumPlayers == 0 && params != nullptr) {
    ExecuteEventHandler(caller, params);
  }
  return 1;
}

int BattlePokerGetJoinActionButton(CNamedClass*, CTable* params) {
  u32 pad = 0;
  if (!PadParam(params, pad)) {
    return 0;
  }
  // The button is hidden in one case: this remote has joined and is alone. It shows for a remote
  // that can still join, and for a joined one once a second player is there.
  if (Game().GetPlayerByPadIndex(pad) != nullptr && Game().m_iNumPlayers <= 1) {
    return 0;
  }
  params->AddSysID(ID("Element"), kJoinSprite);
  return 1;
}

// The text follows the same states as the button: "Join Game" until this remote has joined, then
// the waiting text while it is alone, and "Start Game" from two players on.
int BattlePokerGetJoinActionText(CNamedClass*, CTable* params) {
  u32 pad = 0;
  if (!PadParam(params, pad)) {
    return 0;
  }
  if (Game().GetPlayerByPadIndex(pad) == nullptr) {
    return WriteValue(params, "Join Game");
  }
  return WriteValue(params, Game().m_iNumPlayers <= 1 ? "Need 1 more player..." : "Start Game");
}

// "GameEvents" holds the name of a global table, not the table itself, hence the two lookups. Both
// must succeed before StartGame is called, so a faulty script leaves the game as it was.
int StartBattlePoker(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    SysWarning("StartBattlePoker - ERROR! No parameters!\n");
    return 0;
  }
  u32 eventsName = 0;
  if (!params->TryToGetSysID(ID("GameEvents"), eventsName)) {
    SysWarning("StartBattlePoker - ERROR! 'GameEvents' not specified!\n");
    return 0;
  }
  CTable* events = nullptr;
  if (!Global().TryToGetTable(eventsName, events)) {
    SysWarning("StartBattlePoker - ERROR! GameEvents '%s' not found!\n", GetStringFromSysID(eventsName));
    return 0;
  }
  if (!Game().StartGame(gBattlePokerGameParams(), events)) {
    SysWarning("StartBattlePoker - ERROR! Failed to start battle poker!\n");
    return 0;
  }
  return 1;
}

int ProcBattlePoker(CNamedClass*, CTable*) {
  Game().Update();
  return 1;
}

int LeaveBattlePokerScreen(CNamedClass*, CTable*) {
  Game().ClearGame();
  return 1;
}

int BattlePokerEndRound(CNamedClass*, CTable*) { return Game().EndRound() ? 1 : 0; }
int BattlePokerNextRound(CNamedClass*, CTable*) { return Game().StartNextRound() ? 1 : 0; }

// Pauses by default; a script resumes the game by passing "Pause" as false.
int BattlePokerPauseGame(CNamedClass*, CTable* params) {
  if (Game().m_eStatus == STATUS_NOT_STARTED) {
    SysWarning("BattlePokerPauseGame - WARNING! No game has started!\n");
    return 0;
  }
  bool pause = true;
  if (params != nullptr) {
    params->TryToGetBoolean(ID("Pause"), pause);
  }
  return Game().PauseGame(pause) ? 1 : 0;
}

// Turns the card's status into events. The status last seen is kept in the sprite's "CardStatus"
// tag, and an event is sent only when the game's status differs from it, so a turned card gets
// "Flipped" once and not on every call. Outside a running or finished round the tag is deleted,
// which makes the next round start afresh.
int BattlePokerProcGridCardSprite(CNamedClass* caller, CTable*) {
  CShObjSprite* sprite = AsSprite(caller);
  int index = -1;
  if (sprite == nullptr || CardObject(caller, index) == nullptr) {
    return 0;
  }
  const EStatus status = Game().m_eStatus;
  const u32 tag = ID("CardStatus");
  if (status == STATUS_ROUND_PLAYING || status == STATUS_ROUND_OVER) {
    const int now = Game().GetCardStatus(static_cast<u32>(index));
    int seen = 0;
    u32 event = 0;
    // With no tag this is the first look in the round, and the sprite may still show the face it
    // had while waiting. "FlippedBack" is therefore sent whatever the status is.
    if (!sprite->m_cTags.TryToGetInteger(tag, seen)) {
      sprite->m_cTags.AddInteger(tag, now);
      event = ID("FlippedBack");
    } else if (seen != now) {
      sprite->m_cTags.AddInteger(tag, now);
      // A status other than these three is remembered but sends no event.
      event = now == BPCS_FACEDOWN ? ID("FlippedBack")
              : now == BPCS_FACEUP ? ID("Flipped")
              : now == BPCS_TAKEN  ? ID("Taken")
                                   : 0;
    }
    if (event != 0) {
      sprite->RecvMessage(ShMsg().CustomEvent, static_cast<int>(event), nullptr, nullptr, false);
    }
  } else if (status == STATUS_AWAITING_ROUND_START) {
    // Before the round starts the faces lie open. The picture is set again on each call, so it
    // follows the deck while its order changes.
    if (const CCard* card = DeckCard(index)) {
      sprite->SetSprite(gCardToImageID(card, MEDIUM_CARD));
    }
    sprite->m_cTags.Delete(tag);
  } else {
    sprite->m_cTags.Delete(tag);
  }
  return 1;
}

// The fourth component is passed first and the other three follow: (255, 128, 0, 200) becomes
// gColor4(200, 255, 128, 0). The components must lie between 0 and 255 to fit a byte; a missing
// key gives four zeros.
Color4 ReadColour(const CTable& params, const char* key) {
  CVec4f value(0.0f, 0.0f, 0.0f, 0.0f);
  params.TryToGetVec4f(ID(key), value);
  return gColor4(static_cast<u8>(value.mAxis[3]), static_cast<u8>(value.mAxis[0]), static_cast<u8>(value.mAxis[1]),
                 static_cast<u8>(value.mAxis[2]));
}

// The cursor flags are read from the object with the card index, while the colour is put on the
// caller, which may be a child of it. A taken card, or any card outside a running round, gets the
// "NoPlayers" colour even with a cursor on it.
int BattlePokerProcGridCardHilite(CNamedClass* caller, CTable* params) {
  CShObject* object = CShObject::CastToCShObject(caller);
  int index = -1;
  CShObject* card = CardObject(caller, index);
  if (params == nullptr || object == nullptr || card == nullptr) {
    return 0;
  }
  Color4 colour = ReadColour(*params, "NoPlayers");
  if (Game().m_eStatus == STATUS_ROUND_PLAYING && Game().GetCardStatus(static_cast<u32>(index)) != BPCS_TAKEN) {
    static const char* const kPlayers[kPads] = {"Player1", "Player2", "Player3", "Player4"};
    for (u32 pad = 0; pad < kPads; ++pad) {
      // Bit n stands for remote n, and the lowest one wins: with flags 6 (remotes 1 and 2) the
      // card takes the colour of "Player2".
      if ((card->m_iCursorFlags & (1u << pad)) != 0) {
        colour = ReadColour(*params, kPlayers[pad]);
        break;
      }
    }
  }
  object->m_cColor = colour;
  object->m_bForceUpdate = 1;
  return 1;
}

// Takes the index from the caller's own tags and doesn't search its ancestors, so it has to be
// called on the card object itself. Whether the click turns or takes the card is left to
// PlayerClicksCard.
int BattlePokerCardClick(CNamedClass* caller, CTable*) {
  if (Game().m_eStatus != STATUS_ROUND_PLAYING) {
    return 0;
  }
  const int pad = InitiatorPad();
  CBattlePokerPlayer* player = Game().GetPlayerByPadIndex(static_cast<u32>(pad));
  if (player == nullptr) {
    SysWarning("BattlePokerCardClick - ERROR! Pad index %d is inactive!\n", pad);
    return 0;
  }
  CShObject* object = CShObject::CastToCShObject(caller);
  int index = -1;
  if (object == nullptr || !object->m_cTags.TryToGetInteger(ID("CardIndex"), index) || index < 0) {
    return 0;
  }
  return Game().PlayerClicksCard(player, static_cast<u32>(index)) ? 1 : 0;
}

int BattlePokerCardReveal(CNamedClass* caller, CTable*) {
  CShObjSprite* sprite = AsSprite(caller);
  if (sprite == nullptr) {
    SysWarning("BattlePokerCardReveal - ERROR! Must be called on a sprite object!\n");
    return 0;
  }
  int index = -1;
  const CCard* card = CardObject(caller, index) != nullptr ? DeckCard(index) : nullptr;
  if (card == nullptr) {
    return 0;
  }
  sprite->SetSprite(gCardToImageID(card, MEDIUM_CARD));
  return 1;
}

// "CardIndex" is a place in the hand here, not in the grid. Places the player hasn't filled yet
// return 0 and so get no picture.
int BattlePokerShowPlayerCard(CNamedClass*, CTable* params) {
  u32 pad = 0;
  int slot = -1;
  if (!PadParam(params, pad) || !params->TryToGetInteger(ID("CardIndex"), slot)) {
    return 0;
  }
  CBattlePokerPlayer* player = Game().GetPlayerByPadIndex(pad);
  if (player == nullptr || slot < 0 || slot >= player->m_hand.m_CardCount) {
    return 0;
  }
  return ShowFace(params, player->m_hand.GetCard(slot));
}

// Starts from the grid card that was taken and looks for the hand it went to. The hand's sprite is
// then put over the grid card and slides home, so it is the hand card that moves and the grid card
// stays. The game must have added the card to the hand before this runs, or the search fails.
int BattlePokerSlidePlayerCard(CNamedClass* caller, CTable* params) {
  int index = -1;
  CShObject* gridCard = CardObject(caller, index);
  if (gridCard == nullptr) {
    return 0;
  }
  const CCard* card = DeckCard(index);
  if (card == nullptr) {
    SysWarning("BattlePokerSlidePlayerCard - ERROR! Card not found!\n");
    return 0;
  }
  int pad = -1;
  int slot = -1;
  // Cards are compared by address, as hand and deck point to the same card objects. The loop runs
  // over player slots, so the remote is read from the player found; it is the remote that the
  // sprite's name contains. The outer condition ends the search at the first match.
  for (u32 i = 0; i < kPads && pad < 0; ++i) {
    CBattlePokerPlayer* player = Game().GetPlayer(i);
    for (int k = 0; player != nullptr && k < player->m_hand.m_CardCount && k < 5; ++k) {
      if (player->m_hand.GetCard(k) == card) {
        pad = static_cast<int>(player->m_iPadIndex);
        slot = k;
        break;
      }
    }
  }
  if (pad < 0) {
    SysWarning("BattlePokerSlidePlayerCard - ERROR! Card not in any player's hands!\n");
    return 0;
  }
  char name[32];
  // Has to match the names given in BattlePokerMakePlayerHand, which count from 0: remote 2 and
  // place 4 give "Player2_Card4".
  std::snprintf(name, sizeof name, "Player%d_Card%d", pad, slot);
  CShObject* object = CShManager::GetShObject(ID(name), false);
  if (object == nullptr || object->GetType() != ID("CShObjSprite")) {
    SysWarning("BattlePokerSlidePlayerCard - ERROR! Could not find sprite named '%s'!\n", name);
    return 0;
  }
  CShObjSprite* handCard = static_cast<CShObjSprite*>(object);
  handCard->SetSprite(gCardToImageID(card, MEDIUM_CARD));
  // Any earlier slide is finished first. Otherwise the offset read next could be a point on the
  // way, and the card would come to rest there.
  handCard->FinishMorphQueue();
  const CVec3f target = handCard->GetOffset();
  // The distance between the two on the display, added to the resting offset. With the hand card
  // at (100, 400) and the grid card at (300, 100) it is (200, -300), so a resting offset of (0, 0)
  // becomes (200, -300) and the slide leads back to (0, 0).
  const CVec3f from = gridCard->GetDisplayPos() - handCard->GetDisplayPos();
  handCard->m_fOffsetX = target.mAxis[0] + from.mAxis[0];
  handCard->m_fOffsetY = target.mAxis[1] + from.mAxis[1];
  handCard->m_bForceUpdate = 1;
  // The slide lasts 1 unless the script passes its own "Time".
  f32 time = 1.0f;
  if (params != nullptr) {
    params->TryToGetFloat(ID("Time"), time);
  }
  CTable slide;
  slide.AddFloat(ID("Time"), time);
  slide.AddVec3f(ID("Position"), target);
  handCard->DoMorph(&slide, MIS_APPEND);
  return 1;
}

int BattlePokerGetTimerText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char text[16];
  gBattlePokerTimerText(Game().GetRoundTimeRemaining(), text, sizeof text);
  return WriteValue(params, text);
}

int BattlePokerUpdateTimer(CNamedClass* caller, CTable*) {
  CShObjSprite* sprite = AsSprite(caller);
  if (sprite == nullptr) {
    return 0;
  }
  // The hand turns by 6 for each second left: 30000 ms give 180, and 60000 ms would give 360. It
  // runs back to 0 as the time runs out.
  sprite->SetAngle(0.006f * static_cast<f32>(Game().GetRoundTimeRemaining()));
  return 1;
}

int BattlePokerGetPlayerNameText(CNamedClass*, CTable* params) {
  u32 pad = 0;
  if (!PadParam(params, pad) || Game().GetPlayerByPadIndex(pad) == nullptr) {
    return 0;
  }
  char text[16];
  // Remotes count from 0 and the texts from 1, so remote 0 is "Player 1".
  std::snprintf(text, sizeof text, "Player %u", pad + 1);
  return WriteValue(params, text);
}

// Nothing is written while the round has no winner. The single winner is fetched only after the
// counts 0 and 2 or more have been dealt with, so entry 0 exists.
int BattlePokerGetRoundWinnerText(CNamedClass*, CTable* params) {
  if (params == nullptr || Game().m_iNumRoundWinners == 0) {
    return 0;
  }
  if (Game().m_iNumRoundWinners > 1) {
    return WriteValue(params, "Split Pot!");
  }
  char text[32];
  std::snprintf(text, sizeof text, "Player %u wins the round!", Game().GetRoundWinner(0)->m_iPadIndex + 1);
  return WriteValue(params, text);
}

int BattlePokerGetGameWinnerText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  const CBattlePokerPlayer* winner = Game().m_pGameWinner;
  if (winner == nullptr) {
    return WriteValue(params, "");
  }
  // Counts the players who have the winner's score. The winner is one of them, so 1 means a clear
  // win and 2 or more a tie.
  u32 tied = 0;
  for (u32 i = 0; i < kPads; ++i) {
    const CBattlePokerPlayer* player = Game().GetPlayer(i);
    tied += player != nullptr && player->m_iScore == winner->m_iScore ? 1 : 0;
  }
  static const char* const kTies[] = {"2-Way Tie!", "3-Way Tie!!", "4-Way Tie!!!"};
  if (tied > 1) {
    // Two tied players take text 0 and four take text 2; the cap at 4 keeps the index within the
    // three texts.
    return WriteValue(params, kTies[(tied > 4 ? 4 : tied) - 2]);
  }
  char text[32];
  std::snprintf(text, sizeof text, "Player %u Wins!", winner->m_iPadIndex + 1);
  return WriteValue(params, text);
}

int BattlePokerGetPlayerRoundPointsText(CNamedClass*, CTable* params) {
  u32 pad = 0;
  if (!PadParam(params, pad)) {
    return 0;
  }
  // An empty text is written instead of returning 0, so that the points of the last round don't
  // stay on the screen during the next one.
  if (Game().m_eStatus != STATUS_ROUND_OVER) {
    return WriteValue(params, "");
  }
  const CBattlePokerPlayer* player = Game().GetPlayerByPadIndex(pad);
  if (player == nullptr) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "+%d", player->m_iRoundScore);
  return WriteValue(params, text);
}

// Unlike the round's points, the total is given in every state of the game.
int BattlePokerGetPlayerGamePointsText(CNamedClass*, CTable* params) {
  u32 pad = 0;
  const CBattlePokerPlayer* player = PadParam(params, pad) ? Game().GetPlayerByPadIndex(pad) : nullptr;
  if (player == nullptr) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d", player->m_iScore);
  return WriteValue(params, text);
}

int BattlePokerGetPlayerHandText(CNamedClass*, CTable* params) {
  u32 pad = 0;
  if (!PadParam(params, pad)) {
    return 0;
  }
  CBattlePokerPlayer* player = Game().GetPlayerByPadIndex(pad);
  // Both an unused remote and an unfinished round clear the text, so a hand isn't named before the
  // round is over.
  if (player == nullptr || Game().m_eStatus != STATUS_ROUND_OVER) {
    return WriteValue(params, "");
  }
  return WriteValue(params, player->m_hand.GetHandTypeText());
}

int BattlePokerGetRoundNumText(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%u of %u", Game().m_iCurrentRound, Game().m_params.iMaxRounds);
  return WriteValue(params, text);
}

// At least one of the three flags must be true. If several are, "NoPlayers" goes before
// "AllPlayers", and that before "MainPlayer". A remote without a player has its cursor turned off
// in each case.
int BattlePokerEnableCursors(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    SysWarning("BattlePokerEnableCursors - ERROR! No parameters!\n");
    return 0;
  }
  bool all = false;
  bool none = false;
  bool main = false;
  params->TryToGetBoolean(ID("AllPlayers"), all);
  params->TryToGetBoolean(ID("NoPlayers"), none);
  params->TryToGetBoolean(ID("MainPlayer"), main);
  if (!all && !none && !main) {
    SysWarning("BattlePokerEnableCursors - ERROR! Invalid Parameters!\n");
    return 0;
  }
  const CBattlePokerPlayer* first = nullptr;
  // The main player is the one in the lowest occupied slot, whichever remote he holds.
  for (u32 i = 0; i < kPads && first == nullptr; ++i) {
    first = Game().GetPlayer(i);
  }
  for (u32 pad = 0; pad < kPads; ++pad) {
    char name[24];
    // The controls are numbered from 1, unlike the hand sprites: remote 0 has "Player1Control" but
    // "Player0_Card0".
    std::snprintf(name, sizeof name, "Player%uControl", pad + 1);
    CShObject* object = CShManager::GetShObject(ID(name), false);
    // Both asserts come before the cast. The screen must have a control for each of the four
    // remotes, joined or not.
    SysAssert(object != nullptr,
              "BattlePokerEnableCursors - ERROR! Control object for player %u not found! Expecing 'Player%uControl'!\n",
              pad, pad + 1);
    SysAssert(object->GetType() == ID("CShObjControl"),
              "BattlePokerEnableCursors - ERROR! 'Player%uControl' is not a CShObjControl!\n", pad + 1);
    CShObjControl* control = static_cast<CShObjControl*>(object);
    const CBattlePokerPlayer* player = Game().GetPlayerByPadIndex(pad);
    if (player == nullptr || none) {
      control->DisableCursor();
    } else if (all) {
      // This branch and the next only turn cursors on. With "MainPlayer" the other players'
      // cursors keep the state they had.
      control->EnableCursor();
    } else if (player == first) {
      control->EnableCursor();
    }
  }
  return 1;
}

// Builds one layout row for each card of the table and has the manager create them all under the
// caller in one go. The rows differ only in index and place; all else comes from the named
// template.
int BattlePokerMakeCardGrid(CNamedClass* caller, CTable* params) {
  CShObject* parent = CShObject::CastToCShObject(caller);
  if (params == nullptr || parent == nullptr) {
    SysWarning("BattlePokerMakeCardGrid - ERROR! no parameters!\n");
    return 0;
  }
  CTable* layout = NamedTemplate(*params, "BattlePokerMakeCardGrid");
  if (layout == nullptr) {
    return 0;
  }
  f32 width = 0.0f;
  f32 height = 0.0f;
  if (!params->TryToGetFloat(ID("ColumnWidth"), width) || !params->TryToGetFloat(ID("RowHeight"), height)) {
    SysWarning("BattlePokerMakeCardGrid - ERROR! Both 'ColumnWidth' and 'RowHeight' must be specified!\n");
    return 0;
  }
  CTable rows;
  for (int i = 0; i < static_cast<int>(CBattlePoker::kTableCards); ++i) {
    CTable* row = rows.AddTableToTail();
    // The template is copied first and the card's own values are added after it, so that they hold
    // even if the template brings values of the same name.
    row->CopyTable(*layout);
    // The tag by which the card's sprite, highlight, click and slide later find their card.
    row->AddInteger(ID("CardIndex"), i);
    row->AddVec3f(ID("Position"), gBattlePokerGridPlace(i, width, height));
  }
  CShManager::Get()->CreateLayoutFromArray(rows, parent, true);
  return 1;
}

// Makes the row of sprites that BattlePokerShowPlayerCard fills and BattlePokerSlidePlayerCard
// looks up by name. "PlayerIndex" goes into the names and tags unchecked, so the script has to
// pass a remote from 0 to 3.
int BattlePokerMakePlayerHand(CNamedClass* caller, CTable* params) {
  CShObject* parent = CShObject::CastToCShObject(caller);
  if (params == nullptr || parent == nullptr) {
    SysWarning("BattlePokerMakePlayerHand - ERROR! no parameters!\n");
    return 0;
  }
  CTable* layout = NamedTemplate(*params, "BattlePokerMakePlayerHand");
  if (layout == nullptr) {
    return 0;
  }
  int pad = 0;
  if (!params->TryToGetInteger(ID("PlayerIndex"), pad)) {
    SysWarning("BattlePokerMakePlayerHand - ERROR! 'PlayerIndex' not specified!\n");
    return 0;
  }
  CVec3f spacing(0.0f, 0.0f, 0.0f);
  params->TryToGetVec3f(ID("ChildSpacing"), spacing);
  CTable rows;
  for (int k = 0; k < static_cast<int>(CBattlePoker::kHandCards); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "Player%d_Card%d", pad, k);
    CTable* row = rows.AddTableToTail();
    row->CopyTable(*layout);
    row->AddSysID(ID("Name"), ID(name));
    row->AddInteger(ID("PlayerIndex"), pad);
    row->AddInteger(ID("CardIndex"), k);
    // Places are multiples of the spacing: with 50 in x, card 0 stands at 0 and card 3 at 150.
    // Without "ChildSpacing" the cards lie on top of each other.
    row->AddVec3f(ID("Position"), spacing * static_cast<f32>(k));
  }
  CShManager::Get()->CreateLayoutFromArray(rows, parent, true);
  return 1;
}

// Screens reach these functions through the names, so an entry has to be renamed together with the
// scripts that use it. The null row marks the end and has to stay last.
CScriptFuncEntry s_aFuncScrBattlePoker[] = {
    {"ClearBattlePokerPlayers", ClearBattlePokerPlayers},
    {"BattlePokerPlayerChoose", BattlePokerPlayerChoose},
    {"BattlePokerPlayerBack", BattlePokerPlayerBack},
    {"BattlePokerGetJoinActionButton", BattlePokerGetJoinActionButton},
    {"BattlePokerGetJoinActionText", BattlePokerGetJoinActionText},
    {"StartBattlePoker", StartBattlePoker},
    {"ProcBattlePoker", ProcBattlePoker},
    {"LeaveBattlePokerScreen", LeaveBattlePokerScreen},
    {"BattlePokerEndRound", BattlePokerEndRound},
    {"BattlePokerNextRound", BattlePokerNextRound},
    {"BattlePokerPauseGame", BattlePokerPauseGame},
    {"BattlePokerProcGridCardSprite", BattlePokerProcGridCardSprite},
    {"BattlePokerProcGridCardHilite", BattlePokerProcGridCardHilite},
    {"BattlePokerCardClick", BattlePokerCardClick},
    {"BattlePokerCardReveal", BattlePokerCardReveal},
    {"BattlePokerShowPlayerCard", BattlePokerShowPlayerCard},
    {"BattlePokerSlidePlayerCard", BattlePokerSlidePlayerCard},
    {"BattlePokerGetTimerText", BattlePokerGetTimerText},
    {"BattlePokerUpdateTimer", BattlePokerUpdateTimer},
    {"BattlePokerGetPlayerNameText", BattlePokerGetPlayerNameText},
    {"BattlePokerGetRoundWinnerText", BattlePokerGetRoundWinnerText},
    {"BattlePokerGetGameWinnerText", BattlePokerGetGameWinnerText},
    {"BattlePokerGetPlayerRoundPointsText", BattlePokerGetPlayerRoundPointsText},
    {"BattlePokerGetPlayerGamePointsText", BattlePokerGetPlayerGamePointsText},
    {"BattlePokerGetPlayerHandText", BattlePokerGetPlayerHandText},
    {"BattlePokerGetRoundNumText", BattlePokerGetRoundNumText},
    {"BattlePokerEnableCursors", BattlePokerEnableCursors},
    {"BattlePokerMakeCardGrid", BattlePokerMakeCardGrid},
    {"BattlePokerMakePlayerHand", BattlePokerMakePlayerHand},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrBattlePoker(s_aFuncScrBattlePoker);

}  // namespace

// The rules of a party game, used by StartBattlePoker. Times are in milliseconds: a round lasts 30
// seconds, and there are five of them.
CBattlePokerGameParams gBattlePokerGameParams() {
  CBattlePokerGameParams params;
  params.iRoundTimeMS = 30000;
  params.iMaxRounds = 5;
  params.iCardHideTimeMS = 3000;
  params.iShuffleTimeMS = 100;
  params.iWinningHandAward = 5;
  params.iSplitPotAward = 2;
  for (int t = 0; t < MAX_TRUE_HAND_TYPES; ++t) {
    // Hand types score one more than their number, so type 0 still earns 1 point and type 8 earns
    // 9. The order of the hand-type enum thus sets the scores.
    params.aScorePerHandType[t] = t + 1;
  }
  return params;
}

// Part seconds are cut off, not rounded: 30000 gives "0:30", 29999 gives "0:29", and anything
// under a second reads "0:00". Seconds have two digits, so 65000 is "1:05". The text is cut to fit
// size.
void gBattlePokerTimerText(u32 remainingMS, char* text, unsigned size) {
  const u32 seconds = remainingMS / 1000;
  std::snprintf(text, size, "%u:%02u", seconds / 60, seconds % 60);
}

// Thirteen cards to a row, filled from the left and row by row. Card 27 is in column 1 of row 2,
// so a width of 40 and a height of 60 place it at (40, 120, 0). A negative row height makes the
// rows run the other way.
CVec3f gBattlePokerGridPlace(int card, f32 columnWidth, f32 rowHeight) {
  return CVec3f(static_cast<f32>(card % 13) * columnWidth, static_cast<f32>(card / 13) * rowHeight, 0.0f);
}
