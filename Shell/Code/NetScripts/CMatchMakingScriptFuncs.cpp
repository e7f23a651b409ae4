// The screens' four match-making script functions.
#include "MatchMaking/CMatchMaking.h"
#include "MatchMaking/CNetSessionList.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShEvents.h"
#include "Shell/Code/ShTask.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
int MatchMakingSetMode(CNamedClass*, CTable* pParams) {
  u32 mode = 0;
  if (pParams != nullptr) {
    pParams->TryToGetSysID(SYSID("Mode"), mode);
  }
  EMatchMakingMode eMode = MATCHMAKING_MODE_NONE;
  if (mode == SYSID("LAN")) {
    eMode = MATCHMAKING_MODE_LAN;
  } else if (mode == SYSID("Internet")) {
    eMode = MATCHMAKING_MODE_INTERNET;
  }
  // An unknown or absent mode leaves MATCHMAKING_MODE_NONE, and the short circuit then keeps
  // SetCurrentMode from being called with it.
  if (eMode == MATCHMAKING_MODE_NONE || !CMatchMaking::Get().SetCurrentMode(eMode)) {
    SysWarning("MatchMakingSetMode - invalid mode specified!\n");
    return 0;
  }
  const u32 isLAN = SYSID("IsLANMatchMaking");
  const u32 isInternet = SYSID("IsInternetMatchMaking");
  CTable* pGlobal = CTable::s_pGlobalTable;
  if (pGlobal != nullptr) {
    // Keeps one of the two global flags at a time by deleting the other instead of setting it to
    // false. Going from LAN to Internet adds IsInternetMatchMaking and removes IsLANMatchMaking.
    pGlobal->AddBoolean(eMode == MATCHMAKING_MODE_LAN ? isLAN : isInternet, true);
    pGlobal->Delete(eMode == MATCHMAKING_MODE_LAN ? isInternet : isLAN);
  }
  SysMessage("MatchMakingSetMode - Changed to %s mode\n", MatchMakingModeName(eMode));
  return 1;
}

// Runs once per frame until finished. Substate 0 starts the query, 1 polls it, and 2 means that an
// outcome was reached. A first call goes straight on from 0 to 1, so a query that has already
// ended raises its event in that same call.
int MatchMakingQueryTask(CNamedClass*, CTable* pParams) {
  ShTaskBegin(pParams, "MatchMakingQueryTask - This function MUST be run as a shell task!\n");
  CMatchMaking& matchMaking = CMatchMaking::Get();
  int iSubstate = ShTaskGetSubstate(*pParams);
  u32 event = 0;
  if (iSubstate == 0) {
    ShTaskShowMessageBox(*pParams);
    u32 type = 0;
    pParams->TryToGetSysID(SYSID("Type"), type);
    // A failed start does not end the task here; the query status read below decides which event
    // is raised.
    if (!matchMaking.StartQuery(type)) {
      SysWarning("MatchMakingQueryTask - WARNING! Failed to start query!\n");
    }
    iSubstate = 1;
  }
  if (iSubstate == 1) {
    switch (matchMaking.GetQueryStatus()) {
      case CMatchMakingQuery::IN_PROGRESS:
        ShTaskSetSubstate(*pParams, 1);
        return 1;
      // Ends the task without raising an event, and returns 0 where the other endings return 1.
      case CMatchMakingQuery::INVALID:
        ShTaskFinish(*pParams);
        return 0;
      case CMatchMakingQuery::QUERY_ERROR:
        event = matchMaking.GetLastQueryError();
        break;
      case CMatchMakingQuery::CANCELLED:
        event = SYSID("CANCELLED");
        break;
      default:
        // A query that ends normally is split by its result: 3 sessions raise Success, 0 sessions
        // raise NoGames.
        event = CStringToID(CNetSessionList::Get().GetNumSessions() > 0 ? "Success" : "NoGames");
        break;
    }
    iSubstate = 2;
  }
  // Passed by address so that the warning can name the event tried last, which may differ from the
  // one asked for.
  u32 lastTried = event;
  if (!HandleEventWithDefault(event, pParams, &lastTried)) {
    SysWarning("MatchMakingQueryTask - WARNING! Event '%s' not handled!\n", GetStringFromSysID(lastTried));
  }
  ShTaskSetSubstate(*pParams, iSubstate);
  ShTaskFinish(*pParams);
  return 1;
}

int MatchMakingCancelQuery(CNamedClass*, CTable*) {
  CMatchMaking::Get().CancelQuery();
  return 1;
}

// The event's name is the mode's own name, so screens supply one handler per mode.
int HandleEventOnCurrentMatchMakingMode(CNamedClass*, CTable* pParams) {
  const u32 event = CStringToID(MatchMakingModeName(CMatchMaking::Get().GetCurrentMode()));
  u32 lastTried = event;
  if (HandleEventWithDefault(event, pParams, &lastTried)) {
    return 1;
  }
  SysWarning("HandleEventOnCurrentMatchMakingMode - WARNING! Event '%s' not handled!\n",
             GetStringFromSysID(lastTried));
  return 0;
}

// The null pair marks the end of the table, so new entries go before it.
CScriptFuncEntry s_aFuncMatchMakingScriptFuncs[] = {
    {"MatchMakingSetMode", MatchMakingSetMode},
    {"MatchMakingQueryTask", MatchMakingQueryTask},
    {"MatchMakingCancelQuery", MatchMakingCancelQuery},
    {"HandleEventOnCurrentMatchMakingMode", HandleEventOnCurrentMatchMakingMode},
    {nullptr, nullptr},
};
}  // namespace

CScriptFuncTable s_cFuncMatchMakingScriptFuncs(s_aFuncMatchMakingScriptFuncs);
