// A file type's say in file transfer: whether an offered file is accepted, the memory it is
// received into, and the transfer's start, end and cancellation. Offers of an empty file or
// of one larger than m_iMaxFileSize are declined before the evaluator is asked.
#pragma once

#include "Console/Types.h"
#include "NetFileTransfer/CNetFileTransfer.h"

class CNetFileRequest;

class CNetFileEvaluator {
 public:
  CNetFileEvaluator(u32 iType, u32 iMaxFileSize)
      : m_iType(iType), m_bIsRegistered(false), m_iMaxFileSize(iMaxFileSize), m_pFileTransfer(nullptr) {}
  // Unregisters itself (with a warning) when still registered.
  virtual ~CNetFileEvaluator();

  // On declining, sets the reason (a SysID).
  virtual bool ValidateTransferRequest(u32 peer, const CNetFileRequest& request, u32& reason) = 0;
  // Memory for an accepted file; null declines the file.
  virtual u8* AllocateFileBuffer(u32 name, u32 size) = 0;
  virtual void FreeFileBuffer(u32 name, u8* pBuffer, u32 size) = 0;
  // eStatus is STATUS_SENDING or STATUS_RECEIVING.
  virtual void OnTransferStarted(u32 /*handle*/, u32 /*name*/, CNetFileTransfer::EStatus /*eStatus*/) {}
  virtual void OnTransferFinished(u32 /*handle*/, u32 /*name*/) {}
  virtual void OnTransferCancelled(u32 /*handle*/, u32 /*name*/, u32 /*reason*/, bool /*bRemote*/) {}

  u32 m_iType;  // SysID of the file type it serves
  bool m_bIsRegistered;
  u32 m_iMaxFileSize;                 // the largest file of this type accepted, in bytes
  CNetFileTransfer* m_pFileTransfer;  // where it is registered
};
