// The online menus' script functions, in the groups of their files: the match filters, the
// session list and the session's set-up, and the functions of a network game in progress.
// The table that registers them is in ScrOnlineMenus.cpp.
#pragma once

class CNamedClass;
class CTable;

// OnlineFilterMenus.cpp
int GetNetGameTypeNetFilterText(CNamedClass* caller, CTable* params);
int SetNetGameTypeNetFilter(CNamedClass* caller, CTable* params);
int GetPokerGameTypeNetFilterText(CNamedClass* caller, CTable* params);
int SetPokerGameTypeNetFilter(CNamedClass* caller, CTable* params);
int GetLimitTypeNetFilterText(CNamedClass* caller, CTable* params);
int SetLimitTypeNetFilter(CNamedClass* caller, CTable* params);
int GetBuyInNetFilterText(CNamedClass* caller, CTable* params);
int SetBuyInNetFilter(CNamedClass* caller, CTable* params);
int GetCollectorChipNetFilterText(CNamedClass* caller, CTable* params);
int SetCollectorChipNetFilter(CNamedClass* caller, CTable* params);
int GetWebCamAllowedNetFilterText(CNamedClass* caller, CTable* params);
int SetWebCamAllowedNetFilter(CNamedClass* caller, CTable* params);
int GetObserversAllowedNetFilterText(CNamedClass* caller, CTable* params);
int SetObserversAllowedNetFilter(CNamedClass* caller, CTable* params);
int GetDigiMaskAllowedNetFilterText(CNamedClass* caller, CTable* params);
int SetDigiMaskAllowedNetFilter(CNamedClass* caller, CTable* params);
int SetHostedSettingsFromNetFilters(CNamedClass* caller, CTable* params);

// OnlineSessionMenus.cpp
int FillNetSessionListMenu(CNamedClass* caller, CTable* params);
int ApplyNetSessionParams(CNamedClass* caller, CTable* params);
int SetQuickMatchGameParams(CNamedClass* caller, CTable* params);
int GetGameTypeStringFromSelectedGame(CNamedClass* caller, CTable* params);
int GetPokerGameTypeStringFromParentObject(CNamedClass* caller, CTable* params);
int GetNumSeatedStringFromParentObject(CNamedClass* caller, CTable* params);
int GetNumObserversStringFromParentObject(CNamedClass* caller, CTable* params);
int GetBuyInStringFromParentObject(CNamedClass* caller, CTable* params);
int GetPlayerCashStringFromParentObject(CNamedClass* caller, CTable* params);
int GetPingStringFromParentObject(CNamedClass* caller, CTable* params);
int ShowSpriteFromParentObjectIfPassworded(CNamedClass* caller, CTable* params);
int ShowSpriteFromParentObjectIfCChip(CNamedClass* caller, CTable* params);
int GetWebCamEnabledStringFromSelectedNetGame(CNamedClass* caller, CTable* params);
int GetNetGameTypeStringFromSelectedNetGame(CNamedClass* caller, CTable* params);
int GetCollectorChipStringFromSelectedNetGame(CNamedClass* caller, CTable* params);

// OnlineGameMenus.cpp
int GetLocalPlayerNickName(CNamedClass* caller, CTable* params);
int ShowVoiceIconSprite(CNamedClass* caller, CTable* params);
int GetPlayerNameFromRemoteWebCam(CNamedClass* caller, CTable* params);
int ProcWebCamBG(CNamedClass* caller, CTable* params);
int ShowWinningHoleCards(CNamedClass* caller, CTable* params);
int RestartMusicIfStopped(CNamedClass* caller, CTable* params);
int StopMusicIfStarted(CNamedClass* caller, CTable* params);
int ExitNetGameToShell(CNamedClass* caller, CTable* params);
int SetAcceptingCrossTitleInviteFromGame(CNamedClass* caller, CTable* params);
int HandleEventOnAcceptingCrossTitleInviteFromGame(CNamedClass* caller, CTable* params);
int ConfirmAcceptGameInvite(CNamedClass* caller, CTable* params);
int HackPlayerCash(CNamedClass* caller, CTable* params);

// The advertised set-up's tags of a session into its menu row, each of its own type: a
// remote console's other tags (an "Events" or "Children" of its own) never shape a row.
void gOnlineCopySessionTags(const CTable& tags, CTable& row);
// The name of a collector chip or a chip series ("None" for 0); shared by the filter's text
// and the selected session's.
const char* gOnlineChipName(unsigned long chip);
// The names the filters and the session rows show.
const char* gOnlineNetGameTypeName(int type);
const char* gOnlineLimitTypeName(int type);
