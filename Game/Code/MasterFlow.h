// The master flow object. Placeholder until the game flow lands: its first
// state runs once and hands over to an idle state.
#pragma once

#include "Flow/FlowObjectWithStates.h"

class CMasterFlow : public CFlowObjectWithStates {
 public:
  static CMasterFlow* Get();
  bool Init() override;

  static bool MasterState_Init(CFlowObjectWithStates* object);
  static bool MasterState_Nop(CFlowObjectWithStates* object);

 private:
  CMasterFlow();
  static CFlowObjectState ms_aStates[];
};
