// The tournament's winner on the shipped HUD: the caption and the radar, with the winner's
// character brought to the middle seat.
#include <memory>
#include <string>

#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/GameFlowCharacters.h"
#include "HUDFixture.h"
#include "Shell/Code/ShObjString.h"

namespace {

class TournamentWinTest : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    Flow().CreatePlayerObjects();
    m_pMoney.reset(new CCompositeObject(0x0CFE5789));
    m_pMoney->Finalize();
  }
  void TearDown() override {
    m_pMoney.reset();
    Flow().DestroyHumanObjects();
    CHUDTest::TearDown();
  }
  std::unique_ptr<CCompositeObject> m_pMoney;
};

TEST_F(TournamentWinTest, TheCaptionSaysWeHaveAWinnerAndTheRadarGoes) {
  Game()->m_TournamentMode = TOURNAMENT_NONE;
  Game()->m_WinningPlayerIndex = 5;
  HUD()->ShowRadar();
  Flow().StartTournamentWinSequence();
  const char* caption = static_cast<CShObjString*>(Object("phase"))->UpdateDisplayText();
  EXPECT_STREQ(caption, "WE HAVE A WINNER");
  EXPECT_TRUE(HUD()->m_bIsRadarHidden);
  EXPECT_EQ(m_pMoney->m_bIsHidden, 0);
  Game()->m_WinningPlayerIndex = -1;
}

}  // namespace
