// Which pads a shell input consumer listens to, and the shared tests of which pads count and
// which of the four cursors belongs to a source.
#pragma once

#include "Console/Types.h"

class CShVariable;

enum EShControlSource {
  CONTROL_NONE = 0,
  CONTROL_PAD0 = 1,
  CONTROL_PAD1 = 2,
  CONTROL_PAD2 = 3,
  CONTROL_PAD3 = 4,
  CONTROL_PAD4 = 5,
  CONTROL_PAD5 = 6,
  CONTROL_PAD6 = 7,
  CONTROL_PAD7 = 8,
  CONTROL_AWAY = 9,
  CONTROL_HOME = 10,
  CONTROL_OFFENSE = 11,
  CONTROL_DEFENSE = 12,
  CONTROL_ALL = 13,
  CONTROL_VARIABLE = 14,
  NUM_CONTROL_SOURCES = 15,
};

// The source a table names ("ControlNone" .. "ControlVariable"); CONTROL_ALL for any other.
EShControlSource gControlSourceFromID(u32 id);
// A variable source read through its variable (CONTROL_ALL when it has no value in 0..13),
// then CONTROL_ALL replaced by the shell manager's override. A variable source without a
// variable stays CONTROL_VARIABLE.
EShControlSource gResolveControlSource(EShControlSource source, CShVariable* pVariable);
bool gIsPadValidForControlSource(int pad, EShControlSource source, CShVariable* pVariable);
// 0 for CONTROL_PAD0 and CONTROL_ALL, 1..7 for CONTROL_PAD1..7, else -1. Only 0..3 exist.
int gGetCursorIndexByControlSource(EShControlSource source, CShVariable* pVariable);

// The game's answers for the team sources (ShGameHooks.h).
bool DoesPadControlAwayTeam(int pad);
bool DoesPadControlHomeTeam(int pad);
bool DoesPadControlOffense(int pad);
bool DoesPadControlDefense(int pad);
