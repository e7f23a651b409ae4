// The career transfer screen over a link folder of the test's own: a career sent and
// received back loads, a damaged one is refused with the tables as they were, a link
// folder that is gone shows the not-connected box, and without a link nothing happens.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "CareerSaveFixture.h"
#include "Console/Host/Options.h"
#include "Game/Code/USBTransferFlow.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"

namespace career_save_test {
namespace {

const u32 kBoxes[] = {0xC36C05D1, 0xE057EC42, 0x7EF8DFB6, 0x629B855D, 0x7228A085};

class TransferTest : public CareerSaveTest {
 protected:
  void SetUp() override {
    CareerSaveTest::SetUp();
    char pattern[] = "/tmp/vorn-transfer-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_sLink = pattern;
    HostGetOptions().link = m_sLink;
    for (u32 box : kBoxes) {
      CTable* table = Global()->AddTable(box);
      table->AddSysID(ID("MessageCode"), box);
      table->AddString(ID("MessageText"), GetStringFromSysID(box));
    }
    CUSBTransferFlow::Instantiate();
    Flow()->Init();
  }
  void TearDown() override {
    CUSBTransferFlow::Destroy();
    HostGetOptions().link.clear();
    for (u32 box : kBoxes) {
      Global()->Delete(box);
    }
    CShManager::Get()->m_cScreenMessageBox.ExitMessage();
    std::filesystem::remove_all(m_sLink);
    CareerSaveTest::TearDown();
  }
  static CUSBTransferFlow* Flow() { return CUSBTransferFlow::g_pUSBTransferFlow; }
  static int Call(const char* function) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), nullptr, nullptr, false, false);
  }
  // A frame: the flow's update, then the screen's; the box the screen then shows (0 none).
  static u32 Frame() {
    if (Flow() != nullptr) {
      Flow()->Update(0.0f);
    }
    Call("ScrProcTransferCareerMenu");
    CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;
    return box.IsActive() ? box.m_iMessageCode : 0;
  }
  // Starts the transfer, then frames until its progress box has given way to another.
  static u32 Transfer(const char* action) {
    Frame();
    CShManager::Get()->m_cScreenMessageBox.ExitMessage();
    EXPECT_EQ(Call(action), 1);
    u32 box = 0;
    for (int i = 0; i < 10 && (box == 0 || box == 0x629B855D || box == 0x7228A085); ++i) {
      box = Frame();
    }
    CShManager::Get()->m_cScreenMessageBox.ExitMessage();
    return box;
  }

  std::string m_sLink;
};

TEST_F(TransferTest, ASentCareerIsReceivedBackAndADamagedOneIsRefused) {
  EXPECT_EQ(Transfer("ScrTransferCareerMenu_Send"), 0xE057EC42u);
  EXPECT_EQ(Flow()->m_pTransferBuffer, nullptr);
  const std::string file = m_sLink + "/career.link";
  ASSERT_TRUE(std::filesystem::exists(file));

  CTable sent;
  sent.CopyTable(*Career());
  Career()->AddInteger(ID("Cash"), 1);
  Global()->AddTable(0x9FDDC002);
  EXPECT_EQ(Transfer("ScrTransferCareerMenu_Receive"), 0xE057EC42u);
  EXPECT_TRUE(Holds("CareerData", sent));
  EXPECT_FALSE(Global()->ContainsTable(0x9FDDC002));
  EXPECT_EQ(Flow()->m_pTransferBuffer, nullptr);

  Career()->AddInteger(ID("Cash"), 2);
  CTable before;
  before.CopyTable(*Career());
  {
    std::fstream damage(file, std::ios::binary | std::ios::in | std::ios::out);
    damage.seekp(20);
    damage.put('\x5A');
  }
  EXPECT_EQ(Transfer("ScrTransferCareerMenu_Receive"), 0x7EF8DFB6u);
  EXPECT_TRUE(Holds("CareerData", before));
  // A file larger than a transfer block is not read at all.
  std::filesystem::resize_file(file, 0x19001);
  EXPECT_EQ(Transfer("ScrTransferCareerMenu_Receive"), 0x7EF8DFB6u);
  EXPECT_TRUE(Holds("CareerData", before));
}

TEST_F(TransferTest, AFolderThatIsGoneIsNotConnectedAndNoLinkDoesNothing) {
  std::filesystem::remove_all(m_sLink);
  EXPECT_EQ(Frame(), 0xC36C05D1u);
  EXPECT_EQ(Call("ScrTransferCareerMenu_Send"), 1);
  EXPECT_FALSE(Flow()->m_bSendingData);
  CShManager::Get()->m_cScreenMessageBox.ExitMessage();

  CUSBTransferFlow::Destroy();
  EXPECT_EQ(Call("ScrTransferCareerMenu_Receive"), 1);
  EXPECT_EQ(Frame(), 0u);
}

}  // namespace
}  // namespace career_save_test
