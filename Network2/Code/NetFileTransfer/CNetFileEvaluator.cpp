/*
 * Detaches an evaluator that is destroyed while still registered, so that file transfer keeps no
 * pointer to it.
 */
#include "NetFileTransfer/CNetFileEvaluator.h"

#include "System/Core/SysAssert.h"

CNetFileEvaluator::~CNetFileEvaluator() {
  if (m_bIsRegistered) {
    SysWarning(
        "CNetFileEvaluator::~CNetFileEvaluator - WARNING! Destroying evaluator while registered! This could be VERY "
        "dangerous!\n");
    if (m_pFileTransfer != nullptr) {
      m_pFileTransfer->ForgetFileEvaluator(this);
    }
  }
}
