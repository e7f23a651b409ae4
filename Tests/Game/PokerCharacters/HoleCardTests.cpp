// The player's hole cards on his card-stack model: one card mesh per card the variant lets
// the stack show, each card_front texture swapped for the face or the back by who may see
// it; on the head, where a folded player shows nothing; and in his hands when he peeks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/TextureDictionary.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/AnimControlComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowHandCards.h"
#include "Game/Code/Globals.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tests/Poker/Support/BettingTable.h"

namespace {
using namespace asset_test;

const u32 kCardStack = 0x5CA7D5E1;  // the card stack's geometry
const u32 kHandCards = 0x1D5E4A2B;  // the hand-held cards' geometry
const char* const kHand[] = {"AS", "KD", "7C", "2H", "3H", "4H", "QS"};
const int kNumFaces = 3;

u32 ID(const char* name) { return CStringToID(name); }
u32 Numbered(const char* format, int n) {
  char name[32];
  snprintf(name, sizeof(name), format, n);
  return CStringToID(name);
}

class CHoleCardTest : public CAssetTest {
 protected:
  void SetUp() override {
    CAssetTest::SetUp();
    // Three card meshes, each drawn with its own card_front texture.
    SModelSource stack;
    for (int i = 1; i <= kNumFaces; ++i) {
      stack.textures.push_back({"card_front_0" + std::to_string(i) + ".png", Png(0x808080FF)});
      stack.materials.push_back(Material({Stage(static_cast<u16>(i - 1))}));
      SMeshSource mesh = Grid(2, 2, 0xFFFFFFFF, ("Poly_Card0" + std::to_string(i)).c_str());
      mesh.groups[0].material = static_cast<u16>(i - 1);
      stack.meshes.push_back(mesh);
    }
    Write(gEncodeModel(stack), "cardstack.vqd");
    ASSERT_TRUE(Assets().LoadGeometry("cardstack.vqd", kCardStack, 0, false, MeshHeap()));
    // The hand-held cards: the same three cards, named as the peek shows them.
    for (int i = 1; i <= kNumFaces; ++i) {
      stack.meshes[i - 1].name = Numbered("Fancy_Card%2.2d", i);
    }
    Write(gEncodeModel(stack), "handcards.vqd");
    ASSERT_TRUE(Assets().LoadGeometry("handcards.vqd", kHandCards, 0, false, MeshHeap()));
    // The large faces of the hand and the back, as texture assets of their picture ids.
    if (!MemHeapExists(ID("HeapRwDriverTemp"))) {
      MemAliasHeap(ID("HeapRwDriverTemp"), STRATEGY_PERM, MeshHeap());
    }
    for (const char* code : kHand) {
      AddPicture(gCardToImageID(m_Cards.Card(code), LARGE_CARD), code);
    }
    AddPicture(gCardBackImageID(LARGE_CARD), "back");
  }
  void TearDown() override {
    m_Objects.clear();
    for (u32 id : m_Pictures) {
      Assets().ReleaseTexture(id);
    }
    Assets().ReleaseGeometry(kCardStack);
    Assets().ReleaseGeometry(kHandCards);
    m_pTable.reset();
    CAssetTest::TearDown();
  }
  static CAssetManager& Assets() { return *CAssetManager::s_pGlobalAssetManager; }
  void AddPicture(u32 id, const char* name) {
    const std::string file = std::string("pictures/") + name + ".png";
    Write(Png(0x10203040u + static_cast<u32>(m_Pictures.size()) * 0x01000000u), file.c_str());
    ASSERT_NE(Assets().AddTextureFromFile(file.c_str(), id, false), nullptr);
    m_Pictures.push_back(id);
  }

  // Two players in seats 0 and 1, each dealt the same cards; player 0 the local human.
  void Deal(ePokerGameType type, int cards) {
    m_pTable = std::make_unique<CBettingTable>(type, BETLIMIT_NO_LIMIT, std::vector<int>{0, 1}, 1000);
    for (int p = 0; p < 2; ++p) {
      CPokerPlayer& player = m_pTable->Player(p);
      std::string codes;
      for (int i = 0; i < cards; ++i) {
        codes += std::string(kHand[i]) + " ";
      }
      m_pTable->Deal(player, codes.c_str());
      player.m_bIsAI = p != 0;
      player.m_bIsLocal = p == 0;
    }
  }
  // Player p's character with his card stack in the scene; the stack's model.
  CModel* Stack(int p) {
    m_Objects.clear();
    CPokerPlayer* player = &m_pTable->Player(p);
    auto* stack = new CCompositeObject(CGameFlow::ms_iPlayerCardStackNames[player->m_PlayerIndex]);
    stack->AddComponent(new CModelComponent(kCardStack, false));
    stack->AddComponent(new CAnimControlComponent(false));
    stack->Finalize();
    stack->m_bIsHidden = 1;
    m_Objects.emplace_back(stack);
    m_pCharacter = new CPokerPlayerComponent(nullptr, nullptr, false, player);
    auto* body = new CCompositeObject(gGetPlayerID(player->m_SessionPlayerIndex));
    body->AddComponent(m_pCharacter);
    m_Objects.emplace_back(body);
    return static_cast<CModel*>(Assets().GetGeometry(kCardStack, false)->m_pAsset);  // the object draws it
  }
  // The hand-held cards' object; their model.
  CModel* HandCards() {
    m_Objects.clear();
    auto* cards = new CCompositeObject(kHandHeldCardsProp);
    cards->AddComponent(new CModelComponent(kHandCards, false));
    cards->AddComponent(new CAnimControlComponent(false));
    cards->Finalize();
    cards->m_bIsHidden = 1;
    m_Objects.emplace_back(cards);
    return static_cast<CModel*>(Assets().GetGeometry(kHandCards, false)->m_pAsset);
  }
  // The picture card_front_0i draws now, as a hand code, "back" or "own" (its own texture).
  std::string Drawn(CModel* model, int i) {
    const int slot = model->m_pTexDictionary->GetTextureIndex(Numbered("card_front_%2.2d", i), 0);
    const CHWImage* image = model->m_pMaterialList->m_pIndexList[slot];
    for (const char* code : kHand) {
      if (image == Assets().GetTexture(gCardToImageID(m_Cards.Card(code), LARGE_CARD))->GetImage()) {
        return code;
      }
    }
    return image == Assets().GetTexture(gCardBackImageID(LARGE_CARD))->GetImage() ? "back" : "own";
  }
  static std::string Shown(CModel* model, const char* meshes = "Poly_Card%2.2d") {
    std::string shown;
    for (int i = 1; i <= kNumFaces; ++i) {
      shown += model->GetMeshByName(Numbered(meshes, i))->IsHidden() ? '-' : '+';
    }
    return shown;
  }

  CTestCards m_Cards;
  std::unique_ptr<CBettingTable> m_pTable;
  std::vector<std::unique_ptr<CCompositeObject>> m_Objects;
  std::vector<u32> m_Pictures;
  CPokerPlayerComponent* m_pCharacter = nullptr;
};

TEST_F(CHoleCardTest, TheCardStackShowsFacesOrBacksByWhoMaySeeThem) {
  const struct {
    ePokerGameType type;
    int dealt;
    int player;  // 0 the local human
    const char* shown;
    const char* drawn[kNumFaces];
  } cases[] = {
      {PG_TEXAS_HOLD_EM, 2, 0, "++-", {"AS", "KD", "own"}},
      {PG_TEXAS_HOLD_EM, 2, 1, "++-", {"back", "back", "own"}},
      {PG_BLINDMANS_BLUFF, 2, 0, "++-", {"back", "back", "own"}},
      {PG_BLINDMANS_BLUFF, 2, 1, "++-", {"AS", "KD", "own"}},
      {PG_INDIAN, 1, 0, "+--", {"AS", "own", "own"}},  // the face-up count: one card
  };
  for (const auto& c : cases) {
    Deal(c.type, c.dealt);
    CModel* model = Stack(c.player);
    ASSERT_NE(model, nullptr);
    m_pCharacter->SetHoleCardTextures();
    const std::string where = "game " + std::to_string(c.type) + " player " + std::to_string(c.player);
    EXPECT_FALSE(m_Objects[0]->m_bIsHidden) << where;
    EXPECT_EQ(Shown(model), c.shown) << where;
    for (int i = 0; i < kNumFaces; ++i) {
      if (std::string(c.shown)[i] == '+') {
        EXPECT_EQ(Drawn(model, i + 1), c.drawn[i]) << where << " card " << i + 1;
      }
    }
  }
}

TEST_F(CHoleCardTest, CardsOnTheHeadShowTheirFacesToTheOthersAndNothingOnceFolded) {
  // The hat's cards-on-head meshes are the three card meshes of this model.
  CTable options;
  CTable* hat = options.AddTable(ID("male_hat"))->AddTable(ID("Values"))->AddTable(ID("visor"));
  CTable* meshes = hat->AddTable(0x02E28305)->AddTableToTail()->AddTable(0x3E50F225);
  for (int i = 1; i <= kNumFaces; ++i) {
    meshes->AddSysIDToTail(Numbered("Poly_Card%2.2d", i));
  }
  CTable blueprint;
  blueprint.AddSysID(ID("male_hat"), ID("visor"));
  const struct {
    int player;
    bool folded;
    const char* shown;
    const char* drawn;
  } cases[] = {{1, false, "+--", "AS"}, {0, false, "+--", "back"}, {1, true, "---", nullptr}};
  for (const auto& c : cases) {
    Deal(PG_INDIAN, 1);
    CModel* model = Stack(c.player);
    m_pTable->Player(c.player).m_bIsFolded = c.folded;
    m_pCharacter->m_pOptions = &options;
    m_pCharacter->SetBlueprint(&blueprint);
    m_pCharacter->m_pBodyGeom = &static_cast<CModelComponent*>(m_Objects[0]->GetComponent(COMPONENT_MODEL))->m_GeomObj;
    m_pCharacter->ShowCardsOnHead();
    EXPECT_TRUE(m_pCharacter->m_bCardsOnHead);
    EXPECT_EQ(Shown(model), c.shown) << "player " << c.player << " folded " << c.folded;
    if (c.drawn != nullptr) {
      EXPECT_EQ(Drawn(model, 1), c.drawn) << "player " << c.player;
    }
  }
}

// A peek shows the player his hole cards' faces in his hands; stud's third is his seventh card,
// the one dealt down last, not the first up card.
TEST_F(CHoleCardTest, ThePeekedCardsInHisHandsAreHisHoleCardsFaceUp) {
  const struct {
    ePokerGameType type;
    int dealt;
    const char* shown;
    const char* drawn[kNumFaces];
  } cases[] = {
      {PG_TEXAS_HOLD_EM, 2, "++-", {"AS", "KD", "own"}},
      {PG_SEVEN_CARD_STUD, 7, "+++", {"AS", "KD", "QS"}},
      {PG_RAZZ, 7, "+++", {"AS", "KD", "QS"}},
  };
  for (const auto& c : cases) {
    Deal(c.type, c.dealt);
    CModel* model = HandCards();
    ASSERT_NE(model, nullptr);
    gShowHandHeldCards(CGameFlow::Get(), m_pTable->m_Game, m_pTable->Player(0));
    const std::string where = "game " + std::to_string(c.type);
    EXPECT_FALSE(m_Objects[0]->m_bIsHidden) << where;
    EXPECT_EQ(Shown(model, "Fancy_Card%2.2d"), c.shown) << where;
    for (int i = 0; i < kNumFaces; ++i) {
      if (std::string(c.shown)[i] == '+') {
        EXPECT_EQ(Drawn(model, i + 1), c.drawn[i]) << where << " card " << i + 1;
      }
    }
  }
}

}  // namespace
