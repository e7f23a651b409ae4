// The cable link's transfer flow: a career sent to or received from another machine in the
// compact form of the career file. It exists only when the program has a link (--link DIR);
// the career transfer screen starts its sends and receives and takes what they finished.
#pragma once

#include "Console/Types.h"
#include "Flow/FlowObjectWithStates.h"

enum USBTransferType { USB_UNKNOWN = 0, USB_SEND = 1, USB_RECEIVE = 2 };

class CUSBTransferFlow : public CFlowObjectWithStates {
 public:
  // Creates the one flow into g_pUSBTransferFlow; a second call stops the program.
  static void Instantiate();
  static void Destroy();

  u32 GetType() const override;
  bool Init() override;
  // Reads whether the link is up, then runs the states.
  bool Update(f32 step) override;

  // A send of the current career, or a receive; refused (false) while one runs or with the
  // link down.
  bool StartSend();
  bool StartReceive();
  // Ends a running transfer as cancelled.
  void Cancel();

  static bool USBState_Idle(CFlowObjectWithStates* object);
  static bool USBState_Send(CFlowObjectWithStates* object);
  static bool USBState_Receive(CFlowObjectWithStates* object);

  static CUSBTransferFlow* g_pUSBTransferFlow;

  bool m_bUsbConnected;
  int m_iTransferSize;
  char* m_pTransferBuffer;  // the current heap's; the screen frees it
  bool m_bSendingData;
  bool m_bReceivingData;
  bool m_bTransferWasCompleted;
  bool m_bTransferWasCanceled;
  USBTransferType m_CompletedTransferType;

 private:
  CUSBTransferFlow();
  void Finish(USBTransferType type, bool completed, bool canceled);
};
