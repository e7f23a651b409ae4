// A network peer names himself: the HUD's and the ticker's texts carry his name as plain text,
// without the control bytes the shell's text reads as buttons, fonts and tabs.
#include <cstdio>
#include <cstring>
#include <string>

#include "Game/Code/Shell/HUDScript.h"
#include "Game/Code/Shell/ScrPauseMenu.h"
#include "Game/Code/Ticker.h"
#include "Shell/Code/ShManager.h"
#include "HUDFixture.h"
#include "Shell/Code/ShObjString.h"

namespace {

// Gives the player in one seat a name with control bytes inside it and follows that name into the
// texts that show it. The fixture plays to the human's turn and then overwrites the name, so a
// test must rebuild a text before reading it. Each text is copied out, then checked for the plain
// name and for control bytes. The chat line shows the human's name, so there he is given the same
// bytes.
const char kPeerName[] =
    "\x02"
    "BTN:A\x03Mal\x1f"
    "lory\x01";
// Only the control bytes go; the printable BTN:A between them stays as ordinary letters. The
// literal above is split after \x02 because the B that follows would be read as a further hex
// digit.
const char kPlainName[] = "BTN:AMallory";

class PeerNameTest : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    ASSERT_TRUE(PlayToHumansTurn());
    // The seat number is not the player index, so the node manager translates one into the other.
    m_pPeer = Game()->GetPlayer(Flow().m_NodeManager.GetPlayerIndexBySeatNum(m_iSeat));
    // As the state engine copies it from the wire.
    std::memcpy(m_pPeer->m_Name, kPeerName, sizeof kPeerName);
  }
  // A missing text becomes an empty string, which then fails the search for the name instead of
  // crashing.
  static std::string Shown(CShObject* object) {
    const char* text = static_cast<CShObjString*>(object)->UpdateDisplayText();
    return text != nullptr ? text : "";
  }
  // The bytes are read as unsigned, so those from 0x80 up do not turn negative and count as
  // control bytes. Tabs and line ends are let through because the texts use them for layout.
  static bool HasControlByte(const std::string& text) {
    for (unsigned char c : text) {
      if (c < 0x20 && c != '\t' && c != '\n') {
        return true;
      }
    }
    return false;
  }

  const unsigned long m_iSeat = 3;
  CPokerPlayer* m_pPeer = nullptr;
};

TEST_F(PeerNameTest, EveryHUDAndTickerTextCarriesThePeersNameAsPlainText) {
  // The boxes were filled before the name was changed, so they are refreshed first.
  HUD()->UpdateAllPlayerInfoBoxes(false);
  char box[16];
  std::snprintf(box, sizeof box, "SeatBox%lu", m_iSeat);
  char tag[8];
  std::snprintf(tag, sizeof tag, "Tag%lu", m_iSeat);
  // The children are reached by position, so this path and the next depend on the order of the
  // objects in the HUD screen.
  const std::string seatBox = Shown(Object(box)->GetChildObject()->GetChildObject()->GetChildByIndex(5));
  const std::string seatTag = Shown(Object(tag)->GetChildObject()->GetChildByIndex(0)->GetChildByIndex(1));

  // One showdown with the peer as its only player makes him the winner that the ticker string
  // names.
  Game()->m_CurrentShowdownType = 0;
  Game()->m_NumShowdownPlayers = 1;
  Game()->m_pShowdownPlayers[0][0] = m_pPeer;
  HUD()->BuildHandWinnerTickerString();
  const std::string handWinner = gVitalTickerString;

  // The large stack puts the peer among the three leaders that the string lists.
  m_pPeer->InitCash(1000000);
  char leaders[CTicker::kStaticStringSize * 4];
  gBuildLeadersString(leaders, 3);

  Game()->m_WinningPlayerIndex = m_pPeer->m_PlayerIndex;
  char remaining[CTicker::kStaticStringSize];
  gBuildPlayersRemainingString(remaining, sizeof remaining);

  const struct {
    const char* where;
    std::string text;
  } texts[] = {{"seat box", seatBox},
               {"tag", seatTag},
               {"hand winner", handWinner},
               {"chip leaders", leaders},
               {"game winner", remaining}};
  for (const auto& t : texts) {
    // Both checks are needed: an empty text would pass the second alone, and a text that holds the
    // name but also a stray byte would pass the first.
    EXPECT_NE(t.text.find(kPlainName), std::string::npos) << t.where << ": " << t.text;
    EXPECT_FALSE(HasControlByte(t.text)) << t.where << ": " << t.text;
  }
}

// The pause screen's leaders and statistics pages, the opponents' tool page and the chat line
// of a player whose name came over the network.
TEST_F(PeerNameTest, ThePausePagesAndTheChatLineCarryThePeersNameAsPlainText) {
  m_pPeer->InitCash(1000000);
  ScrInitTournamentInfo(nullptr, nullptr);
  // The pages share their buffers, so each text is copied before the next page is built.
  const std::string leaders = gTournamentInfoStr2;
  ScrInitGameStats(nullptr, nullptr);
  const std::string stats = gTournamentInfoStr1;
  InitPokerToolOppStats(nullptr, nullptr);
  const std::string opponents = gTournamentInfoStr1;

  std::memcpy(Human()->m_Name, kPeerName, sizeof kPeerName);
  CTable::s_pGlobalTable->AddString(ID("KeyboardString"), "hi");
  // The function is called by its script name, and the assertion stops the test if the chat line
  // was not sent.
  ASSERT_EQ(CShManager::Get()->CallFunction(ID("SendStringToTicker"), nullptr, nullptr, false), 1);
  const std::string chat = gHUDChatLine;

  const struct {
    const char* where;
    std::string text;
  } texts[] = {{"leaders page", leaders}, {"statistics page", stats}, {"opponents page", opponents}, {"chat", chat}};
  for (const auto& t : texts) {
    EXPECT_NE(t.text.find(kPlainName), std::string::npos) << t.where << ": " << t.text;
    EXPECT_FALSE(HasControlByte(t.text)) << t.where << ": " << t.text;
  }
}

}  // namespace
