// The sample disc's generated models drawn as the game draws a table scene: the engine started
// as the program starts it, the table, two chip stacks and five cards (one see-through, drawn
// in the alpha pass) read from their model files, lit by the built-in set and seen from the
// fly-through Camera01 of the shell's camera animations, against a reference picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Assets/AssetManager.h"
#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/TextureDictionary.h"
#include "Camera/CameraAnimation.h"
#include "Camera/wii/PlatformCamera.h"
#include "Console/VI/VI.h"
#include "Container/RiffFile.h"
#include "Shell/Code/ShManager.h"
#include "System/Core/SysID.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/LightManager.h"
#include "System/KYVGfx/RenderManager.h"
#include "System/KYVGfx/RenderPasses/RenderPass.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tests/Graphics/Support/ProgramPasses.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/table-meshes.png";
const u32 kCamera01 = 0x0A7BDBEF;
// Size of the mesh array in each CTestModel. ReadClump refuses a file that holds more; the table,
// the largest count checked here, has 3.
const u32 kMaxMeshes = 4;

// One geometry of a model file read as the model reader reads it: dictionary, materials,
// meshes.
class CTestModel {
 public:
  // Releases in the reverse of the order ReadClump builds: the meshes point at m_Materials, which
  // in turn was given m_Dictionary, so whatever is pointed at goes last.
  ~CTestModel() {
    for (u32 i = 0; i < m_NumMeshes; ++i) {
      m_Meshes[i].Release();
    }
    m_Materials.Release();
    m_Dictionary.Release();
  }

  // Closes the file whether or not the clump could be parsed, and returns ReadClump's verdict
  // after that. A failed Open returns at once with nothing to close.
  bool Read(const char* name) {
    CRiffFile file;
    if (!file.Open(name, "rb", true, CStringToID("HeapTemp"))) {
      return false;
    }
    const bool ok = ReadClump(file);
    file.Close();
    return ok;
  }

  void Draw(const CMtx4x4f& world, bool alpha) {
    CPlatformGfx::Begin3D(&world, false, false, false, false);
    for (u32 i = 0; i < m_NumMeshes; ++i) {
      // Stands in for the result of a parent's cull test, which nothing here runs, and is set
      // before each Render.
      m_Meshes[i].SetParentCullResult(CCameraFrustum::m_kPartial);
      m_Meshes[i].Render(alpha, nullptr, false);
    }
  }

  CTextureDictionary m_Dictionary;
  CMaterialList m_Materials;
  CMesh m_Meshes[kMaxMeshes];
  u32 m_NumMeshes = 0;

 private:
  // Enters the next matching chunk inside parent and leaves the file there, so a caller must
  // Ascend before looking for a sibling. The chunk is reset first, since Descend takes its search
  // terms from it. A form must be a four-letter literal: the cast reads it as five characters with
  // the terminator. A null form leaves the list type 0.
  static bool Find(CRiffFile& file, CRiffInfo& chunk, const char (&id)[5], const char* form, CRiffInfo* parent) {
    chunk = CRiffInfo();
    chunk.m_uType = gRiffID(id);
    chunk.m_uRiffType = form != nullptr ? gRiffID(*reinterpret_cast<const char(*)[5]>(form)) : 0;
    return file.Descend(&chunk, parent);
  }

  // Walks the chunks in one fixed order, each step running only if those before it succeeded. SKEL
  // must be present but is entered and left unread. The form, clump and objs chunks are never
  // ascended, because nothing after them is read.
  bool ReadClump(CRiffFile& file) {
    CRiffInfo form, clump, texd, skel, mtls, objs, num;
    if (!Find(file, form, "RIFF", "KYVD", nullptr) || !Find(file, clump, "LIST", "CLMP", &form) ||
        !Find(file, texd, "LIST", "TEXD", &clump) || !m_Dictionary.Read(file, &texd) || !file.Ascend(&texd) ||
        !Find(file, skel, "SKEL", nullptr, &clump) || !file.Ascend(&skel) || !Find(file, mtls, "MTLS", nullptr, &clump)) {
      return false;
    }
    // Handed over before Read, so the list has its textures at hand while the materials are read.
    // It keeps the address of a member, as the meshes do below, so a model must stay where it was
    // read.
    m_Materials.SetTextureDictionary(&m_Dictionary);
    if (!m_Materials.Read(file, &mtls) || !file.Ascend(&mtls) || !Find(file, objs, "LIST", "OBJS", &clump) ||
        !Find(file, num, "num ", nullptr, &objs) || file.ReadAndSwap(&m_NumMeshes, 4, 1) != 1 || !file.Ascend(&num) ||
        m_NumMeshes > kMaxMeshes) {
      return false;
    }
    for (u32 i = 0; i < m_NumMeshes; ++i) {
      CRiffInfo obj, info;
      if (!Find(file, obj, "LIST", "obj ", &objs) || !Find(file, info, "info", nullptr, &obj) ||
          file.ReadAndSwap(&m_Meshes[i].m_Name, 4, 1) != 1 || !file.Ascend(&info)) {
        return false;
      }
      m_Meshes[i].m_pMaterialList = &m_Materials;
      if (!m_Meshes[i].Read(file, &obj, nullptr) || !file.Ascend(&obj)) {
        return false;
      }
      // Both work on the mesh as loaded, so they come after Read has succeeded.
      m_Meshes[i].RefreshAlphaList();
      m_Meshes[i].BuildDisplayList();
    }
    return true;
  }
};

// The turn is about the model's own origin: the position is written after the rotation and is not
// rotated by it.
CMtx4x4f At(f32 x, f32 y, f32 z, f32 turn = 0.0f) {
  CMtx4x4f m;
  m.SetRotateY(turn);
  m.mTrans = CVec4f(x, y, z, 1.0f);
  return m;
}

class TablePicture : public ::testing::Test {
 protected:
  // Runs once for the suite. The heap alias and the asset manager are made only if absent, as they
  // outlast a suite and may already exist in this process.
  static void SetUpTestSuite() {
    gStartLikeTheProgram();
    CShManager::Get()->DisableLoadingScreen();
    if (!MemHeapExists(CStringToID("HeapAssetManager"))) {
      MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, CStringToID("HeapPerm"));
    }
    if (CAssetManager::s_pGlobalAssetManager == nullptr) {
      CAssetManager::Initialize(32, 8, 4, 4, 4, 4);
    }
    // Static, so the address given to the asset manager stays valid after this function returns.
    // Heaps not listed in the loop stay zero.
    static SAllocDescSet s_Descriptors = {};
    SGeometryAssetAllocDesc& g = s_Descriptors.geometryAlloc;
    for (u32* heap : {&g.heapMaterialList, &g.heapTexDict, &g.heapVertexBuffer, &g.heapGeometry, &g.heapIndexBuffer}) {
      *heap = CStringToID("HeapPerm");
    }
    CAssetManager::s_pGlobalAssetManager->AddAllocDescSet(&s_Descriptors, CStringToID("TablePicture"));
    CAssetManager::s_pGlobalAssetManager->SetAllocDescSet(CStringToID("TablePicture"));
    MemPushHeap(CStringToID("HeapPerm"));
    s_pScene = new SScene;
    MemPopHeap();
  }
  static void TearDownTestSuite() {
    delete s_pScene;
    s_pScene = nullptr;
  }

  struct SScene {
    CTestModel table, chip, card, glass;
    CCameraAnimation fly;
    bool ok = false;
  };

  // One frame from Camera01 at t seconds: the opaque pass, then the alpha pass, of the
  // program's own pass list.
  static gxtest::Picture Frame(f32 t) {
    CGfxSys* gfx = CSystem::GetGfxDevice();
    CCamera* camera = gfx->GetCamera(0);
    // Update comes first: the position, target and field of view read below are those of time t.
    s_pScene->fly.Update(t);
    // The up vector the engine's cameras take for an upright picture.
    camera->LookAt(s_pScene->fly.GetPosition(), s_pScene->fly.GetTargetPosition(), CVec3f(0.0f, -1.0f, 0.0f));
    camera->m_Camera->m_HorizFOV = s_pScene->fly.m_CurrentFOV * CGfxSys::kFovDegreesToRadians;
    CLightManager::SwitchToLightSet(0x736F5E49);
    return gCaptureProgramPasses(DrawScene);
  }

  // Runs twice a frame, with alpha false and then true, and places everything identically both
  // times; the flag passed down to each mesh's Render tells the passes apart.
  static void DrawScene(bool alpha) {
    SScene& s = *s_pScene;
    s.table.Draw(At(0, 0, 0), alpha);
    const Color4 red = gColor4(0xFF, 0xD0, 0x20, 0x20), blue = gColor4(0xFF, 0x30, 0x50, 0xD0);
    for (int stack = 0; stack < 2; ++stack) {
      // Six chips in the first stack, nine in the second, 1.4 apart in height. The last chip of
      // the second (stack 1, i 8) sits at x 49, y 87.2.
      for (int i = 0; i < 6 + stack * 3; ++i) {
        // Both stacks draw the same chip model, so the colour is set again before drawing;
        // otherwise the red stack of the alpha pass would start with the blue left by the opaque
        // one.
        s.chip.m_Meshes[0].SetColorOverride(stack == 0 ? &red : &blue);
        s.chip.Draw(At(38.0f + 11.0f * stack, 76.0f + 1.4f * i, 30.0f), alpha);
      }
    }
    for (int i = 0; i < 4; ++i) {
      // Fans the cards slightly: from x -40 with turn -0.1 to x 5 with turn 0.05, the third (i 2)
      // lying straight.
      s.card.Draw(At(-40.0f + 15.0f * i, 76.0f, -5.0f, 0.05f * (i - 2)), alpha);
    }
    s.glass.Draw(At(25.0f, 76.0f, -8.0f, 0.3f), alpha);
  }

  static SScene* s_pScene;
};
TablePicture::SScene* TablePicture::s_pScene = nullptr;

TEST_F(TablePicture, TheTableChipsAndCardsFromCamera01) {
  SScene& s = *s_pScene;
  ASSERT_TRUE(s.table.Read("Models/Table.vqd")) << "the sample disc is built beside the tests";
  ASSERT_TRUE(s.chip.Read("Models/Chip.vqd"));
  ASSERT_TRUE(s.card.Read("Models/Card.vqd"));
  ASSERT_TRUE(s.glass.Read("Models/CardGlass.vqd"));
  EXPECT_EQ(s.table.m_NumMeshes, 3u);
  EXPECT_TRUE(s.glass.m_Meshes[0].m_bHasAlpha) << "material alpha 0x80";
  EXPECT_FALSE(s.card.m_Meshes[0].m_bHasAlpha);
  CCameraAnimationManager& cams = CCameraAnimationManager::Instance();
  ASSERT_TRUE(cams.LoadAnimationFile("ShellCamAnim/ShellCamAnim.vqs"));
  ASSERT_TRUE(cams.GetAnimation(kCamera01, s.fly));

  const gxtest::Picture shown = Frame(1.5f);
  // Nothing but the time given to the camera changes between the two frames, so differing pixels
  // come from its movement.
  const gxtest::Picture later = Frame(3.0f);
  ASSERT_EQ(shown.width, 640u);
  gxtest::ExpectMatchesReference(shown, kReference);
  size_t differing = 0;
  for (size_t i = 0; i < shown.texels.size(); ++i) {
    const gxtest::Rgba& a = shown.texels[i];
    const gxtest::Rgba& b = later.texels[i];
    // Compares colour only and ignores alpha. More than a tenth of the pixels must differ: for 640
    // by 480, over 30720 of 307200.
    differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
  }
  EXPECT_GT(differing, shown.texels.size() / 10) << "the camera moved between 1.5 and 3 s";
  // Left until both frames are taken, since Frame updates the fly-through each time.
  cams.UnloadAnimationFile();
}
}  // namespace
