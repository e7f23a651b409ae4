// What the procedural people share: a rig of bones given by offsets from their parents, its
// skinning by distance to the bone segments (at most three weights a vertex, summing to 1),
// the shapes their bodies are made of besides boxes (gAddBox), and rotations about the axes.
#pragma once

#include <string>
#include <vector>

#include "Math/Quat.h"
#include "Tools/AssetWriter/MeshWriter.h"
#include "Tools/MeshGen/MeshBuilder.h"

struct SRigBone {
  const char* name;
  const char* parent;  // "" for the root
  f32 x, y, z;         // from the parent
};

class CRig {
 public:
  // The bones in file order, parents first.
  explicit CRig(std::vector<SRigBone> bones);
  int Index(const std::string& name) const;  // -1 for none
  const CVec3f& Joint(const std::string& name) const { return m_Joints[Index(name)]; }
  const std::vector<SRigBone>& Bones() const { return m_Bones; }
  std::vector<SBoneSource> BoneSources() const;
  std::vector<u32> BoneNames() const;
  // The three nearest bones by segment distance, weighted by 1 / (1 + d)^4, normalised; only
  // among the named bones when any are named.
  SWeightSource Weights(const CVec3f& p, const std::vector<std::string>& among = {}) const;
  // Every vertex of the mesh from first on weighted so.
  void Skin(SMeshSource& mesh, const std::vector<std::string>& among = {}, size_t first = 0) const;

 private:
  std::vector<SRigBone> m_Bones;
  std::vector<CVec3f> m_Joints;  // model space
  std::vector<CVec3f> m_Ends;    // each bone's segment end: its first child's joint, or 10 cm on
};

const f32 kBodyPi = 3.14159265f;

// A tube of radius r from a to c without caps, a and c differing in y; r2 (when above 0) is
// the radius at c, for tapering limbs.
void gAddLimb(CMeshBuilder& b, u16 material, const CVec3f& a, const CVec3f& c, f32 r, f32 r2 = 0.0f);
// An ellipsoid of half axes half about centre, from its top down to the height fraction
// lowest (-1 the whole, 0 the upper half: caps and hair).
void gAddEllipsoid(CMeshBuilder& b, u16 material, const CVec3f& centre, const CVec3f& half, f32 lowest = -1.0f);

// A material drawing texture slot, named when name is not 0.
SMaterialSource gSlotMaterial(u16 slot, u32 name = 0);

CQuat gAboutX(f32 angle);
CQuat gAboutY(f32 angle);
CQuat gAboutZ(f32 angle);
