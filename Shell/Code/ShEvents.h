// Shell events: the handler tables of a table's "Events" entry, run for an event id.
#pragma once

#include "Console/Types.h"

class CNamedClass;
class CNamedObject;
class CTable;

// Calls the script function the entry names under functionKey (directly or through a global
// SysID) with the caller and a copy of the entry's parameters under paramsKey.
void CallEventHandlerByID(CNamedClass* pCaller, const CTable& entry, u32 functionKey, u32 paramsKey);

// Runs every handler of the table's "Events" (an array, or the SysID of a global array)
// whose "Event" (or one of whose "Events") is the event, with the object as caller; non-zero
// when at least one ran. A wrongly typed "Events" is fatal.
int HandleEventOnObject(u32 event, CNamedObject* pObject, CTable* pParameters);
// One handler: its "Handlers" calls (or its own "HandlerFunc" with "HandlerParams"), then
// its "GotoScreen" and "BackToScreen"; 1. A null handler is fatal.
int ExecuteEventHandler(CNamedClass* pCaller, CTable* pHandler);

// The "Default" convention: raises the event on the parameters (no object); when no handler
// ran and the parameters hold a "Default" SysID, raises that. Whether one ran; *pLastTried
// is the last event raised.
bool HandleEventWithDefault(u32 event, CTable* pParameters, u32* pLastTried);
