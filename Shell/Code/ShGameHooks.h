// What the shell asks of the game above it without knowing it: the game fills these in
// before main runs; a hook that is not filled in does nothing and answers 1 (the session and
// background steps) or false (the questions).
#pragma once

class CShManager;

struct SShGameHooks {
  // The shell manager's start-up and shut-down (the game's object classes), its sessions
  // and its background's frame.
  int (*m_pfnInit)(CShManager& shell);
  void (*m_pfnExit)(CShManager& shell);
  int (*m_pfnInitSession)(CShManager& shell);
  int (*m_pfnExitSession)(CShManager& shell);
  int (*m_pfnProcBackground)(CShManager& shell);
  int (*m_pfnDrawBackground)(CShManager& shell);
  // SetupShellController, HandleMessageBoxes and PlayIntroMovies (ShManager.h).
  void (*m_pfnSetupController)();
  bool (*m_pfnHandleMessageBoxes)();
  void (*m_pfnPlayIntroMovies)();
  // The team sources' answers (ShControlSource.h).
  bool (*m_pfnDoesPadControlAwayTeam)(int pad);
  bool (*m_pfnDoesPadControlHomeTeam)(int pad);
  bool (*m_pfnDoesPadControlOffense)(int pad);
  bool (*m_pfnDoesPadControlDefense)(int pad);
};

extern SShGameHooks g_ShGameHooks;
