/*
 * Passes the wanted state to the shared home-button manager as 1 or 0.
 */
#include "System/IO/MemCardHomeMenu.h"

#include "System/Platform/HomeButtonManager.h"

void MemCardSetHomeMenuEnabled(bool bEnabled) { CHomeButtonManager::Get()->m_bIsEnabled = bEnabled ? 1 : 0; }
