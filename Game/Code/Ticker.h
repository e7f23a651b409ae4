// The table's ticker as the game flow and the HUD drive it. Placeholder until the ticker
// lands: it shows nothing. The one ticker is a member of the HUD (gGetTicker).
#pragma once

class CTicker {
 public:
  void Update() {}
  void BringUpTicker() {}
  void ClearAll() {}
  void InitTicker() {}
};

CTicker* gGetTicker();
