// The shipped table events' views from a seat's own eyes, the first-person view and the peek:
// each seat looks through its own clip of the view, one the table camera's clip list names.
#include <string>

#include "HUDFixture.h"

namespace {

using FirstPersonViewTest = CHUDTest;

TEST_F(FirstPersonViewTest, EverySeatLooksThroughItsOwnEyesClipInTheFirstPersonViewAndThePeek) {
  const char* globals = "Shell/ShellGlobals.vqs";
  WriteDisc(globals, Source(globals));
  CTable disc(ID("Disc"));
  ASSERT_TRUE(CTableTextLoader().LoadFromFile(globals, disc, false));
  const CTable* clips = disc.GetTable(ID("DefaultCameraAnimations"), false);
  ASSERT_NE(clips, nullptr);
  CScriptedEventManager* events = CScriptedEventManager::Get();
  const struct {
    u32 event;
    const char* clips;
  } kViews[] = {{0xB766DFF3, "FirstPerson"}, {0xA807FCA1, "Peek"}};
  for (const auto& view : kViews) {
    for (int player = 0; player < 9; ++player) {
      events->SetCurrentEvent(view.event, nullptr, player, nullptr);
      const unsigned long seat = Flow().m_NodeManager.GetSeatNumByPlayerIndex(static_cast<unsigned long>(player));
      const std::string clip = view.clips + std::to_string(seat);
      EXPECT_EQ(events->m_iCurrentCamera, ID(clip.c_str())) << clip << " for player " << player;
      EXPECT_NE(clips->GetItemByName(ID(clip.c_str())), nullptr) << clip;
    }
  }
}

}  // namespace
