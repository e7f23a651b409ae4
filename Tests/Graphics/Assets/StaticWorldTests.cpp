// Static worlds: world files read back against the writer, the sequential-world shortcut,
// refused files, culling and the two passes on the recording back end, hiding by name, world-
// space lighting, the asset manager's world loads and the backdrop world of the render manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Mesh.h"
#include "Assets/SceneLights.h"
#include "Assets/StaticWorld.h"
#include "Camera/Camera.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"
#include "Tools/AssetWriter/WorldWriter.h"

namespace asset_test {
namespace {
// Writes small world files, loads them with CStaticWorld and watches what is drawn through the
// recorded GX draws. A mesh is recognised there by its vertex count, so the tests give meshes
// different widths: a strip of width w shows up as a draw of 2w vertices. The usual path is write,
// read, set the camera, Cull to fill the draw bits, then Render once for the opaque and once for
// the alpha pass. The remaining tests load worlds through the asset manager and draw one as the
// render manager's backdrop. Static members of CStaticWorld and CSceneLights outlive a test, so
// the fixture resets them.
const u32 kOpaque = 0xFFFFFFFF;

// A grid of w x 2 vertices (its draws carry 2w vertices), moved by offset.
SMeshSource Strip(const char* name, u32 w, u16 material = 0, const CVec3f& offset = CVec3f(0, 0, 0)) {
  SMeshSource mesh = Grid(w, 2, kOpaque, name);
  // Moves the vertices themselves, since the source mesh is given no transform here.
  for (SVertexSource& v : mesh.vertices) {
    v.position = v.position + offset;
  }
  mesh.groups[0].material = material;
  return mesh;
}

// Textures "wall" (opaque) and "glass" (see-through); material 0 opaque, material 1 alpha.
SWorldSource Room(std::vector<SMeshSource> meshes) {
  SWorldSource world;
  world.textures = {{"Worlds/wall.png", Png(0x806040FF)}, {"glass.png", Png(0x80808080)}};
  // The place in this list is the number a mesh group gives as its material.
  world.materials = {Material({Stage(0)}), Material({Stage(1)})};
  world.meshes = std::move(meshes);
  return world;
}

// A mesh drawn once with each material: opaque and alpha parts.
SMeshSource BothParts(const char* name, u32 w) {
  SMeshSource mesh = Strip(name, w);
  // The second group repeats the first one's strips over the same vertices, so the mesh gives two
  // draws of 2w vertices but stores its vertices once.
  mesh.groups.push_back(mesh.groups[0]);
  mesh.groups[1].material = 1;
  return mesh;
}

class StaticWorldTest : public CAssetTest {
 protected:
  void TearDown() override {
    // The remembered file and offset would otherwise carry over into the next test, where the same
    // name "model.vqd" holds different bytes and a direct seek could land anywhere.
    CStaticWorld::m_LastFile = CStaticWorld::m_NextSequentialWorld = CStaticWorld::m_NextSequentialWorldOffset = 0;
    CSceneLights::m_pCurrentLightSet = nullptr;
    CAssetTest::TearDown();
  }
  // The camera at (0, 2, -20) looking at the origin becomes the current one.
  void LookAtOrigin(CCamera* camera) {
    // The view runs towards positive z, so meshes near the origin are in front and one moved to z
    // = -60 is behind the camera.
    camera->LookAt(CVec3f(0.0f, 2.0f, -20.0f), CVec3f(0.0f, 0.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));
    camera->BeginUpdate();
    m_pGfx->SetCurrentCamera(camera);
  }
  // The vertex counts of the draws since the last call.
  std::vector<size_t> DrawSizes() {
    // Waits for the drawing to finish before the recorded draws are read.
    GXDrawDone();
    std::vector<size_t> sizes;
    for (const GXRecorder::Draw& draw : Recorder().draws) {
      sizes.push_back(draw.vertices.size());
    }
    Recorder().Clear();
    return sizes;
  }
  std::vector<size_t> Pass(CStaticWorld& world, bool alpha) {
    // Throws away what was recorded earlier, so the result holds this pass alone.
    DrawSizes();
    world.Render(alpha);
    return DrawSizes();
  }
  // One character per mesh in file order, '1' for a mesh that Cull left to be drawn.
  static std::string DrawBits(const CStaticWorld& world) {
    std::string bits;
    for (u32 i = 0; i < world.m_NumSubObjects; ++i) {
      bits += world.m_setMeshDraw.Test(i) ? '1' : '0';
    }
    return bits;
  }
};

TEST_F(StaticWorldTest, AWorldReadsBackAsWritten) {
  SMeshSource secret = Strip("unused", 2);
  // Replaces the name hash from the helper with the one that makes the reader hide a mesh from the
  // start.
  secret.name = CStaticWorld::kHiddenAtStart;
  Write(gEncodeWorldFile({Room({Strip("floor", 3), Strip("window", 2, 1), BothParts("bar", 4), secret})}),
        "Worlds/Room.vqd");
  // Measured outside the inner scope, so the comparison after it covers the destructor too.
  const u32 before = FreeMemory();
  {
    CStaticWorld world;
    ASSERT_TRUE(world.ReadFromFile("Worlds/Room.vqd", 0));
    EXPECT_EQ(world.m_Name, CStringToID("Worlds/Room.vqd"));
    ASSERT_NE(world.m_pTexDictionary, nullptr);
    EXPECT_EQ(world.m_pTexDictionary->m_NumTextures, 2u);
    ASSERT_NE(world.m_pMaterialList, nullptr);
    EXPECT_EQ(world.m_pMaterialList->m_pTextureDictionary, world.m_pTexDictionary);
    ASSERT_EQ(world.GetNumSubObjects(), 4u);
    const char* names[] = {"floor", "window", "bar"};
    for (u32 i = 0; i < 4; ++i) {
      const CMesh& mesh = world.m_pSubObjectList[i];
      EXPECT_EQ(world.m_pMeshOrderList[i], i);
      EXPECT_EQ(mesh.m_pMaterialList, world.m_pMaterialList);
      EXPECT_EQ(mesh.m_eParentCullResult, CCameraFrustum::m_kPartial);
      EXPECT_EQ(mesh.IsHidden(), i == 3) << "only the mesh 0x1E4FA6F7 starts hidden";
      if (i < 3) {
        EXPECT_EQ(mesh.m_Name, CStringToID(names[i]));
      }
    }
    // Eight vertices for a width of 4, although two groups use them.
    EXPECT_EQ(world.m_pSubObjectList[2].m_VertexBuffer.m_NumVertices, 8u);
    // Three bits a mesh, most significant first: 100 010 110 100.
    ASSERT_EQ(world.m_setMeshOpaqueAlphaUvanim.m_Length, 12u);
    // The bits 1000 1011 0100 make the bytes 0x8B and 0x40. Twelve bits end in the middle of the
    // second byte, so its lower half is masked out of the comparison.
    EXPECT_EQ(world.m_setMeshOpaqueAlphaUvanim.m_pData[0], 0x8B);
    EXPECT_EQ(world.m_setMeshOpaqueAlphaUvanim.m_pData[1] & 0xF0, 0x40);
    EXPECT_EQ(world.m_setMeshDraw.m_Length, 4u);
    // Reading leaves the draw bits clear, so a world shows nothing until it has been culled.
    EXPECT_EQ(DrawBits(world), "0000");
  }
  EXPECT_EQ(FreeMemory(), before) << "destroying the world frees all it read";
}

TEST_F(StaticWorldTest, WorldsReadInOrderSeekStraightToTheNext) {
  std::string file = gEncodeWorldFile({Room({Strip("w0", 2)}), Room({Strip("w1", 2)}), Room({Strip("w2", 2)})});
  Write(file);
  CStaticWorld w1;
  ASSERT_TRUE(w1.ReadFromFile("model.vqd", 1));
  EXPECT_EQ(w1.m_pSubObjectList[0].m_Name, CStringToID("w1"));
  // World 0's list no longer counts as one: only a fresh scan would notice.
  file[file.find("WRLD") + 3] = 'Q';
  Write(file);
  CStaticWorld w2, again;
  // World 2 follows the world 1 just read, so the remembered offset is used. A scan from the start
  // would now find two worlds, numbered 0 and 1, and fail.
  ASSERT_TRUE(w2.ReadFromFile("model.vqd", 2));
  EXPECT_EQ(w2.m_pSubObjectList[0].m_Name, CStringToID("w2")) << "seeks past the world read before";
  EXPECT_EQ(CStaticWorld::m_NextSequentialWorld, 3u);
  // Index 0 isn't the expected 3, so the file is scanned again, and the first list still marked as
  // a world is w1.
  ASSERT_TRUE(again.ReadFromFile("model.vqd", 0));
  EXPECT_EQ(again.m_pSubObjectList[0].m_Name, CStringToID("w1")) << "out of order rescans from the start";
}

TEST_F(StaticWorldTest, MalformedFilesAreRefusedAndMissingPartsStayNull) {
  const std::string good = gEncodeWorldFile({Room({Strip("floor", 2), Strip("wall", 2)})});
  std::string bigCount = good, oneMore = good;
  // The search starts at "OBJS" to find the mesh list's own count. Its id and size take 8 bytes,
  // so the count's lowest byte is at num + 8 and the next at num + 9.
  const size_t num = good.find("num ", good.find("OBJS"));
  bigCount[num + 9] = 1;  // 258 meshes: more lists than the rest of LIST "OBJS" holds
  oneMore[num + 8] = 3;
  // The materials and the mesh are well formed here; the absent texture dictionary before them is
  // what leaves them unread.
  const std::string noDictionary =
      RiffForm("RIFF", "KYVD", RiffForm("LIST", "WRLD", gEncodeMaterials({Material({Stage(0)})}) + gEncodeMeshList({Strip("floor", 2)})));
  const struct {
    const char* what;
    std::string bytes;
    const char* file;
    unsigned long index;
  } refused[] = {
      {"no such file", good, "absent.vqd", 0},
      {"no KYVD form", RiffForm("RIFF", "WAVE", RiffForm("LIST", "WRLD", "")), "model.vqd", 0},
      {"no such world", good, "model.vqd", 1},
      {"more meshes than the list holds", bigCount, "model.vqd", 0},
      {"cut short", good.substr(0, good.size() - 40), "model.vqd", 0},
  };
  for (const auto& c : refused) {
    Write(c.bytes);
    CStaticWorld world;
    EXPECT_FALSE(world.ReadFromFile(c.file, c.index)) << c.what;
    // A refused world may keep the meshes it had read so far, and culling and drawing it must
    // still work.
    EXPECT_LE(world.GetNumSubObjects(), 2u) << c.what;
    world.Cull();
    world.Render(false);
  }
  // Every part of a world is optional; one missing costs the parts after it.
  for (const std::string& bytes : {RiffForm("RIFF", "KYVD", RiffForm("LIST", "WRLD", "")), noDictionary}) {
    Write(bytes);
    CStaticWorld world;
    EXPECT_TRUE(world.ReadFromFile("model.vqd", 0));
    EXPECT_EQ(world.m_pTexDictionary, nullptr);
    EXPECT_EQ(world.m_pMaterialList, nullptr);
    EXPECT_EQ(world.GetNumSubObjects(), 0u);
    world.Cull();
    EXPECT_TRUE(Pass(world, false).empty());
  }
  Write(oneMore);
  CStaticWorld world;
  EXPECT_TRUE(world.ReadFromFile("model.vqd", 0));
  ASSERT_EQ(world.GetNumSubObjects(), 3u);
  EXPECT_EQ(world.m_pSubObjectList[2].m_VertexBuffer.m_NumVertices, 0u) << "a missing list leaves its mesh empty";
  LookAtOrigin(m_pGfx->GetCamera(0));
  // The third mesh has no vertices, yet it is culled and rendered like the others and adds no
  // draw.
  world.Cull();
  EXPECT_EQ(Pass(world, false).size(), 2u) << "the empty mesh draws nothing";
}

TEST_F(StaticWorldTest, CullingAndTheTwoPasses) {
  // The draws to expect are 4 for the floor, 6 for the window, 8 for either half of the bar and 10
  // for the mesh behind. A 10 in a result would mean that culling failed.
  Write(gEncodeWorldFile({Room({Strip("floor", 2), Strip("window", 3, 1), BothParts("bar", 4),
                                Strip("behind", 5, 0, CVec3f(0.0f, 0.0f, -60.0f))})}));
  CStaticWorld world;
  ASSERT_TRUE(world.ReadFromFile("model.vqd", 0));
  LookAtOrigin(m_pGfx->GetCamera(0));
  world.Cull();
  EXPECT_EQ(DrawBits(world), "1110") << "the mesh behind the camera is culled";
  EXPECT_EQ(Pass(world, false), (std::vector<size_t>{4, 8}));
  EXPECT_EQ(Pass(world, true), (std::vector<size_t>{6, 8})) << "the mesh with both parts draws in both passes";

  world.HideMesh(CStringToID("bar"));
  // Culls again after the change because the draw bits are filled in by Cull.
  world.Cull();
  EXPECT_EQ(DrawBits(world), "1100");
  EXPECT_EQ(Pass(world, false), (std::vector<size_t>{4}));
  EXPECT_EQ(Pass(world, true), (std::vector<size_t>{6}));
  world.ShowMesh(CStringToID("bar"));
  world.Cull();
  EXPECT_EQ(DrawBits(world), "1110") << "shown again";
  EXPECT_EQ(Pass(world, true), (std::vector<size_t>{6, 8}));
}

TEST_F(StaticWorldTest, MeshesByNameAndByIndex) {
  Write(gEncodeWorldFile({Room({Strip("lid", 2), Strip("lid", 3), Strip("base", 4)})}));
  CStaticWorld world;
  ASSERT_TRUE(world.ReadFromFile("model.vqd", 0));
  EXPECT_EQ(world.GetMeshBySysID(CStringToID("lid")), &world.m_pSubObjectList[0]);
  EXPECT_EQ(world.GetMeshBySysID(CStringToID("none")), nullptr);
  world.HideMesh(CStringToID("lid"));
  EXPECT_TRUE(world.m_pSubObjectList[0].IsHidden());
  EXPECT_FALSE(world.m_pSubObjectList[1].IsHidden()) << "only the first mesh of the name";
  // Hiding or showing a name that isn't there is accepted and changes nothing.
  world.HideMesh(CStringToID("none"));
  world.ShowMesh(CStringToID("none"));
  EXPECT_EQ(world.GetSubObject(2), &world.m_pSubObjectList[2]);
  // The indices just outside the valid range 0 to 2 on either side.
  for (int index : {-1, 3}) {
    // Tracing has to be on for the message to reach stderr, and goes off again so that later
    // output stays quiet.
    SysSetTraceEnabled(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(world.GetSubObject(index), nullptr) << index;
    const std::string log = testing::internal::GetCapturedStderr();
    SysSetTraceEnabled(false);
    EXPECT_NE(log.find("CStaticWorld: Trying to access a sub object that does not exist.\n"), std::string::npos);
  }
}

TEST_F(StaticWorldTest, TheWorldIsLitInWorldSpace) {
  Write(gEncodeWorldFile({Room({Strip("floor", 2)})}));
  CStaticWorld world;
  ASSERT_TRUE(world.ReadFromFile("model.vqd", 0));
  CSceneLights scene;
  CSceneLights::m_pCurrentLightSet = &scene;
  world.Cull();
  // Cleared by hand after Cull, so that a set flag below can only come from Render.
  scene.m_bNeedsUpload = 0;
  world.Render(false);
  EXPECT_EQ(scene.m_pCurrentInverseWorldspaceMatrix, nullptr) << "no object's matrix";
  EXPECT_TRUE(scene.m_bNeedsUpload) << "the next object uploads its own lights again";
}

TEST_F(StaticWorldTest, TheAssetManagerLoadsRegistersAndReleasesWorlds) {
  Write(gEncodeWorldFile({Room({Strip("w0", 2)}), Room({Strip("w1", 2)})}), "Worlds/Room.vqd");
  CAssetManager& manager = *CAssetManager::s_pGlobalAssetManager;
  const u32 before = FreeMemory();
  // The file on disk is Room.vqd; the name asked for has another extension, which the manager must
  // replace.
  ASSERT_TRUE(manager.LoadStaticWorld("Worlds/Room.xyz", CStringToID("room"), 1));
  CStaticWorldAsset* record = manager.GetStaticWorld(CStringToID("room"), false);
  ASSERT_NE(record->m_pAsset, nullptr);
  EXPECT_EQ(record->m_iWorldIndex, 1u);
  EXPECT_EQ(static_cast<CStaticWorld*>(record->m_pAsset)->m_pSubObjectList[0].m_Name, CStringToID("w1"));
  EXPECT_FALSE(manager.LoadStaticWorld("Worlds/Room.vqd", CStringToID("third"), 2)) << "no such world";
  EXPECT_FALSE(manager.LoadStaticWorld("Worlds/Absent.vqd", CStringToID("absent"), 0));
  // A failed lookup gives the address of a shared placeholder record, not null, so that is what
  // shows the name is unregistered.
  EXPECT_EQ(manager.GetStaticWorld(CStringToID("absent"), false), &gs_WorldNoAssert) << "nothing registered";
  manager.ReleaseStaticWorld(CStringToID("room"));
  // Covers the two failed loads as well: neither may keep memory.
  EXPECT_EQ(FreeMemory(), before);
}

TEST_F(StaticWorldTest, TheBackdropWorldIsCulledAndDrawnByTheShellCameraPasses) {
  Write(gEncodeWorldFile({Room({BothParts("bar", 4)})}));
  CStaticWorld world;
  ASSERT_TRUE(world.ReadFromFile("model.vqd", 0));
  CStaticWorldAsset asset;
  // The record points at a world on the stack, so the manager must drop it before both go out of
  // scope, which SetVisibleWorld(nullptr) does below.
  asset.m_pAsset = &world;
  // This world is drawn with the shell's camera, so that is the one to aim, not camera 0 as in the
  // other tests.
  m_pGfx->GetShell3DCamera()->LookAt(CVec3f(0.0f, 2.0f, -20.0f), CVec3f(0.0f, 0.0f, 0.0f), CVec3f(0.0f, -1.0f, 0.0f));
  Manager().SetVisibleWorld(&asset);
  // Empties the recorder, so the sizes read after RenderAll belong to that call.
  DrawSizes();
  Manager().RenderAll();
  // The shell opaque pass draws both halves, the shell alpha pass the translucent one again.
  EXPECT_EQ(DrawSizes(), (std::vector<size_t>{8, 8, 8}));

  Manager().SetVisibleWorld(nullptr);
  EXPECT_EQ(g_VisibleWorld, nullptr);
  Manager().RenderAll();
  EXPECT_TRUE(DrawSizes().empty());
}
}  // namespace
}  // namespace asset_test
