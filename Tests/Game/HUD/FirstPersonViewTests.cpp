// The shipped table events' first-person view: each seat looks through its own eyes' camera
// clip, one the table camera's clip list names.
#include <string>

#include "HUDFixture.h"

namespace {

const u32 kFirstPersonEvent = 0xB766DFF3;

using FirstPersonViewTest = CHUDTest;

TEST_F(FirstPersonViewTest, EverySeatLooksThroughItsOwnEyesClip) {
  const char* globals = "Shell/ShellGlobals.vqs";
  WriteDisc(globals, Source(globals));
  CTable disc(ID("Disc"));
  ASSERT_TRUE(CTableTextLoader().LoadFromFile(globals, disc, false));
  const CTable* clips = disc.GetTable(ID("DefaultCameraAnimations"), false);
  ASSERT_NE(clips, nullptr);
  CScriptedEventManager* events = CScriptedEventManager::Get();
  for (int player = 0; player < 9; ++player) {
    events->SetCurrentEvent(kFirstPersonEvent, nullptr, player, nullptr);
    const unsigned long seat = Flow().m_NodeManager.GetSeatNumByPlayerIndex(static_cast<unsigned long>(player));
    const std::string clip = "FirstPerson" + std::to_string(seat);
    EXPECT_EQ(events->m_iCurrentCamera, ID(clip.c_str())) << player;
    EXPECT_NE(clips->GetItemByName(ID(clip.c_str())), nullptr) << clip;
  }
}

}  // namespace
