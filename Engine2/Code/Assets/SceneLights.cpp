/*
 * Reads a light set from its file and picks the lights that reach the object about to be drawn.
 * ReadFromFile finds the numbered list and hands it to ReadSet, which allocates the arrays and
 * fills them through the helpers below; a failed read is undone by Release. The class statics
 * carry the place to go on from between sets. CalculateClosestLights turns the current sphere and
 * matrix into marks in m_pEnabledThisFrame, which it sets but does not clear, so marks of an
 * earlier object stay unless they are zeroed before the call.
 */
#include "Assets/SceneLights.h"

#include <new>

#include "Assets/AssetManager.h"
#include "Assets/RiffLists.h"
#include "Container/RiffFile.h"
#include "Geometry/Cone.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

CSceneLights* CSceneLights::m_pCurrentLightSet = nullptr;
u32 CSceneLights::m_LastFile = 0;
u32 CSceneLights::m_NextSequentialLightset = 0;
u32 CSceneLights::m_NextSequentialLightsetOffset = 0;

u8 g_SpecRed = 255;
u8 g_SpecGreen = 255;
u8 g_SpecBlue = 255;
f32 g_fSpecX = -1.0f;
f32 g_fSpecY = -1.0f;
f32 g_fSpecZ = -1.0f;
f32 g_fShininess = 32.0f;

namespace {
const u32 kHeapTemp = SYSID("HeapTemp");
const u32 kFormKYVD = gRiffID("KYVD");
const u32 kChunkNum = gRiffID("num ");
const u32 kChunkLite = gRiffID("lite");

// "num ": the count in bits 0-28 and what follows it and the lights.
const u32 kCountMask = 0x1FFFFFFF;
// Example: 0xA0000003 means three lights, an ambient colour and omni lights with a range.
const u32 kHasAmbient = 0x80000000;
const u32 kSpotHasFalloff = 0x40000000;
const u32 kOmniHasRange = 0x20000000;

// A "lite" chunk: name, type, colour, position and intensity, then by type.
const u32 kLiteBaseSize = 28;
const u32 kSpotSize = 16;
const u32 kSpotFalloffSize = 4;
const u32 kOmniRangeSize = 8;

// Slightly more than pi / 180 (0.0174533): 45 degrees become 0.785461, not 0.785398.
const f32 kConeDegreesToRadians = 0.0174546894f;

bool ReadWords(CRiffFile& cRiff, void* pWords, u32 uCount) { return cRiff.ReadAndSwap(pWords, 4, uCount) == uCount; }

bool ReadVector(CRiffFile& cRiff, CVec3f& v) { return ReadWords(cRiff, v.mAxis, 3); }

// The light of a "lite" chunk; false when the chunk is too short for its type.
bool ReadLight(CRiffFile& cRiff, const CRiffInfo& cLite, u32 uFlags, CSceneLights::SLight& light) {
  // Sizes are checked before the reads, so that a short chunk cannot take its fields from the data
  // that follow it.
  if (cLite.m_uSize < kLiteBaseSize) {
    return false;
  }
  u32 aHead[3];
  if (!ReadWords(cRiff, aHead, 3) || !ReadVector(cRiff, light.originalPosition) ||
      !ReadWords(cRiff, &light.intensity, 1)) {
    return false;
  }
  light.name = aHead[0];
  light.type = aHead[1];
  light.color = aHead[2];
  if (light.type == CSceneLights::kTypeSpot) {
    const bool bFalloff = (uFlags & kSpotHasFalloff) != 0;
    if (cLite.m_uSize < kLiteBaseSize + kSpotSize + (bFalloff ? kSpotFalloffSize : 0) ||
        !ReadVector(cRiff, light.direction) || !ReadWords(cRiff, &light.hotspot, 1)) {
      return false;
    }
    if (bFalloff) {
      if (!ReadWords(cRiff, &light.falloff, 1)) {
        return false;
      }
    } else {
      // Without a stored falloff the cone is 2 degrees wider than the hotspot: 40 gives 42.
      light.falloff = light.hotspot + 2.0f;
    }
  } else if (light.type == CSceneLights::kTypeOmni && (uFlags & kOmniHasRange) != 0) {
    if (cLite.m_uSize < kLiteBaseSize + kOmniRangeSize || !ReadWords(cRiff, &light.hotspot, 1) ||
        !ReadWords(cRiff, &light.radius, 1)) {
      return false;
    }
    // The reach test in CalculateClosestLights uses falloff. An omni light without a range skips
    // this branch and keeps falloff 0, which counts there as unlimited reach.
    light.falloff = light.radius;
  }
  light.position = light.originalPosition;
  light.enabled = 1;
  return true;
}

// The members are references to the class statics, so the list functions update those through the
// returned value.
SSequentialListState SequentialState() {
  return {CSceneLights::m_LastFile, CSceneLights::m_NextSequentialLightset, CSceneLights::m_NextSequentialLightsetOffset};
}
}  // namespace

CSceneLights::CSceneLights()
    : m_NumLights(0),
      m_pLightList(nullptr),
      m_pEnabledThisFrame(nullptr),
      m_Name(0),
      m_bNeedsUpload(1),
      m_bIsSuspended(0),
      m_pCurrentBoundingSphere(nullptr),
      m_pCurrentInverseWorldspaceMatrix(nullptr) {}

CSceneLights::~CSceneLights() {
  Release();
  // CStaticWorld::Render reaches the set through this pointer, so it must not outlive the set.
  if (m_pCurrentLightSet == this) {
    m_pCurrentLightSet = nullptr;
  }
}

void CSceneLights::Release() {
  MemFree(m_pLightList);
  MemFree(m_pEnabledThisFrame);
  m_pLightList = nullptr;
  m_pEnabledThisFrame = nullptr;
  m_NumLights = 0;
  m_AmbientColor = CVec3f();
}

bool CSceneLights::ReadFromFile(const char* fileName, u32 index) {
  SysAssert(CAssetManager::s_pGlobalAssetManager != nullptr, "CSceneLights::ReadFromFile - no asset manager\n");
  const u32 uHeap = CAssetManager::s_pGlobalAssetManager->GetLightsetAllocDesc().heapLightset;
  // Done before the file is opened, so a failed open also leaves the set empty.
  Release();
  CRiffFile cRiff;
  if (!cRiff.Open(fileName, "", false, kHeapTemp)) {
    return false;
  }
  m_Name = CStringToID(fileName);
  bool bRead = false;
  CRiffInfo cForm;
  cForm.m_uType = CRiffFile::kRiff;
  cForm.m_uRiffType = kFormKYVD;
  CRiffInfo cList;
  if (cRiff.Descend(&cForm, nullptr) &&
      gFindIndexedList(cRiff, cForm, "LGHT", m_Name, index, SequentialState(), cList)) {
    bRead = ReadSet(cRiff, cList, uHeap);
  }
  // Only a set that was read is a place to go on from.
  if (bRead) {
    gRememberListEnd(cList, SequentialState());
  } else {
    Release();
  }
  cRiff.Close();
  return bRead;
}

// A list without "num " leaves uFlags at 0 and so yields an empty set, which counts as success. On
// failure the partly filled members are left for the caller to release.
bool CSceneLights::ReadSet(CRiffFile& cRiff, CRiffInfo& cList, u32 uHeap) {
  u32 uFlags = 0;
  CRiffInfo cNum;
  cNum.m_uType = kChunkNum;
  if (cRiff.Descend(&cNum, &cList)) {
    if (cNum.m_uSize < 4 || !gChunkFitsIn(cNum, cList) || !ReadWords(cRiff, &uFlags, 1)) {
      return false;
    }
    if ((uFlags & kHasAmbient) != 0) {
      // 4 bytes of count and 12 of colour.
      if (cNum.m_uSize < 16 || !ReadVector(cRiff, m_AmbientColor)) {
        return false;
      }
      m_AmbientColor = m_AmbientColor / 255.0f;
    }
    if (!cRiff.Ascend(&cNum)) {
      return false;
    }
  }
  const u32 uCount = uFlags & kCountMask;
  if (uCount > kMaxLights) {
    SysWarning("CSceneLights: %u lights in one set, more than %u: refused\n", uCount, kMaxLights);
    return false;
  }
  if (uCount == 0) {
    return true;
  }
  MemPushHeap(uHeap);
  m_pLightList = static_cast<SLight*>(MemMalloc(uCount * static_cast<u32>(sizeof(SLight))));
  m_pEnabledThisFrame = static_cast<u8*>(MemCalloc(uCount, 1));
  MemPopHeap();
  // MemMalloc gives raw memory. The constructor leaves each light disabled, which the loop below
  // relies on when it runs out of "lite" chunks.
  for (u32 i = 0; i < uCount; ++i) {
    new (&m_pLightList[i]) SLight();
  }
  m_NumLights = uCount;
  for (u32 i = 0; i < uCount; ++i) {
    CRiffInfo cLite;
    cLite.m_uType = kChunkLite;
    if (!cRiff.Descend(&cLite, &cList)) {
      break;
    }
    if (!gChunkFitsIn(cLite, cList) || !ReadLight(cRiff, cLite, uFlags, m_pLightList[i]) || !cRiff.Ascend(&cLite)) {
      return false;
    }
  }
  return true;
}

void CSceneLights::CalculateClosestLights() {
  const CSphere* pSphere = m_pCurrentBoundingSphere;
  if (pSphere == nullptr) {
    return;
  }
  const CMtx4x4f* pMatrix = m_pCurrentInverseWorldspaceMatrix;
  u32 aChosen[kMaxOmniLights];
  f32 aDistance[kMaxOmniLights];
  u32 uNumChosen = 0;
  for (u32 i = 0; i < m_NumLights; ++i) {
    const SLight& light = m_pLightList[i];
    if (light.enabled == 0) {
      continue;
    }
    const CVec3f p = pMatrix != nullptr ? pMatrix->TransformVector(light.position) : light.position;
    if (light.type == kTypeOmni) {
      const CVec3f d = p - pSphere->m_vecCenter;
      const f32 fDistance = gDot(d, d);
      // Squares are compared, which saves a root: falloff 10 and radius 2 give a reach of 12, so a
      // light is dropped when its squared distance exceeds 144.
      const f32 fReach = light.falloff + pSphere->m_fRadius;
      if (light.falloff != 0.0f && fDistance > fReach * fReach) {
        continue;
      }
      if (uNumChosen < kMaxOmniLights) {
        aChosen[uNumChosen] = i;
        aDistance[uNumChosen++] = fDistance;
        continue;
      }
      // The three places are taken, so the new light replaces the farthest one if it is strictly
      // nearer. With squared distances 4, 25 and 9, a light at 16 takes the place of 25; one at 25
      // is passed over.
      u32 uFarthest = 0;
      for (u32 k = 1; k < kMaxOmniLights; ++k) {
        if (aDistance[k] > aDistance[uFarthest]) {
          uFarthest = k;
        }
      }
      if (fDistance < aDistance[uFarthest]) {
        aChosen[uFarthest] = i;
        aDistance[uFarthest] = fDistance;
      }
    } else {
      // The cone's axis in the sphere's space, of unit length as the test needs.
      const CVec3f axis = pMatrix != nullptr ? pMatrix->RotateVector(light.direction) : light.direction;
      const CCone cone(p, gNormalizeIfLong(axis), light.falloff * kConeDegreesToRadians);
      if (cone.IntersectsWith(pSphere)) {
        m_pEnabledThisFrame[i] = 1;
      }
    }
  }
  // Omni marks wait until here because a later light can still push out a chosen one; spot lights
  // are not limited in number and were marked at once.
  for (u32 k = 0; k < uNumChosen; ++k) {
    m_pEnabledThisFrame[aChosen[k]] = 1;
  }
}

CSceneLights::SLight* CSceneLights::GetLightByIndex(u32 i) { return i < m_NumLights ? &m_pLightList[i] : nullptr; }

CSceneLights::SLight* CSceneLights::GetShadowCaster() {
  // Tested just for null; the search below runs over this set's own lights, enabled or not.
  if (m_pCurrentLightSet == nullptr) {
    return nullptr;
  }
  for (u32 i = 0; i < m_NumLights; ++i) {
    if (m_pLightList[i].type == kTypeSpot) {
      return &m_pLightList[i];
    }
  }
  return nullptr;
}

void CSceneLights::SetShadowCaster() {
  if (GetShadowCaster() == nullptr) {
    SysMessage("No spotlights in current lightset to cast shadows!\n");
  }
}

// Restores positions; enabled flags, directions and marks stay as they are.
void CSceneLights::ResetLights() {
  for (u32 i = 0; i < m_NumLights; ++i) {
    m_pLightList[i].position = m_pLightList[i].originalPosition;
  }
}
