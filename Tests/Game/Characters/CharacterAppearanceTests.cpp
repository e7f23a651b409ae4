// A character's appearance: bone scaling from the blueprint's sliders, the face fix-up of
// pro and generated players, the head-area option names and the cards worn on the hat.
#include <gtest/gtest.h>

#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/AnimatedCharacterComponent.h"
#include "Game/Code/Components/ModelComponent.h"
#include "Tests/Game/Characters/CharacterTables.h"

namespace {

// Builds a character over two global tables, a blueprint holding its choices and an options table
// saying what those choices mean, and checks what the component derives from the pair. The tests
// write into m_pBlueprint and m_pOptions, get a character from Character(), and use GiveBody()
// where bone matrices are to be examined. Tables made through GlobalTable() are deleted by the
// base fixture, while the body model belongs to this class.
class CAppearanceTest : public CCharacterTablesTest {
 protected:
  void SetUp() override {
    CCharacterTablesTest::SetUp();
    m_pBlueprint = GlobalTable("TestBlueprint");
    m_pOptions = GlobalTable("TestOptions");
  }
  void TearDown() override {
    // The objects go before the model, because their model component still refers to the body
    // geometry. The base TearDown calls DeleteObjects() once more, so it has to tolerate a second
    // call.
    DeleteObjects();
    if (m_pModel != nullptr) {
      // Unregistered before the delete, or the asset manager would keep a pointer to a dead model.
      CAssetManager::s_pGlobalAssetManager->RemoveGeometry(ID("TestBody"));
      delete m_pModel;
    }
    CCharacterTablesTest::TearDown();
  }
  CTable* GlobalTable(const char* name) {
    // The name is recorded first so that the base TearDown finds the table and no later test
    // inherits its contents.
    m_GlobalNames.push_back(ID(name));
    return Global()->AddTable(ID(name));
  }
  // options / option / "Values" / value.
  CTable* OptionValue(const char* option, const char* value) {
    // Levels that exist are reused, so one option can collect several values, as male_hat does
    // with HatCards and HatPlain.
    return Sub(Sub(Sub(m_pOptions, option), "Values"), value);
  }
  // The sub-table of that name, added when missing (AddTable would empty it).
  static CTable* Sub(CTable* table, const char* name) {
    CTable* sub = table->GetTable(ID(name), false);
    return sub != nullptr ? sub : table->AddTable(ID(name));
  }
  CAnimatedCharacterComponent* Character() {
    return Place(new CAnimatedCharacterComponent(m_pBlueprint, m_pOptions, false));
  }
  // Gives the character a body with a skeleton of four bones.
  CSkeleton& GiveBody(CAnimatedCharacterComponent* c) {
    // Call it once per test at most: m_pModel remembers a single model, and TearDown unregisters
    // and deletes only that one.
    m_pModel = new CModel;
    m_pModel->m_pSkeleton = new CSkeleton;
    m_pModel->m_pSkeleton->CreateBoneArray(4);
    EXPECT_TRUE(CAssetManager::s_pGlobalAssetManager->AddGeometry(m_pModel, ID("TestBody"), 0));
    // The character must already sit in an object that has a model component, as the one from
    // Character() does; the pointer is used without a check.
    CModelComponent* model = static_cast<CModelComponent*>(c->GetParentObject()->GetComponent(COMPONENT_MODEL));
    model->SetGeom(ID("TestBody"), false);
    c->SetBody(&model->m_GeomObj);
    return *m_pModel->m_pSkeleton;
  }
  // Expects scale on the diagonal and offset in the translation row. All sixteen elements are
  // compared, so a stray rotation or shear fails as well.
  static void ExpectMatrix(const CMtx4x4f& m, const CVec3f& scale, const CVec3f& offset) {
    CMtx4x4f expected;
    expected.SetIdentity();
    expected.mRight.mAxis[0] = scale.mAxis[0];
    expected.mUp.mAxis[1] = scale.mAxis[1];
    expected.mAt.mAxis[2] = scale.mAxis[2];
    expected.mTrans = CVec4f(offset.mAxis[0], offset.mAxis[1], offset.mAxis[2], 1.0f);
    const CVec4f* rows[] = {&m.mRight, &m.mUp, &m.mAt, &m.mTrans};
    const CVec4f* wanted[] = {&expected.mRight, &expected.mUp, &expected.mAt, &expected.mTrans};
    for (int r = 0; r < 4; ++r) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(rows[r]->mAxis[k], wanted[r]->mAxis[k]) << "row " << r << " column " << k;
      }
    }
  }

  CTable* m_pBlueprint = nullptr;
  CTable* m_pOptions = nullptr;
  CModel* m_pModel = nullptr;
};

TEST_F(CAppearanceTest, SlidersScaleAndMoveTheirBonesOnlyForAFrontEndCharacter) {
  CTable* scale = GlobalTable("ScaleParameters");
  struct SEntry {
    const char* option;
    float amount;
    int bone;
    CVec3f scaleVector, translation;
  } entries[] = {{"SliderZero", 1.0f, 1, CVec3f(1, 1, 1), CVec3f(2, 0, 0)},
                 {"SliderHalf", 2.0f, 2, CVec3f(0.5f, 0, -0.25f), CVec3f(0, 1, 0)},
                 {"NotInBlueprint", 1.0f, 3, CVec3f(1, 1, 1), CVec3f(5, 5, 5)}};
  for (const SEntry& e : entries) {
    CTable* entry = scale->AddTableToTail();
    entry->AddSysID(ID("optionName"), ID(e.option));
    entry->AddFloat(ID("amountToApply"), e.amount);
    entry->AddInteger(ID("boneIndex"), e.bone);
    entry->AddVec3f(ID("scaleVector"), e.scaleVector);
    entry->AddVec3f(ID("translation"), e.translation);
  }
  // Only two of the three options get a slider value here; the third stays out so that its entry
  // has nothing to work with.
  m_pBlueprint->AddFloat(ID("SliderZero"), 0.0f);
  m_pBlueprint->AddFloat(ID("SliderHalf"), 0.5f);
  CAnimatedCharacterComponent* c = Character();
  CSkeleton& skeleton = GiveBody(c);
  c->ApplyBoneScaling();
  ExpectMatrix(skeleton.m_pTransformMatrices[2], CVec3f(1, 1, 1), CVec3f(0, 0, 0));  // not in the front end

  c->m_bIsShell = true;
  c->ApplyBoneScaling();
  // A slider at 0 cancels its entry: 0 * 1.0 leaves neither scale nor the translation of 2.
  ExpectMatrix(skeleton.m_pTransformMatrices[1], CVec3f(1, 1, 1), CVec3f(0, 0, 0));
  // The scale vector is a change added to 1, weighted by slider times amount. Here 0.5 * 2.0 = 1,
  // so the scale is 1 + 0.5, 1 + 0 and 1 - 0.25, and the translation applies in full.
  ExpectMatrix(skeleton.m_pTransformMatrices[2], CVec3f(1.5f, 1, 0.75f), CVec3f(0, 1, 0));
  ExpectMatrix(skeleton.m_pTransformMatrices[3], CVec3f(1, 1, 1), CVec3f(0, 0, 0));
}

// FixUpFace() takes the animation from the head option for a pro and from the background option
// for a generated player. A background without an entry leads to the default of the gender.
TEST_F(CAppearanceTest, TheFaceFixUpComesFromAProsHeadAndAGeneratedPlayersBackground) {
  OptionValue("head", "HeadA")->AddSysID(ID("BoneFixUpAnim"), AddAnim("FixHead", 1.0f));
  OptionValue("background", "BgA")->AddSysID(ID("BoneFixUpAnim"), AddAnim("FixBg", 1.0f));
  AddAnim(0x57F49AE7, 1.0f);  // the male default
  AddAnim("Default", 1.0f);   // what the asset manager falls back on
  // The expected value of the last row is not used: with autoFace off, the check compares against
  // the animation that was already playing.
  const struct {
    const char* gender;
    const char* isPro;
    const char* background;
    bool autoFace;
    u32 expected;
  } cases[] = {{"male", "yes", "BgA", true, ID("FixHead")},
               {"male", "no", "BgA", true, ID("FixBg")},
               {"male", "no", "BgOther", true, 0x57F49AE7},
               {"female", "no", "BgOther", true, 0},  // the female default is not loaded as itself
               {"male", "yes", "BgA", false, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.gender) + " pro " + k.isPro + " " + k.background);
    // The rows share one blueprint, so each turn writes all four fields again, replacing those of
    // the row before.
    m_pBlueprint->AddSysID(ID("gender"), ID(k.gender));
    m_pBlueprint->AddSysID(ID("head"), ID("HeadA"));
    m_pBlueprint->AddSysID(ID("background"), ID(k.background));
    m_pBlueprint->AddSysID(ID("IsPro"), ID(k.isPro));
    CAnimatedCharacterComponent* c = Character();
    // Channel 0 starts on a known animation, so both a replacement and an untouched channel can be
    // recognised.
    c->m_pAnimControl->m_AnimChannels[0].PlayAnimation(ID("Default"), 0.0f, LOOPING_HOLD);
    c->m_bAllowAutoFaceAnims = k.autoFace;
    c->FixUpFace();
    const u32 playing = c->m_pAnimControl->m_AnimChannels[0].m_AnimName;
    EXPECT_EQ(playing, k.autoFace ? k.expected : ID("Default")) << "channel 0 plays " << GetStringFromSysID(playing);
    DeleteObjects();
  }
}

TEST_F(CAppearanceTest, HeadAreaOptionNamesFillAtMostTheRoomGiven) {
  m_pBlueprint->AddSysID(ID("gender"), kGenderFemale);
  CAnimatedCharacterComponent* c = Character();
  // Filled with 1, which is no expected name, so the last two slots reveal a write beyond the room
  // of 4.
  u32 names[6] = {1, 1, 1, 1, 1, 1};
  c->GetHeadAreaOptionNames(names, 4);
  const u32 female[] = {ID("female_hat"), ID("female_hair"), ID("head"), 0x245371D0, 1, 1};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(names[i], female[i]) << i;
  }
  // Without a blueprint the names are the male ones.
  c->SetBlueprint(nullptr);
  u32 male[12] = {};
  c->GetHeadAreaOptionNames(male, 12);
  EXPECT_EQ(male[4], ID("male_beard"));
  EXPECT_EQ(male[8], 0x6A38EBCDu);
  EXPECT_EQ(male[9], 0u) << "nine names at most";
  // A null array must be tolerated even when room for nine names is claimed; returning is the
  // whole check.
  c->GetHeadAreaOptionNames(nullptr, 9);
}

TEST_F(CAppearanceTest, CardsOnTheHeadComeFromTheHatsMeshList) {
  // The list lies below the hat's value, inside the first entry of an array. The pointer is kept
  // because the component must return this very table.
  CTable* list = OptionValue("male_hat", "HatCards")->AddTable(0x02E28305)->AddTableToTail()->AddTable(0x3E50F225);
  list->AddSysIDToTail(ID("CardMeshA"));
  list->AddSysIDToTail(ID("CardMeshB"));
  OptionValue("male_hat", "HatPlain");
  m_pBlueprint->AddSysID(ID("male_hat"), ID("HatCards"));
  CAnimatedCharacterComponent* c = Character();
  EXPECT_EQ(c->GetCardsOnHeadNames(), list);
  // The new hat counts at the next call, without setting the blueprint again.
  m_pBlueprint->AddSysID(ID("male_hat"), ID("HatPlain"));
  EXPECT_EQ(c->GetCardsOnHeadNames(), nullptr);
  // The flag follows the show and hide calls even though this hat has no card list.
  c->ShowCardsOnHead();
  EXPECT_TRUE(c->m_bCardsOnHead);
  c->HideCardsOnHead();
  EXPECT_FALSE(c->m_bCardsOnHead);
  // The same value name under the other gender's option gets a list of its own, so the returned
  // pointer tells which option was read.
  CTable* femaleList = OptionValue("female_hat", "HatCards")->AddTable(0x02E28305)->AddTableToTail()->AddTable(0x3E50F225);
  m_pBlueprint->AddSysID(ID("gender"), kGenderFemale);
  m_pBlueprint->AddSysID(ID("female_hat"), ID("HatCards"));
  c->SetBlueprint(m_pBlueprint);
  EXPECT_EQ(c->GetCardsOnHeadNames(), femaleList) << "a female's hat is read under female_hat";
}

}  // namespace
