// The sample phrase tables: every stream they name is a line the disc build makes, and the
// dealer's flop line, the board reading and the generated players' names read through them.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/ScriptedEventManager.h"
#include "System/Core/SysAssert.h"
#include "Table/TableItems.h"
#include "Table/TableTextLoader.h"
#include "Tests/Game/Announcer/AnnouncerFixture.h"

namespace {

// Runs the handler on the sample commentary file instead of tables made by hand. SetUp copies the
// file to the test disc and loads it into the global table, registering each top-level name so
// that TearDown removes it. One test gathers the stream names from those tables and looks for
// their audio sources; the others start a flop line, read a paired board and look up players'
// names. Where the choice is random, a test accepts either line or tries several seeds and
// compares the whole set of results.
const u32 kKey = CAnnouncerVOHandler::kPhraseKey;

class CContentTest : public CAnnouncerTest {
 protected:
  void SetUp() override {
    CAnnouncerTest::SetUp();
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/Data/Commentary/Commentary.vqs");
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened gives empty text too, so this stops the test before the
    // loader runs.
    ASSERT_FALSE(text.str().empty());
    WriteDisc("Commentary.vqs", text.str());
    // The file is loaded twice: this first copy only supplies the top-level names, which Global
    // clears and records for removal, and the second load fills the global table.
    CTable file;
    CTableTextLoader loader;
    ASSERT_TRUE(loader.LoadFromFile("Commentary.vqs", file, false));
    for (CTableItem* item = file.m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
      Global(item->GetName());
    }
    ASSERT_TRUE(loader.LoadFromFile("Commentary.vqs", *CTable::s_pGlobalTable, false));
  }
  // Walks nested tables to the bottom and collects strings; other items, such as the name
  // placeholders, are passed over. The set drops names used more than once.
  static void Streams(const CTable& table, std::set<std::string>& out) {
    for (const CTableItem* item = table.m_pItemListHead; item != nullptr; item = item->GetNextItem()) {
      if (item->GetType() == CTable::ms_iTypeID) {
        Streams(*static_cast<const CTable*>(item), out);
      } else if (item->GetType() == CTableString::ms_iTypeID) {
        out.insert(static_cast<const CTableString*>(item)->GetString());
      }
    }
  }
};

TEST_F(CContentTest, EveryStreamNamedIsALineOfTheDisc) {
  std::set<std::string> streams;
  for (u32 id : m_Added) {
    if (CTable* t = CTable::s_pGlobalTable->GetTable(id, false)) {
      Streams(*t, streams);
    }
  }
  // The handler plays this stream from its own code, so the tables need not name it.
  streams.insert(CAnnouncerVOHandler::kSilenceStream);
  const std::string sources = std::string(VORN_SOURCE_DIR) + "/Data/Audio/Sources/";
  for (const std::string& s : streams) {
    // These strings mark where a name goes in a phrase and have no audio of their own.
    if (s == "LB" || s == "LE" || s == "NB" || s == "NE") {
      continue;
    }
    EXPECT_TRUE(std::filesystem::exists(sources + "commentary/" + s + ".say") ||
                std::filesystem::exists(sources + "streams/" + s + ".sox"))
        << s;
  }
  // Without this an empty or barely loaded table would pass, as the loop would have little to
  // check.
  EXPECT_GT(streams.size(), 30u);
}

TEST_F(CContentTest, TheFlopLinePlaysAndTheBoardIsRead) {
  ASSERT_EQ(m_Vo.HandleFlop(kKey), 1);
  const std::string line = Copied();
  EXPECT_TRUE(line == "L_Flop1" || line == "N_Flop2") << line;
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  // Result 1 means the phrase was only copied under kKey; playing it is this separate step, whose
  // trace names the stream.
  m_Vo.StartHostsVO(CTable::s_pGlobalTable->GetTable(kKey, false));
  const std::string err = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_NE(err.find("Announcer VO to play = " + line), std::string::npos) << err;

  // A paired flop: the rank read after the pair, or the plain pair line.
  std::set<std::string> heard;
  // The steps give eight seeds, from 1 to 733104, enough for both readings to turn up.
  for (s32 seed = 1; seed < 8 * 104729; seed += 104729) {
    EngAsyncRandom.SetSeed(seed);
    CCard* cards[4];
    m_Table.m_Cards.List("KS KD 7C", cards);
    m_Table.m_Game.ClearCommunityCards();
    for (int i = 0; i < 3; ++i) {
      m_Table.m_Game.AddCommunityCard(cards[i]);
    }
    MarkPlayed();
    // Result 1 leaves the line under kKey, to be read with Copied. Otherwise the chain has already
    // been played, so its two streams are taken from the history, the older first.
    if (m_Vo.HandleReadFlop(kKey) == 1) {
      heard.insert(Copied());
    } else {
      heard.insert(std::string(gLastVoPhrases[1]) + " " + LastPlayed());
    }
  }
  EXPECT_EQ(heard, (std::set<std::string>{"L_Pair", "L0757 L_RankK"}));
}

TEST_F(CContentTest, TheDealersFlopStartsTheCommentatorsFlopLine) {
  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  // The dealer speaks through the handler of CScriptedEventManager, so the trace and that
  // handler's phrase count are checked instead of m_Vo.
  CPokerDealerComponent::StartCommentary(kAnimSeqFlop, 1);
  const std::string err = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  const bool said = err.find("Announcer VO to play = L_Flop1") != std::string::npos ||
                    err.find("Announcer VO to play = N_Flop2") != std::string::npos;
  EXPECT_TRUE(said) << err;
  EXPECT_EQ(CScriptedEventManager::Get()->m_Vesk.m_MaxPhrases, 1);
}

TEST_F(CContentTest, GeneratedPlayersTakeTheGenericNames) {
  CPokerPlayer& p = m_Table.Player(0);
  // Both profiles give the same generic name for either sex; only the place in the sentence
  // changes the stream.
  for (u32 profile : {0x933A90AAu, 0x70857CDBu}) {
    for (eSexType sex : {SEX_MALE, SEX_FEMALE}) {
      p.m_PlayerSysID = profile;
      p.m_Sex = sex;
      EXPECT_STREQ(m_Vo.GetPlayerPronounVO("LB"), "L_Player");
      EXPECT_STREQ(m_Vo.GetPlayerPronounVO("NE"), "L_PlayerEnd");
    }
  }
  p.m_PlayerSysID = Id("NotAProfile");
  // An id without a name entry gives the fail stream, not the generic name.
  EXPECT_STREQ(m_Vo.GetPlayerPronounVO("LB"), "none");
}

}  // namespace
