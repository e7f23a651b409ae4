// The type ids of the table scene's components: the SysID of each component's type word.
#pragma once

#include "Console/Types.h"
#include "System/Core/SysID.h"

enum eComponentType : u32 {
  COMPONENT_MODEL = SYSID("Model"),
  COMPONENT_ANIM_CONTROL = SYSID("AnimControl"),
  COMPONENT_ANIMATED_CHARACTER = SYSID("AnimatedCharacter"),
  COMPONENT_CAMERA = SYSID("Camera"),
  COMPONENT_CAMERA_ANIMATION = SYSID("CameraAnimation"),
  COMPONENT_POKER_CAMERA = SYSID("PokerCamera"),
  COMPONENT_PIP_CAMERA = SYSID("PIPCamera"),
  COMPONENT_INPUT = SYSID("input"),
  COMPONENT_VOICE_ANIM = SYSID("VoiceAnim"),
  COMPONENT_HOST_CHARACTERS = SYSID("HostCharacters"),
  COMPONENT_3D_CHIP = SYSID("3DChip"),
  COMPONENT_PERSONAL_ROOM = SYSID("PersonalRoom"),
};
