// The online menus' table of script functions, registered at static initialisation.
#include "Game/Code/Shell/ScrOnlineMenus.h"

#include "Script/ScriptFunctions.h"

namespace {

// Binds the names that scripts use to the C++ functions of the online menus. Most of the functions
// are declared in ScrOnlineMenus.h; the five defined here are fixed answers that ignore both the
// caller and the parameters. They keep their rows in the table, so a script naming one still finds
// a function and gets its constant back.
int SetupOnlineNickname(CNamedClass*, CTable*) { return 0; }
// Returns 1, unlike the other fixed answers here, which return 0. It does not touch the connection
// or the screen itself.
int HandleUnexpectedDisconnect(CNamedClass*, CTable*) { return 1; }
// The online service's friends and notifications have no place on this console.
int ShowValidFriendOptions(CNamedClass*, CTable*) { return 0; }
// Writes nothing into the parameters, so the 0 is all a caller gets.
int OnlineServiceGetSpriteNotificationIcon(CNamedClass*, CTable*) { return 0; }
int OnlineServiceDeleteFriendNotification(CNamedClass*, CTable*) { return 0; }

// Each row pairs a string with the function of the same name, but the compiler does not compare
// the two: renaming a function leaves its string as it was, and a misspelt string still builds. A
// new function needs the common signature, a declaration visible here and a row above the null
// pair, which closes the array because no count is passed with it.
CScriptFuncEntry s_aFuncScrOnlineMenus[] = {
    {"FillNetSessionListMenu", FillNetSessionListMenu},
    {"ApplyNetSessionParams", ApplyNetSessionParams},
    {"SetQuickMatchGameParams", SetQuickMatchGameParams},
    {"SetupOnlineNickname", SetupOnlineNickname},
    {"GetNetGameTypeNetFilterText", GetNetGameTypeNetFilterText},
    {"SetNetGameTypeNetFilter", SetNetGameTypeNetFilter},
    {"GetPokerGameTypeNetFilterText", GetPokerGameTypeNetFilterText},
    {"SetPokerGameTypeNetFilter", SetPokerGameTypeNetFilter},
    {"GetLimitTypeNetFilterText", GetLimitTypeNetFilterText},
    {"SetLimitTypeNetFilter", SetLimitTypeNetFilter},
    {"GetBuyInNetFilterText", GetBuyInNetFilterText},
    {"SetBuyInNetFilter", SetBuyInNetFilter},
    {"GetCollectorChipNetFilterText", GetCollectorChipNetFilterText},
    {"SetCollectorChipNetFilter", SetCollectorChipNetFilter},
    {"GetWebCamAllowedNetFilterText", GetWebCamAllowedNetFilterText},
    {"SetWebCamAllowedNetFilter", SetWebCamAllowedNetFilter},
    {"GetObserversAllowedNetFilterText", GetObserversAllowedNetFilterText},
    {"SetObserversAllowedNetFilter", SetObserversAllowedNetFilter},
    {"GetDigiMaskAllowedNetFilterText", GetDigiMaskAllowedNetFilterText},
    {"SetDigiMaskAllowedNetFilter", SetDigiMaskAllowedNetFilter},
    {"SetHostedSettingsFromNetFilters", SetHostedSettingsFromNetFilters},
    {"GetGameTypeStringFromSelectedGame", GetGameTypeStringFromSelectedGame},
    {"GetPokerGameTypeStringFromParentObject", GetPokerGameTypeStringFromParentObject},
    {"GetNumSeatedStringFromParentObject", GetNumSeatedStringFromParentObject},
    {"GetNumObserversStringFromParentObject", GetNumObserversStringFromParentObject},
    {"GetBuyInStringFromParentObject", GetBuyInStringFromParentObject},
    {"GetPlayerCashStringFromParentObject", GetPlayerCashStringFromParentObject},
    {"GetPingStringFromParentObject", GetPingStringFromParentObject},
    {"ShowSpriteFromParentObjectIfPassworded", ShowSpriteFromParentObjectIfPassworded},
    {"ShowSpriteFromParentObjectIfCChip", ShowSpriteFromParentObjectIfCChip},
    {"GetWebCamEnabledStringFromSelectedNetGame", GetWebCamEnabledStringFromSelectedNetGame},
    {"GetNetGameTypeStringFromSelectedNetGame", GetNetGameTypeStringFromSelectedNetGame},
    {"GetCollectorChipStringFromSelectedNetGame", GetCollectorChipStringFromSelectedNetGame},
    {"GetLocalPlayerNickName", GetLocalPlayerNickName},
    {"ShowVoiceIconSprite", ShowVoiceIconSprite},
    {"GetPlayerNameFromRemoteWebCam", GetPlayerNameFromRemoteWebCam},
    {"ProcWebCamBG", ProcWebCamBG},
    {"ShowWinningHoleCards", ShowWinningHoleCards},
    {"RestartMusicIfStopped", RestartMusicIfStopped},
    {"StopMusicIfStarted", StopMusicIfStarted},
    {"ExitNetGameToShell", ExitNetGameToShell},
    {"HandleUnexpectedDisconnect", HandleUnexpectedDisconnect},
    {"SetAcceptingCrossTitleInviteFromGame", SetAcceptingCrossTitleInviteFromGame},
    {"HandleEventOnAcceptingCrossTitleInviteFromGame", HandleEventOnAcceptingCrossTitleInviteFromGame},
    {"ShowValidFriendOptions", ShowValidFriendOptions},
    {"OnlineServiceGetSpriteNotificationIcon", OnlineServiceGetSpriteNotificationIcon},
    {"OnlineServiceDeleteFriendNotification", OnlineServiceDeleteFriendNotification},
    {"ConfirmAcceptGameInvite", ConfirmAcceptGameInvite},
    {"HackPlayerCash", HackPlayerCash},
    {nullptr, nullptr},
};
// Nothing else in this file uses the object; constructing it is its whole purpose. The order of
// static initialisation between files is not fixed, so other static constructors must not count on
// these names being present. As everything here has internal linkage, no other file can refer to
// it, and a linker taking this file from a static library may leave it out, table included.
CScriptFuncTable s_cFuncScrOnlineMenus(s_aFuncScrOnlineMenus);

}  // namespace
