/*
 * Animates a number toward its exact value; each update first moves the display by the current
 * step, then works out a new step if a flag asks for one.
 */
#include "Game/Code/AI/DoubleIntVar.h"

void CDoubleIntVar::Init(int value) {
  mCurrentValue = value;
  mDisplayValue = static_cast<float>(value);
  mDisplayInc = 0.0f;
  mNeedRefigure = 0;
  mDiffRange[0] = 150.0f;
  mDiffRange[1] = 1200.0f;
}

bool CDoubleIntVar::UpdateDisplayedValue() {
  const float value = static_cast<float>(mCurrentValue);
  bool moving = false;
  if (mDisplayInc == 0.0f) {
    if (mDisplayValue != value) {
      mNeedRefigure |= REFIGURE_AT_REST;
    }
  } else {
    moving = true;
    mDisplayValue += mDisplayInc;
    // Tested by direction, so an overshoot lands exactly on the value.
    if ((mDisplayInc < 0.0f && mDisplayValue <= value) || (mDisplayInc > 0.0f && mDisplayValue >= value)) {
      mDisplayValue = value;
      mDisplayInc = 0.0f;
      moving = false;
    }
  }
  if (mNeedRefigure == 0) {
    return moving;
  }
  mNeedRefigure = 0;
  const float d = value - mDisplayValue;
  const float distance = d < 0.0f ? -d : d;
  // A change from 0 to 300 falls in the middle range and moves 300 / 30 = 10 per update.
  if (distance <= mDiffRange[0]) {
    mDisplayInc = d / 15.0f;
  } else if (distance <= mDiffRange[1]) {
    mDisplayInc = d / 30.0f;
  } else {
    mDisplayInc = d / 45.0f;
  }
  return true;
}
