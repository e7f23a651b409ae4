// Shell objects: the tree, where messages go, the walkers' skipping rules, Init's keys and
// the object list.
#include <gtest/gtest.h>

#include "Shell/Code/ShObjContainer.h"
#include "Shell/ShellTestDisc.h"

namespace {

// Counts the generic messages it handles.
class CCountingObject : public CShObject {
 public:
  // Counts and then passes the message on, so the object still behaves like a plain CShObject.
  int ProcMessage(EMessage& msg) override {
    ++m_iMessages;
    return CShObject::ProcMessage(msg);
  }
  // Draws nothing itself; the count shows whether the walker reached the object in that pass.
  int Draw() override {
    ++m_iDraws;
    return 1;
  }
  int m_iMessages = 0;
  int m_iDraws = 0;
};

class ShObjectTree : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartShell();
  }
  // Builds an object as the tests need it: named first, then entered in the object list and the
  // tree, where it is found by that name, and last given the defaults by an Init with no keys.
  CCountingObject* Add(CShObject* pParent, const char* pName) {
    CCountingObject* pObject = new CCountingObject;
    pObject->SetName(CStringToID(pName));
    CShObjectList::Get()->AddObject(pObject);
    pParent->AddChildObject(pObject);
    CTable keys;
    pObject->Init(keys);
    return pObject;
  }
};

TEST_F(ShObjectTree, AMessageReachesItsTargetsSubtreeOnly) {
  CShObject* pRoot = CShManager::Get()->m_pRootOfShell;
  CCountingObject* pA = Add(pRoot, "A");
  CCountingObject* pB = Add(pRoot, "B");
  CCountingObject* pScreen = Add(pRoot, "Screen");
  CCountingObject* pChild = Add(pScreen, "Child");
  // Sent to Screen, the message is handled once by it and once by its child, while the siblings A
  // and B see nothing.
  pScreen->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  EXPECT_EQ(0, pA->m_iMessages + pB->m_iMessages);
  EXPECT_EQ(1, pScreen->m_iMessages);
  EXPECT_EQ(1, pChild->m_iMessages);
  EXPECT_TRUE(pChild->m_bHidden);
  // Negative indices count from the end. With three children -1 is the last, and both 3 and -4 are
  // out of range and give null.
  EXPECT_EQ(pScreen, pRoot->GetChildByIndex(-1));
  EXPECT_EQ(pA, pRoot->GetChildByIndex(0));
  EXPECT_EQ(nullptr, pRoot->GetChildByIndex(3));
  EXPECT_EQ(nullptr, pRoot->GetChildByIndex(-4));
  EXPECT_EQ(2, pRoot->GetChildIndex(pScreen));
  EXPECT_EQ(pB, pRoot->GetChildByName(CStringToID("B")));
  // Screen still has Child below it, and an object must be without children before it can be
  // unlinked.
  EXPECT_DEATH(pScreen->UnlinkObject(), "CShObject::UnlinkObject\\(\\) - Has child object!");
  EXPECT_DEATH(CShObjectList::Get()->NewObject(AllocCShObjWindow, CStringToID("A")), "already exists!");
}

// Each object is judged by its own 3-D flag in each pass, so a parent that is not drawn still
// passes the message down. Alpha or scale 0 stops the walk for the children too.
TEST_F(ShObjectTree, DrawingSkipsInvisibleSubtreesAndSortsTwoAndThreeD) {
  CShObject* pRoot = CShManager::Get()->m_pRootOfShell;
  CCountingObject* pParent = Add(pRoot, "P");
  CCountingObject* pChild = Add(pParent, "C");
  pChild->m_bObjectIs3D = 1;
  pParent->RecvMessage(ShMsg().Draw, 10, nullptr, nullptr, false);  // RENDER_POSTSHELL_GEOMETRY
  EXPECT_EQ(0, pParent->m_iDraws) << "2-D: not in a 3-D pass";
  EXPECT_EQ(1, pChild->m_iDraws) << "its 3-D child is";
  pParent->RecvMessage(ShMsg().Draw, 7, nullptr, nullptr, false);  // RENDER_SHELL
  EXPECT_EQ(1, pParent->m_iDraws);
  EXPECT_EQ(1, pChild->m_iDraws);
  pParent->m_cNormalColor.m_RGBA.alpha = 0;
  pParent->RecvMessage(ShMsg().Draw, 10, nullptr, nullptr, false);
  EXPECT_EQ(1, pChild->m_iDraws) << "alpha 0 skips the subtree";
  // Restored so that the next skip can come from the scale alone. A zero in y is enough, with x
  // left as it was.
  pParent->m_cNormalColor.m_RGBA.alpha = 255;
  pParent->m_fCurScaleY = 0.0f;
  pParent->RecvMessage(ShMsg().Draw, 10, nullptr, nullptr, false);
  EXPECT_EQ(1, pChild->m_iDraws) << "scale 0 skips the subtree";
}

TEST_F(ShObjectTree, AHiddenObjectWithoutMorphsIsNotUpdatedUnlessItsOriginMoved) {
  CShObject* pRoot = CShManager::Get()->m_pRootOfShell;
  CCountingObject* pOrigin = Add(pRoot, "O");
  CCountingObject* pHidden = Add(pOrigin, "H");
  pOrigin->m_fOffsetX = 10.0f;
  pOrigin->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  pHidden->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  // The new offset would move the object to 15, so a current x still at 10 shows that the update
  // was skipped.
  pHidden->m_fOffsetX = 5.0f;
  // The origin's flags are set by hand to stand for a frame in which it did not change.
  pOrigin->m_bUpdatedPosition = 0;
  pOrigin->m_bUpdatedState = 0;
  pHidden->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  EXPECT_EQ(10.0f, pHidden->m_fCurrentX) << "skipped";
  pOrigin->m_bUpdatedPosition = 1;
  pHidden->RecvMessage(ShMsg().Update, 0, nullptr, nullptr, false);
  EXPECT_EQ(15.0f, pHidden->m_fCurrentX) << "updated once its origin reports a change";
}

TEST_F(ShObjectTree, InitReadsColoursFocusAndOrigin) {
  CTable::s_pGlobalTable->AddVec3f(CStringToID("SharedPos"), 7.0f, 8.0f, 0.0f);
  CShObject* pRoot = CShManager::Get()->m_pRootOfShell;
  CCountingObject* pObject = Add(pRoot, "I");
  CTable keys;
  keys.AddVec4f(CStringToID("NormalColor"), 10, 20, 30, 40);
  keys.AddBoolean(CStringToID("Focusable"), false);
  // A position may be the name of a vector in the global table, which is how 7 and 8 get into the
  // offsets.
  keys.AddSysID(CStringToID("Position"), CStringToID("SharedPos"));
  // One entry sets the horizontal alignment; the vertical one stays at top.
  keys.AddTable(CStringToID("OriginAlign"))->AddSysIDToTail(CStringToID("center"));
  keys.AddFloat(CStringToID("Scale"), 2.0f);
  pObject->Init(keys);
  EXPECT_EQ(10, pObject->m_cColor.m_RGBA.red);
  EXPECT_EQ(40, pObject->m_cColor.m_RGBA.alpha);
  // NormalColor was the only colour given, so the highlight takes it over.
  EXPECT_EQ(pObject->m_cColor.m_uRGBA, pObject->m_cHiliteColor.m_uRGBA);
  EXPECT_EQ(0, pObject->SetFocus(true));
  EXPECT_EQ(7.0f, pObject->m_fOffsetX);
  EXPECT_EQ(X_CENTER, pObject->m_eOriginXAlign);
  EXPECT_EQ(Y_TOP, pObject->m_eOriginYAlign);
  // A single number scales y as well.
  EXPECT_EQ(2.0f, pObject->m_fScaleY);
  CTable named;
  named.AddSysID(CStringToID("OriginObject"), RememberCStringToID("Nobody"));
  pObject->Init(named);
  // Init merely stores the origin's name; it is looked up when the Init message arrives, so the
  // failure comes here. A Scale of the wrong type already stops in Init itself.
  EXPECT_DEATH(pObject->RecvMessage(ShMsg().Init, 0, nullptr, nullptr, false), "Unknown origin object Nobody");
  CTable badScale;
  badScale.AddString(CStringToID("Scale"), "big");
  EXPECT_DEATH(pObject->Init(badScale), "is not a CTableSysID, CTableFloat, CTableInteger, or CTableVec3f");
}

}  // namespace
