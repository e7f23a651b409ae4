// What the save, load and manage-career screens share: their one storage process, pumped
// once a frame, its requests taken one at a time after the last one's wait time, and the
// message boxes they show by name.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Console/Types.h"

class CMemCardProcess;

extern CMemCardProcess* gs_pCardProcess;

// The screens' eight career options, "Career01Option" to "Career08Option", and a null.
const u32 kNumCareerOptions = 8;
extern const char* const gs_apCareerOptions[kNumCareerOptions + 1];

// Destroys a process that stopped with nothing pending, pumps a running one, and takes its
// pending request (cleared) once the wait time of the request taken before it has passed;
// 0 when there is none to take this frame.
u32 gTakeSaveScreenRequest();
// The next request is taken no sooner than ms from now.
void gDelaySaveScreenRequests(u32 ms);
void gDestroySaveScreenProcess();
// Creates and launches the process of the kind; false when one exists already.
bool gLaunchSaveScreenProcess(u32 kind);
// Answers the taken request with these argument words in place of the process's.
void gAnswerSaveScreenRequest(u32 answer, std::initializer_list<uintptr_t> words);
// Answers with the argument words the process holds; nothing without a process.
void gCompleteSaveScreenRequest(u32 answer);
// The message box stored in the global table under the id, when the data has one.
void gShowSaveScreenBox(u32 box);
void gShowSaveScreenBox(const char* name);
// Closes the screen's message box when one is up.
void gCloseSaveScreenBox();
// The name of a listed file without its extension, into out.
void gSaveFileDisplayName(const char* file, char* out, u32 size);
