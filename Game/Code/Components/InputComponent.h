// One pad's state for a scene object (the table camera) in the scene's button vocabulary:
// each update records the pad's buttons and left stick into a buffer, or replays the buffer.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"

class CInputSys;

enum ButtonType : u32 {
  BUTTON_X = 1,
  BUTTON_SQUARE = 2,
  BUTTON_TRIANGLE = 4,
  BUTTON_CIRCLE = 8,
  BUTTON_DOWN = 16,
  BUTTON_LEFT = 32,
  BUTTON_UP = 64,
  BUTTON_RIGHT = 128,
  BUTTON_L1 = 256,
  BUTTON_L2 = 512,
  BUTTON_L3 = 1024,
  BUTTON_R1 = 2048,
  BUTTON_R2 = 4096,
  BUTTON_R3 = 8192,
  BUTTON_SELECT = 16384,
  BUTTON_START = 32768,
};

enum AnalogType { ANALOG_LEFT = 0, ANALOG_RIGHT = 1 };

struct SInputRecord {
  u16 buttons;  // ButtonType bits
  s8 leftAnalogX;
  s8 leftAnalogY;
};

// The ButtonType bits of a pad's mapped held mask (EPadButton bits).
u32 gPadButtonsToButtonType(u32 padButtons);

class CInputComponent : public CAbstractComponent {
 public:
  static const u32 kNumPads = 8;  // four game pads, then four pointer pads

  explicit CInputComponent(u32 bufferSize);
  ~CInputComponent() override;
  CInputComponent(const CInputComponent&) = delete;
  CInputComponent& operator=(const CInputComponent&) = delete;

  void Finalize() override {}
  void Render() override {}
  void Update() override;

  // 8 or more stops the program.
  void SetPad(u32 pad);
  void Reset();
  bool IsPressed(ButtonType button) const;
  // Newly pressed since the last Reset.
  bool IsTriggered(ButtonType button) const;
  f32 GetAnalogX(AnalogType analog) const;
  f32 GetAnalogY(AnalogType analog) const;

  SInputRecord* m_Buffer;
  SInputRecord m_ExtraRecord;  // the buffer when its size is 1
  u32 m_BufferSize;
  u32 m_BufferIndex;
  u32 m_ReplayLength;  // the last index recorded
  u32 m_PadNumber;
  u32 m_LastFrameButtons;
  u32 m_TriggeredButtons;
  u32 m_ReleasedButtons;  // cleared by Reset, read by nothing
  bool m_bInputDisabled;
  bool m_bReplayEnabled;
  CInputSys* m_InputSys;  // taken on the first update

 private:
  f32 SubStickAxis(bool y) const;
  const SInputRecord& Current() const { return m_Buffer[m_BufferIndex]; }
};
