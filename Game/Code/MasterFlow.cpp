#include "Game/Code/MasterFlow.h"

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

CFlowObjectState CMasterFlow::ms_aStates[] = {
    {0, "MasterState_Init", &CMasterFlow::MasterState_Init},
    {0, "MasterState_Nop", &CMasterFlow::MasterState_Nop},
    {0, nullptr, nullptr},
};

CMasterFlow::CMasterFlow() {}

CMasterFlow* CMasterFlow::Get() {
  static CMasterFlow s_cMasterFlow;
  return &s_cMasterFlow;
}

// The state table is given on the first call; the base class then calls Init again.
bool CMasterFlow::Init() {
  if (m_pStateList == nullptr) {
    return CFlowObjectWithStates::Init(ms_aStates);
  }
  return CFlowObjectWithStates::Init();
}

bool CMasterFlow::MasterState_Init(CFlowObjectWithStates* object) {
  SysMessage("MasterState_Init - running\n");
  object->SetState(CStringToID("MasterState_Nop"), 0);
  return true;
}

bool CMasterFlow::MasterState_Nop(CFlowObjectWithStates* object) {
  return object->DefaultIdleFunction();
}
