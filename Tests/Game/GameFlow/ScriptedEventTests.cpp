// The scripted table events over a real table of nine: aliases, the replacement of a short
// table, the camera angle kept by a continuation and drawn otherwise, the acting seat's
// camera, the picture-in-picture window's seat and a missing table of it, fixed phrases, the
// speech buffer and the bluff phrase sets taking turns.
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/AI/Hand.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/Components/VoiceAnimComponent.h"
#include "Game/Code/Components/PIPCameraComponent.h"
#include "Game/Code/PicInPicView.h"
#include "Game/Code/VoiceAnim.h"
#include "Engine2/Code/Assets/SceneLights.h"
#include "Engine2/Code/System/KYVGfx/GfxSys.h"
#include "GfxHost.h"
#include "GameFlowFixture.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ShellSounds.h"
#include "Table/Table.h"

namespace {

// Feeds the scripted event manager with event tables built by hand and checks which event, camera,
// phrase, crowd sound and picture-in-picture window it settles on. SetCurrentEvent resolves the
// event id and leaves its choices in the manager's public fields, and GetActorVO then picks a
// phrase for the current event. The manager is shared by all the tests and holds pointers into the
// test's tables, so SetUp points it at a fresh table and TearDown detaches it. Tests add further
// events to that table after Init, just before they play them.
const u32 kReplacement = 0x36E85ADF;
const u32 kContinuations = 0x4078EF55;
const u32 kCameraSet = 0x5B8A2245;
const u32 kPIPSet = 0x1E3DF5B0;
const u32 kActorVO = 0x5D38A5F9;

u32 ID(const char* name) { return CStringToID(name); }

class CScriptedEventTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    CTable* global = CTable::s_pGlobalTable;
    global->Delete(ID("TestEvents"));
    m_pEvents = global->AddTable(ID("TestEvents"));
    // Two angles of nine seats' cameras: "Cam<angle>_<seat>".
    CTable* cameras = m_pEvents->AddTable(ID("BetCameras"));
    for (int angle = 0; angle < 2; ++angle) {
      CTable* row = cameras->AddTableToTail();
      for (int seat = 0; seat < 9; ++seat) {
        row->AddSysIDToTail(ID(("Cam" + std::to_string(angle) + "_" + std::to_string(seat)).c_str()));
      }
    }
    CTable* bet = m_pEvents->AddTable(ID("Bet"));
    bet->AddSysID(kCameraSet, ID("BetCameras"));
    bet->AddSysID(kReplacement, ID("HeadsUpBet"));
    // Listing Call here makes it a continuation of Bet, so the angle drawn for Bet carries over to
    // it.
    bet->AddTable(kContinuations)->AddSysIDToTail(ID("Call"));
    // No table is added under HeadsUpCam, so this event's camera is the id itself.
    m_pEvents->AddTable(ID("HeadsUpBet"))->AddSysID(kCameraSet, ID("HeadsUpCam"));
    m_pEvents->AddTable(ID("Call"))->AddSysID(kCameraSet, ID("BetCameras"));
    // An alias is an id stored where an event's table would be.
    m_pEvents->AddSysID(ID("CallAlias"), ID("Call"));
    Manager()->Init(ID("TestEvents"));
    // Cleared so that the first event of a test cannot count as the continuation of one from an
    // earlier test.
    Manager()->m_pCurrentEvent = nullptr;
  }
  void TearDown() override {
    // The manager outlives the test, so its pointers are dropped before the table they lead into
    // is deleted.
    Manager()->m_pEventsTable = nullptr;
    Manager()->m_pCurrentEvent = nullptr;
    CTable::s_pGlobalTable->Delete(ID("TestEvents"));
    CGameFlowTest::TearDown();
  }
  static CScriptedEventManager* Manager() { return CScriptedEventManager::Get(); }
  // Plays an event without a character. A false result does not mean that the event was refused,
  // since event and camera may have changed all the same, so the tests look at the manager's
  // fields.
  static bool Set(const char* event, int actor) { return Manager()->SetCurrentEvent(ID(event), nullptr, actor, nullptr); }

  CTable* m_pEvents = nullptr;
};

TEST_F(CScriptedEventTest, AShortTablePlaysTheReplacementAndAliasesAreFollowed) {
  // Three active players keep the event and two bring its replacement, so the limit lies between
  // them.
  Game()->m_NumPlayersActiveInGame = 3;
  Set("Bet", 0);
  EXPECT_EQ(Manager()->m_iCurrentEvent, ID("Bet"));
  Game()->m_NumPlayersActiveInGame = 2;
  Set("Bet", 0);
  EXPECT_EQ(Manager()->m_iCurrentEvent, ID("HeadsUpBet"));
  EXPECT_EQ(Manager()->m_iCurrentCamera, ID("HeadsUpCam"));  // a camera set without its table
  Game()->m_NumPlayersActiveInGame = 9;
  Set("CallAlias", 0);
  EXPECT_EQ(Manager()->m_iCurrentEvent, ID("Call"));
  // An event the table lacks changes nothing.
  EXPECT_FALSE(Set("Nowhere", 0));
  EXPECT_EQ(Manager()->m_iCurrentEvent, ID("Call"));
  EXPECT_FALSE(Manager()->m_bEventReady);
}

TEST_F(CScriptedEventTest, AContinuationKeepsTheAngleAndTheActingSeatChoosesTheCamera) {
  Game()->m_NumPlayersActiveInGame = 9;
  // With two angles a single match could be luck. If Call drew its own angle evenly, twenty
  // matches in a row would come up about once in a million runs.
  for (int draw = 0; draw < 20; ++draw) {
    Set("Bet", 3);
    const int angle = Manager()->m_iCurrentCameraAngleIndex;
    ASSERT_GE(angle, 0);
    ASSERT_LT(angle, 2);
    Set("Call", 3);
    EXPECT_EQ(Manager()->m_iCurrentCameraAngleIndex, angle);
  }
  // An actor outside 0..8 acts from seat 0.
  Set("Call", 12);
  const int angle = Manager()->m_iCurrentCameraAngleIndex;
  EXPECT_EQ(Manager()->m_iCurrentCamera, ID(("Cam" + std::to_string(angle) + "_0").c_str()));
  // The camera column is the seat, which need not equal the player index. A result that is not
  // below 9 falls back to column 0, as an actor out of range does.
  const unsigned long seat = Flow().m_NodeManager.GetSeatNumByPlayerIndex(5);
  Manager()->m_iActorIndex = 5;
  // The angle is given here and not drawn, so the expected name is known: seat 4 would give
  // "Cam1_4".
  ASSERT_TRUE(Manager()->SetCurrentCameraIndex(1));
  EXPECT_EQ(Manager()->m_iCurrentCamera, ID(("Cam1_" + std::to_string(seat < 9 ? seat : 0)).c_str()));
}

TEST_F(CScriptedEventTest, AMissingPictureInPictureTableLeavesNoPictureInPictureCamera) {
  // Call keeps its own camera set, so only the picture-in-picture half fails: its camera is 0 and
  // its angle -1, while the main camera is still chosen.
  m_pEvents->GetTable(ID("Call"), true)->AddSysID(kPIPSet, ID("NoSuchTable"));
  EXPECT_FALSE(Set("Call", 0));
  EXPECT_EQ(Manager()->m_iCurrentPIPCamera, 0u);
  EXPECT_EQ(Manager()->m_iCurrentPIPCameraAngleIndex, -1);
  EXPECT_NE(Manager()->m_iCurrentCamera, 0u);
}

TEST_F(CScriptedEventTest, PhrasesByTextOrIdAndTheSpeechBuffer) {
  CTable* call = m_pEvents->GetTable(ID("Call"), true);
  // The entry is read on each GetActorVO call, so changing the table is enough and the event is
  // not set again. A text gives its id, an id that names no category is itself the phrase, and no
  // entry gives 0.
  call->AddString(kActorVO, "call_line_1");
  Set("Call", 0);
  EXPECT_EQ(Manager()->GetActorVO(-1), ID("call_line_1"));
  call->AddSysID(kActorVO, ID("NotACategory"));
  EXPECT_EQ(Manager()->GetActorVO(-1), ID("NotACategory"));
  call->Delete(kActorVO);
  EXPECT_EQ(Manager()->GetActorVO(-1), 0u);

  // The same phrase sits in two slots, so removing only the first copy would leave it in the
  // buffer.
  Manager()->m_PlayerSpeechBuffer[7] = ID("VM1_a");
  Manager()->m_PlayerSpeechBuffer[31] = ID("VM1_a");
  EXPECT_TRUE(Manager()->InPlayerVOBuffer(ID("VM1_a")));
  Manager()->RemoveFromPlayerVOBuffer(ID("VM1_a"));
  EXPECT_FALSE(Manager()->InPlayerVOBuffer(ID("VM1_a")));

  // Which set comes first is left open, so the calls are compared with each other: the second
  // differs from the first, and the third equals it.
  const u32 first = Manager()->GetBluffSubtable();
  const u32 second = Manager()->GetBluffSubtable();
  EXPECT_NE(first, second);
  EXPECT_EQ(Manager()->GetBluffSubtable(), first);
  EXPECT_TRUE(first == 0x6E93C683u || second == 0x6E93C683u);
}

// A character of three phrases in a category: each is said once, then the character is
// silent once and his phrases leave the buffer, so that any may come again.
TEST_F(CScriptedEventTest, ACharacterRepeatsNoPhraseUntilHeHasSaidThemAll) {
  CPokerPlayer* player = Game()->GetPlayer(2);
  auto object = std::make_unique<CCompositeObject>(gGetPlayerID(player->m_SessionPlayerIndex));
  auto* character = new CPokerPlayerComponent(nullptr, nullptr, false, player);
  object->AddComponent(character);
  auto* voice = new CVoiceAnimComponent("VM1");
  object->AddComponent(voice);
  // Each phrase goes into two tables: the voice table under this character's prefix and the
  // category that the event names.
  CTable* phrases = GetAnimSyncedVoicesTable()->AddTable(voice->m_characterPrefixID);
  CTable* category = CTable::s_pGlobalTable->AddTable(ID("TestCategory"));
  for (const char* phrase : {"a", "b", "c"}) {
    phrases->AddInteger(ID(phrase), 1);
    category->AddSysIDToTail(ID(phrase));
  }
  m_pEvents->AddTable(ID("Speak"))->AddSysID(kActorVO, ID("TestCategory"));
  // The character is passed along, unlike in Set, so that GetActorVO has a speaker whose phrases
  // it can track.
  ASSERT_FALSE(Manager()->SetCurrentEvent(ID("Speak"), character, 2, nullptr));
  ASSERT_EQ(Manager()->m_iCurrentEvent, ID("Speak"));
  // Emptied after the event is set, so that the three calls below start at slot 0 and leave the
  // index at 3.
  std::memset(Manager()->m_PlayerSpeechBuffer, 0, sizeof Manager()->m_PlayerSpeechBuffer);
  Manager()->m_iBufferIndex = 0;

  std::set<u32> said;
  for (int i = 0; i < 3; ++i) {
    const u32 phrase = Manager()->GetActorVO(-1);
    EXPECT_TRUE(phrase == ID("a") || phrase == ID("b") || phrase == ID("c")) << i;
    said.insert(phrase);
  }
  EXPECT_EQ(said.size(), 3u);
  EXPECT_EQ(Manager()->m_iBufferIndex, 3);
  // On the fourth call a, b and c are all in the buffer, so nothing is left to say. The same call
  // empties the buffer, which lets the fifth give one of them again.
  EXPECT_EQ(Manager()->GetActorVO(-1), 0u);
  for (u32 entry : Manager()->m_PlayerSpeechBuffer) {
    EXPECT_EQ(entry, 0u);
  }
  EXPECT_NE(said.count(Manager()->GetActorVO(-1)), 0u);
  // TearDown deletes only TestEvents, so these two tables are removed here.
  CTable::s_pGlobalTable->Delete(ID("TestCategory"));
  GetAnimSyncedVoicesTable()->Delete(voice->m_characterPrefixID);
}

// The winner's reaction: the crowd applauds a big win loudly and a small one softly, and
// groans instead when the human lost more than 40 percent of his stack with the worse hand.
TEST_F(CScriptedEventTest, TheCrowdReactsToTheWinByItsSizeAndToTheHumansLoss) {
  StartTestAudio();
  CLevel level;
  ASSERT_TRUE(CLevelManager::Get()->GetCurrentLevel(level));
  level.m_pLevelTable->AddInteger(0x4382EB53, 1);  // crowd sounds at this venue
  m_pEvents->AddTable(ID("Win"))->AddSysID(0x28F298B1, 0x6E133E2B);
  CPokerPlayer* key = Game()->GetPlayer(0);
  CPokerPlayer* winner = Game()->GetPlayer(1);
  Game()->SetKeyPlayer(key);
  auto object = std::make_unique<CCompositeObject>(gGetPlayerID(winner->m_SessionPlayerIndex));
  auto* character = new CPokerPlayerComponent(nullptr, nullptr, false, winner);
  object->AddComponent(character);
  Game()->m_NumShowdownPlayers = 2;
  Game()->SetShowdownPlayer(0, winner);
  Game()->SetShowdownPlayer(1, key);
  // The key player holds the worse hand in each case, so only the amounts decide which sound is
  // played.
  winner->GetCurrentHand()->m_Score = 5 << 20;
  key->GetCurrentHand()->m_Score = 1 << 20;
  std::set<u32> big;
  std::set<u32> small;
  for (const char* clip : {"win1.vag", "win2.vag", "win3.vag", "smallCrowdLong.vag", "bigCrowdLoud.vag", "bigCrowdLong.vag"}) {
    big.insert(ID(clip));
  }
  for (const char* clip : {"smallCrowdShort1.vag", "smallCrowdShort2.vag", "smallCrowdShort3.vag"}) {
    small.insert(ID(clip));
  }
  const struct {
    int winnings;  // won on a stack of 1,000 with nothing in the pot
    int keyInPot;  // of the human's starting 1,000
    const std::set<u32>* sounds;
  } cases[] = {{500, 0, &big}, {300, 0, &small}, {500, 500, nullptr}, {500, 400, &big}};
  // Winning 500 on a stack of 1,000 is a big win and 300 a small one. In the third case the key
  // player has 500 of his 1,000 in the pot, which is 50 percent and brings the groan. In the
  // fourth he has 400, exactly 40 percent and not more, so the crowd applauds.
  for (const auto& c : cases) {
    winner->SetCash(1000);
    winner->m_CashInCurrentHand = 0;
    winner->m_WinAmount = c.winnings;
    key->m_bIsFolded = false;
    key->m_IsOut = OS_STILL_PLAYING;
    key->m_StartingHandCash = 1000;
    key->m_CashInCurrentHand = c.keyInPot;
    // Drains the sounds recorded so far, so that the second call returns only those of this event.
    TakeShellSounds();
    Manager()->SetCurrentEvent(ID("Win"), character, 1, nullptr);
    const std::vector<u32> sounds = TakeShellSounds();
    ASSERT_EQ(sounds.size(), 1u) << c.winnings << " " << c.keyInPot;
    if (c.sounds != nullptr) {
      EXPECT_EQ(c.sounds->count(sounds[0]), 1u) << c.winnings << " " << c.keyInPot;
    } else {
      EXPECT_EQ(sounds[0], 0xADF91EE0u) << c.winnings << " " << c.keyInPot;
    }
  }
  // The level's table is not the test's own, so the crowd setting is taken out again.
  level.m_pLevelTable->Delete(0x4382EB53);
}

// An event with a picture-in-picture set turns the window on with the acting seat's flight;
// hiding the picture-in-picture turns it off again.
TEST_F(CScriptedEventTest, AnEventWithAPictureInPictureSetShowsTheActingSeatsWindow) {
  // The system pointer is saved and written back after Up and again after Down, so the game keeps
  // its own system whatever the graphics host does to the pointer.
  CSystem* system = CSystem::s_pCSystem;
  CGfxHost gfx;
  gfx.Up();
  CSystem::s_pCSystem = system;
  Flow().CreateCameraObjects();
  ASSERT_NE(Flow().m_pPIPOne, nullptr);
  // A single row leaves one possible angle, so the acting seat alone decides the camera.
  CTable* seats = m_pEvents->AddTable(ID("PipSeats"))->AddTableToTail();
  for (int seat = 0; seat < 9; ++seat) {
    seats->AddSysIDToTail(ID(("Pip_" + std::to_string(seat)).c_str()));
  }
  m_pEvents->AddTable(ID("Pip"))->AddSysID(kPIPSet, ID("PipSeats"));
  Game()->m_NumPlayersActiveInGame = 9;
  CGfxSys* graphics = CSystem::GetGfxDevice();
  // The window must be off at first, or the later check would not show that the event turned it
  // on.
  ASSERT_FALSE(graphics->CameraIsActive(1));
  Set("Pip", 2);
  const int seat = static_cast<int>(Flow().m_NodeManager.GetSeatNumByPlayerIndex(2));
  EXPECT_EQ(Manager()->m_iCurrentPIPCamera, ID(("Pip_" + std::to_string(seat)).c_str()));
  // The manager's choice has to reach the camera component, which plays it as its animation.
  EXPECT_EQ(Flow().m_pPIPOne->m_iAnimID, Manager()->m_iCurrentPIPCamera);
  EXPECT_TRUE(graphics->CameraIsActive(1)) << "the window is on";
  gHidePicInPicView();
  EXPECT_FALSE(graphics->CameraIsActive(1));
  m_pEvents->AddTable(ID("Quiet"));
  Set("Quiet", 2);
  EXPECT_FALSE(graphics->CameraIsActive(1)) << "an event without a set leaves it off";
  // The camera objects were made while the graphics host was up, so they go before it comes down.
  Flow().DestroyCameraObjects();
  gfx.Down();
  CSystem::s_pCSystem = system;
}

}  // namespace

// A light set with a spot light over a graphics system whose shadow camera was never set up:
// a shot from a seat aims no shadow camera and still plays its camera.
TEST_F(CScriptedEventTest, AShotFromASeatWithoutAShadowCameraStillChoosesItsCamera) {
  CSystem* system = CSystem::s_pCSystem;
  CGfxHost gfx;
  gfx.Up();
  CSystem::s_pCSystem = system;
  ASSERT_NE(CSystem::GetGfxDevice(), nullptr);
  // The condition under test: without it the shot would have a shadow camera to aim.
  ASSERT_EQ(CSystem::GetGfxDevice()->GetShadowCamera()->m_Camera, nullptr);
  CSceneLights lights;
  CSceneLights::SLight spot;
  spot.type = CSceneLights::kTypeSpot;
  lights.m_NumLights = 1;
  lights.m_pLightList = &spot;
  CSceneLights* previous = CSceneLights::m_pCurrentLightSet;
  CSceneLights::m_pCurrentLightSet = &lights;
  Game()->m_NumPlayersActiveInGame = 9;
  EXPECT_FALSE(Set("Call", 2));
  // Set returns false here, so the chosen camera is what shows that the shot went on past the
  // shadow step.
  EXPECT_NE(Manager()->m_iCurrentCamera, 0u);
  // The global pointer leads to a local light set, so it is put back before that set goes out of
  // scope.
  CSceneLights::m_pCurrentLightSet = previous;
  // The list is the address of a local light, so it is detached before the set is destroyed.
  lights.m_NumLights = 0;
  lights.m_pLightList = nullptr;
  gfx.Down();
  CSystem::s_pCSystem = system;
}
