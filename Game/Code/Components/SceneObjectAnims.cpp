/*
 * Starts an animation that holds at its end, on a given channel or on channel 0 of a scene object
 * found through its component.
 */
#include "Game/Code/Components/SceneObjectAnims.h"

#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimControlComponent.h"

void gPlayAnimOnChannel(CAnimControlComponent* control, u32 channel, u32 anim, f32 blend, bool skip) {
  control->PlayAnimOnChannel(channel, anim, blend, LOOPING_HOLD);
  if (skip) {
    control->m_AnimChannels[channel].FinishBlend();
    // The time jumps to the clip's own duration, so LOOPING_HOLD keeps the last pose as if it had
    // played through.
    control->SetTime(channel, control->GetDuration(channel));
    control->ForceImmediateUpdate(channel);
  }
}

void gPlayAnimOnSceneObject(CCompositeObject* object, u32 anim, bool skip) {
  if (object == nullptr) {
    return;
  }
  auto* control = static_cast<CAnimControlComponent*>(object->GetComponent(COMPONENT_ANIM_CONTROL));
  if (control == nullptr) {
    return;
  }
  object->m_bIsHidden = 0;
  gPlayAnimOnChannel(control, 0, anim, 0.0f, skip);
}
