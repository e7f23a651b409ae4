// The parameter table of a shell task as the task function sees it: the shell's TaskFunc
// key, the Substate it keeps between frames, IgnoreInput and DestroyTask.
#pragma once

#include "Console/Types.h"

class CTable;

// Asserts (with the message) that the function runs as a shell task; sets IgnoreInput.
void ShTaskBegin(CTable* pParams, const char* pNotATaskMessage);
// 0 on the first call.
int ShTaskGetSubstate(const CTable& params);
void ShTaskSetSubstate(CTable& params, int iSubstate);
// Sets DestroyTask: the shell removes the task after this call.
void ShTaskFinish(CTable& params);
// Opens the screen message box from the table a "MessageBox" parameter names (a table, or
// the SysID of a global table); false when it names none or there is no shell.
bool ShTaskShowMessageBox(const CTable& params);
// The screen message box has faded in and been drawn fully on more than 3 frames.
bool ShIsScreenMessageBoxShown();
