// The HUD's title names the game its table plays, as the HUD loads for it.
#include <string>

#include "HUDFixture.h"
#include "Shell/Code/ShObjString.h"

namespace {

class HUDTitleTest : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    const char* texts = "AI/PokerTexts.vqs";
    WriteDisc(texts, Source(texts));
    ASSERT_TRUE(CTableTextLoader().LoadFromFile(texts, *CTable::s_pGlobalTable, false));
  }

  std::string Title(ePokerGameType type) {
    HUD()->Init(type, HUD_NEW_LOOK);
    CShObject* title = Object("HUDTitle");
    if (title == nullptr || title->GetType() != ID("CShObjString")) {
      return "(no title object)";
    }
    const char* text = static_cast<CShObjString*>(title)->m_pStringText;
    return text != nullptr ? text : "(no text)";
  }
};

TEST_F(HUDTitleTest, TheTitleIsTheNameOfTheTablesGame) {
  const struct {
    ePokerGameType type;
    const char* title;
  } kCases[] = {{PG_OMAHA, "Omaha"},          {PG_TEXAS_HOLD_EM, "Texas Hold 'em"},
                {PG_SEVEN_CARD_STUD, "Seven Card Stud"}, {PG_RAZZ, "Razz"},
                {PG_5CARD_DRAW, "Five Card Draw"},    {PG_BLINDMANS_BLUFF, "Blind Man's Bluff"}};
  for (const auto& c : kCases) {
    EXPECT_EQ(Title(c.type), c.title) << c.type;
  }
}

// The mixed game reloads the HUD for each of its games: the title says both.
TEST_F(HUDTitleTest, TheMixedGameNamesItselfAndItsGameOfTheMoment) {
  Game()->m_OverallGameType = PG_HORSE;
  EXPECT_EQ(Title(PG_RAZZ), "HORSE - Razz");
  EXPECT_EQ(Title(PG_OMAHA_HI_LOW), "HORSE - Omaha High-Low");
}

}  // namespace
