// Composite objects and their components: the manager skips objects until they are
// finalised, components run in insertion order with suspended ones rendered only, lookups
// find the first match, and deletion keeps the order of the rest, even from an update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/ComponentManager/AbstractComponent.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// Shared by all logging components, so one list shows the order of calls across objects.
// Destructors write to it too, which is why tests clear it just before the calls they check.
std::vector<std::string> g_Log;

// Logs "<name>:<what>" for each call; may delete an object when it updates.
class CLoggingComponent : public CAbstractComponent {
 public:
  // Keeps the pointer and not a copy of the text, so the name must outlive the component; the
  // tests pass string literals.
  CLoggingComponent(const char* name, u32 type = COMPONENT_MODEL) : m_pName(name) { m_iType = type; }
  ~CLoggingComponent() override { g_Log.push_back(std::string(m_pName) + ":deleted"); }
  void Finalize() override { g_Log.push_back(std::string(m_pName) + ":finalize"); }
  void Update() override {
    g_Log.push_back(std::string(m_pName) + ":update");
    if (m_pDeleteOnUpdate != nullptr) {
      // The pointer is cleared before the delete, so the deletion happens once, and no member is
      // touched afterwards. The update is logged first, which puts "update" ahead of the victim's
      // "deleted".
      CCompositeObject* victim = m_pDeleteOnUpdate;
      m_pDeleteOnUpdate = nullptr;
      delete victim;
    }
  }
  void Render() override { g_Log.push_back(std::string(m_pName) + ":render"); }

  const char* m_pName;
  CCompositeObject* m_pDeleteOnUpdate = nullptr;
};

// The new object registers itself with the manager and owns its component. It is returned
// unfinalised, and the caller must delete it, which also takes it off the manager's list.
CCompositeObject* MakeObject(u32 id, const char* name) {
  CCompositeObject* object = new CCompositeObject(id);
  object->AddComponent(new CLoggingComponent(name));
  return object;
}

class CComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Log.clear(); }
  static CCompositeObjectManager* Manager() { return CCompositeObjectManager::Instance(); }
  static void Frame() {
    Manager()->Update();
    Manager()->Render();
  }
};

TEST_F(CComponentTest, AnUnfinalisedObjectIsSkippedUntilFinalize) {
  CCompositeObject* object = MakeObject(1, "a");
  // A new object starts paused and hidden, so the frame before Finalize must log nothing.
  EXPECT_TRUE(object->m_bIsPause && object->m_bIsHidden && !object->m_bIsVisible && !object->m_bIsFinalize);
  Frame();
  EXPECT_TRUE(g_Log.empty());
  object->Finalize();
  Frame();
  EXPECT_EQ(g_Log, (std::vector<std::string>{"a:finalize", "a:update", "a:render"}));
  EXPECT_TRUE(object->m_bIsVisible && !object->m_bIsPause && !object->m_bIsHidden);
  delete object;
}

TEST_F(CComponentTest, PausedHiddenAndSuspendedEachStopOnlyTheirPart) {
  CCompositeObject object(2);
  CLoggingComponent* first = new CLoggingComponent("first");
  object.AddComponent(first);
  object.AddComponent(new CLoggingComponent("second"));
  object.Finalize();
  const struct {
    u8 pause, hidden, suspended;
    std::vector<std::string> log;
  } kCases[] = {
      {0, 0, 0, {"first:update", "second:update", "first:render", "second:render"}},
      {0, 0, 1, {"second:update", "first:render", "second:render"}},
      {1, 0, 0, {"first:render", "second:render"}},
      {0, 1, 0, {"first:update", "second:update"}},
  };
  for (const auto& c : kCases) {
    object.m_bIsPause = c.pause;
    object.m_bIsHidden = c.hidden;
    first->m_bIsSuspended = c.suspended;
    // Set again for each case, because the calls below clear it.
    object.m_bHasTeleported = 1;
    g_Log.clear();
    // Called on the object itself, so the log holds nothing from other objects in the manager.
    object.Update();
    object.Render();
    // The flags are cast because a u8 would be printed as a character.
    EXPECT_EQ(g_Log, c.log) << int(c.pause) << int(c.hidden) << int(c.suspended);
    // No case sets both flags, so 0 is expected each time: an object that is only paused or only
    // hidden still has its teleport mark cleared within the frame.
    EXPECT_EQ(object.m_bHasTeleported, c.pause && c.hidden ? 1 : 0);
  }
  g_Log.clear();
}

TEST_F(CComponentTest, GetComponentAnswersTheFirstOfItsType) {
  CCompositeObject object(3);
  CLoggingComponent* first = new CLoggingComponent("first", COMPONENT_3D_CHIP);
  CLoggingComponent* second = new CLoggingComponent("second", COMPONENT_3D_CHIP);
  object.AddComponent(new CLoggingComponent("model"));
  object.AddComponent(first);
  object.AddComponent(second);
  // Two components share the type; the one added earlier is the answer, although a component of
  // another type stands before both.
  EXPECT_EQ(object.GetComponent(COMPONENT_3D_CHIP), first);
  EXPECT_EQ(object.GetComponent(COMPONENT_CAMERA), nullptr);
  EXPECT_EQ(first->GetParentObject(), &object);
}

TEST_F(CComponentTest, DeletingTheMiddleObjectKeepsTheOthersInOrder) {
  CCompositeObject* a = MakeObject(10, "a");
  CCompositeObject* b = MakeObject(11, "b");
  CCompositeObject* c = MakeObject(12, "c");
  for (CCompositeObject* o : {a, b, c}) {
    o->Finalize();
  }
  delete b;
  // Drops the finalize entries and those of the deletion, leaving only the walk over the remaining
  // objects.
  g_Log.clear();
  Manager()->Update();
  EXPECT_EQ(g_Log, (std::vector<std::string>{"a:update", "c:update"}));
  EXPECT_EQ(Manager()->GetCompositeObjectByID(11), nullptr);
  EXPECT_EQ(Manager()->GetCompositeObjectByID(12), c);
  delete a;
  delete c;
}

TEST_F(CComponentTest, AnUpdateMayDeleteAnObjectAlreadyWalked) {
  CCompositeObject* a = MakeObject(20, "a");
  CCompositeObject* b = new CCompositeObject(21);
  CLoggingComponent* killer = new CLoggingComponent("b");
  b->AddComponent(killer);
  CCompositeObject* c = MakeObject(22, "c");
  for (CCompositeObject* o : {a, b, c}) {
    o->Finalize();
  }
  // The first object has already been updated when the second one deletes it, so the manager's
  // list shrinks behind the current position.
  killer->m_pDeleteOnUpdate = a;
  g_Log.clear();
  Manager()->Update();
  // "c:update" at the end shows that the walk neither stops nor skips the next object when an
  // earlier one goes.
  EXPECT_EQ(g_Log, (std::vector<std::string>{"a:update", "b:update", "a:deleted", "c:update"}));
  EXPECT_EQ(Manager()->GetCompositeObjectByID(20), nullptr);
  // The first object is already gone, so only the other two are deleted here.
  delete b;
  delete c;
}

TEST_F(CComponentTest, TheTypeIdsAreTheNamesOfTheTypeWords) {
  const struct {
    const char* word;
    u32 id;
  } kTypes[] = {{"Model", COMPONENT_MODEL},
                {"AnimControl", COMPONENT_ANIM_CONTROL},
                {"AnimatedCharacter", COMPONENT_ANIMATED_CHARACTER},
                {"Camera", COMPONENT_CAMERA},
                {"CameraAnimation", COMPONENT_CAMERA_ANIMATION},
                {"PokerCamera", COMPONENT_POKER_CAMERA},
                {"PIPCamera", COMPONENT_PIP_CAMERA},
                {"input", COMPONENT_INPUT},
                {"VoiceAnim", COMPONENT_VOICE_ANIM},
                {"HostCharacters", COMPONENT_HOST_CHARACTERS},
                {"3DChip", COMPONENT_3D_CHIP},
                {"PersonalRoom", COMPONENT_PERSONAL_ROOM}};
  for (const auto& t : kTypes) {
    EXPECT_EQ(CStringToID(t.word), t.id) << t.word;
  }
  // A literal value, so that the hash and the constants cannot change together unnoticed.
  EXPECT_EQ(CStringToID("Model"), 0x286A8D26u);
}

TEST_F(CComponentTest, MisuseStopsTheProgram) {
  EXPECT_DEATH(CLoggingComponent("orphan").GetParentObject(), "no parent object");
  CCompositeObject object(30);
  EXPECT_DEATH(object.AddComponent(nullptr), "NULL component");
  // The constructor has already registered the object, so even the first explicit call is a second
  // registration.
  EXPECT_DEATH(Manager()->AddCompositeObject(&object), "added twice");
  CCompositeObject stranger(31);
  // This removal is valid and happens in the test's own process. The next one runs in the child
  // process of EXPECT_DEATH and leaves the manager here unchanged.
  Manager()->RemoveCompositeObject(&stranger);
  EXPECT_DEATH(Manager()->RemoveCompositeObject(&stranger), "not registered");
  // Registered again because the destructor takes the object off the manager's list, and removing
  // an unregistered object stops the program.
  Manager()->AddCompositeObject(&stranger);
}

}  // namespace
