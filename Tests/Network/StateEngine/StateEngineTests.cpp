/*
 * Drives the state engine through its own calls and, where a peer has to misbehave, through raw
 * messages built by hand. The first tests need one host or a host and one client; the later ones
 * share a fixture in which a host and two clients have joined and synced. Each console has its own
 * factory, so a test changes an object at its owner, runs the consoles until the copies show it,
 * and then compares values, events and received messages. To show that a message is ignored, tests
 * send it first and then wait for a permitted change.
 */
#include <gtest/gtest.h>

#include "NetMessages/CNetSysMessages.h"
#include "Network/GamePeerHarness.h"
#include "Network/StateEngine/TestStateObjects.h"

namespace {
typedef CNetStateEngine Engine;
typedef CNetStateObject Object;
const u32 kReadOnly = Object::SOF_READ_ONLY;
const u32 kWriteOnly = Object::SOF_WRITE_ONLY;

u32 ID(const char* pName) { return CStringToID(pName); }

// The object events one engine raised.
class CObjectEvents : public CEventObserver<Engine::CObjectEvent> {
 public:
  // Events are kept in order of arrival, repeats included, so that a test can tell one event from
  // two.
  void HandleEvent(const Engine::CObjectEvent& e) override { m_events.push_back({e.m_eventType, e.m_objectName}); }
  int Count(Engine::EObjectEventType type, u32 name) const {
    int n = 0;
    for (const auto& e : m_events) {
      n += e.first == type && e.second == name ? 1 : 0;
    }
    return n;
  }
  std::vector<std::pair<Engine::EObjectEventType, u32>> m_events;
};

TEST(StateEngine, ObjectsAreListedByOrderKeyInTheOrderTheyCame) {
  CGameConsole host("Host");
  ASSERT_TRUE(host.m_engine.Init(&host.m_peer));
  // Hosting puts the console in a game, which Start requires; no client has to join.
  host.m_peer.HostGame();
  CTestFactory factory;
  CTestStateObject& first = factory.Add("First");
  CTestStateObject& second = factory.Add("Second");
  CTestStateObject& third = factory.Add("Third");
  ASSERT_TRUE(host.m_engine.Start(&factory));
  ASSERT_TRUE(host.m_engine.AddLocalStateObject(ID("First"), kWriteOnly, kReadOnly, 5));
  ASSERT_TRUE(host.m_engine.AddLocalStateObject(ID("Second"), kWriteOnly, kReadOnly, 5));
  ASSERT_TRUE(host.m_engine.AddLocalStateObject(ID("Third"), kWriteOnly, kReadOnly, 3));
  std::vector<CNetStateObject*> listed;
  for (CNetStateObject* p = host.m_engine.GetHeadStateObject(); p != nullptr; p = host.m_engine.GetNextStateObject(p)) {
    listed.push_back(p);
  }
  // Third has key 3 and goes ahead of the two with key 5, although it was added last. Those two
  // share a key and keep the order in which they were added.
  EXPECT_EQ((std::vector<CNetStateObject*>{&third, &first, &second}), listed);
  EXPECT_EQ(&second, host.m_engine.GetStateObjectByName(ID("Second")));
}

TEST(StateEngine, AddingRefusesWhatTheFlagsAndTheFactoryDoNotAllow) {
  CGameConsole host("Host");
  ASSERT_TRUE(host.m_engine.Init(&host.m_peer));
  CTestFactory factory;
  factory.Add("Known");
  EXPECT_FALSE(host.m_engine.Start(&factory));  // not in a game
  host.m_peer.HostGame();
  ASSERT_TRUE(host.m_engine.Start(&factory));
  // Flags meant for copies are refused for the local object, and a flag meant for the owner is
  // refused for the copies. The name is known to the factory, so only the flags can be the cause.
  EXPECT_FALSE(host.m_engine.AddLocalStateObject(ID("Known"), kReadOnly, 0, 1));
  EXPECT_FALSE(host.m_engine.AddLocalStateObject(ID("Known"), Object::SOF_UPDATE_OWNER_ONLY, 0, 1));
  EXPECT_FALSE(host.m_engine.AddLocalStateObject(ID("Known"), 0, kWriteOnly, 1));
  // The factory returns null for a name it does not hold, and the add fails with it.
  EXPECT_FALSE(host.m_engine.AddLocalStateObject(ID("Unknown"), 0, 0, 1));
  // This succeeds after three refusals for the same name, so they left nothing behind. The
  // identical call after it fails because the object is attached by then.
  EXPECT_TRUE(host.m_engine.AddLocalStateObject(ID("Known"), 0, 0, 1));
  EXPECT_FALSE(host.m_engine.AddLocalStateObject(ID("Known"), 0, 0, 1));
}

TEST(StateEngine, MarkingADetachedObjectRecordsNothing) {
  CGameConsole host("Host");
  ASSERT_TRUE(host.m_engine.Init(&host.m_peer));
  host.m_peer.HostGame();
  CTestFactory factory;
  CTestStateObject& object = factory.Add("Object");
  // The mark reports success even though a detached object records nothing, so the result alone
  // does not tell whether anything will be sent.
  EXPECT_TRUE(object.MarkUpdated(3));
  EXPECT_EQ(0u, object.m_writeFlags);
  ASSERT_TRUE(host.m_engine.Start(&factory));
  ASSERT_TRUE(host.m_engine.AddLocalStateObject(ID("Object"), 0, 0, 1));
  // Still 0 after attaching: the earlier mark of groups 0 and 1 was not saved up for later.
  EXPECT_EQ(0u, object.m_writeFlags);
  EXPECT_TRUE(object.MarkUpdated(8));
  EXPECT_EQ(8u, object.m_writeFlags);
  // Group 3 (mask 8) is still waiting to be sent here. Stop detaches the object and clears the
  // mark, so it cannot leak into a later session.
  host.m_engine.Stop();
  EXPECT_FALSE(object.m_bIsAttached);
  EXPECT_EQ(0u, object.m_writeFlags);
}

TEST(StateEngine, TwoPeersShakeHandsAndBothReachSynced) {
  CGameConsole host("Host"), a("A");
  ASSERT_TRUE(StartSession(host, {&a}));
  ASSERT_TRUE(host.m_engine.Init(&host.m_peer));
  ASSERT_TRUE(a.m_engine.Init(&a.m_peer));
  CTestFactory hostFactory, aFactory;
  // The value is set while the object is detached, so no group is marked. The client can get the
  // 77 only from the full state that follows the announcement.
  hostFactory.Add("Session", 0).Set(1, 77);
  aFactory.Add("Session", 0);
  CObjectEvents aEvents;
  // Added before A starts, so that the event for the first object cannot be missed.
  a.m_engine.AddEventHandler(&aEvents);
  // The host starts and adds its object before A starts. This order fixes the sequence of messages
  // compared below.
  ASSERT_TRUE(host.m_engine.Start(&hostFactory));
  ASSERT_TRUE(host.m_engine.AddLocalStateObject(ID("Session"), kWriteOnly, kReadOnly, 65533));
  ASSERT_TRUE(a.m_engine.Start(&aFactory));
  // A has only just started and no console has been updated since, so it cannot have heard from
  // the host's engine yet.
  EXPECT_EQ(Engine::STATUS_SYNCING, a.m_engine.GetStatus());
  ASSERT_TRUE(RunGames({&host, &a}, [&] {
    return host.m_engine.GetStatus() == Engine::STATUS_SYNCED && a.m_engine.GetStatus() == Engine::STATUS_SYNCED &&
           aFactory.Object("Session").m_bInitialStateSet;
  }));
  // The host's side: its start, then for A's start the object, its full state and the sync.
  std::vector<std::pair<u32, u32>> engineMessages;
  // Keeps what came from the host and lies in the ID range of the state engine messages; the other
  // traffic of the session is skipped.
  for (const SNetRecord* r : a.m_net.Received()) {
    const u32 id = CGameConsole::Word(r->m_data, 0);
    if (r->m_iHandle == a.Entry(0)->iNetHandle && id >= NETMSG_STATE_ENGINE_STATUS &&
        id <= NETMSG_STATE_OBJECT_UPDATE) {
      // The message ID is the word at offset 0. For an update the word at offset 8 is the group
      // mask; for the status messages the word at offset 4 is the status.
      engineMessages.push_back({id, CGameConsole::Word(r->m_data, id == NETMSG_STATE_OBJECT_UPDATE ? 8 : 4)});
    }
  }
  const std::vector<std::pair<u32, u32>> expected = {
      {NETMSG_STATE_ENGINE_STATUS, STATE_ENGINE_STARTED},
      {NETMSG_STATE_OBJECT_STATUS, u32(STATE_OBJECT_OWNER_ADDED)},
      {NETMSG_STATE_OBJECT_UPDATE, Object::kAllGroups},
      {NETMSG_STATE_ENGINE_STATUS, STATE_ENGINE_SYNC_NOTIFICATION},
  };
  // The order counts as well as the content: the object is announced before its state arrives, and
  // the sync notification closes the exchange.
  EXPECT_EQ(expected, engineMessages);
  EXPECT_EQ(77u, aFactory.Object("Session").m_values[1]);
  EXPECT_EQ(1, aEvents.Count(Engine::EVENT_STATE_OBJECT_ADDED, ID("Session")));
  // The first full state belongs to the object's appearance and raises no update event of its own.
  EXPECT_EQ(0, aEvents.Count(Engine::EVENT_STATE_OBJECT_UPDATED, ID("Session")));
}

// A host and two clients, each with an engine started on a factory of the same objects:
// "Table" (the host's, read-only elsewhere) and "Seat" (the first client's).
class StateEngineSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartSession(host, {&a, &b}));
    for (CGameConsole* p : all) {
      ASSERT_TRUE(p->m_engine.Init(&p->m_peer));
      CTestFactory& factory = Factory(*p);
      factory.Add("Table", 0);
      factory.Add("Seat", 1);
    }
    host.m_engine.AddEventHandler(&hostEvents);
    a.m_engine.AddEventHandler(&aEvents);
    b.m_engine.AddEventHandler(&bEvents);
    ASSERT_TRUE(host.m_engine.Start(&hostFactory));
    ASSERT_TRUE(host.m_engine.AddLocalStateObject(ID("Table"), kWriteOnly, kReadOnly, 10));
    // The table is attached by now, so this change is also marked for sending, unlike a value set
    // before the add.
    hostFactory.Object("Table").Set(0, 42);
    ASSERT_TRUE(a.m_engine.Start(&aFactory));
    // Zero flags for the copies mean that peers other than the owner may write them, which a later
    // test uses.
    ASSERT_TRUE(a.m_engine.AddLocalStateObject(ID("Seat"), 0, 0, 20));
    ASSERT_TRUE(b.m_engine.Start(&bFactory));
    ASSERT_TRUE(Run([&] {
      for (CGameConsole* p : all) {
        if (p->m_engine.GetStatus() != Engine::STATUS_SYNCED) return false;
      }
      // Being synced is not enough. The copies at the non-owners need their first state too, since
      // the tests compare values and event counts right away.
      return Copy(b, "Table").m_bInitialStateSet && Copy(b, "Seat").m_bInitialStateSet &&
             Copy(a, "Table").m_bInitialStateSet && Copy(host, "Seat").m_bInitialStateSet;
    }));
  }
  CTestFactory& Factory(CGameConsole& c) { return &c == &host ? hostFactory : &c == &a ? aFactory : bFactory; }
  CTestStateObject& Copy(CGameConsole& c, const char* pName) { return Factory(c).Object(pName); }
  bool Run(const std::function<bool()>& condition) { return RunGames(all, condition); }
  // Sends a forged update of one group straight to a peer.
  void SendUpdate(CGameConsole& from, u32 iHandle, const char* pName, u32 mask, std::vector<u8> state) {
    CNetMsg_StateObjectUpdate update;
    update.m_iName = ID(pName);
    update.m_iFlags = mask;
    // The message only points at the bytes, so the vector, taken by value, must live until SendRaw
    // returns.
    update.m_pDataIn = state.data();
    update.m_iDataInSize = static_cast<u32>(state.size());
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(from.SendRaw(iHandle, update));
  }
  // Counts the updates received straight from one peer since the beginning, so tests take the
  // number beforehand and compare the difference.
  u32 UpdatesFrom(CGameConsole& at, u32 peer) {
    u32 n = 0;
    for (u32 id : at.ReceivedIDs(at.Entry(peer)->iNetHandle)) {
      n += id == NETMSG_STATE_OBJECT_UPDATE ? 1 : 0;
    }
    return n;
  }

  // The host is peer 0, and the clients join in list order as peers 1 and 2. Entry and the owners
  // named to the factories use these numbers.
  CGameConsole host{"Host"}, a{"A"}, b{"B"};
  std::vector<CGameConsole*> all{&host, &a, &b};
  CTestFactory hostFactory, aFactory, bFactory;
  CObjectEvents hostEvents, aEvents, bEvents;
};

TEST_F(StateEngineSession, TheStartHandshakeSyncsEveryPeerAndCopiesAppearWithTheirFirstState) {
  EXPECT_EQ(42u, Copy(a, "Table").m_values[0]);
  EXPECT_EQ(42u, Copy(b, "Table").m_values[0]);
  EXPECT_EQ(1, bEvents.Count(Engine::EVENT_STATE_OBJECT_ADDED, ID("Table")));
  EXPECT_EQ(1, bEvents.Count(Engine::EVENT_STATE_OBJECT_ADDED, ID("Seat")));
  EXPECT_EQ(0u, Copy(b, "Table").m_iOwnerID);
  EXPECT_EQ(1u, Copy(b, "Seat").m_iOwnerID);
  // A copy carries the second set of flags its owner gave when adding the object.
  EXPECT_EQ(u32(kReadOnly), Copy(b, "Table").m_objectFlags);
  // A read-only copy refuses the mark, so its holder cannot send changes of it.
  EXPECT_FALSE(Copy(b, "Table").MarkUpdated(1));
}

TEST_F(StateEngineSession, TwoMarksInOneFrameGiveOneUpdateWithBothGroups) {
  const u32 before = UpdatesFrom(a, 0);
  CTestStateObject& table = hostFactory.Object("Table");
  // No console is updated between the two calls, so the marks gather in one mask: 1 for group 0
  // and 4 for group 2 make the 5 found in the message below.
  table.Set(0, 7);
  table.Set(2, 9);
  ASSERT_TRUE(Run([&] { return Copy(a, "Table").m_values[2] == 9 && Copy(b, "Table").m_values[2] == 9; }));
  // The extra rounds give a second update time to arrive, which the count would then show.
  for (int i = 0; i < 20; ++i) {
    for (CGameConsole* p : all) p->Update();
  }
  ASSERT_EQ(before + 1, UpdatesFrom(a, 0));
  const SNetRecord* pLast = nullptr;
  for (const SNetRecord* r : a.m_net.Received()) {
    if (r->m_iHandle == a.Entry(0)->iNetHandle && CGameConsole::Word(r->m_data, 0) == NETMSG_STATE_OBJECT_UPDATE) {
      // Records are kept in order of arrival, so the last match is the newest update.
      pLast = r;
    }
  }
  ASSERT_NE(nullptr, pLast);
  EXPECT_EQ(5u, CGameConsole::Word(pLast->m_data, 8));
  EXPECT_EQ(7u, Copy(a, "Table").m_values[0]);
}

TEST_F(StateEngineSession, ANonOwnersUpdateOfAReadOnlyCopyIsDropped) {
  // A writes B's copy of the host's table, then the host changes it honestly.
  const int updatesBefore = bEvents.Count(Engine::EVENT_STATE_OBJECT_UPDATED, ID("Table"));
  // Mask 1 names group 0 alone, so the state is one value of four bytes, highest byte first. The
  // next message names all four groups and so carries 16 bytes.
  SendUpdate(a, a.Entry(2)->iNetHandle, "Table", 1, {0, 0, 0, 66});
  SendUpdate(a, a.Entry(2)->iNetHandle, "Table", Object::kAllGroups, std::vector<u8>(16, 0x66));
  hostFactory.Object("Table").Set(1, 5);
  ASSERT_TRUE(Run([&] { return Copy(b, "Table").m_values[1] == 5; }));
  // The forged updates travel on another connection than the host's change and may arrive after
  // it. These rounds let them in before the copy is checked.
  for (int i = 0; i < 20; ++i) {
    for (CGameConsole* p : all) p->Update();
  }
  EXPECT_TRUE(Copy(b, "Table").SameValues(hostFactory.Object("Table")));
  // The one new event belongs to the host's change; a dropped update raises none.
  EXPECT_EQ(updatesBefore + 1, bEvents.Count(Engine::EVENT_STATE_OBJECT_UPDATED, ID("Table")));
  EXPECT_EQ(CNetGamePeer::IN_GAME, b.Status());
  // A copy without flags takes updates from any peer.
  SendUpdate(host, host.Entry(2)->iNetHandle, "Seat", 2, {0, 0, 0, 12});
  // The host does not own the seat, yet its update is taken. Mask 2 selects group 1, which becomes
  // 12.
  ASSERT_TRUE(Run([&] { return Copy(b, "Seat").m_values[1] == 12; }));
}

TEST_F(StateEngineSession, AnOwnerOnlyCopySendsToTheOwnerAndHearsOnlyTheOwner) {
  // The factories must know the object before the host adds it, because each client's engine asks
  // its factory when the announcement arrives.
  for (CTestFactory* pFactory : {&hostFactory, &aFactory, &bFactory}) {
    pFactory->Add("Pot", 0);
  }
  ASSERT_TRUE(host.m_engine.AddLocalStateObject(ID("Pot"), 0, Object::SOF_UPDATE_OWNER_ONLY, 30));
  ASSERT_TRUE(Run([&] { return Copy(a, "Pot").m_bInitialStateSet && Copy(b, "Pot").m_bInitialStateSet; }));
  const u32 updatesAtA = UpdatesFrom(a, 2);
  Copy(b, "Pot").Set(0, 31);
  ASSERT_TRUE(Run([&] { return hostFactory.Object("Pot").m_values[0] == 31; }));
  // A client's update of the copy reaches nobody but the owner, and A refuses B's.
  SendUpdate(b, b.Entry(1)->iNetHandle, "Pot", 2, {0, 0, 0, 32});
  hostFactory.Object("Pot").Set(3, 33);
  ASSERT_TRUE(Run([&] { return Copy(a, "Pot").m_values[3] == 33; }));
  // The one further update is the forged message. Had B's engine sent its change of group 0 to A
  // as well, there would be two.
  EXPECT_EQ(updatesAtA + 1, UpdatesFrom(a, 2));
  // Group 0 is still 0 at A, so the host did not pass B's 31 on either. Group 1 is still 0 because
  // A refused the forged 32.
  EXPECT_EQ(0u, Copy(a, "Pot").m_values[0]);
  EXPECT_EQ(0u, Copy(a, "Pot").m_values[1]);
}

TEST_F(StateEngineSession, AnAnnouncementIsTakenOnlyFromThePeerTheFactoryNames) {
  // B announces an object only the host may own and one the factory does not know, and
  // removes the host's table.
  bFactory.Add("Pot", 0);
  // A's factory knows the name but accepts only peer 0 as owner, so B's claim fails on the owner.
  // "Nothing" fails because the factory has no such entry.
  aFactory.Add("Pot", 0);
  CNetMsg_StateObjectStatus claim;
  claim.m_statusArg = STATE_OBJECT_OWNER_ADDED;
  claim.m_objectName = ID("Pot");
  claim.m_priority = 1;
  ASSERT_TRUE(b.SendRaw(b.Entry(1)->iNetHandle, claim));
  claim.m_objectName = ID("Nothing");
  ASSERT_TRUE(b.SendRaw(b.Entry(1)->iNetHandle, claim));
  CNetMsg_StateObjectStatus removal;
  removal.m_statusArg = STATE_OBJECT_OWNER_REMOVED;
  // The table is attached at A but belongs to the host, so B has no say in its removal.
  removal.m_objectName = ID("Table");
  ASSERT_TRUE(b.SendRaw(b.Entry(1)->iNetHandle, removal));
  CObjectEvents* pEvents = &aEvents;
  const size_t before = pEvents->m_events.size();
  hostFactory.Object("Table").Set(3, 1);
  ASSERT_TRUE(Run([&] { return Copy(a, "Table").m_values[3] == 1; }));
  for (int i = 0; i < 20; ++i) {
    for (CGameConsole* p : all) p->Update();
  }
  EXPECT_EQ(nullptr, a.m_engine.GetStateObjectByName(ID("Pot")));
  EXPECT_EQ(nullptr, a.m_engine.GetStateObjectByName(ID("Nothing")));
  EXPECT_EQ(&Copy(a, "Table"), a.m_engine.GetStateObjectByName(ID("Table")));
  // The single new event is the host's change of group 3, so none of B's three messages raised
  // one.
  EXPECT_EQ(before + 1, pEvents->m_events.size());
}

TEST_F(StateEngineSession, APeerThatLeavesTakesExactlyItsObjects) {
  a.m_peer.Disconnect(CStringToID("Bye"), false);
  ASSERT_TRUE(Run([&] {
    return b.m_engine.GetStateObjectByName(ID("Seat")) == nullptr &&
           host.m_engine.GetStateObjectByName(ID("Seat")) == nullptr && a.Status() == CNetGamePeer::NOT_CONNECTED;
  }));
  EXPECT_NE(nullptr, b.m_engine.GetStateObjectByName(ID("Table")));
  // The engine forgets the peer itself along with the peer's objects.
  EXPECT_EQ(nullptr, b.m_engine.GetPeerEngine(1));
  EXPECT_EQ(Engine::STATUS_NOT_STARTED, a.m_engine.GetStatus());
  // The leaver detaches its own seat as well as its copy of the host's table.
  EXPECT_FALSE(aFactory.Object("Seat").m_bIsAttached);
  EXPECT_FALSE(aFactory.Object("Table").m_bIsAttached);
}

TEST_F(StateEngineSession, AFactoryObjectAttachedAlreadyIsNotAddedAgain) {
  hostFactory.Alias("Twin", "Table");
  // The factory answers "Twin" with the table object, which is attached under its own name. The
  // add must fail without disturbing that first attachment.
  EXPECT_FALSE(host.m_engine.AddLocalStateObject(ID("Twin"), kWriteOnly, kReadOnly, 10));
  EXPECT_EQ(nullptr, host.m_engine.GetStateObjectByName(ID("Twin")));
  EXPECT_EQ(&hostFactory.Object("Table"), host.m_engine.GetStateObjectByName(ID("Table")));
}

TEST_F(StateEngineSession, DestroyingAnAttachedLocalObjectRemovesItsCopies) {
  hostFactory.Add("Table", 0);  // replaces (destroys) the host's attached table
  // The host's engine lets go of the object at once, before any console is updated; the clients
  // learn of it in the rounds that follow.
  EXPECT_EQ(nullptr, host.m_engine.GetStateObjectByName(ID("Table")));
  // The copies belong to the clients' factories and still exist after they are detached, so they
  // can be read here.
  ASSERT_TRUE(Run([&] { return !Copy(a, "Table").m_bIsAttached && !Copy(b, "Table").m_bIsAttached; }));
  EXPECT_EQ(1, bEvents.Count(Engine::EVENT_STATE_OBJECT_REMOVED, ID("Table")));
  EXPECT_TRUE(Copy(b, "Seat").m_bIsAttached);
  EXPECT_EQ(Engine::STATUS_SYNCED, b.m_engine.GetStatus());
}

TEST_F(StateEngineSession, AfterAHostMigrationTheNewHostsObjectsAreOwnedByPeerZero) {
  // What B's game peer tells of a migration in which A became the host.
  b.m_peer.m_playerEventDispatcher.Dispatch(
      CNetGamePeer::CPlayerEvent(CNetGamePeer::EVENT_PLAYER_LEFT, 0, CNetGamePeer::REASON_TIMED_OUT, nullptr));
  EXPECT_FALSE(Copy(b, "Table").m_bIsAttached);
  b.m_peer.m_hostMigrationEventDispatcher.Dispatch(
      CNetGamePeer::CHostMigrationEvent(CNetGamePeer::EVENT_MIGRATION_FINISHED, 1));
  // The seat belonged to peer 1. The migration event names 1 as the new host, so that peer and its
  // objects are now known as 0.
  EXPECT_EQ(0u, Copy(b, "Seat").m_iOwnerID);
  EXPECT_NE(nullptr, b.m_engine.GetPeerEngine(0));
  // The peer engine moved to its new number and left no second entry under the old one.
  EXPECT_EQ(nullptr, b.m_engine.GetPeerEngine(1));
}

TEST_F(StateEngineSession, DestroyingAnAttachedRemoteCopyStopsTheEngine) {
  a.m_engine.RemoveLocalStateObject(ID("Table"));  // a copy: refused
  EXPECT_TRUE(Copy(a, "Table").m_bIsAttached);
  bFactory.Add("Table", 0);  // replaces (destroys) B's attached copy
  // Destroying an object at its owner removes just that object. A copy is not B's to remove, so
  // here the whole engine stops and its list is emptied.
  EXPECT_EQ(Engine::STATUS_NOT_STARTED, b.m_engine.GetStatus());
  EXPECT_EQ(nullptr, b.m_engine.GetHeadStateObject());
}
}  // namespace
