// The character components as the game flow reads them.
#pragma once

#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
