// The type ids of the table scene's components: the SysID of each component's type word.
#pragma once

#include "Console/Types.h"

enum eComponentType : u32 {
  COMPONENT_MODEL = 0x286A8D26,               // "Model"
  COMPONENT_ANIM_CONTROL = 0x01954288,        // "AnimControl"
  COMPONENT_ANIMATED_CHARACTER = 0xAC2EC767,  // "AnimatedCharacter"
  COMPONENT_CAMERA = 0xC4E311FA,              // "Camera"
  COMPONENT_CAMERA_ANIMATION = 0x60A308EB,    // "CameraAnimation"
  COMPONENT_POKER_CAMERA = 0xFDA27C1F,        // "PokerCamera"
  COMPONENT_PIP_CAMERA = 0x40470C99,          // "PIPCamera"
  COMPONENT_INPUT = 0x27D7CD28,               // "input"
  COMPONENT_VOICE_ANIM = 0x14F7D4A1,          // "VoiceAnim"
  COMPONENT_HOST_CHARACTERS = 0x7CCF4341,     // "HostCharacters"
  COMPONENT_3D_CHIP = 0x2B0C9975,             // "3DChip"
  COMPONENT_PERSONAL_ROOM = 0xA4826530,       // "PersonalRoom"
};
