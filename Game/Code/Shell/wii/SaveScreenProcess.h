// What the save and manage-career screens share: their one storage process, pumped once a
// frame, its requests taken one at a time, and the message boxes they show by name.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Console/Types.h"

class CMemCardProcess;

extern CMemCardProcess* gs_pCardProcess;

// Destroys a process that stopped with nothing pending, pumps a running one, and takes its
// pending request (cleared); 0 when there is none this frame.
u32 gTakeSaveScreenRequest();
void gDestroySaveScreenProcess();
// Answers the taken request with these argument words in place of the process's.
void gAnswerSaveScreenRequest(u32 answer, std::initializer_list<uintptr_t> words);
// The message box stored in the global table under name, when the data has one.
void gShowSaveScreenBox(const char* name);
