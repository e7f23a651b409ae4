// The flow objects start-up creates, for the code that reaches them directly.
#pragma once

class CShFlowObject;
class CGameFlow;

extern CShFlowObject* gs_pShell;
extern CGameFlow* gs_pGameFlow;
