// The stream choice with its rings, the phrase-list player and the name chains.
#include <algorithm>
#include <cstring>
#include <string>

#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "Tests/Game/Announcer/AnnouncerFixture.h"

// Drives the commentary handler from choosing a stream, through playing a list frame by frame, to
// building chains with a player's name in them. The tests fill small phrase tables, call the
// handler and read what was played from gLastVoPhrases, whose entry 0 is the newest. MarkPlayed
// puts "-" there first, so a "-" still in place shows that nothing more was played. The handler
// remembers heard streams in m_speechBuffer, and tests that reuse phrases depend on what that ring
// holds.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

const u32 kTurnEvent = 0x80E1E300;
const u32 kQXFlopEvent = 0x08B7A5F8;
const u32 kRaise = 0x827C61D1;
const u32 kPlayerNames = 0x2CCE935E;
const u32 kOwnNames = 0xE98218EE;
const u32 kBeginning = 0x00D7CB34;

using CCommentaryTest = CAnnouncerTest;

TEST_F(CCommentaryTest, RepeatsAreRefusedForTenTriesThenTheStreamIsNone) {
  const char* const streams[] = {"S0", "S1", "S2", "S3", "S4", "S5", "S6", "S7"};
  CTable* normal = Global(kTurnEvent)->AddTable(kNormal);
  for (const char* s : streams) {
    normal->AddStringToTail(s);
  }
  // A seed whose tenth draw is the first to fall on its index.
  s32 seed = 1;
  int tenth = -1;
  for (; tenth < 0; ++seed) {
    // The probe must draw the same sequence as EngAsyncRandom for the same seed, since the seed
    // found here is handed to it later.
    CRandom16 probe(seed);
    int draws[10];
    for (int& d : draws) {
      d = probe.GetRandom(8);
    }
    // The tenth draw counts only if none of the nine before it gave the same index; otherwise its
    // stream would be accepted earlier.
    if (std::count(draws, draws + 9, draws[9]) == 0) {
      tenth = draws[9];
    }
  }
  // The loop's increment also runs after the pass that found the seed, so it is one too far.
  --seed;
  // With the other seven marked as heard, the first nine draws are refused and the tenth is
  // accepted.
  for (int i = 0; i < 8; ++i) {
    if (i != tenth) {
      m_Vo.AddVOToBuffer(Id(streams[i]));
    }
  }
  EngAsyncRandom.SetSeed(seed);
  EXPECT_STREQ(m_Vo.GetVOStream(kTurnEvent), streams[tenth]);
  // Now every stream was heard: ten repeats give the fail stream.
  EngAsyncRandom.SetSeed(seed);
  EXPECT_STREQ(m_Vo.GetVOStream(kTurnEvent), "none");
}

TEST_F(CCommentaryTest, FeaturedPlayersLinesCycleInTheirOwnRingAndAreCutToTheStream) {
  CTable* lines = Global(kQXFlopEvent);
  lines->AddStringToTail("Q1");
  lines->AddStringToTail("Q2");
  EXPECT_STREQ(m_Vo.GetVOStream(kQXFlopEvent), "Q1");
  EXPECT_STREQ(m_Vo.GetVOStream(kQXFlopEvent), "Q2");
  EXPECT_STREQ(m_Vo.GetVOStream(kQXFlopEvent), "Q1") << "a new flop line empties the ring of four first";
  EXPECT_EQ(m_Vo.m_speechBuffer[0], 0u) << "the featured player's lines stay out of the ring of 100";
  // Heard by the commentators: refused here too.
  m_Vo.AddVOToBuffer(Id("Q2"));
  EXPECT_STREQ(m_Vo.GetVOStream(kQXFlopEvent), "Q1");

  const std::string longLine(300, 'x');
  // The long line has to be the only candidate, so that the next call must choose it.
  lines->DeleteAllItems();
  lines->AddStringToTail(longLine.c_str());
  m_Vo.GetVOStream(kQXFlopEvent);
  // Of the 300 characters 255 are kept, followed by the terminating zero.
  EXPECT_EQ(std::strlen(m_Vo.m_CurrentStream), 255u);
}

TEST_F(CCommentaryTest, UnknownEventWarns) {
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  m_Vo.GetVOStream(Id("NoSuchEvent"));
  const std::string err = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  // The message is checked in two halves, so the way the table id is printed between them does not
  // matter.
  EXPECT_NE(err.find("GetVOStream() - table("), std::string::npos) << err;
  EXPECT_NE(err.find(") not handled. Is this bad?"), std::string::npos) << err;
}

TEST_F(CCommentaryTest, ThreeStreamListStartsEachStreamOnTheSixteenthSilentFrame) {
  CTable* list = Global(Id("TestPhraseList"));
  for (const char* s : {"A1", "A2", "A3"}) {
    list->AddStringToTail(s);
  }
  m_Vo.StartHostsVO(list);
  ASSERT_EQ(LastPlayed(), "A1");
  for (const char* next : {"A2", "A3"}) {
    int frames = 0;
    // The limit of 100 ends the loop if the next stream never starts; the frame count then fails
    // the check.
    while (LastPlayed() != next && frames < 100) {
      m_Vo.Update();
      ++frames;
    }
    EXPECT_EQ(frames, 16) << next;
  }
  // Forty updates are more than two gaps of 16, long enough for a further stream to show.
  for (int frame = 0; frame < 40; ++frame) {
    m_Vo.Update();
  }
  EXPECT_EQ(LastPlayed(), "A3") << "the list ends";
  EXPECT_FALSE(m_Vo.m_bVOIsPlaying);

  // Commentary switched off: the list is emptied and nothing further starts.
  m_Vo.StartHostsVO(list);
  gSetAnnouncersAllowed(false);
  MarkPlayed();
  for (int frame = 0; frame < 40; ++frame) {
    m_Vo.Update();
  }
  gSetAnnouncersAllowed(true);
  EXPECT_EQ(LastPlayed(), "-");
  // The handler works on the caller's table itself, so emptying its list empties this one.
  EXPECT_EQ(list->m_iNumItems, 0);
  EXPECT_EQ(m_Vo.m_MaxPhrases, 0);
}

TEST_F(CCommentaryTest, NameChainsPlayTheNameOrOnlySilence) {
  CPokerPlayer& named = m_Table.Player(0);
  named.m_PlayerSysID = Id("TestPlayer");
  CTable* names = Global(kPlayerNames);
  // A name is found by the path player id, kOwnNames, "Vesk", then the place in the sentence.
  Strings(names->AddTable(Id("TestPlayer"))->AddTable(kOwnNames)->AddTable(Id("Vesk")), kBeginning, {"L_name"});
  CPokerPlayer& other = m_Table.Player(1);
  other.m_PlayerSysID = Id("Nobody");
  m_Table.Player(1).m_Sex = SEX_MALE;

  // With the name in place of "#" this makes ten streams, and the chain is replaced by silence.
  const Phrase ten = {"LB", "#", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};
  const Phrase threeMarkers = {"MP", "LB", "LB", "LB", "#", "m1"};
  const Phrase eightAfterMarkers = {"MP", "LB", "#", "n1", "n2", "n3", "n4", "n5", "n6", "n7"};
  const struct {
    CPokerPlayer* player;
    Phrase phrase;
    const char* last;
    const char* beforeLast;
  } cases[] = {
      {&named, {"LB", "#", "L_raises"}, "L_raises", "L_name"},
      {&named, {"MP", "LB", "#", "L_mp"}, "L_mp", "L_name"},
      {&other, {"LB", "#", "L_other"}, "LSil_0_5", "-"},
      {&named, ten, "LSil_0_5", "-"},
      {&named, {"LB", "#", "k1", "k2", "k3"}, "k2", "k1"},  // the music system links three streams
      {&named, threeMarkers, "LSil_0_5", "-"},
      {&named, eightAfterMarkers, "LSil_0_5", "-"},
  };
  for (const auto& c : cases) {
    // Global replaces the table of the previous case, so HandleRaise finds this case's phrase
    // alone.
    CTable* male = Global(kRaise)->AddTable(kMale);
    CTable* normal = male->AddTable(kNormal)->AddTableToTail();
    for (const char* item : c.phrase) {
      if (item[0] == '#') {
        normal->AddSysIDToTail(Id("PlayerName"));
      } else {
        normal->AddStringToTail(item);
      }
    }
    m_Vo.SetPlayer(c.player);
    // Both raise marks are cleared so that each case counts as the first raise of the street, not
    // as a re-raise or one of several.
    c.player->m_bRaised = false;
    m_Vo.m_RaiseCount = 0;
    // L_name and the shared streams would otherwise count as heard from an earlier case.
    std::fill(std::begin(m_Vo.m_speechBuffer), std::end(m_Vo.m_speechBuffer), 0u);
    MarkPlayed();
    // The result is 0 because the chain is played directly and no phrase is copied for the game.
    EXPECT_EQ(m_Vo.HandleRaise(CAnnouncerVOHandler::kPhraseKey), 0) << c.phrase.back();
    EXPECT_EQ(LastPlayed(), c.last) << c.phrase.back();
    EXPECT_EQ(std::string(gLastVoPhrases[1]), c.beforeLast) << c.phrase.back();
  }
}

TEST_F(CCommentaryTest, ChipLeaderNeedsTheLargestAmountAlone) {
  for (int i = 0; i < 3; ++i) {
    m_Table.Player(i).m_StartingHandCash = 100;
  }
  // Three equal amounts of 100 give no leader; one chip more is enough.
  EXPECT_FALSE(m_Vo.IsChipLeader(0));
  m_Table.Player(0).m_StartingHandCash = 101;
  EXPECT_TRUE(m_Vo.IsChipLeader(0));
  EXPECT_FALSE(m_Vo.IsChipLeader(1));
}

}  // namespace
