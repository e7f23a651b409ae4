// Runs up to 32 flow objects: updates them once per frame in the order they
// were added, and renders those that the current render pass draws.
#pragma once

#include "Console/Types.h"

class CFlowObject;

class CFlowManager {
 public:
  static constexpr u32 kMaxFlowObjects = 32;

  CFlowManager();
  virtual ~CFlowManager();

  // The one manager, created and initialised on the first call.
  static CFlowManager& Get();

  bool Init();
  // Stores the object for good and runs its Update(0.0) at once.
  bool Add(CFlowObject* object);
  // Updates every update-enabled object; when one sets m_bRestartUpdate the
  // pass starts again from the first object.
  bool Update(f32 step);
  // Renders the enabled objects that the graphics system's render mode draws.
  bool Render();

  u32 m_FlowObjectIndex;
  CFlowObject* m_FlowObjects[kMaxFlowObjects];
  u8 m_bRepeatUpdate;
  u8 m_bRestartUpdate;
};
