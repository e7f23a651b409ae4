// The in-game HUD and its ticker as the game flow drives them. Placeholder until the HUD
// lands: no HUD or ticker exists, so Get and gGetTicker answer null.
#pragma once

class CPokerHUD {
 public:
  static CPokerHUD* Get() { return nullptr; }

  void Update() {}
  void ResetHUD() {}
  void FadeInHUD() {}
  void FadeOutLogo() {}
  void FadeOutAllHelpOverlays() {}
  void ShowRadar() {}
  void KillPhase() {}
  void DisableInput() {}
  void SlideOutMenuBar() {}
  void HideLocalPlayerInfo() {}
  void UpdateAllPlayerInfoBoxes() {}
  void UpdateHUDHelpTypesFromOptions() {}
};

class CTicker {
 public:
  void Update() {}
  void BringUpTicker() {}
};

inline CTicker* gGetTicker() { return nullptr; }
