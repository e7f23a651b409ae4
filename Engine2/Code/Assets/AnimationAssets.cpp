// The asset manager's animation loads.
#include "Assets/AnimPacker.h"
#include "Assets/Animation.h"
#include "Assets/AssetManager.h"
#include "System/Memory/Memory.h"

bool CAssetManager::LoadAnimation(const char* pFileName, u32 iName, bool, bool bForcePacked) {
  char name[kAssetFileNameSize];
  BuildAssetFileNames(pFileName, name, nullptr);
  // The descriptor belongs to the calling thread. The pop below runs whether or not the load
  // succeeds; without it, later allocations would still go to the animation heap.
  MemPushHeap(GetAnimationAllocDesc().heapAnimation);
  CAnimation* pAnimation = CAnimPacker::LoadPackedAnimation(name, bForcePacked);
  MemPopHeap();
  return AddLoadedAnimation(pAnimation, iName);
}

void CAssetManager::ReleaseAnimation(u32 iName) { delete RemoveAnimation(iName); }
