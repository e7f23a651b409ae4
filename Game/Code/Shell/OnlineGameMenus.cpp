// The online menus' functions of a network game in progress: the players' voice and camera
// pictures, the winner's cards, the music, leaving the game for the front end, invitations
// and the developer's cash change.
#include "Audio/Music.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CareerScript.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "Game/Code/Shell/ScrOnlineMenus.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/WebCam/WebCam.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {

const u32 kVoiceIcons = 0x554C7D6F;
const u32 kExitFromShell = 0xA34EB00A;
// The answer for "nobody"; ShowVoiceIconSprite draws it as an inactive voice.
const u32 kNoPeer = CNetGamePeer::INVALID_PEER_ID;

u32 Key(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }

int WriteValue(CTable* params, const char* text) {
  params->AddString(Key("value"), text);
  return 1;
}

// The nickname of a peer of the game, "" for none.
const char* NickName(u32 peer) {
  // The local player's name comes straight from the game peer, the others' through their peer
  // info. The text is not copied here, so it should be used at once, as
  // GetPlayerNameFromRemoteWebCam does.
  CNetGamePeer& gamePeer = CNetGamePeer::Get();
  if (peer == gamePeer.GetLocalPeerID()) {
    return gamePeer.GetNickName();
  }
  const CNetGamePeer::CPeerInfo* info = nullptr;
  return gamePeer.FindPeerInfoByID(peer, info) ? info->nickName : "";
}

// The peer a voice icon is about, by the first way the parameters name: a seat of the focused
// table, an index of the game peer's peers, a shell object's "peerID", or the local player.
u32 VoiceIconPeer(CShObject* caller, const CTable& params) {
  int index = 0;
  // The first key present decides, even if it leads to nobody: an empty seat gives kNoPeer and the
  // later ways are not tried.
  if (params.TryToGetInteger(Key("FromSeatIndex"), index)) {
    const CPokerGame* game = gs_Poker.GetGame();
    const CPokerPlayer* player =
        game != nullptr && index >= 0 && index < CPokerGame::kMaxSeats ? game->m_PlayerList[index] : nullptr;
    return player != nullptr ? player->m_peerID : kNoPeer;
  }
  if (params.TryToGetInteger(Key("FromPlayerIndex"), index)) {
    const CNetGamePeer::CPeerInfo* info = nullptr;
    // The sign is tested before the cast, as -1 would otherwise become a huge index.
    return index >= 0 && CNetGamePeer::Get().FindPeerInfoByIndex(static_cast<u32>(index), info) ? info->iID
                                                                                                 : kNoPeer;
  }
  u32 name = 0;
  if (params.TryToGetSysID(Key("FromObject"), name)) {
    // "parent" stands for the caller's own parent; another name is looked up among the shell's
    // objects. The caller is read without a null test, so it must be a real object, which
    // ShowVoiceIconSprite makes sure of.
    const CShObject* object = name == Key("parent") ? caller->m_pParentObject : CShManager::GetShObject(name, false);
    int peer = -1;
    return object != nullptr && object->m_cTags.TryToGetInteger(Key("peerID"), peer) && peer >= 0
               ? static_cast<u32>(peer)
               : kNoPeer;
  }
  bool local = false;
  // The flag has to be present and true; one set to false gives no peer.
  return params.TryToGetBoolean(Key("FromLocalPlayer"), local) && local ? CNetGamePeer::Get().GetLocalPeerID()
                                                                        : kNoPeer;
}

// A true "LocalVideo" settles the answer by itself; otherwise the remote index is used. The camera
// must be initialized before its targets are looked at, and the index must lie below the number of
// remote targets.
bool VideoReady(const CTable& params) {
  CWebCam* camera = CWebCam::Get();
  bool local = false;
  if (params.TryToGetBoolean(Key("LocalVideo"), local) && local) {
    return camera->IsInitialized() && camera->m_localTarget.bDisplayable;
  }
  int index = -1;
  return params.TryToGetInteger(Key("RemoteVideoIndex"), index) && index >= 0 && camera->IsInitialized() &&
         static_cast<u32>(index) < camera->m_iNumRemoteTargets && camera->IsRemoteVideoReady(static_cast<u32>(index));
}

const u32 kAcceptingInvite = SYSID("AcceptingCrossTitleInvite");

}  // namespace

int GetLocalPlayerNickName(CNamedClass*, CTable* params) {
  return params != nullptr ? WriteValue(params, CNetGamePeer::Get().GetNickName()) : 0;
}

int ShowVoiceIconSprite(CNamedClass* caller, CTable* params) {
  CShObject* sprite = CShObject::CastToCShObject(caller);
  // The null test has to stay first, since the type is asked of the object itself.
  if (sprite == nullptr || sprite->GetType() != Key("CShObjSprite")) {
    SysMessage("ShowVoiceIconSprite - ERROR! must be attached as a ShowSprite func!\n");
    return 0;
  }
  if (params == nullptr) {
    SysMessage("ShowVoiceIconSprite - ERROR! No Parameters specified!\n");
    return 0;
  }
  CTable* icons = nullptr;
  if (!params->TryToGetTable(kVoiceIcons, icons)) {
    return 0;
  }
  // Listed in the order of the voice statuses, because the status is used as the index.
  static const char* const kIconOfStatus[] = {"WhenInactive", "WhenMuted", "WhenListenOnly", "WhenActive",
                                              "WhenTalking"};
  const u32 peer = VoiceIconPeer(sprite, *params);
  // Without a peer the voice system is not asked, and the icon is the one for an inactive voice.
  const EVoiceStatus status = peer != kNoPeer ? CVideoChat::Get()->GetPeerVoiceStatus(peer) : VOICE_STATUS_INACTIVE;
  // A status outside the known range falls back to entry 0, "WhenInactive", so the table is not
  // read past its end.
  const int index = status >= VOICE_STATUS_INACTIVE && status <= VOICE_STATUS_TALKING ? status : 0;
  CTable* icon = nullptr;
  icons->TryToGetTable(Key(kIconOfStatus[index]), icon);
  Color4 colour = gColor4(255, 255, 255, 255);
  // The colour comes from the status's icon, else from the sprite's own "Color" tag, else it stays
  // white.
  if (icon == nullptr || !gShReadColor(*icon, Key("Color"), colour)) {
    gShReadColor(sprite->m_cTags, Key("Color"), colour);
  }
  // Set before the element is looked for, so the sprite takes its colour even when the function
  // then returns 0 for want of an element.
  sprite->m_cColor = colour;
  sprite->m_bForceUpdate = 1;
  u32 element = 0;
  if (icon == nullptr || !icon->TryToGetSysID(Key("sprite"), element)) {
    return 0;
  }
  params->AddSysID(Key("element"), element);
  return 1;
}

int GetPlayerNameFromRemoteWebCam(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  int index = -1;
  unsigned long peer = 0;
  // The peer is filled in by the last of these tests, so it is read just when all of them held.
  const bool used = params->TryToGetInteger(Key("RemoteVideoIndex"), index) && index >= 0 &&
                    CVideoChat::Get()->IsRemoteVideoInUse(static_cast<unsigned long>(index), &peer);
  return WriteValue(params, used ? NickName(static_cast<u32>(peer)) : "");
}

int ProcWebCamBG(CNamedClass* caller, CTable* params) {
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object == nullptr || params == nullptr) {
    return 0;
  }
  // Readiness changes the first component alone: 255 when there is a picture, 0 when there is
  // none.
  object->m_cColor = gColor4(VideoReady(*params) ? 255 : 0, 255, 255, 255);
  object->m_bForceUpdate = 1;
  return 1;
}

int ShowWinningHoleCards(CNamedClass*, CTable*) {
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* player = game != nullptr ? game->GetKeyPlayer() : nullptr;
  // Applies to a key player who has not folded and is still in the game. Without one nothing
  // changes, and the result is 1 all the same.
  if (player != nullptr && !player->m_bIsFolded && player->IsInGame()) {
    player->SetMuckCards(false);
  }
  return 1;
}

int RestartMusicIfStopped(CNamedClass*, CTable*) {
  CMusic* music = CMusic::Get();
  if (!music->IsPlayListStarted()) {
    music->StartPlayList();
  }
  return 1;
}

int StopMusicIfStarted(CNamedClass*, CTable*) {
  CMusic::Get()->StopAll(true);
  return 1;
}

// The order matters: handlers off, disconnect, front-end screen chosen, wager choice cancelled,
// and the change of state last, when the rest is in place.
int ExitNetGameToShell(CNamedClass*, CTable* params) {
  CShManager* shell = CShManager::Get();
  bool fromShell = shell->m_eCurrentScreen != 0;
  bool forced = false;
  // The parameter can force the shell's way out but not prevent it: a false value leaves the
  // answer from the current screen standing.
  if (params != nullptr && params->TryToGetBoolean(kExitFromShell, forced) && forced) {
    fromShell = true;
  }
  // Done ahead of the disconnect, so that events it may raise find the game's handlers already
  // off.
  CGameFlow::Get().EnableNetworkEventHandlers(false);
  CNetGamePeer& peer = CNetGamePeer::Get();
  if (peer.GetConnStatus() != CNetGamePeer::NOT_CONNECTED) {
    // The default reason, replaced when the parameters name one; the first screen below works the
    // same way.
    u32 reason = Key("PlayerLeaving");
    if (params != nullptr) {
      params->TryToGetSysID(Key("DisconnectReason"), reason);
    }
    peer.Disconnect(reason, false);
  }
  u32 screen = Key("ScrMultiplayerMenu");
  if (params != nullptr) {
    params->TryToGetSysID(Key("InitialShellScreen"), screen);
  }
  gSetInitialFrontendScreen(screen);
  CancelSelectingWagerChip(nullptr, nullptr);
  // With a shell screen up, the game is left through the shell with "Quit" as the unpause reason.
  // Otherwise the master flow is sent to its exit state directly.
  if (fromShell) {
    CMasterFlow::SetUnpauseReason("Quit");
    shell->ForewardToShellScreen(0, 0);
  } else {
    CMasterFlow::Get()->SetState(Key("MasterState_ExitGame"), 0);
  }
  return 1;
}

int SetAcceptingCrossTitleInviteFromGame(CNamedClass*, CTable* params) {
  bool accepting = false;
  if (params == nullptr || !params->TryToGetBoolean(Key("value"), accepting)) {
    return 0;
  }
  if (accepting) {
    Global()->AddBoolean(kAcceptingInvite, true);
  } else {
    // A refusal removes the entry instead of storing false; the reader takes a missing entry as
    // false.
    Global()->Delete(kAcceptingInvite);
  }
  return 1;
}

int HandleEventOnAcceptingCrossTitleInviteFromGame(CNamedClass*, CTable* params) {
  const bool accepting = Global()->GetBoolean(kAcceptingInvite, false);
  u32 lastTried = 0;
  // The parameters supply the handlers for "yes" and "no". An unhandled event is reported, and the
  // function still returns 1.
  if (!HandleEventWithDefault(Key(accepting ? "yes" : "no"), params, &lastTried)) {
    SysMessage("HandleEventOnAcceptingCrossTitleInviteFromGame - %s not handled!\n", GetStringFromSysID(lastTried));
  }
  return 1;
}

int ConfirmAcceptGameInvite(CNamedClass*, CTable*) {
  CMasterFlow::Get()->AcceptPendingGameInvite();
  return 1;
}

// A cheat for testing the table: the shipped game does nothing here.
int HackPlayerCash(CNamedClass* caller, CTable* params) {
#ifdef NDEBUG
  (void)caller;
  (void)params;
  return 0;
#else
  if (!CNetGamePeer::Get().IsHost()) {
    SysMessage("HackPlayerCash - ERROR! Not the host!\n");
    return 0;
  }
  const CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  if (menu == nullptr) {
    SysMessage("HackPlayerCash - ERROR! object is not a menu!\n");
    return 0;
  }
  const int seat = menu->GetSelectionIndex();
  // Limits the selection to the menu's rows 0 to 9; the seat is compared with the table's own size
  // further down, before the player list is read.
  if (seat < 0 || seat > 9) {
    SysMessage("HackPlayerCash - ERROR! Invalid selection!\n");
    return 0;
  }
  CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    SysMessage("HackPlayerCash - No game!\n");
    return 0;
  }
  CPokerPlayer* player = seat < CPokerGame::kMaxSeats ? game->m_PlayerList[seat] : nullptr;
  if (player == nullptr) {
    SysMessage("HackPlayerCash - No player at index %d!\n", seat);
    return 0;
  }
  const int pad = CShManager::Get()->m_iInitiatorPadNumber;
  // The pad number is used as an index just below, so one outside the input channels ends the
  // function here.
  if (pad < 0 || pad >= kInputChannels) {
    return 0;
  }
  const u32 held = CInputSys::Get()->m_aPads[pad].m_iHeldNowMapped;
  // Both shoulder buttons must be held, which keeps an ordinary menu press from changing the cash.
  if ((held & PadBit(PAD_L)) == 0 || (held & PadBit(PAD_R)) == 0) {
    return 0;
  }
  // One unit up unless the direction is "previous". White makes it 10 and otherwise black 100, so
  // "previous" with black held gives -100, and with both held white wins.
  int change = params != nullptr && params->GetSysID(Key("direction"), false) == Key("previous") ? -1 : 1;
  if ((held & PadBit(PAD_WHITE)) != 0) {
    change *= 10;
  } else if ((held & PadBit(PAD_BLACK)) != 0) {
    change *= 100;
  }
  player->SetCash(player->GetCash() + change);
  return 1;
#endif
}
