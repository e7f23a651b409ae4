// What the engine asks of the front end above it (the shell) without knowing it: the front end
// fills these in before the engine starts; the engine skips a hook that is not filled in.
#pragma once

struct SShellHooks {
  // Start-up, after the application's memory and before the engine's services: creates the
  // front end's manager.
  void (*m_pfnCreate)();
  // The loading screen: the front end's loading mode (0: the engine draws its own screen).
  int (*m_pfnLoadingScreenMode)();
  // A loading-screen frame the front end draws: its update (unless it keeps updating on its
  // own), then, inside the frame, its drawing.
  void (*m_pfnLoadingScreenUpdate)();
  void (*m_pfnLoadingScreenRender)();
  // After every loading-screen frame, drawn or not.
  void (*m_pfnAfterLoadingScreenFrame)();
  // The shell render pass's front layer, at its end: the front end's message boxes and cursors.
  void (*m_pfnDrawFrontLayer)();
  // A drive error holds the demo countdown and its end releases it again.
  void (*m_pfnHoldDemoCountdown)();
  void (*m_pfnReleaseDemoCountdown)();
};

extern SShellHooks g_ShellHooks;
