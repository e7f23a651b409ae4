// The character components as the game flow reads them: who a seated character plays and
// whether its animation is one the presentation waits for. Placeholder until the animated
// characters land: no animation plays and no voice speaks.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"

class CPokerPlayer;

class CAnimatedCharacterComponent : public CAbstractComponent {
 public:
  CAnimatedCharacterComponent() { m_iType = COMPONENT_ANIMATED_CHARACTER; }
  void Finalize() override {}
  void Update() override {}

  u8 m_AnimIsImportant = 0;  // the presentation waits for the current animation
};

class CPokerPlayerComponent : public CAnimatedCharacterComponent {
 public:
  CPokerPlayer* m_pPlayer = nullptr;
};

class CVoiceAnimComponent {
 public:
  // Silences every speaking character.
  static void StopPlayingAllVoiceAnims() {}
};
