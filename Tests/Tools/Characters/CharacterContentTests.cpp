// The characters' sample content as ModelTool and the table files make it, read back by the
// engine: the four base bodies on their one rig with every mesh the customisation options
// name, the card stack, the packed clips and their animation list, the poses the clips put
// a character in at the sample table, the animation and customisation tables, the profiles'
// portraits and the lines each default voice says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Assets/AnimPacker.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Assets/Skeleton.h"
#include "Table/Table.h"
#include "Table/TableItems.h"
#include "Table/TableTextLoader.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/LipSync/MouthShapes.h"
#include "Tools/ModelTool/ModelRecipes.h"
#include "Tools/ModelTool/PlayerBody.h"

namespace asset_test {
namespace {
const std::string kData = VORN_SOURCE_DIR "/Data/";
// Keys given directly as ids, where the other keys are mostly made from their text by Id.
const u32 kMeshes = 0x3E50F225, kVariants = 0x02E28305, kNeedsPose = 0xA7FFD4F9, kPoses = 0x2FAF4F25;
// Measured from the floor, so it is compared with AboveFloor and not with a bone's own height.
const f32 kTableHeight = 76.0f;

u32 Id(const std::string& name) { return CStringToID(name.c_str()); }

// A file that cannot be opened gives an empty string and no failure here; it shows up where the
// text is parsed.
std::string ReadSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Uses EXPECT because a function that returns a value cannot contain ASSERT. The recipe is
// returned even when parsing failed, with the file and the reason already reported.
SMeshGenParams Recipe(const std::string& file) {
  SMeshGenParams recipe;
  std::string error;
  EXPECT_TRUE(gParseMeshGenParams(ReadSource(kData + "Models/Sources/" + file), recipe, error)) << file << ": " << error;
  return recipe;
}

// Every SysID of the table's array under key.
std::vector<u32> SysIDs(const CTable* table, u32 key) {
  // A null table or a missing key gives an empty list, so callers can loop over the result without
  // asking first.
  std::vector<u32> ids;
  CTable* array = nullptr;
  if (table != nullptr && table->TryToGetTable(key, array)) {
    for (int i = 0; i < array->m_iNumItems; ++i) {
      ids.push_back(array->GetSysIDByIndex(i, true));
    }
  }
  return ids;
}

// The two flags decide which options the mesh test leaves out for a body, as options for the other
// gender or for pros name meshes it does not have.
struct SBody {
  const char* file;
  bool female;
  bool pro;
};
const SBody kBodies[] = {{"Custom_Player.model", false, false},
                         {"Custom_Player_F.model", true, false},
                         {"Custom_Player_Pros.model", false, true},
                         {"Custom_Player_Pros_F.model", true, true}};

// Gives the tests one route: a recipe or a text from the source tree is written onto the test
// disc, and the engine's own loaders then read it by its disc name. A file therefore has to be
// made before anything loads it.
class CharacterContentTest : public CAssetTest {
 protected:
  // Every file the recipe makes, written onto the test disc.
  SRecipeFiles Make(const std::string& recipe) {
    SRecipeFiles files;
    std::string error;
    EXPECT_TRUE(gMakeRecipeFiles(Recipe(recipe), kData + "Models/Sources", files, error)) << recipe << ": " << error;
    for (const auto& file : files) {
      Write(file.second, file.first.c_str());
    }
    // The bytes are returned as well, so that a test can compare them or go through the file
    // names.
    return files;
  }
  // A table text file: of Data, or one the disc holds.
  void LoadText(const std::string& discName, CTable& table) {
    ASSERT_TRUE(CTableTextLoader().LoadFromFile(discName.c_str(), table, false)) << discName;
  }
  // The same disc name is used each time, so a second call replaces the first text; by then the
  // first table has been read.
  void LoadData(const std::string& relative, CTable& table) {
    Write(ReadSource(kData + relative), "data.vqs");
    LoadText("data.vqs", table);
  }
  // The clips' animation list: id -> file, for the male and the female sets.
  void AnimationList(std::map<u32, std::string>& male, std::map<u32, std::string>& female) {
    // This also puts the clips themselves on the disc, which callers rely on when they load a
    // listed clip afterwards.
    Make("CharacterClips.model");
    CTable sets;
    LoadText("Characters/CharacterAnimSets.vqs", sets);
    for (const auto& set : {std::make_pair(0xB4D20906u, &male), std::make_pair(0xFBE48336u, &female)}) {
      // Below the set's id the way down is by position: the first table, then its first table,
      // then the array of clips. An item's name is the id and its value the file, without folder
      // and extension.
      CTable* list = sets.GetTable(set.first, true)->GetTableByIndex(0, true)->GetTableByIndex(0, true)->GetTable(0xD72360B4, true);
      for (int i = 0; i < list->m_iNumItems; ++i) {
        const char* file = nullptr;
        ASSERT_TRUE(list->TryToGetStringByIndex(i, file));
        (*set.second)[list->GetItemByIndex(i)->GetName()] = file;
      }
    }
  }
  // Each bone's place in the model at t seconds of the clip (model space, the origin the
  // standing pelvis kPlayerHipHeight over the floor).
  static CVec3f Bone(CModel& model, CAnimation* clip, f32 t, const char* bone) {
    // The pose has to be applied and finished before the matrices are read. Each call poses the
    // model anew, so the skeleton stays in the pose of the last call.
    model.ApplyPose(clip, t);
    model.FinishAnimation();
    const u16 i = model.m_pSkeleton->FindBone(Id(bone));
    EXPECT_NE(i, CSkeleton::kNoBone) << bone;
    // The matrix's translation is the bone's place.
    return CVec3f(model.m_pSkeleton->m_pSkinningMatrices[i].mTrans);
  }
  // Height zero in the model is the standing pelvis, so a point at -kPlayerHipHeight is on the
  // floor and gives 0.
  static f32 AboveFloor(const CVec3f& p) { return p.mAxis[1] + kPlayerHipHeight; }
  // The mesh's vertices as drawn at t seconds of the clip (model space).
  static std::vector<CVec3f> Skinned(CModel& model, const char* clipName, f32 t, CMesh& mesh) {
    // The clip is loaded and deleted within the call, and a clip that does not load gives an empty
    // list. The positions are copies, so a second pose of the same mesh can be compared with the
    // first.
    CAnimation* clip =
        CAnimPacker::LoadPackedAnimation((std::string("Animations/Characters/") + clipName + ".vqd").c_str(), false);
    EXPECT_NE(clip, nullptr) << clipName;
    std::vector<CVec3f> positions;
    if (clip == nullptr) {
      return positions;
    }
    model.ApplyPose(clip, t);
    model.FinishAnimation();
    // The finished pose has to be uploaded before the vertices are skinned with it.
    model.m_pSkeleton->UploadSkeleton();
    CHWVertexBuffer& vertices = mesh.m_VertexBuffer;
    vertices.SkinVertices(model.m_pSkeleton);
    for (u32 i = 0; i < vertices.m_NumVertices; ++i) {
      // The skinned positions are 16-bit fixed point, where a stored kFixedOne is 1.0.
      const s16* p = vertices.m_pPNBuffer[i].position;
      positions.push_back(CVec3f(p[0], p[1], p[2]) * (1.0f / CHWVertexBuffer::kFixedOne));
    }
    delete clip;
    return positions;
  }
};

TEST_F(CharacterContentTest, TheFourBodiesShareOneRigAndHoldEveryMeshTheirOptionsName) {
  CTable options;
  LoadData("Characters/CustomPlayers.vqs", options);
  const CTable* all = options.GetTable(Id("CustomPlayerOptions"), true);
  ASSERT_EQ(Id("CustomPlayerOptions"), 0x68250197u) << "the hosts' options id";
  for (const SBody& body : kBodies) {
    SCOPED_TRACE(body.file);
    // The model is the first file its recipe makes.
    const std::string bytes = Make(body.file)[0].second;
    // Making it a second time must give the same bytes.
    SRecipeFiles again;
    std::string error;
    ASSERT_TRUE(gMakeRecipeFiles(Recipe(body.file), "", again, error));
    EXPECT_EQ(again[0].second, bytes) << "reproducible";
    CModel model;
    ASSERT_TRUE(model.ReadFromFile(Recipe(body.file).out.c_str(), 0));
    ASSERT_TRUE(model.m_bIsSkinned);
    // The blueprint test holds its bone indices below the same 20.
    ASSERT_EQ(model.m_pSkeleton->m_NumBones, 20u);
    for (const char* face : {"Jaw", "BrowL", "BrowR"}) {
      const u16 bone = model.m_pSkeleton->FindBone(Id(face));
      ASSERT_NE(bone, CSkeleton::kNoBone) << face;
      // Goes from the face bone to its parent's index and from there to the parent's name, so the
      // jaw and brows must hang directly from the head.
      EXPECT_EQ(model.m_pSkeleton->m_pBoneList[model.m_pSkeleton->m_pBoneList[bone].uParentIndex].name, Id("Head"));
    }
    // A set, because several values may name the same mesh and each must count once.
    std::set<u32> listed;
    for (int o = 0; o < all->m_iNumItems; ++o) {
      const u32 option = all->GetItemByIndex(o)->GetName();
      const auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return Id(n) == option; });
      };
      // Custom_Player.model skips the female options and the jacket, while
      // Custom_Player_Pros_F.model skips only the male ones.
      if ((body.female && is({"male_hair", "male_shirt", "male_hat", "male_glasses"})) ||
          (!body.female && is({"female_hair", "female_shirt", "female_hat", "female_glasses"})) ||
          (!body.pro && is({"jacket"}))) {
        continue;
      }
      // Colour and number options list no values.
      CTable* values = nullptr;
      if (!all->GetTableByIndex(o, true)->TryToGetTable(Id("Values"), values)) {
        continue;
      }
      for (int v = 0; v < values->m_iNumItems; ++v) {
        for (u32 mesh : SysIDs(values->GetTableByIndex(v, true), kMeshes)) {
          // Printed in hex, the form in which ids are written in this code.
          EXPECT_NE(model.GetMeshByName(mesh), nullptr) << std::hex << option << ": " << mesh;
          listed.insert(mesh);
        }
      }
    }
    // Each listed mesh was found above, so equal counts also mean that no mesh of the model is
    // left without an option.
    EXPECT_EQ(listed.size(), model.m_NumSubGeoms) << "every mesh of the body is some option's";
    for (const char* card : {"card_front_01", "card_front_02"}) {
      // A negative index means that the dictionary has no such texture.
      EXPECT_GE(model.m_pTexDictionary->GetTextureIndex(Id(card), 0), 0) << card << " is swapped by name";
    }
  }
}

// The seat's card stack and the hand-held cards: each card follows the bone of its mesh's name,
// so that the clips that deal and lift them move it.
TEST_F(CharacterContentTest, TheCardFansAreSevenCardsOnBonesOfTheirNames) {
  struct SFan {
    const char* recipe;
    const char* file;
    // A print pattern that takes the card's number, two digits wide.
    const char* meshes;
  };
  for (const SFan& fan : {SFan{"CardStack.model", "Models/A_Model.vqd", "Poly_Card%02u"},
                          SFan{"HandCards.model", "Models/B_Model.vqd", "Fancy_Card%02u"}}) {
    SCOPED_TRACE(fan.recipe);
    Make(fan.recipe);
    CModel stack;
    ASSERT_TRUE(stack.ReadFromFile(fan.file, 0));
    ASSERT_EQ(stack.m_NumSubGeoms, 7u);
    // In this mode a mesh follows one bone as a whole, and the checks below read that bone's
    // index.
    stack.SetArticulated(true);
    for (u32 i = 0; i < 7; ++i) {
      char mesh[16], material[16];
      // Numbers start at 1, so i = 0 gives Poly_Card01. The longest name, card_front_07, takes 14
      // bytes with its end and fits the 16.
      std::snprintf(mesh, sizeof mesh, fan.meshes, i + 1);
      std::snprintf(material, sizeof material, "card_front_%02u", i + 1);
      const CMesh* card = stack.GetMeshByName(Id(mesh));
      ASSERT_NE(card, nullptr) << mesh;
      // Stops before the index is used on the bone list below.
      ASSERT_LT(card->m_uBoneIndexForArticulatedMesh, stack.m_pSkeleton->m_NumBones) << mesh << " follows its bone";
      EXPECT_EQ(stack.m_pSkeleton->m_pBoneList[card->m_uBoneIndexForArticulatedMesh].name, Id(mesh));
      EXPECT_GE(stack.m_pTexDictionary->GetTextureIndex(Id(material), 0), 0) << material;
    }
  }
}

TEST_F(CharacterContentTest, EveryClipReadsBackPackedAndTheListLoadsNoIdTwice) {
  const SRecipeFiles files = Make("CharacterClips.model");
  std::map<u32, std::string> male, female;
  AnimationList(male, female);
  // A file may be listed under several ids, so the names are gathered once each to be counted
  // against the clips.
  std::set<std::string> listedFiles;
  for (const auto& entry : male) {
    // Both lists are loaded side by side, so one id in both would stand for two clips.
    EXPECT_EQ(female.count(entry.first), 0u) << "both sets load: " << entry.second;
    listedFiles.insert(entry.second);
  }
  for (const auto& entry : female) {
    listedFiles.insert(entry.second);
  }
  size_t clips = 0;
  for (const auto& file : files) {
    // Finding the prefix at position 0 means the path starts with it; the recipe also makes the
    // list's table, which is no clip.
    if (file.first.rfind("Animations/", 0) != 0) {
      continue;
    }
    ++clips;
    // Cuts the 11 characters of "Animations/" and the 4 of ".vqd":
    // "Animations/Characters/Player_Fold.vqd" becomes "Characters/Player_Fold", as the list spells
    // it.
    const std::string listed = file.first.substr(11, file.first.size() - 11 - 4);
    EXPECT_EQ(listedFiles.count(listed), 1u) << listed;
    CAnimation* clip = CAnimPacker::LoadPackedAnimation(file.first.c_str(), false);
    ASSERT_NE(clip, nullptr) << file.first;
    EXPECT_TRUE(clip->m_bIsPacked);
    // Rules out clips that are a bare pair of keys or over in a blink.
    EXPECT_GT(clip->m_NumKeyFrames, 2u) << file.first;
    EXPECT_GT(clip->GetDuration(), 0.4f) << file.first;
    delete clip;
  }
  // Each clip was found in the list, so equal counts mean that no listed file lacks its clip.
  EXPECT_EQ(clips, listedFiles.size());
  // The ids the characters play by number, each in its gender's set.
  for (const auto& id : std::vector<std::pair<u32, bool>>{{0xB4484DC1, false}, {0x4CA8B636, true}, {0x57F49AE7, false},
                                                          {0x74D51DA3, true},  {0x54590DE5, false}, {0xCD505C5F, false},
                                                          {0xBA576CC9, false}, {0x1B613608, true},  {0x826867B2, true},
                                                          {0xF56F5724, true},  {0xCAB6B0B0, false}}) {
    // The flag picks the female set; an id found only in the other set fails.
    EXPECT_EQ((id.second ? female : male).count(id.first), 1u) << std::hex << id.first;
  }
  // A clip for every mouth shape the lip-sync tracks name.
  for (const char* shape : g_aMouthShapeNames) {
    u32 id = 0;
    // A shape's name may already be an id written out as text; otherwise the id is made from the
    // name. Only the male set is asked for the shapes.
    if (gReadRawSysID(shape, static_cast<int>(std::strlen(shape)), id) != RAW_SYSID_OK) {
      id = CStringToID(shape);
    }
    EXPECT_EQ(male.count(id), 1u) << shape;
  }
}

TEST_F(CharacterContentTest, SeatedPlayersSitAtTheTableAndTheCrowdStands) {
  Make("Custom_Player.model");
  Make("CharacterClips.model");
  CModel body;
  ASSERT_TRUE(body.ReadFromFile("Players/Custom_Player.vqd", 0));
  // The caller owns the clip and deletes it at the end of each round.
  const auto clip = [](const char* name) {
    return CAnimPacker::LoadPackedAnimation((std::string("Animations/Characters/") + name + ".vqd").c_str(), false);
  };
  struct SPosed {
    const char* clip;
    bool seated;
  };
  for (const SPosed& posed : {SPosed{"Player_Breathe", true}, SPosed{"Player_Fold", true}, SPosed{"Player_Idle_Lean", true},
                              SPosed{"Player_Default_Female", true}, SPosed{"Crowd_Idle", false},
                              SPosed{"Dealer_Idle", false}}) {
    SCOPED_TRACE(posed.clip);
    CAnimation* anim = clip(posed.clip);
    ASSERT_NE(anim, nullptr);
    for (const char* foot : {"LFoot", "RFoot"}) {
      // Between 2 below and 8 above the floor, as the foot's bone sits a little over the sole.
      EXPECT_NEAR(AboveFloor(Bone(body, anim, 0.0f, foot)), 3.0f, 5.0f) << foot << " on the floor";
    }
    // Reads the pose that the foot checks have just left in the skeleton, which is the clip at
    // time 0.
    for (u32 b = 0; b < body.m_pSkeleton->m_NumBones; ++b) {
      const CVec3f at(body.m_pSkeleton->m_pSkinningMatrices[b].mTrans);
      // The bones stop at 100 to leave 28 units for the vertices around them.
      EXPECT_LT(std::fabs(at.mAxis[1]), 100.0f) << "skinned positions stay within the fixed point's 128, bone " << b;
    }
    const CVec3f pelvis = Bone(body, anim, 0.0f, "Pelvis"), head = Bone(body, anim, 0.0f, "Head");
    // A seated pelvis is 47 to 53 over the floor; a standing one stays at its rest height.
    EXPECT_NEAR(AboveFloor(pelvis), posed.seated ? 50.0f : kPlayerHipHeight, 3.0f);
    EXPECT_GT(head.mAxis[1] - pelvis.mAxis[1], 55.0f) << "upright";
    if (posed.seated) {
      const CVec3f knee = Bone(body, anim, 0.0f, "LShin"), hand = Bone(body, anim, 0.0f, "RHand");
      // The body faces along positive z, so knees and hands have to be in front of the pelvis.
      EXPECT_GT(knee.mAxis[2], 35.0f) << "thighs toward the table";
      // A knee about level with the pelvis means the thighs are flat, as on a chair.
      EXPECT_NEAR(AboveFloor(knee), AboveFloor(pelvis), 10.0f);
      EXPECT_GT(hand.mAxis[2], 20.0f) << "hands over the table's edge";
      // From 64 to 88 over the floor, around the table's top.
      EXPECT_NEAR(AboveFloor(hand), kTableHeight, 12.0f);
    }
    delete anim;
  }
}

// Each part of a body moves with its own bones only: two poses that differ in the arms alone
// leave the legs and the shirt where they were. Weighted among every bone, the thighs took the
// hands hanging beside them at rest along, and the standing dealer, his forearms forward, was
// drawn seated in mid-air.
TEST_F(CharacterContentTest, EachPartOfABodyMovesWithItsOwnBonesOnly) {
  Make("CharacterClips.model");
  // A case skins one mesh in two poses and measures how far its vertices differ. For parts that
  // must stay still, the second pose has to match the first in everything but the arms, or the
  // case would fail for a real movement.
  struct SPoses {
    const char* mesh;
    const char* clip;
    f32 t;
    const char* other;  // the same pose but for the arms
    f32 otherT;
    bool moves;
  };
  // The hands are the counter-check: without a case that must move, two clips with equal poses
  // would let all the others pass.
  const SPoses kCases[] = {
      {"Body_Legs", "Dealer_Idle", 0.0f, "Crowd_Idle", 0.0f, false},        // standing, forearms forward
      {"Body_Legs", "Player_Check", 0.25f, "Player_Breathe", 0.0f, false},  // seated, a forearm raised
      {"Shirt_Red", "Player_Check", 0.25f, "Player_Breathe", 0.0f, false},
      {"Body_Hands", "Player_Check", 0.25f, "Player_Breathe", 0.0f, true},  // what the others are measured by
  };
  for (const SBody& file : kBodies) {
    Make(file.file);
    CModel body;
    ASSERT_TRUE(body.ReadFromFile(Recipe(file.file).out.c_str(), 0));
    for (const SPoses& poses : kCases) {
      SCOPED_TRACE(std::string(file.file) + " " + poses.mesh + " " + poses.clip);
      CMesh* mesh = body.GetMeshByName(Id(poses.mesh));
      ASSERT_NE(mesh, nullptr);
      // Both calls skin the same mesh, so vertex i is the same point in both lists.
      const std::vector<CVec3f> a = Skinned(body, poses.clip, poses.t, *mesh);
      const std::vector<CVec3f> b = Skinned(body, poses.other, poses.otherT, *mesh);
      f32 moved = 0.0f;
      for (size_t i = 0; i < a.size(); ++i) {
        // The largest shift counts, so a single vertex tied to a wrong bone is enough to fail.
        moved = std::max(moved, gLength(a[i] - b[i]));
      }
      if (poses.moves) {
        // The limits lie far apart: a moving part must shift by more than 10 units, a still one by
        // less than half a unit.
        EXPECT_GT(moved, 10.0f);
      } else {
        EXPECT_LT(moved, 0.5f) << "a vertex followed another part's bone";
      }
    }
  }
}

TEST_F(CharacterContentTest, EachDealReachAimsAtItsSeat) {
  Make("Custom_Player.model");
  Make("CharacterClips.model");
  CModel body;
  ASSERT_TRUE(body.ReadFromFile("Players/Custom_Player.vqd", 0));
  // The places come from the recipe that makes the clips, so a seat moved there moves the expected
  // direction along with the reach.
  const SMeshGenParams places = Recipe("CharacterClips.model");
  for (int seat = 0; seat < 9; ++seat) {
    SCOPED_TRACE(seat);
    const std::string key = "seat" + std::to_string(seat);
    // Where the seat's cards lie as seen from the dealer, x to the side and z ahead.
    const f32 dx = places.Number(key, 0, 0.0f) - places.Number("dealer", 0, 0.0f);
    const f32 dz = places.Number(key, 1, 0.0f) - places.Number("dealer", 1, 0.0f);
    CAnimation* reach =
        CAnimPacker::LoadPackedAnimation(("Animations/Characters/Dealer_Deal_Seat" + std::to_string(seat) + ".vqd").c_str(), false);
    ASSERT_NE(reach, nullptr);
    // Only seats more than 5 units toward positive x get the left arm; those straight ahead or on
    // the other side get the right. The clip's maker has to choose by the same limit, or the
    // resting arm would be measured.
    const bool left = dx > 5.0f;
    // Shoulder and hand are taken at 0.3 seconds, in the reach, and the resting hand at the clip's
    // start.
    const CVec3f shoulder = Bone(body, reach, 0.3f, left ? "LUpperArm" : "RUpperArm");
    const CVec3f hand = Bone(body, reach, 0.3f, left ? "LHand" : "RHand");
    const CVec3f rest = Bone(body, reach, 0.0f, left ? "LHand" : "RHand");
    // The angle is taken from straight ahead, so equal x and z give about 0.785. The tolerance of
    // 0.35 is about 20 degrees.
    const f32 aim = std::atan2(hand.mAxis[0] - shoulder.mAxis[0], hand.mAxis[2] - shoulder.mAxis[2]);
    EXPECT_NEAR(aim, std::atan2(dx, dz), 0.35f) << "the arm points at the seat's cards";
    EXPECT_GT(gLength(hand - rest), 20.0f) << "a reach, not a twitch";
    delete reach;
  }
}

TEST_F(CharacterContentTest, TheAnimationTypesPlayOnlyListedClipsAndThePoolOnlyTypes) {
  std::map<u32, std::string> male, female;
  // Called for its files too, as the clips are loaded from the disc further down.
  AnimationList(male, female);
  CTable tables;
  LoadData("Characters/CharacterAnims.vqs", tables);
  const CTable* types = tables.GetTable(Id("AllCharacterAnims"), true);
  ASSERT_EQ(Id("AllCharacterAnims"), 0x2749D110u);
  for (int t = 0; t < types->m_iNumItems; ++t) {
    const CTable* type = types->GetTableByIndex(t, true);
    const std::string name = GetStringFromSysID(types->GetItemByIndex(t)->GetName());
    // Gathered over the scripts of both genders, because the poses are listed once for the whole
    // type.
    bool needsPose = false;
    for (const char* gender : {"male", "female"}) {
      const CTable* scripts = type->GetTable(Id(gender), true);
      ASSERT_TRUE(scripts->IsArray() && scripts->m_iNumItems > 0) << name << " " << gender;
      for (int s = 0; s < scripts->m_iNumItems; ++s) {
        const CTable* script = scripts->GetTableByIndex(s, true);
        const u32 anim = script->GetTable(Id("Body"), true)->GetSysID(Id("Anim"), true);
        // A clip of either set will do, as a female script may play a clip from the male list.
        const bool listed = male.count(anim) != 0 || female.count(anim) != 0;
        EXPECT_TRUE(listed) << name << ": " << GetStringFromSysID(anim);
        needsPose |= script->ContainsInteger(kNeedsPose);
        f32 variance = 0.0f;
        if (script->TryToGetFloat(Id("SpeedVariance"), variance)) {
          // Keeps the speed between 0.5 and 1.5 at the widest, so it never reaches zero.
          EXPECT_TRUE(variance > 0.0f && variance <= 0.5f) << name << ": a speed of 1 plus or minus the variance";
        }
        CTable* keys = nullptr;
        if (listed && script->TryToGetTable(Id("KeyFrames"), keys)) {
          // Puts back the folder and extension that the list leaves out. The id is known to be in
          // the chosen map, so the lookup adds no entry.
          CAnimation* clip = CAnimPacker::LoadPackedAnimation(
              ("Animations/" + (male.count(anim) != 0 ? male : female)[anim] + ".vqd").c_str(), false);
          ASSERT_NE(clip, nullptr);
          for (int k = 0; k < keys->m_iNumItems; ++k) {
            const CTable* key = keys->GetTableByIndex(k, true);
            // Frames count at 30 a second: frame 45 is at 1.5 seconds and needs a clip at least
            // that long, or its function would lie past the end.
            EXPECT_LE(key->GetInteger(Id("Frame"), true) / 30.0f, clip->GetDuration()) << name;
            EXPECT_NE(key->GetSysID(Id("func"), true), 0u);
          }
          delete clip;
        }
      }
    }
    // Must agree both ways: poses without a script that needs one fail just as a needy script
    // without poses does.
    EXPECT_EQ(needsPose, type->ContainsTable(kPoses)) << name << ": a script that needs a pose, a type that lists poses";
  }
  // The scripts are in seat order, so script 4 has to play the reach for seat 4; sorting this
  // array would send cards to the wrong places.
  const CTable* deal = types->GetTable(0xF299791B, true)->GetTable(Id("male"), true);
  ASSERT_EQ(deal->m_iNumItems, 9);
  for (int seat = 0; seat < 9; ++seat) {
    EXPECT_EQ(deal->GetTableByIndex(seat, true)->GetTable(Id("Body"), true)->GetSysID(Id("Anim"), true),
              Id("Dealer_Deal_Seat" + std::to_string(seat)));
  }
  EXPECT_NE(types->GetTable(Id("Anim_Player_ChangePose_2_to_3"), false), nullptr);
  EXPECT_NE(types->GetTable(Id("Anim_Player_ChangePose_3_to_2"), false), nullptr);
  const CTable* pool = tables.GetTable(0x96EA9CF3, true);
  for (const char* gender : {"male", "female"}) {
    for (const char* pose : {"Pose2", "Pose3"}) {
      const CTable* entries = pool->GetTable(Id(gender), true)->GetTable(Id(pose), true);
      ASSERT_GT(entries->m_iNumItems, 0) << gender << " " << pose;
      for (int e = 0; e < entries->m_iNumItems; ++e) {
        const CTable* entry = entries->GetTableByIndex(e, true);
        // Entries are read by position, 0 to 8 for the weights and 9 for the type, so the count is
        // checked before any of them is read.
        ASSERT_EQ(entry->m_iNumItems, 10) << "a weight per personality, then the type";
        for (int w = 0; w < 9; ++w) {
          // No weight may be zero, so each personality can draw each entry.
          EXPECT_GT(entry->GetIntegerByIndex(w, true), 0);
        }
        EXPECT_NE(types->GetTable(entry->GetSysIDByIndex(9, true), false), nullptr);
      }
    }
  }
}

TEST_F(CharacterContentTest, TheHostsBlueprintsChooseValuesTheOptionsHold) {
  CTable tables;
  LoadData("Characters/CustomPlayers.vqs", tables);
  const CTable* options = tables.GetTable(Id("CustomPlayerOptions"), true);
  // The flag says whether the blueprint has to carry IsPro.
  for (const auto& host : std::vector<std::pair<u32, bool>>{{0x30B7B0B0, false}, {0xDB800BB3, false},
                                                            {0x11CB925E, true},  {0x0731714C, false}}) {
    SCOPED_TRACE(testing::Message() << std::hex << host.first);
    const CTable* blueprint = tables.GetTable(host.first, true);
    const u32 gender = blueprint->GetSysID(Id("gender"), true);
    EXPECT_TRUE(gender == Id("male") || gender == Id("female"));
    EXPECT_EQ(blueprint->ContainsSysID(Id("IsPro")), host.second);
    for (int i = 0; i < blueprint->m_iNumItems; ++i) {
      const u32 option = blueprint->GetItemByIndex(i)->GetName();
      CTable* values = nullptr;
      // Blueprint items that are no options with a table of their own are passed over; for the
      // rest, the chosen value must be among that option's Values.
      if (options->TryToGetTable(option, values)) {
        EXPECT_NE(values->GetTable(Id("Values"), true)->GetTable(blueprint->GetSysIDByIndex(i, true), false), nullptr)
            << GetStringFromSysID(option);
      }
    }
  }
  const CTable* band = options->GetTable(Id("male_hat"), true)->GetTable(Id("Values"), true)->GetTable(Id("hat_cardband"), true);
  const std::vector<u32> cards = SysIDs(band->GetTable(kVariants, true)->GetTableByIndex(0, true), kMeshes);
  // The order counts here, as the lists are compared item by item.
  EXPECT_EQ(cards, (std::vector<u32>{Id("CardsOnHead_01"), Id("CardsOnHead_02")}));
  for (u32 card : cards) {
    // The hat's own list has to hold the variant's meshes as well, since only that list is copied
    // along with it.
    const std::vector<u32> meshes = SysIDs(band, kMeshes);
    EXPECT_NE(std::find(meshes.begin(), meshes.end(), card), meshes.end()) << "cloned with the hat";
  }
  const CTable* scale = tables.GetTable(Id("ScaleParameters"), true);
  ASSERT_GT(scale->m_iNumItems, 0);
  for (int i = 0; i < scale->m_iNumItems; ++i) {
    const CTable* entry = scale->GetTableByIndex(i, true);
    EXPECT_NE(entry->GetSysID(Id("optionName"), true), 0u);
    f32 amount = 0.0f;
    EXPECT_TRUE(entry->TryToGetFloat(Id("amountToApply"), amount));
    // The cast turns a negative index into a huge one, so -1 fails the same test as 20.
    EXPECT_LT(static_cast<u32>(entry->GetInteger(Id("boneIndex"), true)), 20u);
    CVec3f v;
    EXPECT_TRUE(entry->TryToGetVec3f(Id("scaleVector"), v));
    // The vector is reused, as only the presence and type of the values matter.
    EXPECT_TRUE(entry->TryToGetVec3f(Id("translation"), v));
  }
}
TEST_F(CharacterContentTest, EveryProfileHasAPortraitOfItsOwnOnASheetTheShellLoads) {
  // The names of the sheet's rectangles as ids, the form in which a profile names its sprite.
  std::set<u32> rects;
  std::istringstream sheet(ReadSource(kData + "Sheets/Portraits.sheet"));
  std::string line;
  std::string dir;
  while (std::getline(sheet, line)) {
    std::istringstream words(line);
    std::string word;
    std::string name;
    // Only a line's first two words count: "rect" adds the second as a name, "dir" keeps it as the
    // sheet's folder, and other or blank lines are skipped.
    if (words >> word >> name && word == "rect") {
      rects.insert(Id(name));
    } else if (word == "dir") {
      dir = name;
    }
  }
  CTable globals;
  LoadData("DATA.PAK/Shell/ShellGlobals.vqs", globals);
  const CTable* permanent = globals.GetTable(Id("ShellPermanentGraphics"), true);
  bool loaded = false;
  for (int i = 0; i < permanent->m_iNumItems; ++i) {
    // The folder must match a listed string exactly; one match is enough.
    loaded = loaded || dir == permanent->GetStringByIndex(i, true);
  }
  EXPECT_TRUE(loaded) << dir << " is not among the permanent graphics";
  CTable tables;
  LoadData("DATA.PAK/AI/CharacterProfiles.vqs", tables);
  const CTable* profiles = tables.GetTable(Id("Character_Profiles"), true);
  std::set<u32> used;
  for (int i = 0; i < profiles->m_iNumItems; ++i) {
    const CTable* profile = profiles->GetTableByIndex(i, true);
    const u32 sprite = profile->GetSysID(Id("sprite"), false);
    EXPECT_EQ(rects.count(sprite), 1u) << profile->GetString(Id("displayName"), false);
    // Inserting fails when an earlier profile has already used the sprite, so the second of the
    // two is the one reported.
    EXPECT_TRUE(used.insert(sprite).second) << profile->GetString(Id("displayName"), false) << ": a portrait shared";
  }
}

TEST_F(CharacterContentTest, BothDefaultVoicesSayALineOfEveryCategoryTheEventsName) {
  CTable tables;
  // Does not go through LoadData, which loads without names. The names are needed here to build
  // the file names from the lines' ids.
  Write(ReadSource(kData + "Commentary/ScriptedEvents.vqs"), "events.vqs");
  ASSERT_TRUE(CTableTextLoader().LoadFromFile("events.vqs", tables, true));  // with the lines' names
  const CTable* events = tables.GetTable(Id("Events"), true);
  // Several events may share a category, and each is checked once for each voice.
  std::set<u32> categories;
  for (int i = 0; i < events->m_iNumItems; ++i) {
    CTable* event = nullptr;  // an alias is no table
    u32 category = 0;
    if (events->TryToGetTable(events->GetItemByIndex(i)->GetName(), event) && event->TryToGetSysID(0x5D38A5F9, category)) {
      categories.insert(category);
    }
  }
  // Without a category the loops below would check nothing and the test would pass.
  ASSERT_FALSE(categories.empty());
  for (const char* voice : {"VM1", "VF1"}) {
    for (u32 category : categories) {
      const CTable* lines = tables.GetTable(category, true);
      int said = 0;
      for (int i = 0; i < lines->m_iNumItems; ++i) {
        // A line named Hello would be looked up as VM1_Hello.say for the first voice.
        const std::string file = std::string(voice) + "_" + GetStringFromSysID(lines->GetSysIDByIndex(i, true)) + ".say";
        said += std::filesystem::exists(kData + "Audio/Sources/voice/" + file) ? 1 : 0;
      }
      // One recorded line is enough; a voice need not say all the lines of a category.
      EXPECT_GT(said, 0) << voice << " says no line of " << GetStringFromSysID(category);
    }
  }
}
}  // namespace
}  // namespace asset_test
