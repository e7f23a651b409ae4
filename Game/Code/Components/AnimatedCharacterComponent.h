// The "AnimatedCharacter" component: a person at the table (player, dealer, host or crowd).
// It always runs one sequence (a behaviour stepped once a frame by a state number) that
// plays animation types; a type is a per-gender choice among animation scripts, each a body
// animation on channel 1, an optional face animation on channel 2 and key frames fired at
// frames of the body animation. The base supplies the "idle" sequence and the machinery:
// choosing a script (random, filtered, not played recently, in the character's seating pose,
// changing pose first when needed), key frames, weighted pools with usage counters, the face
// fix-up, look interpolation, culling and the appearance of the body.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Geometry/Sphere.h"
#include "Math/Vec3f.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"

class CAnimControlComponent;
class CGObject;
class CModel;
class CTable;
class CVoiceAnimComponent;

enum eAnimationPools {
  NO_ANIM_POOL = -1,
  TOURNAMENT_IS_OVER_POOL = 0,
  CHANGE_TABLE_POOL = 1,
  PLAYER_ELIMINATION_POOL = 2,
  END_OF_HAND_POOL = 3,
  CALLING_ALLIN_BET_POOL = 4,
  MAKING_ALLIN_BET_POOL = 5,
  CHECK_RAISE_POOL = 6,
  CALLING_POOL = 7,
  BETTING_POOL = 8,
  CHECKING_POOL = 9,
  FOLDING_POOL = 10,
  CARDS_DEALT_POOL = 11,
  BLUFF_INQUIRY_POOL = 12,
  INQUIRY_RESPONSE_POOL = 13,
  IDLE_POOL = 14,
  FATIGUE_POOL = 15,
  STRESS_POOL = 16,
  MAX_POOL_TYPES = 17,
};

// Why a script cannot play now; lower is better.
enum eAnimFailures {
  AF_OK = 0,
  AF_WRONG_POSE = 1,
  AF_TOO_RECENT = 2,
  AF_FILTERED = 3,
  AF_UNLOADED = 4,
  AF_NOT_FOUND = 5,
  AF_NUM_REASONS = 6,
};

static const int kMaxAnimatedCharacters = 279;
// A body's origin is its standing pelvis (its skinned positions are fixed point within 128 of
// the origin, which a body reaching from feet to head would not keep): a character object
// stands on a floor node when it is this far above it.
static const f32 kCharacterRootHeight = 92.0f;
static const int kAnimBufferSize = 400;
static const int kIdleBufferSize = 6;
static const int kNumAnimPoses = 9;

// Name ids of the animation data.
static const u32 kGenderMale = SYSID("male");
static const u32 kGenderFemale = SYSID("female");
static const u32 kAnimSeqIdle = SYSID("idle");
static const u32 kAnimTypeIdle = 0x79E50B4A;
static const u32 kAllCharacterAnimsID = SYSID("AllCharacterAnims");
static const u32 kScaleParametersID = SYSID("ScaleParameters");
static const u32 kMaleFaceShapesID = 0x84117011;
static const u32 kFemaleFaceShapesID = 0x0DE432DC;
static const u32 kPoseListID = 0x2FAF4F25;
static const u32 kPoseListOverrideID = 0x4A1C0D6A;        // taken before kPoseListID
static const u32 kScriptNeededPoseID = 0xA7FFD4F9;
static const u32 kKeyFrameSkipFlagID = 0x1BC869C8;
static const u32 kMaleDefaultBodyAnim = 0xB4484DC1;
static const u32 kFemaleDefaultBodyAnim = 0x4CA8B636;
static const u32 kCharacterLightSetID = 0xBD09DA3F;

// The recently played animations, shared by every character.
extern u32 g_animBuffer[kAnimBufferSize];
extern int g_animBufferIndex;
extern u32 g_idleBuffer[kIdleBufferSize];
extern int g_idleBufferIndex;
// The global table each pool is read from (0: no pool). The table is looked up at every
// use: loading data replaces global tables, so a kept pointer could dangle.
extern const u32 g_iAnimPoolNames[MAX_POOL_TYPES];
// "Pose0" to "Pose8".
extern const u32 gPoseSubtableNames[kNumAnimPoses];

// Where a character object goes to stand on a floor node.
inline CVec3f gCharacterPositionAtNode(const CVec3f& node) { return node + CVec3f(0.0f, kCharacterRootHeight, 0.0f); }

class CAnimatedCharacterComponent : public CAbstractComponent {
 public:
  // With usesClonedGeom the character takes a slot of ms_InstanceArray. Every construction
  // empties the recent-animation ring and the usage counters of the whole scene.
  CAnimatedCharacterComponent(CTable* blueprint, CTable* options, bool usesClonedGeom);
  ~CAnimatedCharacterComponent() override;

  // Takes the siblings and the body.
  void Finalize() override;
  // Culls on a sphere round bone 1 and finishes the pose of a visible body.
  void Render() override;
  // The sequences, the channels, bone scaling and look, while the owner is shown.
  void Update() override;

  // The running sequence (base: "idle"); state -1 asks it to end.
  virtual void UpdateAnimSequence();
  // Base: ends the sub-sequence.
  virtual void UpdateAnimSubSequence();
  // Base: back to "idle".
  virtual void DoAnimSequenceDone();
  // A script this character must not play (base: none).
  virtual bool IsAnimFiltered(CTable* script);
  // Fires m_pNextKeyFrame; with skip an animation jumps to its end and no sound plays.
  virtual void ProcessKeyFrame(bool skip);
  // Every member back to its default; m_pScaleParameters is kept.
  virtual void Clear();
  virtual void HideCardsOnHead();
  virtual void ShowCardsOnHead();

  void SetBlueprint(CTable* blueprint);
  void SetBody(CGObject* body);
  void AddToInstanceArray();

  // Ends the running sequence (and sub-sequence) in this call, then starts id at state 0.
  void PlayAnimSequence(u32 id);
  void PlayAnimSubSequence(u32 id);
  // No sequence; the type's script at index (-1: a random one).
  void PlayScriptedAnimation(u32 animType, int index);
  // Plays a script of the type (or the type id as a body animation when there is no type
  // table), changing pose first when no script fits the current one.
  void PlayAnimationWithinSequence(u32 animType, int index, bool remember);
  // The status of the best script of the type and its index in outIndex.
  int DetermineAnimStatus(u32 animType, int& outIndex, int requestedIndex);
  int IsAnimReadyToPlay(CTable* script);
  bool IsAnimationFinished();
  void SetLookable(bool lookable) { m_bDoLook = lookable; }

  // The pool's least used animation by weight column; 0 without a pool table.
  u32 GetAnimFromPool(eAnimationPools pool, int column);
  void ResetTimeStamps(eAnimationPools pool);
  // Resets the pool once every entry's counter is at least 30.
  void CheckTimeStamps(eAnimationPools pool);
  void InitTimeStamps();
  // The gender's pose sub-table of the pool, or null.
  CTable* GetAnimPoolTable(eAnimationPools pool);

  // From "AllCharacterAnims", else the global table, else null.
  CTable* GetAnimTypeTable(u32 id);
  void StoreInAnimBuffer(u32 id);
  bool IsInAnimBuffer(u32 id) const;

  void UpdateAnimations();
  void InterpolateLook();

  // Appearance.
  void ApplyBoneScaling();
  void FixUpFace();
  void UpdateBoundingSphereInfoForLights();
  void SetUpLight();
  void RenderInShell();
  // The body meshes that show cards worn on the hat, or null.
  CTable* GetCardsOnHeadNames();
  // Writes min(max, 9) option names of the head area; nothing for a null array.
  void GetHeadAreaOptionNames(u32* names, int max);

  // The sibling model's object, or null.
  CModel* GetBodyModel() const;

  static CAnimatedCharacterComponent* ms_InstanceArray[kMaxAnimatedCharacters];
  static bool ms_InstanceArrayInitialized;

  u32 m_iInstanceIndex;
  CGObject* m_pBodyGeom;
  CTable* m_pCurrentAnim;
  CTable* m_pCheckBuffer;
  u32 m_iLastAnimType;
  u32 m_iAnimType;
  u32 m_iNextAnimType;
  int m_iNextAnimIndex;
  float m_fDelayTime;
  CAnimControlComponent* m_pAnimControl;
  CTable* m_pKeyFrames;
  CTable* m_pNextKeyFrame;
  float m_fNextKeyFrameTime;
  float m_fLookAtStartTime;
  float m_fLookAtEndTime;
  float m_fLookInterpDuration;
  float m_fLookAtAngle;
  CVec3f m_CurrentLookVector;
  CVec3f m_StartLookVector;
  CVec3f m_TargetLookVector;
  bool m_bDoLook;
  bool m_bNeedsReset;
  bool m_bUsesClonedGeom;
  bool m_bIsShell;
  CTable* m_pOptions;
  CTable* m_pBlueprint;
  CTable* m_pScaleParameters;
  bool m_bCameraCanDisableObject;
  u32 m_iGender;
  u32 m_iHat;
  u32 m_iHair;
  u32 m_iHead;
  u32 m_iBackground;
  u32 m_iIsPro;
  u32 m_iGlasses;
  u32 m_iBoneFixUpAnim;
  bool m_bCardsOnHead;
  int m_BreatheCycles;
  CVoiceAnimComponent* m_pVoiceAnimComponent;
  u32 m_lightSetID;
  CVec3f m_lightAngle;
  u32 m_uAnimPose;
  bool m_bIsSeated;
  int m_iAnimSeqState;
  int m_iAnimSubSeqState;
  int m_AnimIsImportant;
  bool m_bSequenceIsInitialized;
  bool m_bSubSequenceIsInitialized;
  u32 m_iAnimSequenceID;
  u32 m_iAnimSubSequenceID;
  CGameTimer m_SequenceTimer;
  bool m_bHasFinishedAnimationThisFrame;
  bool m_bAllowAutoFaceAnims;
  CSphere m_BoundingSphere;
  CTable* m_pMaleFaceShapes;
  CTable* m_pFemaleFaceShapes;
  CTable* m_pAllCharacterAnims;

 protected:
  // The key frame after m_pNextKeyFrame in m_pKeyFrames, or null.
  CTable* FollowingKeyFrame() const;
  // The gender's default body on channel 1, no blend.
  void PlayDefaultBody();
  // The gender's script array of a type table, asserted present and non-empty.
  CTable* GetGenderScripts(CTable* typeTable, u32 animType) const;
};
