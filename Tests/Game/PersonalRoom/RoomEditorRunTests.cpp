// Runs the real program from the career menu into the personal room editor: the empty room, a
// lamp being placed, seen from beside it, and the lamp put down, counted as an item and a light;
// the change-room list after a delete, and the room kept on leaving the editor, as the next
// visit shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Tests/Game/QuickPlay/QuickPlayDiscs.h"

namespace {

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/room.pads";
const std::string kChangeScript = std::string(VORN_SOURCE_DIR) + "/Tests/Game/Data/room-change.pads";

std::string Disc() { return std::string(VORN_BIN_DIR) + "/../disc"; }

class RoomEditorRun : public testing::Test {
 protected:
  void SetUp() override {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  }
};

// The room as it opens, empty with its menu; a lamp being placed, seen from beside it; the lamp
// put down, counted as an item and a light.
TEST_F(RoomEditorRun, AnEmptyRoomThenALampPlacedAndPutDown) {
  quickplay::ExpectScreens(kScript, {{"620", "room-empty.png"}, {"730", "room-placing.png"}, {"830", "room-placed.png"}},
                           Disc());
}

// Of two lamps the first deleted: the list holds the second, lit, and the counters one each.
// Then Done, and Yes: the career menu; Personal Room again shows the one lamp left.
TEST_F(RoomEditorRun, AfterADeleteTheListHoldsTheOtherLampWhichIsThereOnTheNextVisit) {
  quickplay::ExpectScreens(kChangeScript, {{"1090", "room-deleted.png"}, {"1500", "room-kept.png"}}, Disc());
}

}  // namespace
