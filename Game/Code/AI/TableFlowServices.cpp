/*
 * Keeps a single static pointer to the game's services; Register stores it without taking
 * ownership, and Get asserts that it is set.
 */
#include "Game/Code/AI/TableFlowServices.h"

#include "System/Core/SysAssert.h"

CTableFlowServices* CTableFlowServices::ms_pServices = nullptr;

CTableFlowServices& CTableFlowServices::Get() {
  SysAssert(ms_pServices != nullptr, "CTableFlowServices::Get - ERROR! No services are registered\n");
  return *ms_pServices;
}

void CTableFlowServices::Register(CTableFlowServices* pServices) { ms_pServices = pServices; }
