/*
 * Checks the event dispatcher through observers that each append one letter to a shared log, so
 * that a dispatch reads as a string giving who was called and in what order. Observers sit in
 * fixed slots that are visited in rising order, and a freed slot is filled again before later
 * ones. The tests change the slots between and during dispatches, then end the life of either side
 * and check that no observer keeps a pointer to a dispatcher it has left. Misuse is expected to
 * stop the program with a message.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CEventDispatcher.h"
#include "Support/EngineTestEnvironment.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
struct SEvent {
  int m_iValue;
};

// Writes its name into the shared log when called, then runs its action.
class CLogObserver : public CEventObserver<SEvent> {
 public:
  CLogObserver(char name, std::string& log) : m_cName(name), m_log(log) {}
  void HandleEvent(const SEvent&) override {
    // The letter is logged before the action runs, so an observer that detaches itself still shows
    // in that dispatch.
    m_log += m_cName;
    if (m_action) {
      m_action();
    }
  }
  char m_cName;
  std::string& m_log;
  std::function<void()> m_action;
};

class EventDispatcherTest : public ::testing::Test {
 protected:
  // Four slots for four observers: with p to s attached the dispatcher is full, which the misuse
  // test relies on.
  EventDispatcherTest() : m_dispatcher(4), p('P', m_log), q('Q', m_log), r('R', m_log), s('S', m_log) {}

  std::string Dispatch() {
    m_log.clear();
    m_dispatcher.Dispatch(SEvent{0});
    return m_log;
  }

  // The log and the dispatcher are declared before the observers and so outlive them; an observer
  // still attached at the end detaches from a live dispatcher.
  std::string m_log;
  CEventDispatcher<SEvent> m_dispatcher;
  CLogObserver p, q, r, s;
};

TEST_F(EventDispatcherTest, ANewObserverFillsTheLowestFreeSlot) {
  p.Attach(&m_dispatcher);
  q.Attach(&m_dispatcher);
  r.Attach(&m_dispatcher);
  EXPECT_EQ("PQR", Dispatch());
  p.Detach();
  s.Attach(&m_dispatcher);
  // S took slot 0, which P had left, so it is called first and not after R.
  EXPECT_EQ("SQR", Dispatch());
  EXPECT_EQ(3u, m_dispatcher.m_iNumObservers);
}

TEST_F(EventDispatcherTest, AddingTwiceKeepsOneEntry) {
  p.Attach(&m_dispatcher);
  m_dispatcher.AddObserver(&p);
  EXPECT_EQ(1u, m_dispatcher.m_iNumObservers);
  EXPECT_EQ("P", Dispatch());
}

TEST_F(EventDispatcherTest, ChangesDuringADispatchTakeEffectAtOnce) {
  p.Attach(&m_dispatcher);
  q.Attach(&m_dispatcher);
  r.Attach(&m_dispatcher);
  // Q leaves and takes R with it: R's slot is not reached.
  q.m_action = [&] {
    q.Detach();
    r.Detach();
  };
  EXPECT_EQ("PQ", Dispatch());
  EXPECT_EQ("P", Dispatch());

  // An observer added into a slot after the current one is called in the same dispatch;
  // one added into a slot already passed is not.
  p.m_action = [&] {
    s.Attach(&m_dispatcher);
    p.m_action = nullptr;
  };
  // P is in slot 0 and S goes into slot 1, which the running dispatch has yet to reach.
  EXPECT_EQ("PS", Dispatch());
  p.Detach();
  s.m_action = [&] {
    q.Attach(&m_dispatcher);  // slot 0, before S
    s.m_action = nullptr;
  };
  EXPECT_EQ("S", Dispatch());
  EXPECT_EQ("QS", Dispatch());
}

TEST_F(EventDispatcherTest, AnObserverThatDetachesItselfIsNotCalledAgain) {
  p.Attach(&m_dispatcher);
  q.Attach(&m_dispatcher);
  p.m_action = [&] { p.Detach(); };
  // P's leaving does not move Q to another slot, so Q is not skipped.
  EXPECT_EQ("PQ", Dispatch());
  EXPECT_EQ("Q", Dispatch());
  EXPECT_EQ(nullptr, p.m_pEventDispatcher);
}

TEST_F(EventDispatcherTest, DestroyingAnAttachedObserverLeavesTheDispatcher) {
  {
    CLogObserver temporary('T', m_log);
    temporary.Attach(&m_dispatcher);
    q.Attach(&m_dispatcher);
    EXPECT_EQ(2u, m_dispatcher.m_iNumObservers);
  }
  EXPECT_EQ(1u, m_dispatcher.m_iNumObservers);
  EXPECT_EQ("Q", Dispatch());
}

TEST_F(EventDispatcherTest, ReleaseLeavesItsObserversDetached) {
  p.Attach(&m_dispatcher);
  q.Attach(&m_dispatcher);
  m_dispatcher.Release();
  EXPECT_EQ(nullptr, p.m_pEventDispatcher);
  EXPECT_EQ(nullptr, q.m_pEventDispatcher);
  EXPECT_EQ(0u, m_dispatcher.m_iNumObservers);
  // Release keeps the old capacity number, yet Init accepts a new size afterwards.
  EXPECT_EQ(4u, m_dispatcher.m_iMaxObservers);
  p.Detach();  // only reported
  EXPECT_EQ(nullptr, p.m_pEventDispatcher);
  // Set up again, it works as before.
  m_dispatcher.Init(2);
  q.Attach(&m_dispatcher);
  EXPECT_EQ("Q", Dispatch());
}

TEST_F(EventDispatcherTest, DetachFromADispatcherThatDoesNotHoldTheObserverLeavesItDetached) {
  q.Attach(&m_dispatcher);
  // Set by hand to get a mismatch: P points to a dispatcher that has only Q in its slots.
  p.m_pEventDispatcher = &m_dispatcher;
  p.Detach();
  EXPECT_EQ(nullptr, p.m_pEventDispatcher);
  EXPECT_EQ(1u, m_dispatcher.m_iNumObservers);
}

TEST_F(EventDispatcherTest, AttachingElsewhereLeavesTheFirstDispatcher) {
  CEventDispatcher<SEvent> other(2);
  p.Attach(&m_dispatcher);
  p.Attach(&other);
  EXPECT_EQ(0u, m_dispatcher.m_iNumObservers);
  EXPECT_EQ(&other, p.m_pEventDispatcher);
  m_log.clear();
  other.Dispatch(SEvent{0});
  EXPECT_EQ("P", m_log);
}

TEST(EventDispatcherLifetime, ADestroyedDispatcherDetachesItsObservers) {
  std::string log;
  CLogObserver p('P', log);
  {
    // The inner scope ends the dispatcher before the observer.
    CEventDispatcher<SEvent> dispatcher(2);
    p.Attach(&dispatcher);
  }
  EXPECT_EQ(nullptr, p.m_pEventDispatcher);
}

using EventDispatcherDeathTest = EventDispatcherTest;

TEST_F(EventDispatcherDeathTest, MisuseStops) {
  p.Attach(&m_dispatcher);
  q.Attach(&m_dispatcher);
  r.Attach(&m_dispatcher);
  s.Attach(&m_dispatcher);
  CLogObserver fifth('F', m_log);
  // EXPECT_DEATH runs its statement in a child process, so the dispatcher here stays as it was for
  // the checks that follow.
  EXPECT_DEATH(fifth.Attach(&m_dispatcher), "Trying to add an observer to a full dispatcher!");
  EXPECT_DEATH(m_dispatcher.Init(2), "CEventDispatcher::Init - already initialized!");

  CEventDispatcher<SEvent> unset;
  EXPECT_DEATH(unset.Dispatch(SEvent{0}), "Dispatching event before initialization!");
  EXPECT_DEATH(unset.RemoveObserver(&fifth), "Removed observer from dispatcher before initialization!");
  EXPECT_DEATH(unset.Init(0), "CEventDispatcher::Init - maximum observers invalid!");
  EXPECT_DEATH(CEventDispatcher<SEvent>(0), "CEventDispatcher - maximum observers invalid!");
}
}  // namespace
