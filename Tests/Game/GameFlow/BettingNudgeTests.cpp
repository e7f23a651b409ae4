// The betting turns' nudges: which scripted event acts a decision out, how long a decision
// holds the table, and network games whose replicated parameters are missing or bad, which
// are logged and finished where a local game stops.
#include <memory>

#include "Game/Code/AI/PlayerDecision.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "Game/Code/Unlockables.h"
#include "Support/TestPokerTools.h"
#include "Table/Table.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// The raise count matters in the pre-flop rows: a computer player's call gives one event after two
// raises and another after one. PD_CANT_OPEN and PD_ALLIN_CHECK share an event. The answer is 0
// for a phase outside the betting, for PD_NONE and for a value past PD_CANT_OPEN.
TEST(DecisionEvents, EachDecisionHasTheEventOfWhoActsAndWhen) {
  const struct {
    bool human;
    int phase;
    int raises;
    int decision;
    u32 event;
  } cases[] = {
      {true, GAME_PHASE_FLOP, 0, PD_RAISE, 0x2CA0A088},
      {false, GAME_PHASE_PREFLOP, 2, PD_CALL, 0x33E70C39},       // after the second raise: PreFlop
      {false, GAME_PHASE_PREFLOP, 1, PD_CALL, 0x44E72649},       // at most one raise: PreAction
      {true, GAME_PHASE_PREFLOP, 0, PD_FOLD, 0x4E525FD1},
      {false, GAME_PHASE_TURN, 3, PD_BET, 0x4E666C64},
      {true, GAME_PHASE_RIVER, 0, PD_CHECK, 0x82658D9A},
      {false, GAME_PHASE_HAND_OVER, 0, PD_ALLIN, 0x1DB93255},    // after the river: the river's
      {false, GAME_PHASE_FLOP, 0, PD_CANT_OPEN, 0xCDA47FA7},
      {true, GAME_PHASE_TURN, 0, PD_ALLIN_CHECK, 0xCDA47FA7},
      {false, GAME_PHASE_HAND_INIT, 0, PD_CALL, 0},
      {true, MAX_GAME_PHASES, 0, PD_CALL, 0},
      {false, GAME_PHASE_FLOP, 0, PD_NONE, 0},
      {false, GAME_PHASE_FLOP, 0, PD_CANT_OPEN + 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gDecisionEventID(c.human, c.phase, c.raises, c.decision), c.event)
        << c.human << " phase " << c.phase << " raises " << c.raises << " decision " << c.decision;
  }
}

// Puts one character into the scene for the player at kSeat, then drives the betting nudges by
// hand. A test writes an entry with DecisionEntry, passes its key to Present once per frame, and
// reads the outcome from the scripted event manager and from whether the entry is still in the
// table.
class CBettingNudgeTest : public CGameFlowTest {
 protected:
  static constexpr int kSeat = 3;
  // Set as the system's last frame time, so each Present call stands for a sixtieth of a second
  // when a hold is measured.
  static constexpr f32 kFrame = 1.0f / 60.0f;

  void SetUp() override {
    // The base fixture comes first, because everything below reaches into the game through Game().
    CGameFlowTest::SetUp();
    ASSERT_NE(Game()->m_pNudgeParamTable, nullptr);
    m_pPlayer = Game()->GetPlayer(kSeat);
    ASSERT_NE(m_pPlayer, nullptr);
    // The object carries the ID made from the player's session index, which ties the character to
    // this player and no other.
    m_pObject = std::make_unique<CCompositeObject>(gGetPlayerID(m_pPlayer->m_SessionPlayerIndex));
    m_pCharacter = new CPokerPlayerComponent(nullptr, nullptr, false, m_pPlayer);
    m_pObject->AddComponent(m_pCharacter);
    // One breath counts as already done, so events start on the first call. The test of the breath
    // sets this back to 0.
    m_pCharacter->m_BreatheCycles = 1;
    CSystem::s_pCSystem->m_LastFrameTime = kFrame;
    // The manager's count carries over from earlier tests, so the tests compare against this value
    // and not against 0.
    m_iEventsBefore = CScriptedEventManager::Get()->m_iEventsStarted;
  }

  void TearDown() override {
    // Several tests switch to a network mode, so the local mode is put back here even when a test
    // stops early on a failed ASSERT.
    Game()->m_netMode = SESSION_LOCAL;
    // The character holds a pointer to the game's player, so it goes before the base fixture takes
    // its own set-up down.
    m_pObject.reset();
    CGameFlowTest::TearDown();
  }

  // A finished decision's entry as the rules engine writes it.
  u32 DecisionEntry(int seat, int decision, int phase) {
    // The table picks a name not yet in use, and that name is the key the nudge carries as its
    // parameter.
    CTable* entry = Game()->m_pNudgeParamTable->AddUniqueTable();
    entry->AddInteger(NudgeKeys::kPlayerIndex, seat);
    entry->AddInteger(NudgeKeys::kLastDecision, decision);
    entry->AddInteger(NudgeKeys::kGamePhase, phase);
    return entry->GetName();
  }

  static bool HasEntry(u32 key) {
    CTable* entry = nullptr;
    return Game()->m_pNudgeParamTable->TryToGetTable(key, entry);
  }

  // One frame of the decision's nudge; true once it is done.
  static bool Present(u32 key) {
    // Sets the active nudge and its parameters as well as passing them to the handler. Nothing
    // else in the nudge is reset, so its progress carries over from one call to the next. The
    // handler returns the nudge's own type when it is finished and something else while it still
    // holds the table.
    CNudge& nudge = Game()->m_Nudge;
    nudge.mActiveNudge = NS_PLAYER_BETTING_COMPLETE;
    nudge.mActiveParams = key;
    return Flow().HandleAIEvent(NS_PLAYER_BETTING_COMPLETE, key, 0) == NS_PLAYER_BETTING_COMPLETE;
  }

  static int EventsStarted() { return CScriptedEventManager::Get()->m_iEventsStarted; }

  CPokerPlayer* m_pPlayer = nullptr;
  std::unique_ptr<CCompositeObject> m_pObject;
  CPokerPlayerComponent* m_pCharacter = nullptr;
  int m_iEventsBefore = 0;
};

TEST_F(CBettingNudgeTest, ADecisionPlaysItsEventAndHoldsTheTableWhileItsAnimationIsImportant) {
  EmptyRing();
  Game()->m_NumRaisesThisRound = 2;
  const u32 key = DecisionEntry(kSeat, PD_CALL, GAME_PHASE_FLOP);
  m_pCharacter->m_AnimIsImportant = 1;
  EXPECT_FALSE(Present(key));
  EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, 0xA464565Du);
  EXPECT_EQ(CScriptedEventManager::Get()->m_iCurrentSeat, kSeat);
  EXPECT_EQ(CScriptedEventManager::Get()->m_pCurrentActor, m_pCharacter);
  // 600 frames are ten seconds, twice the limit that ends the hold in a network game, so a limit
  // wrongly applied offline would show here.
  for (int frame = 0; frame < 600; ++frame) {
    ASSERT_FALSE(Present(key)) << "offline the animation holds the table, frame " << frame;
  }
  m_pCharacter->m_AnimIsImportant = 0;
  EXPECT_TRUE(Present(key));
  EXPECT_FALSE(HasEntry(key)) << "the entry is consumed";
  // One event over all 602 calls: the event starts once and is not started again while the table
  // waits.
  EXPECT_EQ(EventsStarted(), m_iEventsBefore + 1);
}

TEST_F(CBettingNudgeTest, OfflineTheCharacterFinishesABreathFirst) {
  EmptyRing();
  m_pCharacter->m_BreatheCycles = 0;
  const u32 key = DecisionEntry(kSeat, PD_FOLD, GAME_PHASE_TURN);
  EXPECT_FALSE(Present(key));
  EXPECT_EQ(EventsStarted(), m_iEventsBefore) << "no event before the breath";
  m_pCharacter->m_BreatheCycles = 1;
  // The same key works again because the waiting frame left the entry in place. This call starts
  // the event, and the decision then goes on holding the table.
  EXPECT_FALSE(Present(key));
  EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, 0xFBAED5D9u);
}

TEST_F(CBettingNudgeTest, AnEarlyPreFlopActionOfTheShownComputerPlayerEndsInTheSameCall) {
  EmptyRing();
  Game()->m_WhoIsDisplayed = kSeat;
  ASSERT_EQ(Game()->GetWhoIsDisplayed(), m_pPlayer);
  // The early end is set up with more than two players in the game, so the test makes sure of that
  // first.
  ASSERT_GT(Game()->m_NumPlayersActiveInGame, 2);
  // An important animation would normally hold the table, so a Present that is done at once can
  // only come from the early pre-flop rule.
  m_pCharacter->m_AnimIsImportant = 1;
  Game()->m_NumRaisesThisRound = 1;
  const u32 early = DecisionEntry(kSeat, PD_CALL, GAME_PHASE_PREFLOP);
  EXPECT_TRUE(Present(early));
  EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, 0x44E72649u);
  EmptyRing();
  // The one thing changed from the case above is the raise count, from 1 to 2, and that is enough
  // to make the table wait again.
  Game()->m_NumRaisesThisRound = 2;
  const u32 late = DecisionEntry(kSeat, PD_CALL, GAME_PHASE_PREFLOP);
  EXPECT_FALSE(Present(late)) << "after the second raise the call is watched";
}

TEST_F(CBettingNudgeTest, ANetworkDecisionHoldsTheTableAtMostFiveSeconds) {
  EmptyRing();
  Game()->m_netMode = SESSION_HOST;
  m_pCharacter->m_AnimIsImportant = 1;
  const u32 key = DecisionEntry(kSeat, PD_BET, GAME_PHASE_RIVER);
  EXPECT_FALSE(Present(key));
  int frames = 0;
  // Counts the frames that still hold after the first call. The animation stays important
  // throughout, so only the time limit can end the loop, and the ASSERT stops it after 1000 frames
  // if that limit never comes.
  while (!Present(key)) {
    ++frames;
    ASSERT_LT(frames, 1000);
  }
  // Together the two bounds allow one frame either way, since the first call and the float sum may
  // shift the end: about 298 to 301 counted frames at 60 a second.
  EXPECT_GE((frames + 1) * kFrame, 5.0f - kFrame);
  EXPECT_LE(frames * kFrame, 5.0f + kFrame);
}

// A player who left, or one without a character in the scene, has nothing to act out.
TEST_F(CBettingNudgeTest, APlayerWhoLeftOrHasNoCharacterEndsTheDecisionAtOnce) {
  EmptyRing();
  // The first seat lies beyond the table, so it has no player. The second is a seat SetUp gave no
  // character.
  for (int seat : {CGameFlow::kMaxSeats + 2, kSeat + 1}) {
    const u32 key = DecisionEntry(seat, PD_CALL, GAME_PHASE_FLOP);
    EXPECT_TRUE(Present(key)) << seat;
    EXPECT_FALSE(HasEntry(key));
  }
  EXPECT_EQ(EventsStarted(), m_iEventsBefore);
}

// A network game's parameters come from the host: what cannot be presented is finished;
// a local game's faults stop the program.
TEST_F(CBettingNudgeTest, BadParametersFinishANetworkNudgeAndStopALocalOne) {
  // The threadsafe style runs the test binary again for each death check instead of only forking,
  // which matters when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EmptyRing();
  const u32 badPhase = DecisionEntry(kSeat, PD_CALL, 7);
  // The call that dies does so in a child process, so the entry is still in this process's table
  // for the client case below.
  EXPECT_DEATH(Present(badPhase), "not during a valid game phase. gamePhase=7");
  EXPECT_DEATH(Present(0x1234), "Parameters for nudge not found");

  Game()->m_netMode = SESSION_CLIENT;
  // The same bad entry that stops a local game is finished and removed in a client's game, and no
  // event plays.
  EXPECT_TRUE(Present(badPhase));
  EXPECT_FALSE(HasEntry(badPhase));
  EXPECT_TRUE(Present(0x1234));
  EXPECT_EQ(EventsStarted(), m_iEventsBefore);

  CTable* table = Game()->m_pNudgeParamTable;
  // Taken away only for the one call and put back afterwards, because the game still owns the
  // table and the teardown may need it. Even in local mode a missing table ends the nudge quietly,
  // unlike a missing entry.
  Game()->m_pNudgeParamTable = nullptr;
  Game()->m_netMode = SESSION_LOCAL;
  EXPECT_TRUE(Present(0x1234)) << "without a parameter table there is nothing to present";
  Game()->m_pNudgeParamTable = table;
}

// The turn nudges: an entry naming a seat without a player is dropped; a turn in a phase
// without an event is a fault.
TEST_F(CBettingNudgeTest, TurnNudgesPlayTheirEventsForTheLocalHumanOrTheComputer) {
  EmptyRing();
  // Like DecisionEntry but without a last decision, since a turn that is only starting has none.
  auto turnEntry = [](int seat, int phase) {
    CTable* entry = Game()->m_pNudgeParamTable->AddUniqueTable();
    entry->AddInteger(NudgeKeys::kPlayerIndex, seat);
    entry->AddInteger(NudgeKeys::kGamePhase, phase);
    return entry->GetName();
  };
  auto run = [](eNudgeTypes type, u32 key) {
    Game()->m_Nudge.mActiveNudge = type;
    Game()->m_Nudge.mActiveParams = key;
    return Flow().HandleAIEvent(type, key, 0);
  };
  u32 key = turnEntry(kSeat, GAME_PHASE_TURN);
  EXPECT_EQ(run(NS_NEW_UP_PLAYER, key), NS_NEW_UP_PLAYER);
  // The event arrays are indexed by betting round: the flop is 1, the turn 2 and the river 3.
  EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, CGameFlow::ms_iEventID_StartAI_IsUp[2]);
  EXPECT_FALSE(HasEntry(key));

  // Both flags are needed to make the player at this seat the local human, whose turns take their
  // events from the human arrays.
  m_pPlayer->m_bIsAI = false;
  m_pPlayer->m_bIsLocal = true;
  key = turnEntry(kSeat, GAME_PHASE_FLOP);
  EXPECT_EQ(run(NS_NEW_UP_PLAYER, key), NS_NEW_UP_PLAYER);
  EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, CGameFlow::ms_iEventID_StartHuman_IsUp[1]);
  key = turnEntry(kSeat, GAME_PHASE_RIVER);
  EXPECT_EQ(run(NS_NEW_DISPLAYED_PLAYER, key), NS_NEW_DISPLAYED_PLAYER);
  EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, CGameFlow::ms_iEventID_StartHuman_Displayed[3]);
  EXPECT_FALSE(HasEntry(key));
  m_pPlayer->m_bIsAI = true;
  m_pPlayer->m_bIsLocal = false;

  // Taken after the three turns that play an event, so the check at the end covers just the two
  // entries that must play none.
  const int started = EventsStarted();
  key = turnEntry(CGameFlow::kMaxSeats + 1, GAME_PHASE_FLOP);
  EXPECT_EQ(run(NS_NEW_DISPLAYED_PLAYER, key), NS_NEW_DISPLAYED_PLAYER);
  EXPECT_FALSE(HasEntry(key));
  // The hand-over phase has no turn event. A local game would stop on it, so the dropped entry is
  // tested as a client.
  Game()->m_netMode = SESSION_CLIENT;
  key = turnEntry(kSeat, GAME_PHASE_HAND_OVER);
  EXPECT_EQ(run(NS_NEW_UP_PLAYER, key), NS_NEW_UP_PLAYER);
  EXPECT_FALSE(HasEntry(key));
  EXPECT_EQ(EventsStarted(), started);
}

// A computer player's turn: "Skip CPU Betting" offline when the option allows it, and online
// the key player's pre-move unless his raise is the one to answer or he has nothing to decide.
TEST_F(CBettingNudgeTest, AComputerTurnOffersSkippingOfflineAndThePreMoveOnline) {
  const u32 kSkipCPUBettingOption = 0xA0421C44;
  // Game options are global, so the value found here is put back at the end for the tests that
  // follow.
  const int savedOption = gGetGameOption(kSkipCPUBettingOption);
  CPokerGame& game = *Game();
  CPokerPlayer* key = game.GetPlayer(0);
  // The key player has to be someone other than the computer player whose turn is shown, or the
  // buttons would be about his own turn.
  ASSERT_NE(key, m_pPlayer);
  CPokerPlayer* savedKey = game.GetKeyPlayer();
  game.SetKeyPlayer(key);
  game.m_GameState = GS_BETTING;
  game.m_WhoIsDisplayed = kSeat;
  const struct SCase {
    const char* name;
    ePokerSessionNetMode mode;
    ePokerGameType gameType;
    int skipOption;
    // Seat 0 is the key player himself, kSeat the computer player and -1 nobody. Only the row with
    // 0 makes the key player's own raise the one to answer.
    int lastRaiser;
    int owes;
    ePlayerDecision lastDecision;
    eDecisionStatus decided;
    bool folded;
    const char* text1;
    const char* text2;
  } cases[] = {
      {"offline", SESSION_LOCAL, PG_TEXAS_HOLD_EM, 1, kSeat, 10, PD_NONE, DECISION_NOT_MADE, false,
       "Skip CPU Betting", nullptr},
      {"offline omaha", SESSION_LOCAL, PG_OMAHA, 1, kSeat, 10, PD_NONE, DECISION_NOT_MADE, false,
       "Faster CPU Betting", nullptr},
      {"option off", SESSION_LOCAL, PG_TEXAS_HOLD_EM, 0, kSeat, 10, PD_NONE, DECISION_NOT_MADE, false, nullptr,
       nullptr},
      {"online", SESSION_CLIENT, PG_TEXAS_HOLD_EM, 1, kSeat, 10, PD_NONE, DECISION_NOT_MADE, false, nullptr,
       "Pre-move"},
      {"online, chosen", SESSION_CLIENT, PG_TEXAS_HOLD_EM, 1, -1, 10, PD_NONE, DECISION_PREMOVE_MADE, false,
       nullptr, "Change Pre-move"},
      {"online, the last raiser", SESSION_CLIENT, PG_TEXAS_HOLD_EM, 1, 0, 10, PD_NONE, DECISION_NOT_MADE, false,
       nullptr, nullptr},
      {"online, called and owes nothing", SESSION_CLIENT, PG_TEXAS_HOLD_EM, 1, kSeat, 0, PD_CALL,
       DECISION_NOT_MADE, false, nullptr, nullptr},
      {"online, checked and owes nothing", SESSION_CLIENT, PG_TEXAS_HOLD_EM, 1, kSeat, 0, PD_CHECK,
       DECISION_NOT_MADE, false, nullptr, "Pre-move"},
      {"online, folded", SESSION_CLIENT, PG_TEXAS_HOLD_EM, 1, kSeat, 10, PD_NONE, DECISION_NOT_MADE, true, nullptr,
       nullptr},
  };
  // Each pass sets every field the rows differ in, so no case depends on the one before it.
  for (const SCase& c : cases) {
    game.m_netMode = c.mode;
    game.m_GameType = c.gameType;
    gSetGameOption(kSkipCPUBettingOption, c.skipOption);
    game.m_LastRaisePlayerIndex = c.lastRaiser;
    // The key player has put in nothing this round, so the bet is exactly what he owes: 10 - 0 =
    // 10. With 0 owed, a player who called gets no button, while one who checked is still offered
    // the pre-move.
    game.m_Bet = c.owes;
    key->m_TotalBetThisRound = 0;
    key->m_LastDecision = c.lastDecision;
    key->m_IsDecided = c.decided;
    key->m_bIsFolded = c.folded;
    const SActionButtons buttons = gComputerTurnButtons(game);
    EXPECT_STREQ(buttons.text1, c.text1) << c.name;
    // A button's mode follows from its text: where no text is expected, the button must do nothing
    // as well.
    EXPECT_EQ(buttons.mode1, c.text1 != nullptr ? ACTION_BUTTON_SKIP_CPU_BETTING : ACTION_BUTTON_DO_NOTHING)
        << c.name;
    EXPECT_STREQ(buttons.text2, c.text2) << c.name;
    EXPECT_EQ(buttons.mode2, c.text2 != nullptr ? ACTION_BUTTON_SHOW_PREMOVE : ACTION_BUTTON_DO_NOTHING) << c.name;
  }
  key->m_bIsFolded = false;
  game.SetKeyPlayer(savedKey);
  gSetGameOption(kSkipCPUBettingOption, savedOption);
}

// The human's turn shown while he owns the pot-odds tool: each first bet of a hand counts a use,
// and the ticker says how to read the odds on the first four uses and every tenth after.
TEST_F(CBettingNudgeTest, ThePotOddsLineShowsOnTheToolsFirstFourUsesAndEveryTenth) {
  const u32 kPotOddsTool = 0x23A533D1;
  const u32 kPotOddsLine = 0xADC2C369;
  CTestPokerTools tools(kPotOddsTool);
  const CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  // The ticker's text is looked up by this ID in the global table, so the test supplies a line of
  // its own and deletes it at the end.
  CTable::s_pGlobalTable->AddString(kPotOddsLine, "Pot odds: the pot against what you must put in");

  CPokerGame& game = *Game();
  m_pPlayer->m_bIsAI = false;
  m_pPlayer->m_bIsLocal = true;
  game.m_WhoIsUp = kSeat;
  game.m_Bet = 10;
  m_pPlayer->m_TotalBetThisRound = 0;
  EmptyRing();
  // The turn shown with the tool owned so many times; true when the line was put up.
  auto lineShown = [&](int uses, bool firstBet, int owes) {
    // The tool's unlockable value doubles as its use counter: 0 means not owned, and 1 is what the
    // first use finds.
    tools.Own(kPotOddsTool, uses);
    // PD_NONE in the first slot means he has not yet acted in this hand. A call there makes the
    // turn a later bet, which counts no use.
    m_pPlayer->m_HandBettingHistory[0][0] = firstBet ? PD_NONE : PD_CALL;
    game.m_Bet = owes;
    // Emptied first, so that text found afterwards must come from this call.
    gVitalTickerString[0] = '\0';
    CTable* entry = Game()->m_pNudgeParamTable->AddUniqueTable();
    entry->AddInteger(NudgeKeys::kPlayerIndex, kSeat);
    entry->AddInteger(NudgeKeys::kGamePhase, GAME_PHASE_FLOP);
    const u32 key = entry->GetName();
    game.m_Nudge.mActiveNudge = NS_NEW_DISPLAYED_PLAYER;
    game.m_Nudge.mActiveParams = key;
    EXPECT_EQ(Flow().HandleAIEvent(NS_NEW_DISPLAYED_PLAYER, key, 0), NS_NEW_DISPLAYED_PLAYER);
    return gVitalTickerString[0] != '\0';
  };
  // Runs past the third multiple of ten. The line is expected on uses 1 to 4, 10, 20 and 30, and
  // not on 5 to 9 or 31.
  for (int uses = 1; uses <= 31; ++uses) {
    const bool shown = uses < 5 || uses % 10 == 0;
    EXPECT_EQ(lineShown(uses, true, 10), shown) << "use " << uses;
    // The count goes up by one on every first bet, with or without the line, or the tenth use
    // would never be reached.
    EXPECT_EQ(unlockables.DoesUserHaveUnlockable(kPotOddsTool, eUNLOCKABLE_POKER_TOOLS), uses + 1) << "a use counted";
  }
  const struct {
    const char* name;
    int uses;
    bool firstBet;
    int owes;
  } unused[] = {{"not owned", 0, true, 10}, {"not his first bet", 2, false, 10}, {"nothing to call", 2, true, 0}};
  // Each row breaks a single condition. A count of 2 would otherwise show the line, so the missing
  // line and the unchanged count come from that condition alone.
  for (const auto& c : unused) {
    EXPECT_FALSE(lineShown(c.uses, c.firstBet, c.owes)) << c.name;
    EXPECT_EQ(unlockables.DoesUserHaveUnlockable(kPotOddsTool, eUNLOCKABLE_POKER_TOOLS), c.uses) << c.name;
  }

  m_pPlayer->m_HandBettingHistory[0][0] = PD_NONE;
  m_pPlayer->m_bIsAI = true;
  m_pPlayer->m_bIsLocal = false;
  CTable::s_pGlobalTable->Delete(kPotOddsLine);
}

}  // namespace
