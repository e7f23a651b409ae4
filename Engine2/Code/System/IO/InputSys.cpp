#include "System/IO/InputSys.h"

CInputSys* CInputSys::Get() {
  static CInputSys s_cInputSys;
  return &s_cInputSys;
}

void CInputSys::Update() {}

void CInputSys::Tick() {}
