/*
 * Decides which pads a control source stands for. A source is first resolved, through its variable
 * and then through the shell manager's override, and only the result is matched against a pad or
 * turned into a cursor index. The team sources are passed on to the game's own tests.
 */
#include "Shell/Code/ShControlSource.h"

#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShVariable.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// The order must match EShControlSource, since the index found is cast to it: "ControlHome" is at
// index 10, which is CONTROL_HOME.
const char* const s_apSourceNames[NUM_CONTROL_SOURCES] = {
    "ControlNone",    "ControlPad0", "ControlPad1",    "ControlPad2",    "ControlPad3",
    "ControlPad4",    "ControlPad5", "ControlPad6",    "ControlPad7",    "ControlAway",
    "ControlHome",    "ControlOffense", "ControlDefense", "ControlAll", "ControlVariable",
};
}  // namespace

EShControlSource gControlSourceFromID(u32 id) {
  for (int i = 0; i < NUM_CONTROL_SOURCES; ++i) {
    if (CStringToID(s_apSourceNames[i]) == id) {
      return static_cast<EShControlSource>(i);
    }
  }
  return CONTROL_ALL;
}

EShControlSource gResolveControlSource(EShControlSource source, CShVariable* pVariable) {
  if (source == CONTROL_VARIABLE && pVariable != nullptr) {
    // The read function runs first, so that m_iCurValue is taken after it had its chance to change
    // it.
    if (pVariable->m_pFuncRead != nullptr) {
      CTable params;
      pVariable->m_pFuncRead(pVariable, &params);
    }
    const int value = pVariable->m_iCurValue;
    // CONTROL_VARIABLE itself (14) is out of range and becomes CONTROL_ALL, so a variable cannot
    // lead to another variable lookup.
    source = value >= CONTROL_NONE && value <= CONTROL_ALL
                 ? static_cast<EShControlSource>(value)
                 : CONTROL_ALL;
  }
  const CShManager* pShell = CShManager::Get();
  // Comes after the variable step so that a variable yielding CONTROL_ALL is overridden too.
  if (source == CONTROL_ALL && pShell != nullptr && pShell->m_bControlAllIsOverridden) {
    source = pShell->m_ControlAllOverride;
  }
  return source;
}

bool gIsPadValidForControlSource(int pad, EShControlSource source, CShVariable* pVariable) {
  source = gResolveControlSource(source, pVariable);
  switch (source) {
    case CONTROL_NONE:
      return false;
    case CONTROL_PAD0:
    case CONTROL_PAD1:
    case CONTROL_PAD2:
    case CONTROL_PAD3:
    case CONTROL_PAD4:
    case CONTROL_PAD5:
    case CONTROL_PAD6:
    case CONTROL_PAD7:
      return pad == source - CONTROL_PAD0;
    case CONTROL_AWAY:
      return DoesPadControlAwayTeam(pad);
    case CONTROL_HOME:
      return DoesPadControlHomeTeam(pad);
    case CONTROL_OFFENSE:
      return DoesPadControlOffense(pad);
    case CONTROL_DEFENSE:
      return DoesPadControlDefense(pad);
    // CONTROL_ALL, and CONTROL_VARIABLE left without a variable, accept every pad.
    default:
      return true;
  }
}

int gGetCursorIndexByControlSource(EShControlSource source, CShVariable* pVariable) {
  if (source == CONTROL_VARIABLE && pVariable == nullptr) {
    return -1;
  }
  source = gResolveControlSource(source, pVariable);
  if (source == CONTROL_ALL) {
    return 0;
  }
  // Works on the resolved source: if CONTROL_ALL was overridden with CONTROL_PAD2, the result is 3
  // - 1 = 2, not 0.
  return source >= CONTROL_PAD0 && source <= CONTROL_PAD7 ? source - CONTROL_PAD0 : -1;
}
