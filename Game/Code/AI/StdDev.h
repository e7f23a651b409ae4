// A randomised playing attribute: a base and a spread from which a current value is drawn.
#pragma once

class CStdDev {
 public:
  CStdDev() : mBase(50), mDeviation(0), mCurrent(50) {}

  // A new current value from mBase - mDeviation to mBase + mDeviation, most often near
  // mBase: two GameRandom draws when force (if above 0, else the spread) is above 0.
  int SetNewValue(int force);

  int mBase;
  int mDeviation;
  int mCurrent;
};
