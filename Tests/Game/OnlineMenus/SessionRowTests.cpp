// The session list as menu rows, the texts and icons a row's objects take from it, and the
// voice icons and camera backgrounds of the players.
#include <string>

#include "Game/Code/AI/GameParameters.h"
#include "Game/Code/AI/GameTypes.h"
#include "Game/SideScreens/SideScreenFixture.h"
#include "MatchMaking/CNetSessionList.h"
#include "Shell/Code/ShObjMenu.h"

namespace {

// Fills an online menu from the global session list and checks the texts, icons and colours that
// script functions hand to menu objects. A test adds sessions to CNetSessionList, has
// FillNetSessionListMenu build a container row per session from this template, then passes a row's
// child to a provider, which answers from the tags of the child's parent. Other tests build such a
// parent and child by hand, or select a session and ask for its details. The list outlives a test,
// so the fixture empties it before and after.
const char* const kRowTemplate =
    "OnlineTestRow = { Type = CShObjContainer; Children = [ { Type = CShObjString; } ]; };\n";

// Menu and template are found by name: Fill passes the IDs of OnlineTestSessions and
// OnlineTestRow, so a rename in SetUp or in the template has to be made there too.
class CSessionRowTest : public CSideScreenTest {
 protected:
  // The base set-up runs first because loading the template and making the menu use its services.
  // The ASSERT stops a test before it would use a null menu.
  void SetUp() override {
    CSideScreenTest::SetUp();
    CNetSessionList::Get().ClearList();
    LoadGlobals(kRowTemplate);
    m_pMenu = CShObjMenu::CastToCShObjMenu(Make("Type = CShObjMenuV; Name = OnlineTestSessions;"));
    ASSERT_NE(m_pMenu, nullptr);
  }
  void TearDown() override {
    CNetSessionList::Get().ClearList();
    CSideScreenTest::TearDown();
  }
  // The seats argument counts the observers' places as well, and players counts the observers
  // present, so the numbers a row shows are smaller than those passed in. The returned pointer is
  // the list's own entry: changes made through it before Fill show up in the row.
  static CNetSessionInfo* AddSession(const char* name, u32 players, u32 seats, int maxObservers, int observers) {
    CNetSessionInfo* session = CNetSessionList::Get().AddSession();
    // The size limit cuts a name too long for the field instead of writing past it.
    std::snprintf(session->m_gameName, sizeof session->m_gameName, "%s", name);
    session->m_iNumPlayers = players;
    session->m_iMaxPlayers = seats;
    session->m_cTags.AddInteger(ID("MaxObservers"), maxObservers);
    session->m_cTags.AddInteger(ID("NumObservers"), observers);
    session->m_cTags.AddInteger(ID("GameType"), PG_TEXAS_HOLD_EM);
    session->m_cTags.AddInteger(ID("LimitType"), BETLIMIT_POT_LIMIT);
    return session;
  }
  int Fill() {
    CTable params;
    params.AddSysID(ID("menu"), ID("OnlineTestSessions"));
    params.AddSysID(ID("ChildTemplate"), ID("OnlineTestRow"));
    return Call("FillNetSessionListMenu", nullptr, &params);
  }
  // The text a row's provider writes for the object (the row's child), "<none>" when it answers 0.
  static std::string RowText(const char* function, CShObject* child) {
    // The table starts empty, so a text found in it was written by this call and not left from an
    // earlier one.
    CTable params;
    return Call(function, child, &params) == 1 ? Value(params) : "<none>";
  }
  // An object of its own name, from its keys.
  CShObject* MakeNamed(const std::string& keys, CShObject* parent = nullptr) {
    // The counter gives each object a different name, OnlineTestObject1, OnlineTestObject2 and so
    // on, so that one test can make several without a clash.
    return Make("Name = OnlineTestObject" + std::to_string(++m_iObjects) + "; " + keys, parent);
  }
  // A child string of a row of these tags.
  CShObject* ChildOfRow(const std::string& tags) {
    // The tags go on the container and the string gets none, so a provider called with the string
    // can find them only by going to its parent.
    CShObject* row = MakeNamed("Type = CShObjContainer; " + tags);
    return MakeNamed("Type = CShObjString;", row);
  }

  CShObjMenu* m_pMenu = nullptr;
  int m_iObjects = 0;
};

TEST_F(CSessionRowTest, EachSessionBecomesARowWithItsSeatsLessTheObserversPlaces) {
  // Of 4 players 1 observes, which leaves 3 seated; of 12 places 3 are for observers, which leaves
  // 9 seats. The texts below are therefore "3/9" and "1/3".
  CNetSessionInfo* first = AddSession("Ann's Game", 4, 12, 3, 1);
  // With no observers nothing is subtracted, so this row reads "2/9".
  AddSession("Bob's Game", 2, 9, 0, 0)->m_bPasswordRequired = true;
  ASSERT_EQ(Fill(), 1);
  // A child at index 1 and none at index 2 means exactly two rows.
  ASSERT_NE(m_pMenu->GetChildByIndex(1), nullptr);
  EXPECT_EQ(m_pMenu->GetChildByIndex(2), nullptr);
  EXPECT_EQ(m_pMenu->GetSelectionIndex(), 0);
  const CShObject* row = m_pMenu->GetChildByIndex(0);
  // The row keeps the session's name ID, the same value SelectSession takes, so a chosen row can
  // be led back to its session.
  EXPECT_EQ(row->m_cTags.GetSysID(ID("SessionID"), false), first->GetName());
  EXPECT_STREQ(row->m_cTags.GetString(ID("gameName"), false), "Ann's Game");
  EXPECT_EQ(RowText("GetNumSeatedStringFromParentObject", row->GetChildObject()), "3/9");
  EXPECT_EQ(RowText("GetNumObserversStringFromParentObject", row->GetChildObject()), "1/3");
  EXPECT_EQ(RowText("GetNumSeatedStringFromParentObject", m_pMenu->GetChildByIndex(1)->GetChildObject()), "2/9");
  EXPECT_TRUE(m_pMenu->GetChildByIndex(1)->m_cTags.GetBoolean(ID("PasswordRequired"), false));
  // Only the set-up's tags reach a row, each of its type: a host cannot give the joiner's
  // menu objects or handlers of its own.
  CNetSessionList::Get().ClearList();
  CNetSessionInfo* forged = AddSession("Eve's Game", 1, 9, 0, 0);
  // Events and Children are tags that a menu object would act on. If the fill copied them, the row
  // would gain a handler and a second child.
  forged->m_cTags.AddTable(ID("Events"))->AddTableToTail()->AddSysID(ID("HandlerFunc"), ID("ExitNetGameToShell"));
  forged->m_cTags.AddTable(ID("Children"))->AddTableToTail()->AddSysID(ID("Type"), ID("CShObjString"));
  // BuyIn is a known tag but is given here as a string where a number belongs, so it is dropped.
  // The chip below has the right type and is kept.
  forged->m_cTags.AddString(ID("BuyIn"), "lots");
  forged->m_cTags.AddSysID(ID("COLLECTORCHIP"), ID("states_chips"));
  ASSERT_EQ(Fill(), 1);
  const CShObject* forgedRow = m_pMenu->GetChildByIndex(0);
  ASSERT_NE(forgedRow, nullptr);
  EXPECT_FALSE(forgedRow->m_cTags.ContainsTable(ID("Events")));
  EXPECT_EQ(forgedRow->GetChildByIndex(1), nullptr) << "the template's one child only";
  EXPECT_EQ(forgedRow->m_cTags.GetItemByName(ID("BuyIn")), nullptr);
  EXPECT_EQ(forgedRow->m_cTags.GetSysID(ID("COLLECTORCHIP"), false), ID("states_chips"));
  // Another query's empty list empties the menu.
  CNetSessionList::Get().ClearList();
  // An empty list still counts as a successful fill and returns 1; 0 is kept for a missing menu or
  // template.
  ASSERT_EQ(Fill(), 1);
  EXPECT_EQ(m_pMenu->GetChildObject(), nullptr);
}

TEST_F(CSessionRowTest, TheListNeedsAMenuAndARowTemplate) {
  AddSession("Ann's Game", 1, 9, 0, 0);
  CTable noMenu;
  noMenu.AddSysID(ID("ChildTemplate"), ID("OnlineTestRow"));
  // With no "menu" parameter the calling object is tried instead, and a string object is not a
  // menu.
  EXPECT_EQ(Call("FillNetSessionListMenu", MakeNamed("Type = CShObjString;"), &noMenu), 0);
  CTable noTemplate;
  noTemplate.AddSysID(ID("menu"), ID("OnlineTestSessions"));
  noTemplate.AddSysID(ID("ChildTemplate"), ID("NoSuchTemplate"));
  EXPECT_EQ(Call("FillNetSessionListMenu", nullptr, &noTemplate), 0);
  // Neither failed call may leave rows behind, although the list holds a session.
  EXPECT_EQ(m_pMenu->GetChildObject(), nullptr);
  // The caller itself may be the menu.
  CTable own;
  own.AddSysID(ID("ChildTemplate"), ID("OnlineTestRow"));
  EXPECT_EQ(Call("FillNetSessionListMenu", m_pMenu, &own), 1);
  EXPECT_NE(m_pMenu->GetChildObject(), nullptr);
}

TEST_F(CSessionRowTest, ARowsTextsAndIcons) {
  const std::string holdem = gGetGameName(PG_TEXAS_HOLD_EM);
  const std::string stud = gGetGameName(PG_SEVEN_CARD_STUD);
  // Game 0 with limit 1 gives the limit's name and then the game's, while game 3 with limit 2
  // gives the game's name alone. Game types 14 and -1 and limit type 4 lie outside the known
  // values and give no text. A player count without the maximum, or a missing buy-in, gives none
  // either.
  struct SCase {
    const char* tags;
    const char* function;
    std::string text;
  } cases[] = {
      {"GameType = 0; LimitType = 1;", "GetPokerGameTypeStringFromParentObject", "Pot Limit " + holdem},
      {"GameType = 3; LimitType = 2;", "GetPokerGameTypeStringFromParentObject", stud},
      {"GameType = 14; LimitType = 0;", "GetPokerGameTypeStringFromParentObject", "<none>"},
      {"GameType = 0; LimitType = 4;", "GetPokerGameTypeStringFromParentObject", "<none>"},
      {"GameType = -1; LimitType = 0;", "GetPokerGameTypeStringFromParentObject", "<none>"},
      {"ping = 42;", "GetPingStringFromParentObject", "42"},
      {"CurPlayers = 3;", "GetNumSeatedStringFromParentObject", "<none>"},
      {"", "GetBuyInStringFromParentObject", "<none>"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(RowText(c.function, ChildOfRow(c.tags)), c.text) << c.tags << " " << c.function;
  }
  // The exact money format is left open here; the test asks just that some text is written.
  EXPECT_NE(RowText("GetBuyInStringFromParentObject", ChildOfRow("BuyIn = 2500;")), "<none>");
  EXPECT_NE(RowText("GetPlayerCashStringFromParentObject", ChildOfRow("cash = 2500;")), "<none>");

  // The same table serves all four calls, so after an answer of 0 its element may be an earlier
  // one, and just the return value is checked.
  CTable icon;
  EXPECT_EQ(Call("ShowSpriteFromParentObjectIfPassworded", ChildOfRow("PasswordRequired = true;"), &icon), 1);
  EXPECT_EQ(icon.GetSysID(ID("element"), false), ID("lock_icon"));
  EXPECT_EQ(Call("ShowSpriteFromParentObjectIfPassworded", ChildOfRow("PasswordRequired = false;"), &icon), 0);
  EXPECT_EQ(Call("ShowSpriteFromParentObjectIfCChip", ChildOfRow("COLLECTORCHIP = states_chips;"), &icon), 1);
  EXPECT_EQ(icon.GetSysID(ID("element"), false), ID("chip_icon"));
  EXPECT_EQ(Call("ShowSpriteFromParentObjectIfCChip", ChildOfRow(""), &icon), 0);
}

TEST_F(CSessionRowTest, TheChosenSessionsCameraTypeAndChip) {
  CNetSessionInfo* session = AddSession("Ann's Game", 1, 9, 0, 0);
  CTable params;
  EXPECT_EQ(Call("GetWebCamEnabledStringFromSelectedNetGame", nullptr, &params), 0) << "nothing chosen";
  ASSERT_TRUE(CNetSessionList::Get().SelectSession(session->GetName()));
  // AddSession leaves m_bWebCamAllowed alone, so "Enabled" here also pins the default of a new
  // session.
  EXPECT_EQ(Call("GetWebCamEnabledStringFromSelectedNetGame", nullptr, &params), 1);
  EXPECT_EQ(Value(params), "Enabled");
  session->m_bWebCamAllowed = false;
  Call("GetWebCamEnabledStringFromSelectedNetGame", nullptr, &params);
  EXPECT_EQ(Value(params), "Disabled");
  session->m_cTags.AddInteger(ID("NetGameType"), NETGAMETYPE_MULTITABLE);
  Call("GetNetGameTypeStringFromSelectedNetGame", nullptr, &params);
  EXPECT_EQ(Value(params), "Multi-Table Tournament");
  // Adding the same key again replaces the multi-table value. 7 is no known type, and the provider
  // still answers with a text instead of failing.
  session->m_cTags.AddInteger(ID("NetGameType"), 7);
  Call("GetNetGameTypeStringFromSelectedNetGame", nullptr, &params);
  EXPECT_EQ(Value(params), "BAD VALUE!");
  Call("GetCollectorChipStringFromSelectedNetGame", nullptr, &params);
  EXPECT_EQ(Value(params), "None");
}

TEST_F(CSessionRowTest, AVoiceIconShowsThePeersVoiceStateInItsColour) {
  // Both icons share the base colour <10, 20, 30, 255>, but the second has an empty WhenInactive,
  // so a fallback to the base colour can be told from a state colour.
  LoadGlobals("OnlineTestIcon = { Type = CShObjSprite; Color = <10, 20, 30, 255>; SYSID_554C7D6F = {\n"
              "  WhenInactive = { sprite = VoiceInactive; Color = <90, 90, 90, 128>; }; }; };\n"
              "OnlineTestPlainIcon = { Type = CShObjSprite; Color = <10, 20, 30, 255>; SYSID_554C7D6F = {\n"
              "  WhenInactive = { }; }; };\n");
  CShObject* row = MakeNamed("Type = CShObjContainer; peerID = 3;");
  CShObject* sprite = MakeNamed("Type = CShObjSprite;", row);
  CTable params;
  params.CopyTable(*Global().GetTable(ID("OnlineTestIcon"), true));
  // This sends the lookup of peerID to the parent row, since the sprite carries no such tag.
  params.AddSysID(ID("FromObject"), ID("parent"));
  ASSERT_EQ(Call("ShowVoiceIconSprite", sprite, &params), 1) << "no media layer: every peer is inactive";
  EXPECT_EQ(params.GetSysID(ID("element"), false), ID("VoiceInactive"));
  // Scripts write a colour as red, green, blue, alpha, but gColor4 takes alpha first: <90, 90, 90,
  // 128> becomes gColor4(128, 90, 90, 90).
  EXPECT_EQ(sprite->m_cColor.m_uRGBA, gColor4(128, 90, 90, 90).m_uRGBA);
  // An icon without a sprite or colour: the sprite's own colour, nothing shown.
  CTable plain;
  plain.CopyTable(*Global().GetTable(ID("OnlineTestPlainIcon"), true));
  plain.AddBoolean(ID("FromLocalPlayer"), true);
  // The sprite needs the colour in its own tags, as that is where the fallback finds it. The grey
  // left by the first call must give way to it.
  sprite->m_cTags.CopyTable(plain);
  EXPECT_EQ(Call("ShowVoiceIconSprite", sprite, &plain), 0);
  EXPECT_EQ(sprite->m_cColor.m_uRGBA, gColor4(255, 10, 20, 30).m_uRGBA);
  // Only a sprite with parameters.
  EXPECT_EQ(Call("ShowVoiceIconSprite", row, &params), 0);
  EXPECT_EQ(Call("ShowVoiceIconSprite", sprite, nullptr), 0);
}

TEST_F(CSessionRowTest, ACameraBackgroundIsClearWithoutAPicture) {
  CShObject* background = MakeNamed("Type = CShObjWindow;");
  CTable params;
  params.AddBoolean(ID("LocalVideo"), true);
  ASSERT_EQ(Call("ProcWebCamBG", background, &params), 1);
  // White with alpha 0: the window is there but shows nothing. The call still returns 1, as a
  // missing picture is no error.
  EXPECT_EQ(background->m_cColor.m_uRGBA, gColor4(0, 255, 255, 255).m_uRGBA);
  CTable remote;
  remote.AddInteger(ID("RemoteVideoIndex"), 40);
  ASSERT_EQ(Call("ProcWebCamBG", background, &remote), 1) << "a slot past the camera's is no picture";
  EXPECT_EQ(background->m_cColor.m_RGBA.alpha, 0);
  CTable name;
  name.AddInteger(ID("RemoteVideoIndex"), 1);
  // A slot without a player gives an empty name and still returns 1, unlike the row providers,
  // which answer 0 when they have no text.
  ASSERT_EQ(Call("GetPlayerNameFromRemoteWebCam", nullptr, &name), 1);
  EXPECT_EQ(Value(name), "");
}

}  // namespace
