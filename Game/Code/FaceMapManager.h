// The registry of players' mapped faces. This console has no camera capture, so no manager is
// ever created and its operations do nothing; the shell's player objects still announce their
// players to it when one exists.
#pragma once

class CFaceMapManager {
 public:
  void RegisterPlayerFaceMap(unsigned long playerId, bool flag);
  void UnRegisterPlayerFaceMap(unsigned long playerId);

  // Never set on this console.
  static CFaceMapManager* g_pFaceMapManager;
};
