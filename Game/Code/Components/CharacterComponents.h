// The character components as the game flow reads them.
#pragma once

#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"

class CPokerPlayer;

// A seated player. Placeholder until the player's own sequences land: it runs the base
// character's behaviour.
class CPokerPlayerComponent : public CAnimatedCharacterComponent {
 public:
  CPokerPlayerComponent() : CAnimatedCharacterComponent(nullptr, nullptr, false) {}

  CPokerPlayer* m_pPlayer = nullptr;
};
