// The shipped HUD screen and sprite sheet hold everything the HUD's code looks
// up: its objects by name or id, of the kinds the code takes them for, the seat
// boxes in their walk order, the morphs and tables of the global table, the
// sprites it sets and the script functions the screen names.
#include <filesystem>
#include <set>
#include <string>

#include "HUDFixture.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShSound.h"
#include "Table/TableItems.h"

namespace {

using HUDDataTest = CHUDTest;

TEST_F(HUDDataTest, EveryObjectTheHUDLooksUpIsThereOfItsKind) {
  // A null type asks only that the object exists. A type is given where the object must be of that
  // exact kind.
  const struct {
    u32 name;
    const char* type;
  } kObjects[] = {
      {ID("MainHUD"), "CShObjContainer"},     {ID("PlayerInfo"), "CShObjMenuH"},
      {ID("PlayerBetAmounts"), nullptr},      {ID("PlayerTags"), "CShObjMenuH"},
      {ID("TheRadar"), nullptr},              {ID("HUDMenubarControl"), "CShObjControl"},
      {ID("LocalWebcam"), nullptr},           {ID("RemoteWebcam"), nullptr},
      {ID("TheFlop"), nullptr},               {ID("FlopBar"), nullptr},
      {ID("LocalPlayerInfo"), nullptr},       {ID("IsFolded"), nullptr},
      {ID("TheTimer"), nullptr},              {ID("phase"), "CShObjString"},
      {ID("PotOnTable"), nullptr},            {ID("Menubar"), nullptr},
      {ID("HMenu"), nullptr},                 {0x6DD641EB, nullptr},  // the logo
      {0xD79C51AB, nullptr},                  {0xD77B28D9, nullptr},  // the download marks
      {0xE97C3EE6, nullptr},                                          // the pot's companion
      {ID("PlayerNameBar"), nullptr},
  };
  for (const auto& o : kObjects) {
    const CShObject* object = CShManager::GetShObject(o.name, false);
    // This must be an assertion that stops the test, because the type check below reads through
    // the pointer.
    ASSERT_NE(object, nullptr) << GetStringFromSysID(o.name);
    if (o.type != nullptr) {
      EXPECT_EQ(object->GetType(), ID(o.type)) << GetStringFromSysID(o.name);
    }
  }
  for (const char* group : {"PlayerInfo", "PlayerBetAmounts", "PlayerTags"}) {
    // Children are counted by probing both sides of the end: the last seat's index must give a
    // child and the next index none. Seat numbers index these groups, so a child too few or too
    // many would break the match.
    EXPECT_EQ(Object(group)->GetChildByIndex(CPokerHUD::kNumSeats - 1) != nullptr &&
                  Object(group)->GetChildByIndex(CPokerHUD::kNumSeats) == nullptr,
              true)
        << group << " has one child per seat";
  }
  // The radar's segments lie one level down, under its first child. Only the last seat's segment
  // is looked for, so extra children after it are accepted.
  const CShObject* segments = Object("TheRadar")->GetChildObject();
  ASSERT_NE(segments, nullptr);
  EXPECT_NE(segments->GetChildByIndex(CPokerHUD::kNumSeats - 1), nullptr);
}

// Every part that can own the input has the container and the menu its focus goes to, the
// menu a menu and under its container; the light manipulator is not on this screen.
TEST_F(HUDDataTest, EveryInputOwnerFindsItsContainerAndMenu) {
  for (int owner = HUD_CONTROL_NONE + 1; owner < NUM_HUD_CONTROLLERS; ++owner) {
    if (owner == HUD_CONTROL_LIGHT_MANIPULATOR) {
      continue;
    }
    const u32 containerID = CPokerHUD::s_iContainerToFocus[owner];
    const u32 menuID = CPokerHUD::s_iMenuToFocus[owner];
    // An id of 0 means the owner has no container or no menu to focus, which is allowed. A
    // non-zero id that finds no object is an error.
    const CShObject* container = containerID != 0 ? CShManager::GetShObject(containerID, false) : nullptr;
    const CShObject* menu = menuID != 0 ? CShManager::GetShObject(menuID, false) : nullptr;
    EXPECT_TRUE(containerID == 0 || container != nullptr) << "owner " << owner;
    if (menuID == 0) {
      continue;
    }
    ASSERT_NE(menu, nullptr) << "owner " << owner;
    EXPECT_TRUE(menu->IsCShObjMenu()) << "owner " << owner;
    // Without a container there is nothing to lie under, so the answer starts out true. Otherwise
    // the walk climbs from the menu's parent towards the root and stops at the container; any
    // depth between them will do.
    bool under = container == nullptr;
    for (const CShObject* parent = menu->m_pParentObject; !under && parent != nullptr; parent = parent->m_pParentObject) {
      under = parent == container;
    }
    EXPECT_TRUE(under) << "owner " << owner << "'s menu lies in its container";
  }
}

// The sounds the HUD and its ticker play are sample sounds: a source named by its id after an
// "@", or packed as NAME.vag, whose id it is.
TEST(HUDSoundsTest, EverySoundTheHUDAndTheTickerPlayIsASampleSound) {
  std::set<u32> sounds;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORN_SOURCE_DIR) + "/Data/Audio/Sources/sfx")) {
    const std::string stem = entry.path().stem().string();
    const size_t at = stem.find('@');
    // A stem such as "click@263665E2" gives the id 0x263665E2, read as hexadecimal from after the
    // "@". A stem without the mark is hashed by name, the same way the interface sounds are looked
    // up.
    sounds.insert(at != std::string::npos ? static_cast<u32>(std::stoul(stem.substr(at + 1), nullptr, 16))
                                          : ShInterfaceSoundID(stem.c_str()));
  }
  const u32 kSounds[] = {TICKER_UP_DOWN_SFX,          TOGGLE_VITAL_SFX, TOGGLE_SCROLLING_SFX, TICKER_SHUFFLE_SFX,
                         TICKER_AWARD_SFX,            0x263665E2,  // the raise's click
                         ShInterfaceSoundID("PokerToolsOn"), ShInterfaceSoundID("PokerToolsOff"), ShInterfaceSoundID("CardFlip")};
  for (u32 sound : kSounds) {
    // A set holds an id once at most, so the count is 1 for a sound with a source and 0 for one
    // without.
    EXPECT_EQ(sounds.count(sound), 1u) << std::hex << sound;
  }
}

TEST_F(HUDDataTest, EachSeatBoxHoldsItsPartsInTheOrderTheBoxesAreFilled) {
  // The order is the contract: parts are reached by stepping from sibling to sibling, so one
  // inserted, removed or swapped on the screen would put a value into an object of another kind.
  const char* const kWalk[] = {"CShObjSprite", "CShObjSprite", "CShObjSprite",    "CShObjString",
                               "CShObjString", "CShObjString", "CShObjString",    "CShObjString",
                               "CShObjContainer", "CShObjSprite", "CShObjString"};
  const CShObject* first = Object("PlayerInfo")->GetChildObject();
  const CShObject* box = first;
  // Siblings form a ring, the last one pointing back to the first, so the loop has to count seats
  // and can't wait for a null pointer.
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat, box = box->m_pNextSiblingObject) {
    const CShObject* frame = box->GetChildObject();
    ASSERT_NE(frame, nullptr) << seat;
    ASSERT_NE(frame->GetChildObject(), nullptr) << seat;
    // The walk begins at the third child, index 2, of the frame's first child; the two children
    // before it are not part of the order checked here.
    const CShObject* part = frame->GetChildObject()->GetChildByIndex(2);
    for (const char* kind : kWalk) {
      ASSERT_NE(part, nullptr) << seat;
      EXPECT_EQ(part->GetType(), ID(kind)) << "seat " << seat << " expects a " << kind;
      part = part->m_pNextSiblingObject;
    }
    // After the eleventh part the ring must lead back to the first child. With the two skipped at
    // the start, that makes exactly 13 children.
    EXPECT_EQ(part, frame->GetChildObject()->GetChildObject()) << "nothing after the chance";
  }
  // Having stepped once for each seat, the walk is back at the first box only if the ring's length
  // fits the number of seats.
  EXPECT_EQ(box, first);
}

TEST_F(HUDDataTest, TheMorphsAndTablesTheHUDTakesFromTheGlobalTableAreThere) {
  const char* const kMorphs[] = {
      "morphFadeInHUD",          "morphFadeOutHUD",          "morphWipeOutHUD",           "morphShowRadar",
      "morphHideRadar",          "morphShowPlayerTags",      "morphHidePlayerTags",       "morphShowTimer",
      "morphHideTimer",          "morphSlideInPlayerInfo",   "morphSlideOutPlayerInfo",   "morphShowPotOnTable",
      "morphHidePotOnTable",     "morphShowPhase",           "morphFadeInPhase",          "morphFadeOutPhase",
      "morphShowCommunityCards", "morphHideCommunityCards",  "morphShowFlopBar",          "morphHideFlopBar",
      "morphShowLocalPlayerInfo", "morphHideLocalPlayerInfo", "morphRadar_IsDisplayed",   "morphRadar_IsOut",
      "morphRadar_IsHuman",      "morphRadar_Normal",        "morphInfoBox_IsFolded",     "morphInfoBox_IsNotFolded",
      "morphInfoBox_IsHandWinner", "morphInfoBox_IsNotHandWinner", "morphVisImmediate",   "morphInvisImmediate",
      "morphShowShimmer",        "morphHideShimmer",         "WebcamFadeInMorph",         "WebcamFadeOutMorph",
      "morphShowPlayerNameBar",  "morphHidePlayerNameBar",
  };
  const CTable& global = *CTable::s_pGlobalTable;
  for (const char* morph : kMorphs) {
    // Only the presence of a table under each name is checked, not what the morph does.
    // Expectations rather than assertions let one run report every missing name.
    EXPECT_TRUE(global.ContainsTable(ID(morph))) << morph;
  }
  // The info boxes' hide and show, and the raise repeat's table.
  for (u32 id : {0x34A310DEu, 0x0F4FDA0Fu, 0x68759957u}) {
    EXPECT_TRUE(global.ContainsTable(id)) << GetStringFromSysID(id);
  }
}

TEST_F(HUDDataTest, EverySpriteTheHUDSetsIsOnItsSheet) {
  std::vector<u32> sprites = {ID("BB_Icon"), ID("SB_Icon"), 0xDA6D1D1F, ID("CheckMark"), 0x7DA1E6CE, 0xD058E446,
                              0x825D0588,    0x39E653BA,    0xF1477C02, 0x9B5778C9};
  // Both deck styles in both sizes are added whole, so a card picture missing from the sheet shows
  // up even if no hand in the tests deals that card.
  for (const u32* table : {gs_idCardsMedium, gs_idCardsMedium4Color, gs_idCardsSmall, gs_idCardsSmall4Color}) {
    sprites.insert(sprites.end(), table, table + NUM_CARD_IMAGES);
  }
  // The back's picture is asked for under both settings of the global flag, in both sizes. The
  // flag outlives the test, so it is put back to false before the checks.
  g_bUse4ColorCards = false;
  sprites.push_back(gCardBackImageID(MEDIUM_CARD));
  sprites.push_back(gCardBackImageID(SMALL_CARD));
  g_bUse4ColorCards = true;
  sprites.push_back(gCardBackImageID(MEDIUM_CARD));
  sprites.push_back(gCardBackImageID(SMALL_CARD));
  g_bUse4ColorCards = false;
  for (u32 sprite : sprites) {
    EXPECT_NE(CShManager::Get()->m_cElements.GetElement(sprite), nullptr) << GetStringFromSysID(sprite);
  }
}

// The names under the keys that name script functions, anywhere in the table.
void CollectFunctions(const CTable& table, std::set<u32>& names) {
  // Being static, the keys are hashed once, on the first call, and not again for each nested table
  // the function descends into.
  static const u32 kKeys[] = {CStringToID("ShowString"), CStringToID("ShowSprite"),  CStringToID("ProcFunc"),
                              CStringToID("FocusFunc"),  CStringToID("HandlerFunc"), CStringToID("TaskFunc"),
                              CStringToID("PadsFunc"),   CStringToID("Func"),        CStringToID("MakeFunc")};
  for (int i = 0; i < table.m_iNumItems; ++i) {
    const CTableItem* item = table.GetItemByIndex(i);
    if (item->GetType() == CTable::ms_iTypeID) {
      // Nested tables are searched whatever key they sit under, so a function named deep inside an
      // object's definition is found too.
      CollectFunctions(*static_cast<const CTable*>(item), names);
    } else if (item->GetType() == CTableSysID::ms_iTypeID) {
      for (u32 key : kKeys) {
        if (item->GetName() == key) {
          // Only id values under one of the listed keys are taken, and the set keeps a name used
          // by many objects once.
          names.insert(static_cast<const CTableSysID*>(item)->m_iValue);
        }
      }
    }
  }
}

TEST_F(HUDDataTest, EveryFunctionTheScreenNamesResolves) {
  // The screen is read into a table of its own, so the names come from the file as written and the
  // global table stays as the fixture left it.
  CTable file;
  ASSERT_TRUE(CTableTextLoader().LoadFromFile("Shell/HUD_TexasHoldEm2.vqs", file, false));
  std::set<u32> names;
  CollectFunctions(file, names);
  // Without this floor the test would pass on an empty set, for example if no key matched and the
  // loop below had nothing to check.
  ASSERT_GT(names.size(), 10u);
  const CTable& global = *CTable::s_pGlobalTable;
  for (u32 name : names) {
    // A string names a script function, a global string or a sprite.
    const bool known = CShManager::GetFunction(name, true) != nullptr || global.ContainsString(name) ||
                       CShManager::Get()->m_cElements.GetElement(name) != nullptr ||
                       global.ContainsTable(name) || name == ID("ExecuteEventHandler");
    // Any one of the sources is enough, since a key such as ShowString may hold plain text's id as
    // well as a function's. ExecuteEventHandler is accepted by its name alone.
    EXPECT_TRUE(known) << GetStringFromSysID(name);
  }
}

}  // namespace
