/*
 * Loads animation files into CAnimation objects and can turn unpacked ones into the packed form.
 * LoadPackedAnimation opens the file, ReadAnimationFile chooses the packed or unpacked reader, and
 * the result is then packed if asked, given its slerp parameters and its bone names. The readers
 * share the file's position: each chunk is looked for from where the last step left off, so their
 * order and the climbs back out of chunks matter. Counts are checked before the tables they size
 * are allocated. A failure returns false up to LoadPackedAnimation, which alone deletes the
 * half-read animation.
 */
#include "Assets/AnimPacker.h"

#include <cmath>

#include "Assets/Animation.h"
#include "Assets/ChunkReader.h"
#include "Container/RiffFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
// Rotations are unit quaternions; others grow without bound when poses add them up.
bool IsUnitRotation(f32 x, f32 y, f32 z, f32 w) {
  // This is the squared length, so lengths from about 0.99 to 1.01 pass. A component that is not a
  // number fails both comparisons.
  const f32 norm = x * x + y * y + z * z + w * w;
  return norm > 0.98f && norm < 1.02f;
}
// Packed transforms index the tables with 16 bits.
const u32 kMaxTableEntries = 0x10000;
// The smallest "fram" chunk: its header, bone count and time.
const u32 kMinFrameChunk = 16;
// Bytes of one bone in an unpacked "fram": position and rotation.
const u32 kUnpackedBoneSize = 28;
// The file holds just the two 16-bit indices; the angle and side of the packed transform are
// computed after loading.
const u32 kPackedBoneSize = 4;
// More bones than a 16-bit bone index reaches name no skeleton.
const u32 kMaxBones = 0xFFFF;

// Holds the open file and the scratch arrays, which keeps them off the caller's current heap.
u32 HeapTemp() { return SYSID("HeapTemp"); }

// count zeroed items on the current heap (room for one when count is 0); null when the size
// does not fit a heap.
template <class T>
T* Alloc(u64 count) {
  if (count == 0) {
    count = 1;
  }
  // Dividing the limit avoids an overflow in the product, and a count that passes also survives
  // the cast to 32 bits. For 8-byte items the most is 268435455.
  if (count > 0x7FFFFFFFu / sizeof(T)) {
    return nullptr;
  }
  return static_cast<T*>(MemCalloc(static_cast<u32>(count), sizeof(T)));
}

bool Find(CRiffFile& file, CRiffInfo& chunk, u32 id, u32 form, CRiffInfo* parent) {
  // Descend takes what to look for from the chunk itself, so anything left from an earlier search
  // is cleared. A form of 0 is used for plain chunks, and a null parent for the outermost one.
  chunk = CRiffInfo();
  chunk.m_uType = id;
  chunk.m_uRiffType = form;
  return file.Descend(&chunk, parent);
}

// An optional chunk: when it is missing the file stays where it was.
bool FindOptional(CRiffFile& file, CRiffInfo& chunk, u32 id, CRiffInfo* parent) {
  const u32 at = file.Tell();
  if (Find(file, chunk, id, 0, parent)) {
    return true;
  }
  // The failed search may have moved past chunks that the caller wants next.
  file.Seek(static_cast<s32>(at), 0);
  return false;
}

// Climbs out again after the number, so the next search in parent starts behind this chunk.
bool ReadCount(CRiffFile& file, CRiffInfo& parent, u32 id, u32& count) {
  CRiffInfo chunk;
  if (!Find(file, chunk, id, 0, &parent)) {
    return false;
  }
  CChunkReader in(file, chunk, &parent);
  return in.ReadU32(count) && file.Ascend(&chunk);
}

// The keyframe search subtracts and divides times, so infinities and values that are not numbers
// are refused here.
bool ReadTime(CChunkReader& in, f32& time) { return in.ReadF32(time) && std::isfinite(time); }

// "pos " or "rot ": the entry count, then entries of 16-bit components.
template <class T>
bool ReadTable(CRiffFile& file, CRiffInfo& list, u32 id, u32& count, T*& table) {
  CRiffInfo chunk;
  if (!Find(file, chunk, id, 0, &list)) {
    return false;
  }
  CChunkReader in(file, chunk, &list);
  // The count comes from the file, so it must fit the chunk before it sizes an allocation.
  if (!in.ReadU32(count) || !in.Fits(count, sizeof(T))) {
    return false;
  }
  table = Alloc<T>(count);
  // The length is given in 16-bit components, sizeof(T) / 2 for each entry.
  return table != nullptr && in.Read(table, 2, count * (sizeof(T) / 2)) && file.Ascend(&chunk);
}

// Fills in the indices only. Whether they lie inside the tables is checked later by
// IndicesInTables, and ComputeSlerpParams sets the rest.
bool ReadPackedBones(CChunkReader& in, SBoneTransformPacked* transforms, u32 count) {
  for (u32 i = 0; i < count; ++i) {
    if (!in.ReadU16(transforms[i].positionIndex) || !in.ReadU16(transforms[i].rotationIndex)) {
      return false;
    }
  }
  return true;
}

bool AllocKeyFrames(CAnimation& anim, u32 count) {
  // Zeroed, so a keyframe that has not been read yet has a null transform pointer if loading stops
  // halfway.
  anim.m_pKeyFrameList = Alloc<SAnimKeyFrame>(count);
  if (anim.m_pKeyFrameList == nullptr) {
    return false;
  }
  anim.m_NumKeyFrames = count;
  return true;
}

// One table serves all keyframes, and each key points at its own run of it: with 3 bones, key 2
// starts at entry 6. CAnimation::Release relies on this and frees the table once, not key by key.
bool AllocPackedFrames(CAnimation& anim, u32 bones) {
  anim.m_NumBones = bones;
  anim.m_pPackedFrameTable = Alloc<SBoneTransformPacked>(static_cast<u64>(anim.m_NumKeyFrames) * bones);
  // A failed allocation skips the loop and is reported by the return below.
  for (u32 k = 0; anim.m_pPackedFrameTable != nullptr && k < anim.m_NumKeyFrames; ++k) {
    anim.m_pKeyFrameList[k].pTransformListPacked = anim.m_pPackedFrameTable + static_cast<u64>(k) * bones;
  }
  return anim.m_pPackedFrameTable != nullptr;
}

// "time", the optional "bone" and "fms2".
bool ReadTimedFrames(CRiffFile& file, CRiffInfo& list, CRiffInfo& times, u32 count, CAnimation& anim) {
  CChunkReader in(file, times, &list);
  if (!in.Fits(count, 4) || !AllocKeyFrames(anim, count)) {
    return false;
  }
  for (u32 k = 0; k < count; ++k) {
    if (!ReadTime(in, anim.m_pKeyFrameList[k].time)) {
      return false;
    }
  }
  // Back to the list's level, where "bone" and "fms2" are looked for.
  file.Ascend(&times);
  // Stays 0 when the file has no "bone" chunk.
  u32 bones = 0;
  CRiffInfo chunk;
  if (FindOptional(file, chunk, gRiffID("bone"), &list)) {
    CChunkReader boneIn(file, chunk, &list);
    // Without frames nothing else bounds the count, which sizes the tables made for it.
    if (!boneIn.ReadU32(bones) || bones > kMaxBones) {
      return false;
    }
    file.Ascend(&chunk);
  }
  // Needs 64 bits: 70000 keyframes of 65535 bones are 4587450000 transforms, more than 32 bits
  // hold.
  const u64 total = static_cast<u64>(count) * bones;
  if (!Find(file, chunk, gRiffID("fms2"), 0, &list)) {
    // Without "fms2" the transforms would be unset.
    return total == 0 && AllocPackedFrames(anim, bones);
  }
  CChunkReader framesIn(file, chunk, &list);
  // The order matters: the size check comes before the allocation, and the narrowing of total
  // comes after both.
  return framesIn.Fits(total, kPackedBoneSize) && AllocPackedFrames(anim, bones) &&
         ReadPackedBones(framesIn, anim.m_pPackedFrameTable, static_cast<u32>(total));
}

// LIST "FRMS" of count "fram" chunks; each holds the bone count, the time and per bone either
// index pairs (packed) or a position and a rotation.
bool ReadFrameList(CRiffFile& file, CRiffInfo& list, u32 count, CAnimation& anim) {
  CRiffInfo frames;
  if (!Find(file, frames, CRiffFile::kList, gRiffID("FRMS"), &list)) {
    return false;
  }
  // What the file holds of the list bounds every count it gives.
  const CChunkReader whole(file, frames, &list);
  if (!whole.Fits(count, kMinFrameChunk) || !AllocKeyFrames(anim, count)) {
    return false;
  }
  const u32 boneSize = anim.m_bIsPacked ? kPackedBoneSize : kUnpackedBoneSize;
  for (u32 k = 0; k < count; ++k) {
    CRiffInfo frame;
    if (!Find(file, frame, gRiffID("fram"), 0, &frames)) {
      return false;
    }
    CChunkReader in(file, frame, &frames);
    // Each frame repeats the bone count, though the animation keeps only one.
    u32 bones;
    SAnimKeyFrame& key = anim.m_pKeyFrameList[k];
    if (!in.ReadU32(bones) || !ReadTime(in, key.time) || !in.Fits(bones, boneSize)) {
      return false;
    }
    if (k == 0) {
      // The first frame settles the bone count. Ten frames of 20 unpacked bones, for instance,
      // need 5600 bytes of transforms in the list.
      anim.m_NumBones = bones;
      // Every frame must hold as many bones, so all of them fit the list.
      if (!whole.Fits(static_cast<u64>(count) * bones, boneSize) ||
          (anim.m_bIsPacked && !AllocPackedFrames(anim, bones))) {
        return false;
      }
    } else if (bones != anim.m_NumBones) {
      // Readers index every keyframe up to m_NumBones, and the packed table has the same stride
      // for each, so a differing count cannot be kept.
      return false;
    }
    if (anim.m_bIsPacked) {
      if (!ReadPackedBones(in, key.pTransformListPacked, bones)) {
        return false;
      }
    } else {
      // Hung on the keyframe before it is filled, so that an early return leaves it with the
      // animation for clean-up.
      key.pTransformListUnpacked = Alloc<SBoneTransformUnpacked>(bones);
      // The null test in the condition only skips the loop; the failure is returned after it.
      for (u32 b = 0; key.pTransformListUnpacked != nullptr && b < bones; ++b) {
        f32 v[7];
        // Three position values come first, then the rotation's x, y, z and w.
        if (!in.Read(v, 4, 7)) {
          return false;
        }
        for (f32 f : v) {
          if (!std::isfinite(f)) {
            return false;
          }
        }
        // Packed rotations get the same test in RotationsAreUnit, once for each table entry
        // instead of once for each bone.
        if (!IsUnitRotation(v[3], v[4], v[5], v[6])) {
          return false;
        }
        key.pTransformListUnpacked[b].position = CVec3f(v[0], v[1], v[2]);
        key.pTransformListUnpacked[b].rotation = CQuat(v[3], v[4], v[5], v[6]);
      }
      if (key.pTransformListUnpacked == nullptr) {
        return false;
      }
    }
    file.Ascend(&frame);
  }
  return file.Ascend(&frames);
}

// Tests the rotations as they will be used: a stored 16384 stands for 1, so (0, 0, 0, 16384) has
// length 1. Entries that no keyframe refers to must pass as well.
bool RotationsAreUnit(const CAnimation& anim) {
  const f32 kScale = 1.0f / 16384.0f;
  for (u32 i = 0; i < anim.m_RotationTableSize; ++i) {
    const SPackedRotation& r = anim.m_pRotationTable[i];
    if (!IsUnitRotation(r.x * kScale, r.y * kScale, r.z * kScale, r.w * kScale)) {
      return false;
    }
  }
  return true;
}

// Sampling indexes the tables without a check of its own, so each index is compared here once. An
// empty table refuses any index, and with no keyframes total is 0 and the frame table is not read.
bool IndicesInTables(const CAnimation& anim) {
  const u64 total = static_cast<u64>(anim.m_NumKeyFrames) * anim.m_NumBones;
  for (u64 i = 0; i < total; ++i) {
    const SBoneTransformPacked& t = anim.m_pPackedFrameTable[i];
    if (t.positionIndex >= anim.m_PositionTableSize || t.rotationIndex >= anim.m_RotationTableSize) {
      return false;
    }
  }
  return true;
}

bool ReadPacked(CRiffFile& file, CRiffInfo& list, CAnimation& anim) {
  // Set before anything is read, since ReadFrameList chooses its layout by it and Release decides
  // by it what to free.
  anim.m_bIsPacked = 1;
  u32 count;
  if (!ReadCount(file, list, gRiffID("num "), count) ||
      !ReadTable(file, list, gRiffID("pos "), anim.m_PositionTableSize, anim.m_pPositionTable) ||
      !ReadTable(file, list, gRiffID("rot "), anim.m_RotationTableSize, anim.m_pRotationTable)) {
    return false;
  }
  CRiffInfo times;
  // A "time" chunk marks the newer layout. Without one the file is back behind "rot ", where the
  // search for "FRMS" begins.
  const bool bRead = FindOptional(file, times, gRiffID("time"), &list)
                         ? ReadTimedFrames(file, list, times, count, anim)
                         : ReadFrameList(file, list, count, anim);
  return bRead && IndicesInTables(anim) && RotationsAreUnit(anim);
}

bool ReadUnpacked(CRiffFile& file, CRiffInfo& list, CAnimation& anim) {
  u32 count;
  return ReadCount(file, list, gRiffID("num "), count) && ReadFrameList(file, list, count, anim);
}

// "desc": the animation's bone names into a temporary array; none without the chunk.
bool ReadBoneNames(CRiffFile& file, CRiffInfo& form, u32 bones, u32*& names) {
  CRiffInfo chunk;
  if (!FindOptional(file, chunk, gRiffID("desc"), &form) || bones == 0) {
    return true;
  }
  CChunkReader in(file, chunk, &form);
  if (!in.Fits(bones, 4)) {
    return false;
  }
  // Only the names go to the temporary heap. They are copied to the caller's heap once the whole
  // load has succeeded.
  MemPushHeap(HeapTemp());
  names = Alloc<u32>(bones);
  MemPopHeap();
  return names != nullptr && in.Read(names, 4, bones);
}

// The form's animation list and names. True with no animation when the form or both lists
// are missing; false for a malformed animation.
bool ReadAnimationFile(CRiffFile& file, CAnimation*& anim, u32*& names) {
  CRiffInfo form;
  if (!Find(file, form, CRiffFile::kRiff, gRiffID("KYVD"), nullptr)) {
    // True with anim still null makes the caller report a file that could not be opened, not a
    // malformed one.
    return true;
  }
  const u32 start = file.Tell();
  CRiffInfo list;
  const bool bPacked = Find(file, list, CRiffFile::kList, gRiffID("PANM"), &form);
  if (!bPacked) {
    // The search for "PANM" may have run through the form, so "ANIM" is looked for from its start
    // again.
    file.Seek(static_cast<s32>(start), 0);
    if (!Find(file, list, CRiffFile::kList, gRiffID("ANIM"), &form)) {
      return true;
    }
  }
  // Stored in the caller's pointer at once, so that a failed read can still be deleted there.
  anim = new CAnimation;
  if (!(bPacked ? ReadPacked(file, list, *anim) : ReadUnpacked(file, list, *anim))) {
    return false;
  }
  file.Ascend(&list);
  return ReadBoneNames(file, form, anim->m_NumBones, names);
}

// Cuts towards zero and stops at the ends of 16 bits: 1.53 at scale 32 is 48.96, stored as 48,
// which reads back as 1.5. The negated test also catches a value that is not a number, which
// becomes 0, while -40000 becomes -32768.
s16 Quantise(f32 value, f32 scale) {
  const f32 v = value * scale;
  if (!(v > -32768.0f)) {
    return v < 0.0f ? -32768 : 0;
  }
  return v >= 32767.0f ? 32767 : static_cast<s16>(v);
}

// The index of the entry equal to value among the first count, appended when new.
template <class T, class Equal>
u32 FindOrAppend(T* table, u32& count, const T& value, Equal equal) {
  // A linear search, so packing slows with the number of distinct entries. The table needs room
  // for one more entry, which PackAnimation ensures by sizing it for every transform.
  for (u32 i = 0; i < count; ++i) {
    if (equal(table[i], value)) {
      return i;
    }
  }
  table[count] = value;
  return count++;
}

template <class T>
T* CopyTable(const T* scratch, u32 count) {
  // Allocated on the current heap at the exact size, so the larger or temporary source can be
  // freed.
  T* table = Alloc<T>(count);
  SysAssert(table != nullptr, "CAnimPacker::PackAnimation - out of memory for %u entries\n", count);
  for (u32 i = 0; i < count; ++i) {
    table[i] = scratch[i];
  }
  return table;
}
}  // namespace

CAnimation* CAnimPacker::LoadPackedAnimation(const char* fileName, bool bForcePacked) {
  CRiffFile file;
  if (!file.Open(fileName, "rb", true, HeapTemp())) {
    SysMessage("Could not open animation %s\n", fileName);
    return nullptr;
  }
  CAnimation* anim = nullptr;
  u32* names = nullptr;
  bool bRead = ReadAnimationFile(file, anim, names);
  file.Close();
  if (bRead && anim == nullptr) {
    SysMessage("Could not open animation %s\n", fileName);
    return nullptr;
  }
  if (bRead) {
    anim->m_bIsLoaded = 1;
    anim->m_Name = CStringToID(fileName);
    // Packing may fail as reading does, and then goes through the same clean-up below.
    if (!anim->m_bIsPacked && bForcePacked) {
      bRead = PackAnimation(anim);
    } else if (!anim->m_bIsPacked) {
      SysMessage("Warning: Loading an unpacked animation (%s)\n", fileName);
    }
  }
  if (!bRead) {
    SysMessage("Couldn't read anim.\n");
    delete anim;
    MemFree(names);
    return nullptr;
  }
  // Comes after any packing, as it works from the packed tables; an animation that stayed unpacked
  // is left as it is.
  ComputeSlerpParams(anim);
  if (names != nullptr) {
    anim->m_pBoneNameList = CopyTable(names, anim->m_NumBones);
    MemFree(names);
  }
  // Only zeroed here. CAnimation::SetupToPlayOnSkeleton writes the real bone numbers and asserts
  // that this array exists.
  anim->m_pSkeletonMatchInfo = Alloc<u32>(anim->m_NumBones);
  SysAssert(anim->m_pSkeletonMatchInfo != nullptr, "CAnimPacker - out of memory for %u bones\n", anim->m_NumBones);
  return anim;
}

void CAnimPacker::ComputeSlerpParams(CAnimation* anim) {
  if (!anim->m_bIsPacked) {
    return;
  }
  for (u32 k = 0; k < anim->m_NumKeyFrames; ++k) {
    for (u32 b = 0; b < anim->m_NumBones; ++b) {
      SBoneTransformPacked& p = anim->m_pKeyFrameList[k].pTransformListPacked[b];
      // Cleared first, so the last keyframe, which has no successor, keeps an angle of 0 and no
      // flip.
      p.m_uTheta = 0;
      p.m_uFlipped = 0;
      if (k + 1 == anim->m_NumKeyFrames) {
        continue;
      }
      f32 theta;
      bool bFlip;
      // Uses the rotations as read back from the table, the same values the sampler will
      // interpolate, so angle and rotations agree.
      CQuat::GetSlerpParams(anim->GetKeyRotation(k, b), anim->GetKeyRotation(k + 1, b), theta, bFlip);
      SysAssert(theta >= 0.0f && theta <= 1.5707964f, "CAnimPacker - slerp angle %f out of range\n",
                static_cast<double>(theta));
      // Sampling turns 32767 back into a right angle, so the clamp below holds an angle that
      // rounds past it at that end.
      const u32 stored = static_cast<u32>(theta * SBoneTransformPacked::kThetaScale);
      p.m_uTheta = stored > 32767 ? 32767 : stored;
      p.m_uFlipped = bFlip ? 1 : 0;
    }
  }
}

// Works on separate arrays and touches the animation only once everything is known to fit. Running
// out of memory for those arrays also returns false.
bool CAnimPacker::PackAnimation(CAnimation* anim) {
  SysAssert(anim != nullptr && anim->m_bIsLoaded && !anim->m_bIsPacked,
            "CAnimPacker::PackAnimation - only a loaded unpacked animation can be packed\n");
  SysMessage("Packing animation: %s\n", GetStringFromSysID(anim->m_Name));
  const u32 bones = anim->m_NumBones;
  const u64 total = static_cast<u64>(anim->m_NumKeyFrames) * bones;
  // The scratch tables are sized for the worst case, where no two transforms are equal. The frames
  // are allocated after the heap is restored, because the animation keeps them.
  MemPushHeap(HeapTemp());
  SPackedPosition* positions = Alloc<SPackedPosition>(total);
  SPackedRotation* rotations = Alloc<SPackedRotation>(total);
  MemPopHeap();
  SBoneTransformPacked* frames = Alloc<SBoneTransformPacked>(total);
  u32 numPositions = 0;
  u32 numRotations = 0;
  bool bFits = positions != nullptr && rotations != nullptr && frames != nullptr;
  for (u64 i = 0; bFits && i < total; ++i) {
    // With 20 bones, i 45 is bone 5 of key 2. Zero bones make total 0, so the division is never
    // reached.
    const SBoneTransformUnpacked& t = anim->m_pKeyFrameList[i / bones].pTransformListUnpacked[i % bones];
    const CVec3f& p = t.position;
    const CVec3f& r = t.rotation.m_Vector;
    // Equality is judged after rounding, so positions that differ by less than a step can share an
    // entry.
    const SPackedPosition pos = {Quantise(p.mAxis[0], 32.0f), Quantise(p.mAxis[1], 32.0f),
                                 Quantise(p.mAxis[2], 32.0f)};
    const SPackedRotation rot = {Quantise(r.mAxis[0], 16384.0f), Quantise(r.mAxis[1], 16384.0f),
                                 Quantise(r.mAxis[2], 16384.0f), Quantise(t.rotation.m_Scalar, 16384.0f)};
    const u32 posIndex = FindOrAppend(positions, numPositions, pos, [](const SPackedPosition& a, const SPackedPosition& b) {
      return a.x == b.x && a.y == b.y && a.z == b.z;
    });
    const u32 rotIndex = FindOrAppend(rotations, numRotations, rot, [](const SPackedRotation& a, const SPackedRotation& b) {
      return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    });
    // 65535 is the last index that 16 bits hold. One more ends the loop, and the cut-off index
    // written below is thrown away with the frames.
    bFits = posIndex < kMaxTableEntries && rotIndex < kMaxTableEntries;
    frames[i].positionIndex = static_cast<u16>(posIndex);
    frames[i].rotationIndex = static_cast<u16>(rotIndex);
  }
  if (bFits) {
    for (u32 k = 0; k < anim->m_NumKeyFrames; ++k) {
      // Each key's own array is freed before the key is pointed at its run of the shared table.
      MemFree(anim->m_pKeyFrameList[k].pTransformListUnpacked);
      anim->m_pKeyFrameList[k].pTransformListPacked = frames + static_cast<u64>(k) * bones;
    }
    anim->m_pPackedFrameTable = frames;
    anim->m_pPositionTable = CopyTable(positions, numPositions);
    anim->m_pRotationTable = CopyTable(rotations, numRotations);
    anim->m_PositionTableSize = numPositions;
    anim->m_RotationTableSize = numRotations;
    // Set once the tables are in place, because the key accessors choose by this flag which form
    // to read.
    anim->m_bIsPacked = 1;
  } else {
    MemFree(frames);
  }
  MemFree(positions);
  MemFree(rotations);
  return bFits;
}
