/*
 * Defines the null manager pointer and two registration calls with empty bodies.
 */
#include "Game/Code/FaceMapManager.h"

CFaceMapManager* CFaceMapManager::g_pFaceMapManager = nullptr;

void CFaceMapManager::RegisterPlayerFaceMap(unsigned long, bool) {}

void CFaceMapManager::UnRegisterPlayerFaceMap(unsigned long) {}
