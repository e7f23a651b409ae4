// A crowd member: an animated character that idles, breathing between its own idle clips,
// and cheers after a short random delay.
#pragma once

#include "Game/Code/Components/CharacterComponents.h"
#include "System/Core/SysID.h"

class CNonPlayerComponent : public CAnimatedCharacterComponent {
 public:
  static constexpr u32 kCheerSequence = SYSID("CHEER");
  static constexpr u32 kCrowdIdle = 0xA0AC812F;
  static constexpr u32 kCrowdBreathe = 0x5817B31A;
  static constexpr u32 kCrowdCheer = 0x1ACD1D5E;
  // The longest wait before a cheer, in seconds.
  static constexpr f32 kMaxCheerDelay = 2.0f;

  CNonPlayerComponent(CTable* blueprint, CTable* options, bool usesClonedGeom);
  ~CNonPlayerComponent() override;

  void UpdateAnimSequence() override;
  // Only a script that needs a pose the character is not in is filtered.
  bool IsAnimFiltered(CTable* script) override;

 private:
  void UpdateIdle();
  void UpdateCheer();
};
