// An amount shown to the player: the exact integer and a display value that runs toward
// it over 15, 30 or 45 updates, by the size of the change.
#pragma once

class CDoubleIntVar {
 public:
  // mNeedRefigure bits: any one makes the next update work out a new step.
  enum {
    REFIGURE_ADDED = 1,     // the owner added to the value
    REFIGURE_SET = 2,       // the owner set the value outright
    REFIGURE_AT_REST = 8,   // the display was found out of step at rest
  };

  CDoubleIntVar() { Init(0); }

  // Value and display at once, at rest.
  void Init(int value);
  // One animation step; true while the display is still moving.
  bool UpdateDisplayedValue();

  int mCurrentValue;
  float mDisplayValue;
  float mDisplayInc;
  int mNeedRefigure;
  float mDiffRange[2];
};
