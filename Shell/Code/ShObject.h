// The base of every shell layout object: its place in the tree (parent, first child, a
// circular list of siblings), flags, script hooks, morph queue, layout and cursor state,
// and the messages that travel through a tree. A message sent to an object reaches it and
// its whole subtree, never its siblings. Morphs and layout are in ShObjectMorph.cpp.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShLayoutTypes.h"
#include "System/Core/CoreHashTable.h"
#include "System/Core/NamedObjectWithTags.h"
#include "System/KYVGfx/Color4.h"

enum EOriginType { ORIGIN_PARENT = 0, ORIGIN_PREVIOUS = 1, ORIGIN_NAMED = 2 };

enum EObjectState {
  OBJECT_IDLE = 0,
  OBJECT_INIT_SLIDE_ON = 1,
  OBJECT_WAIT_SLIDE_ON = 2,
  OBJECT_DONE_SLIDE_ON = 3,
  OBJECT_INIT_MAIN = 4,
  OBJECT_PROC_MAIN = 5,
  OBJECT_DONE_MAIN = 6,
  OBJECT_INIT_SLIDE_OFF = 7,
  OBJECT_WAIT_SLIDE_OFF = 8,
  OBJECT_DONE_SLIDE_OFF = 9,
};

enum EMorphInterruptStyle { MIS_APPEND = 0, MIS_FINISHQUEUE = 1, MIS_INTERPOLATE = 2 };

// The ids of the message types (SysIDs of their names).
struct SShMessageTypes {
  u32 Init, Exit, Update, Proc, Draw, Hide, Unhide, Display, Undisplay, RecvFocus, LoseFocus, SetFocusable,
      SetUnfocusable, CursorMove, CustomEvent, InputEvent, Input, StartTransitionIn, StartTransitionOut;
};
const SShMessageTypes& ShMsg();

// A 4-vector colour under the key, given directly or as the SysID of a global vector.
bool gShReadColor(const CTable& table, u32 key, Color4& color);
// "Scale" as a float, an integer or a 3-vector, directly or through a global item.
void gShReadScale(const CTable& table, f32& x, f32& y);
// The sub-table under the key, or the global table a SysID under the key names; else null.
CTable* gShFindTable(const CTable& table, u32 key);

class CShObject : public CNamedObjectWithTags {
 public:
  struct EMessage {
    u32 eType;
    u8 iMessageDepth;
    u8 bStopMessage;
    int iParam;
    CTable* pParam;
    u32* pReturnValue;
    u8 bDepthFirst;
  };

  static constexpr u32 kCursorOverFlag = 0x80000;
  static constexpr u32 kNumCursors = 4;

  CShObject();

  // Slots in order after those of CNamedObject.
  u32 GetType() const override;
  bool IsCShObject() const override { return true; }
  ~CShObject() override;
  virtual int Focus();
  virtual int Unfocus();
  virtual int GreyOut();
  virtual int UnGreyOut();
  virtual int Hide();
  virtual int UnHide();
  virtual int ProcMessage(EMessage& msg);
  virtual void DoMorphStep(const CTable* pMorph, f32 dt);
  virtual void GetMorphParams();
  virtual int HandleInputEvent(u32 event);
  virtual int Init(const CTable& table);
  virtual void Exit();
  virtual int Update();
  virtual int Draw();
  virtual f32 GetWidth();
  virtual f32 GetHeight();
  virtual f32 GetBaseline();

  // Tree.
  void AddNextSiblingObject(CShObject* pObject);
  void AddChildObject(CShObject* pObject);
  void UnlinkObject();
  CShObject* GetChildObject() const { return m_pChildObject; }
  CShObject* GetTailSiblingObject() const;
  CShObject* GetChildByIndex(int index) const;
  CShObject* GetChildByName(u32 name) const;
  int GetChildIndex(const CShObject* pChild) const;
  static CShObject* CastToCShObject(CNamedClass* pClass);
  CVec3f GetOffset() const { return CVec3f(m_fOffsetX, m_fOffsetY, 0.0f); }
  CVec3f GetScale() const { return CVec3f(m_fScaleX, m_fScaleY, 0.0f); }

  // Messaging: answers the stop flag.
  int RecvMessage(u32 type, int iParam, CTable* pParam, u32* pReturnValue, bool bDepthFirst);
  int RecvMessage(EMessage& msg);

  int SetFocus(bool bFocus);
  void UpdateCursorOver();

  // Morphs and layout (ShObjectMorph.cpp).
  void DoMorph(const CTable* pMorph, EMorphInterruptStyle style);
  void DoMorph(const CTable* pMorph, bool bFinish) { DoMorph(pMorph, bFinish ? MIS_FINISHQUEUE : MIS_APPEND); }
  void FinishMorphQueue();
  int TryToStartTransition(CTable* pTransitions, u32 screen);
  void UpdateParamsFromOrigin();
  CVec3f GetDisplayPos();
  // The morph a tag names: a table of its own, or the SysID of a global morph; null if none.
  const CTable* GetTagMorph(u32 key) const;

  u32 m_uObjectFlags;
  int m_iLayerNumber;
  CShObject* m_pParentObject;
  CShObject* m_pChildObject;
  CShObject* m_pNextSiblingObject;
  CShObject* m_pPrevSiblingObject;
  CShObject* m_pNextObjectToDraw;
  CShObject* m_pPrevObjectToDraw;
  u8 m_bInitialized : 1;
  u8 m_bPermanent : 1;
  u8 m_bHidden : 1;
  u8 m_bGreyed : 1;
  u8 m_bDisplayed : 1;
  u8 m_bDoNotProcThisCycle : 1;
  u8 m_bDoNotDrawThisCycle : 1;
  u8 m_bFocusable : 1;
  u8 m_bHasFocus : 1;
  ScriptFunction m_pFuncInit;
  ScriptFunction m_pFuncProc;
  ScriptFunction m_pFuncDraw;
  ScriptFunction m_pFuncExit;
  ScriptFunction m_pFuncFocus;
  ScriptFunction m_pFuncUnfocus;
  f32 m_HideTime;
  CTable* m_pMorphQueue;
  // Null when the object has none.
  const CTable* m_pSelectionMorph;
  const CTable* m_pIdleMorph;
  const CTable* m_pMorphTbl;
  f32 m_fMorphTime;
  f32 m_fTotalTime;
  u8 m_bIsMorphing : 1;
  u8 m_bIsTransitioning : 1;
  u8 m_bObjectIs3D : 1;
  u8 m_bInFront : 1;
  u8 m_bForceUpdate : 1;
  u8 m_bUpdatedPosition : 1;
  u8 m_bUpdatedState : 1;
  u8 m_iCursorFlags;
  EOriginType m_eOrigin;
  u32 m_idOrigin;
  CShObject* m_pOrigin;
  ETextXAlignment m_eOriginXAlign;
  ETextYAlignment m_eOriginYAlign;
  ETextXAlignment m_eXAlign;
  ETextYAlignment m_eYAlign;
  f32 m_fOffsetX;
  f32 m_fOffsetY;
  CVec3f m_vTargetPos;
  f32 m_fInitialX;
  f32 m_fInitialY;
  Color4 m_cNormalColor;
  Color4 m_cHiliteColor;
  Color4 m_cColor;
  Color4 m_cTargetColor;
  f32 m_fCurrentX;
  f32 m_fCurrentY;
  f32 m_fScaleX;
  f32 m_fScaleY;
  CVec3f m_vTargetScale;
  f32 m_fCurScaleX;
  f32 m_fCurScaleY;
  u8 m_bScaleOffset;
  EObjectState m_eObjectState;

  CShObject(const CShObject&) = delete;
  CShObject& operator=(const CShObject&) = delete;

 private:
  void WalkUpdate(EMessage& msg);
  void WalkProc(EMessage& msg);
  void WalkDraw(EMessage& msg);
  void WalkGeneric(EMessage& msg);
  // Delivers to every child, from the first (or, depth first, from the last), one level down.
  void SendToChildren(EMessage& msg, void (CShObject::*pWalk)(EMessage&), bool bBackwards);
  // Inserts pObject after this object; the origin updates of both adders.
  void LinkAfter(CShObject* pObject);
  // Calls the function a tag names with (this, the params tag); 1 when there is none.
  int CallTagFunction(u32 funcKey, u32 paramsKey);
  // Focus and Unfocus: hook, then the morph with the style its params give.
  int FocusChange(ScriptFunction pHook, u32 paramsKey, u32 morphKey, u32 morphParamsKey);
  void SetCursorOver(bool bOver);
  void ResolveOrigin(bool bMustExist);
  // The end actions of a finished morph.
  void DoMorphEndActions(const CTable* pMorph);
};

// Every live shell object by name id (128 buckets). One instance (Get).
class CShObjectList : public CCoreHashTable {
 public:
  typedef CShObject* (*Allocator)(const char* pName);

  static CShObjectList* Get();
  void Init();
  void Exit();
  CShObject* GetShObject(u32 name);
  CShObject* GetShObject(const char* pName);
  // A name of 0 takes a run-time unique id; a name in use is fatal.
  CShObject* NewObject(Allocator pAlloc, u32 name);
  // Registers an object made elsewhere under its name (fatal when the name is in use).
  void AddObject(CShObject* pObject);
  void DeleteObject(CShObject* pObject);

  bool m_bInitialized = false;
};
