/*
 * Provides the storage for the 128 static timer records.
 */
#include "System/Platform/Timer.h"

CTimer CTimerManager::ms_pTimers[CTimerManager::NUM_TIMERS];
