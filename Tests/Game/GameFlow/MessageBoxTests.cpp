// The game winner's and the new players' boxes over the real session: their titles and
// texts from the string tables, the in-place rewrite of an open new-players box, a demo asked
// to end instead, and peer names kept to plain text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "Shell/Code/DemoManager.h"
#include "Game/Code/PlainName.h"
#include "GameFlowFixture.h"
#include "Shell/Code/ShMessageBox.h"
#include "Table/Table.h"

namespace {

const u32 kWinnerBox = 0x9CFBD08B;
const u32 kWinnerStrings = 0x79AB28FC;
const u32 kNewPlayersBox = 0x8636D775;
const u32 kNewPlayersCode = 0x6F5F8BA1;

// Gives the box functions known string and description tables. Those functions write MessageTitle
// and MessageText into the description's table, where Text reads them back, so most checks need no
// box to be drawn.
class CMessageBoxesTest : public CGameFlowTest {
 protected:
  void SetUp() override {
    CGameFlowTest::SetUp();
    CTable* strings = CTable::s_pGlobalTable->AddTable(kWinnerStrings);
    strings->AddString(0xB5B0EE63, "Nobody");
    strings->AddString(0x79833B77, "We have a winner");
    // The %s entries are formats that take the winner's name. The mixed case matters too: titles
    // are expected in capitals, while message texts keep their case.
    strings->AddString(0xE9B6CE53, "%s wins");
    strings->AddString(0xB3893A27, "%s has won the game.");
    CTable::s_pGlobalTable->AddTable(kWinnerBox);
    CTable::s_pGlobalTable->AddTable(kNewPlayersBox)->AddString(0x20796C56, "New players");
    CTable::s_pGlobalTable->AddString(0x776F9EAB, "More to come.");
    CTable::s_pGlobalTable->AddString(0xA281F7D0, "Good luck!");
  }
  void TearDown() override {
    Box().m_bIsActive = false;
    Game()->m_netMode = SESSION_LOCAL;
    CDemoManager::Get()->mDemoMode = 0;
    // The u suffix is needed: 0x776F9EAB fits in an int, so without it the list would mix int and
    // u32 and its type could not be deduced.
    for (u32 id : {kWinnerStrings, kWinnerBox, kNewPlayersBox, 0x776F9EABu, 0xA281F7D0u}) {
      CTable::s_pGlobalTable->Delete(id);
    }
    CGameFlowTest::TearDown();
  }
  static CShMessageBox& Box() { return CShManager::Get()->m_cScreenMessageBox; }
  static std::string Text(u32 box, const char* key) {
    const char* text = CTable::s_pGlobalTable->GetTable(box, true)->GetString(CStringToID(key), false);
    // A missing string becomes an empty one, because building a std::string from a null pointer is
    // undefined.
    return text != nullptr ? text : "";
  }
  // Whether the open box's parsed strings hold the text.
  static bool BoxShows(const char* text) {
    const char* buffer = Box().m_aStringBuffer;
    // The search covers the whole buffer by length; strstr would stop at the first zero byte and
    // miss any string stored after it.
    return memmem(buffer, sizeof Box().m_aStringBuffer, text, std::strlen(text)) != nullptr;
  }
  // Names the player in seat 3 and makes him the winner of a game outside any tournament; snprintf
  // cuts a name that is longer than the field.
  static void Winner(const char* name) {
    CPokerPlayer* winner = Game()->GetPlayer(3);
    std::snprintf(winner->m_Name, sizeof winner->m_Name, "%s", name);
    Game()->m_TournamentMode = TOURNAMENT_NONE;
    Game()->m_WinningPlayerIndex = 3;
  }
};

TEST_F(CMessageBoxesTest, ALongNetworkWinnersNameGetsTheFixedTitle) {
  // The rows sit on either side of the limit: in a network game 16 characters still go into the
  // title and 17 do not, while a local game shows the same 17. The message text carries the full
  // name in each row.
  struct {
    bool network;
    const char* name;
    const char* title;
  } const cases[] = {{true, "Seventeen_Letters", "WE HAVE A WINNER"},
                     {true, "Sixteen_Letters_", "SIXTEEN_LETTERS_ WINS"},
                     {false, "Seventeen_Letters", "SEVENTEEN_LETTERS WINS"}};
  for (const auto& c : cases) {
    Winner(c.name);
    Game()->m_netMode = c.network ? SESSION_HOST : SESSION_LOCAL;
    EXPECT_TRUE(gPutUpGameWinnerMessageBox());
    EXPECT_EQ(Text(kWinnerBox, "MessageTitle"), c.title) << c.name;
    EXPECT_EQ(Text(kWinnerBox, "MessageText"), std::string(c.name) + " has won the game.");
  }
  // With -1 there is no winner. The last row left the game local, so the fixed title here comes
  // from the missing winner and not from a long name.
  Game()->m_WinningPlayerIndex = -1;
  EXPECT_TRUE(gPutUpGameWinnerMessageBox());
  EXPECT_EQ(Text(kWinnerBox, "MessageTitle"), "WE HAVE A WINNER");
  EXPECT_EQ(Text(kWinnerBox, "MessageText"), "Nobody has won the game.");
}

TEST_F(CMessageBoxesTest, APeersControlBytesNeverReachTheBox) {
  // The literal is split after \x02 because B is a hex digit and would be read as part of the
  // escape. Bytes 02, 03 and 1f are dropped and 7f is kept, which leaves BTN:AMALLORY and the 7f
  // in the title.
  Winner("\x02" "BTN:A\x03Mal\x1flory\x7f");
  EXPECT_TRUE(gPutUpGameWinnerMessageBox());
  EXPECT_EQ(Text(kWinnerBox, "MessageTitle"), "BTN:AMALLORY\x7f WINS");
  // A name longer than a player's, cut to fit, still plain and terminated.
  char name[CPokerPlayer::kNameSize];
  // What remains is BTN and twenty digits, 23 characters before the terminator; the two control
  // bytes are gone.
  gCopyPlainName("\x02" "BTN\x03" "0123456789012345678901234567890123456", name, sizeof name);
  EXPECT_STREQ(name, "BTN01234567890123456789");
  // Tab and newline count as plain text and stay, while 01, 08 and 0b are removed.
  gCopyPlainName("Tab\tand\nline\x01\x08\x0b", name, sizeof name);
  EXPECT_STREQ(name, "Tab\tand\nline");
}

TEST_F(CMessageBoxesTest, AnOpenNewPlayersBoxIsRewrittenInPlaceAndAnyOtherLeftAlone) {
  Game()->m_pNewTournPlayers[0] = Game()->GetPlayer(1);
  Game()->m_pNewTournPlayers[1] = Game()->GetPlayer(2);
  Game()->m_NumNewTournPlayers = 2;
  Game()->m_TournamentMode = TOURNAMENT_NONE;
  ASSERT_TRUE(gPutUpNewPlayersMessageBox(0));
  EXPECT_EQ(Text(kNewPlayersBox, "MessageTitle"), "         NEW PLAYERS JOIN TABLE      ");
  const std::string first = Text(kNewPlayersBox, "MessageText");
  // Position 0 means that the text opens with the first new player's name followed by a dash.
  EXPECT_EQ(first.find(std::string(Game()->GetPlayer(1)->m_Name) + " - "), 0u) << first;
  EXPECT_NE(first.find("Good luck!"), std::string::npos);
  // The box the description opened stands in for the shell's.
  Box().m_bIsActive = true;
  Box().m_iMessageCode = kNewPlayersCode;
  // False means that no new box was put up, even though the open one has been rewritten. The
  // description's own text therefore still equals the first message.
  EXPECT_FALSE(gPutUpNewPlayersMessageBox(1));
  EXPECT_TRUE(BoxShows("More to come.")) << "the open box takes the new text";
  EXPECT_EQ(Box().m_iMessageCode, kNewPlayersCode);
  EXPECT_EQ(Text(kNewPlayersBox, "MessageText"), first) << "no new box";
  Box().m_iMessageCode = 0x1234;
  // The buffer still holds the text from the previous call, so it is zeroed to make sure that a
  // match could only come from this one.
  std::memset(Box().m_aStringBuffer, 0, sizeof Box().m_aStringBuffer);
  EXPECT_FALSE(gPutUpNewPlayersMessageBox(1));
  EXPECT_FALSE(BoxShows("More to come.")) << "another kind of box is left alone";
  Game()->m_NumNewTournPlayers = 0;
}

// Each function returns false in demo mode and leaves its own number in the flag: 315 for new
// players, 313 for the winner and 314 for the lost box. The distinct numbers show which of them
// wrote last.
TEST_F(CMessageBoxesTest, ADemoIsAskedToEndInsteadOfABox) {
  CDemoManager::Get()->mDemoMode = 1;
  Game()->m_NumNewTournPlayers = 1;
  Game()->m_pNewTournPlayers[0] = Game()->GetPlayer(1);
  EXPECT_FALSE(gPutUpNewPlayersMessageBox(0));
  EXPECT_EQ(gGetLeaveDemoFlag(), 315);
  EXPECT_FALSE(gPutUpGameWinnerMessageBox());
  EXPECT_EQ(gGetLeaveDemoFlag(), 313);
  EXPECT_FALSE(gPutUpHumanLostMessageBox());
  EXPECT_EQ(gGetLeaveDemoFlag(), 314);
  // The flag is global and this fixture's TearDown does not reset it, so the test clears it here.
  gSetLeaveDemoFlag(0);
  Game()->m_NumNewTournPlayers = 0;
}

TEST_F(CMessageBoxesTest, WithoutItsDescriptionTheWinnerBoxStopsNamingIt) {
  // In this style the death test runs in a freshly started copy of the test program, not just a
  // forked child, so the set-up and the Delete below run again there. The pattern then looks for
  // the table's ID in hex in the error output.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CTable::s_pGlobalTable->Delete(kWinnerBox);
  EXPECT_DEATH(gPutUpGameWinnerMessageBox(), "9CFBD08B");
}

TEST_F(CMessageBoxesTest, TheLostBoxGivesACareerPlaceItsResultAndAnyOtherGameItsLine) {
  CTable* strings = CTable::s_pGlobalTable->AddTable(0x04AC8496);
  strings->AddString(0x6592ED92, "You finished %d%s");
  strings->AddString(0x547983C1, "Out of chips");
  strings->AddString(0xE49869B6, "You have lost all your chips.");
  // The closing lines begin with a space because they are joined straight onto the sentence before
  // them, as in "You came 4th." followed by " Game over."
  strings->AddString(0x83B96242, " Watch on?");
  strings->AddString(0x61A21949, " Game over.");
  strings->AddString(0x99CD806B, "You came %d%s.");
  for (u32 box : {0x6FAA527Eu, 0x1A259FE4u}) {
    CTable::s_pGlobalTable->AddTable(box);
  }
  Game()->m_pKeyPlayer = Game()->GetPlayer(0);
  // Place 4 fills both %d%s formats with the number and its ending, giving 4th.
  Game()->GetPlayer(0)->m_AwardPlace = 4;
  // The save type picks the box and the closing line: the custom game offers to watch on, while
  // both events end the game. The career row also replaces the chips line with the place. The
  // title is the same in all three.
  struct {
    eSavedDataType save;
    eGameArea area;
    u32 box;
    const char* text;
  } const cases[] = {{SAVED_DATA_CUSTOM_GAME, GAME_AREA_NONE, 0x6FAA527E, "You have lost all your chips. Watch on?"},
                     {SAVED_DATA_FANTASY_EVENT, GAME_AREA_NONE, 0x1A259FE4, "You have lost all your chips. Game over."},
                     {SAVED_DATA_VORN_EVENT, GAME_AREA_CAREER, 0x1A259FE4, "You came 4th. Game over."}};
  for (const auto& c : cases) {
    gSetCurrentSaveDataType(c.save);
    gGameArea = c.area;
    // Each row starts with no box open, whatever the row before it left behind.
    Box().m_bIsActive = false;
    EXPECT_TRUE(gPutUpHumanLostMessageBox());
    EXPECT_EQ(Text(c.box, "MessageTitle"), "You finished 4th") << c.save;
    EXPECT_EQ(Text(c.box, "MessageText"), c.text) << c.save;
  }
  // The save type, the game area and the key player are not reset by this fixture's TearDown, so
  // the test puts them back itself.
  gSetCurrentSaveDataType(SAVED_DATA_CUSTOM_GAME);
  gGameArea = GAME_AREA_NONE;
  Game()->m_pKeyPlayer = nullptr;
  for (u32 id : {0x04AC8496u, 0x6FAA527Eu, 0x1A259FE4u}) {
    CTable::s_pGlobalTable->Delete(id);
  }
}

}  // namespace
