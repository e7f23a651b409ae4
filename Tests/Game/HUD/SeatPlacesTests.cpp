// The shipped HUD's seat boxes and bet boxes against the sample level seen from above: each
// seat's box lies nearest that seat's place at the table as the top-down camera projects it,
// each bet box beside its own seat's box on the felt side, all on screen, apart from each other
// and clear of the ticker, the title, the radar, the hint button, the menubar at the player's
// turn, the board and the pot.
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "Camera/wii/PlatformCamera.h"
#include "HUDFixture.h"
#include "Math/Vec3f.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"

namespace {

// Measures the HUD's parts as rectangles and compares them with the places of the seats as the
// top-down camera sees them. The fixture gives the sprites their picture sizes, plays to the
// human's turn and lets the HUD settle, so footprints are measured at rest. The seat places come
// from the level and the camera's source data, projected onto the same raster as the rectangles.
// The test then checks sizes, overlaps and distances.
struct SRect {
  f32 x0, y0, x1, y1;
  f32 CentreX() const { return 0.5f * (x0 + x1); }
  f32 CentreY() const { return 0.5f * (y0 + y1); }
  // The comparisons are strict, so rectangles that share just an edge do not overlap.
  bool Overlaps(const SRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  void Add(const SRect& o) {
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
  }
  // The gap between the two, 0 when they touch or overlap.
  f32 Gap(const SRect& o) const {
    // On each axis at most one of the two differences is positive, and 0 stands for an overlap.
    // Rectangles 3 apart across and 4 apart down have a gap of 5.
    const f32 dx = std::max({o.x0 - x1, x0 - o.x1, 0.0f});
    const f32 dy = std::max({o.y0 - y1, y0 - o.y1, 0.0f});
    return std::hypot(dx, dy);
  }
};
std::ostream& operator<<(std::ostream& out, const SRect& r) {
  return out << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

// A footprint starts inside out, from +1e9 to -1e9, so the first Add replaces both corners. One
// that received nothing keeps x0 above x1, which the size checks catch.
const f32 kEmpty = 1e9f;
// A menubar arm's label about its centre: its lines' height and at most this width.
const f32 kArmWidth = 80.0f;
const f32 kLineHeight = 24.0f;

class SeatPlaces : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    // The sprites take the sizes of the sheet's pictures.
    for (const char* file : {"HUD.sheet", "Common.sheet"}) {
      SSheet sheet;
      std::string error;
      ASSERT_TRUE(gParseSheet(SourceText(std::string("Data/Sheets/") + file), sheet, error)) << error;
      for (const SSheetRect& rect : sheet.rects) {
        CShElement* element = CShManager::Get()->m_cElements.GetElement(CStringToID(rect.name.c_str()));
        element->m_fElementW = static_cast<f32>(rect.w);
        element->m_fElementH = static_cast<f32>(rect.h);
        // The sizes are also kept by name, because an empty card slot has no picture of its own to
        // measure.
        m_Sizes[rect.name] = {static_cast<f32>(rect.w), static_cast<f32>(rect.h)};
      }
    }
    ASSERT_TRUE(PlayToHumansTurn()) << "the menubar comes in at the player's turn";
    // The frames let the slides and fades come to rest, so the positions are the final ones.
    for (int frame = 0; frame < 120; ++frame) {
      Frame(*CShManager::Get());
    }
  }

  // An object's footprint: its sprites at their pictures' sizes (card slots at a card's), the
  // strings that bound their width at that width and a line's height.
  SRect Footprint(CShObject* object) const {
    SRect rect{kEmpty, kEmpty, -kEmpty, -kEmpty};
    AddFootprint(object, rect);
    return rect;
  }
  void AddFootprint(CShObject* object, SRect& rect) const {
    if (object->GetType() == SYSID("CShObjSprite")) {
      f32 w = object->GetWidth();
      f32 h = object->GetHeight();
      int slot = 0;
      // A slot without a card has no width, so its CardIndex tag marks it and it takes the size of
      // a small or medium card picture. A sprite with neither width nor tag adds nothing.
      if (w <= 0.0f && object->m_cTags.TryToGetInteger(ID("CardIndex"), slot)) {
        bool small = false;
        object->m_cTags.TryToGetBoolean(ID("SmallCard"), small);
        const auto& card = m_Sizes.at(small ? "CardSmall_AS" : "CardMed_AS");
        w = card.first;
        h = card.second;
      }
      if (w > 0.0f) {
        const CVec3f at = object->GetDisplayPos();
        rect.Add({at.mAxis[0], at.mAxis[1], at.mAxis[0] + w, at.mAxis[1] + h});
      }
    } else if (object->GetType() == SYSID("CShObjString")) {
      const f32 width = static_cast<CShObjString*>(object)->m_fMaxWidth;
      // A string without a greatest width has no known extent here and is left out.
      if (width > 0.0f) {
        // The position is the anchor of the alignment. At x 100 with a width of 40, a centred text
        // starts at 80, a right-aligned one at 60 and a left-aligned one at 100.
        const f32 left = object->m_fCurrentX -
                         (object->m_eXAlign == X_CENTER ? 0.5f * width : object->m_eXAlign == X_RIGHT ? width : 0.0f);
        rect.Add({left, object->m_fCurrentY, left + width, object->m_fCurrentY + 16.0f});
      }
    }
    for (CShObject* child = object->GetChildObject(); child != nullptr; child = child->m_pNextSiblingObject) {
      AddFootprint(child, rect);
      // Siblings may be linked in a ring, so the walk stops when the next one is the first child
      // again. Without this the loop would not end.
      if (child->m_pNextSiblingObject == object->GetChildObject()) {
        break;
      }
    }
  }

  // The menubar as it stands at the player's turn: its sprites and each arm's label.
  std::vector<SRect> MenubarArea() const {
    std::vector<SRect> area = {Footprint(Object("MenubarPanel"))};
    for (const char* name : {"HUDleftarrowN", "HUDrightarrowN", "HUDuparrowN", "HUDdownarrowN",
                             "maincontainer_xbutton", "RAISEuparrow", "RAISEdownarrow"}) {
      area.push_back(Footprint(Object(name)));
    }
    const struct {
      const char* name;
      int lines;  // the call and the raise show their amounts under their names
    } kArms[] = {{"HMenuItem_Fold", 1}, {"HMenuItem_Check", 1}, {"HMenuItem_Allin", 1}, {"HMenuItem_Raise", 2},
                 {"HMenuItem_Call", 2}};
    for (const auto& arm : kArms) {
      const CShObject* object = Object(arm.name);
      // The label is centred on the arm's position, so two lines reach 24 above and below it and
      // one line reaches 12.
      const f32 halfHeight = 0.5f * kLineHeight * static_cast<f32>(arm.lines);
      area.push_back({object->m_fCurrentX - 0.5f * kArmWidth, object->m_fCurrentY - halfHeight,
                      object->m_fCurrentX + 0.5f * kArmWidth, object->m_fCurrentY + halfHeight});
    }
    return area;
  }

  std::vector<CVec3f> ProjectedSeatPlaces();
  static std::string SourceText(const std::string& path) {
    return ReadFile(std::string(VORN_SOURCE_DIR) + "/" + path);
  }

  std::map<std::string, std::pair<f32, f32>> m_Sizes;
};

// Each seat's place on the HUD: the level's seat node at the height of the table's places, seen
// through the top-down camera's first key frame (the renderer's projection, at the screen's
// aspect, scaled to the HUD's raster).
std::vector<CVec3f> SeatPlaces::ProjectedSeatPlaces() {
  const char* file = "Levels/Sample/Sample.ain";
  // The level is copied from the source tree to the disc, where the loader looks for it.
  WriteDisc(file, SourceText(std::string("Data/") + file));
  CTable level;
  EXPECT_TRUE(CTableTextLoader().LoadFromFile(file, level, false));
  const CTable* nodes = level.GetTable(CStringToID("NodeArray"), false);
  EXPECT_NE(nodes, nullptr);
  const CTable* characters = nodes->GetTable(CStringToID("CharacterNodes_4jc5fub"), false);
  const CTable* table = nodes->GetTable(CStringToID("TableNodes_qf37smd"), false);
  EXPECT_TRUE(characters != nullptr && table != nullptr);
  CVec3f cards;
  // The entry is taken by its position in the table, so moving it in the level would change the
  // height used for all the seats.
  EXPECT_TRUE(table->GetTableByIndex(3, true)->TryToGetVec3f(CStringToID("pos"), cards)) << "PlayerCards0";
  std::vector<CVec3f> seats(CPokerHUD::kNumSeats);
  for (int i = 0; i < characters->m_iNumItems; ++i) {
    const CTable* node = characters->GetTableByIndex(i, true);
    const char* name = "";
    CVec3f pos;
    node->TryToGetString(CStringToID("name"), name);
    node->TryToGetVec3f(CStringToID("pos"), pos);
    int seat = -1;
    // The seat number is read from the node's name, so the order of the nodes does not matter.
    // Other names and numbers outside the table are passed over.
    if (std::sscanf(name, "PlayerRestart%d", &seat) == 1 && seat >= 0 && seat < CPokerHUD::kNumSeats) {
      seats[seat] = CVec3f(pos.mAxis[0], cards.mAxis[1], pos.mAxis[2]);
    }
  }
  std::istringstream recipe(SourceText("Data/Models/Sources/CameraTopDown.model"));
  std::string word;
  f32 time = 0.0f;
  CVec3f eye;
  CVec3f target;
  f32 fov = 0.0f;
  // Skips everything before the first key frame. If the word is missing, the field of view stays 0
  // and the expectation below fails.
  while (recipe >> word && word != "frame0") {
  }
  recipe >> time >> eye.mAxis[0] >> eye.mAxis[1] >> eye.mAxis[2] >> target.mAxis[0] >> target.mAxis[1] >>
      target.mAxis[2] >> fov;
  EXPECT_GT(fov, 0.0f) << "the camera's first key frame";
  f32 screenW = 0.0f, screenH = 0.0f, hudW = 0.0f, hudH = 0.0f;
  ShGfxScreenSize(screenW, screenH);
  ShGfxRasterSize(hudW, hudH);
  const f32 aspect = screenW / screenH;
  // The field of view goes in as radians and the result is converted from degrees before the
  // tangent is taken.
  const f32 tanHalf = std::tan(0.5f * CPlatformCamera::VerticalFOV(fov * 3.14159265f / 180.0f, aspect) *
                               3.14159265f / 180.0f);
  // The camera's axes are built from its view direction and the world's up. This needs a view that
  // is not exactly vertical, because the cross product would then be zero.
  const CVec3f forward = gNormalizeIfLong(target - eye);
  const CVec3f right = gNormalizeIfLong(gCross(forward, CVec3f(0.0f, 1.0f, 0.0f)));
  const CVec3f up = gCross(right, forward);
  std::vector<CVec3f> places;
  for (const CVec3f& seat : seats) {
    const CVec3f d = seat - eye;
    const f32 depth = gDot(d, forward);
    // Dividing by the depth and the half angle puts the visible range between -1 and 1 on both
    // axes, with the aspect widening x.
    const f32 x = gDot(d, right) / (depth * tanHalf * aspect);
    const f32 y = gDot(d, up) / (depth * tanHalf);
    // The range is moved onto the raster, where y grows downwards and is therefore turned over. On
    // a raster 640 wide, x = 0.5 lands at 480, and y = 1 lands at the top edge.
    places.emplace_back(0.5f * hudW * (1.0f + x), 0.5f * hudH * (1.0f - y), 0.0f);
  }
  return places;
}

f32 Distance(f32 x, f32 y, const CVec3f& place) { return std::hypot(x - place.mAxis[0], y - place.mAxis[1]); }

TEST_F(SeatPlaces, EachSeatsBoxesLieBesideItsSeatClearOfTheTablesOtherParts) {
  f32 hudW = 0.0f, hudH = 0.0f;
  ShGfxRasterSize(hudW, hudH);
  const std::vector<CVec3f> places = ProjectedSeatPlaces();
  std::vector<SRect> boxes;
  std::vector<SRect> bets;
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    // The position of a child under PlayerInfo and PlayerBetAmounts is taken as its seat number,
    // which ties the boxes to the projected places.
    boxes.push_back(Footprint(Object("PlayerInfo")->GetChildByIndex(seat)));
    bets.push_back(Footprint(Object("PlayerBetAmounts")->GetChildByIndex(seat)));
  }
  std::vector<std::pair<const char*, SRect>> clear = {
      {"ticker", Footprint(Object("TheTicker"))}, {"title", Footprint(Object("HUDTitle"))},
      {"radar", Footprint(Object("TheRadar"))},   {"hint button", Footprint(Object("TheHint"))},
      {"board", Footprint(Object("TheFlop"))},    {"board's bar", Footprint(Object("FlopBar"))},
      {"pot", Footprint(Object("PotOnTable"))}};
  for (const SRect& arm : MenubarArea()) {
    clear.emplace_back("menubar", arm);
  }
  for (const auto& part : clear) {
    // An empty footprint would overlap nothing and pass unnoticed, so each part must have a width
    // before it is compared.
    ASSERT_LT(part.second.x0, part.second.x1) << part.first << " has a size";
  }
  std::vector<std::pair<std::string, SRect>> all;
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    all.emplace_back("box " + std::to_string(seat), boxes[seat]);
    all.emplace_back("bet " + std::to_string(seat), bets[seat]);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    const SRect& r = all[i].second;
    ASSERT_LT(r.x0, r.x1) << all[i].first << " has a size";
    EXPECT_TRUE(r.x0 >= 0.0f && r.y0 >= 0.0f && r.x1 <= hudW && r.y1 <= hudH) << all[i].first << " " << r;
    // Starting after i compares each pair once and never a rectangle with itself.
    for (size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(r.Overlaps(all[j].second)) << all[i].first << " " << r << " and " << all[j].first << " "
                                              << all[j].second;
    }
    for (const auto& part : clear) {
      EXPECT_FALSE(r.Overlaps(part.second)) << all[i].first << " " << r << " covers the " << part.first << " "
                                            << part.second;
    }
  }
  const SRect pot = Footprint(Object("PotOnTable"));
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    const SRect& box = boxes[seat];
    // The centre of the box must be nearer to its own seat than to each of the others, so two
    // swapped boxes fail even when nothing overlaps.
    const f32 own = Distance(box.CentreX(), box.CentreY(), places[seat]);
    for (int other = 0; other < CPokerHUD::kNumSeats; ++other) {
      if (other != seat) {
        EXPECT_LT(own, Distance(box.CentreX(), box.CentreY(), places[other]))
            << "box " << seat << " " << box << " lies nearer seat " << other << "'s place than its own";
        EXPECT_LT(bets[seat].Gap(box), bets[seat].Gap(boxes[other]))
            << "bet " << seat << " " << bets[seat] << " lies nearer box " << other << " than its own";
      }
    }
    // The pot stands for the middle of the felt, so a bet on the outer side of its box would be
    // farther from it than the box and fail.
    EXPECT_LT(std::hypot(bets[seat].CentreX() - pot.CentreX(), bets[seat].CentreY() - pot.CentreY()),
              std::hypot(box.CentreX() - pot.CentreX(), box.CentreY() - pot.CentreY()))
        << "bet " << seat << " lies on the felt side of its box";
  }
}

}  // namespace
