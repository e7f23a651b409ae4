// Which pads a shell input consumer listens to.
#pragma once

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
};
