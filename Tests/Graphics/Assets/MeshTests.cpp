// Meshes and vertex buffers: the chunk readers against the mesh writer, the hardware
// layouts, the strip finder, the pass rules, display lists, skinning, copies and refused
// input.
#include <gtest/gtest.h>

#include <cstring>

#include "Assets/MaterialList.h"
#include "Assets/Mesh.h"
#include "Assets/Skeleton.h"
#include "Assets/TextureDictionary.h"
#include "Support/AudioContentTraces.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "Tests/Graphics/Assets/AssetTestFiles.h"

namespace asset_test {
namespace {
// Encodes small grids with the mesh writer, reads them back through CMesh::Read, and compares the
// hardware vertex buffers and recorded GX draws with values worked out by hand. ReadMesh takes a
// chunk list from encoded bytes to a filled mesh, and Draw renders one pass of a mesh and returns
// what the recorder saw. Both use the fixture's three materials, which a test may alter freely
// because SetUp reads them afresh. Later tests use a plain read as the reference for display
// lists, clones, copies and refused input.
class MeshTest : public CAssetTest {
 protected:
  // Colours are packed red first with alpha in the low byte. Material 1 is 0x336699 << 8 | 0x80 =
  // 0x33669980, so its red is 0x33 and its alpha 0x80, the values the pass test expects in the TEV
  // register.
  void SetUp() override {
    CAssetTest::SetUp();
    // Material 0 opaque, 1 with material alpha 0x80, 2 opaque.
    ASSERT_TRUE(ReadMaterials(gEncodeMaterials({Material({Stage(0, 0xFFFFFFFF)}), Material({Stage(0, 0x336699 << 8 | 0x80)}),
                                                Material({Stage(0, 0x000000FF)})}),
                              m_Materials));
  }
  // Meshes are locals of the test bodies, so they are gone before the materials they point to are
  // released. The member is destroyed only after TearDown, so it has to give up its data here,
  // while the base fixture is still up.
  void TearDown() override {
    m_Materials.Release();
    CAssetTest::TearDown();
  }

  // Reads the mesh of an "obj " list.
  bool ReadMesh(const std::string& obj, CMesh& mesh, const CSkeleton* skeleton = nullptr, bool bInMemory = true) {
    // A file that does not open, or lacks the "obj " list or its "info" chunk, returns false
    // before the mesh is touched. m_Riff is not closed here, so a caller that measures the heap
    // has to close it first.
    CRiffInfo list, info;
    if (!Open(obj, bInMemory, "mesh.vqd") || !Descend(list, "LIST", "obj ") || !Descend(info, "info", nullptr, &list)) {
      return false;
    }
    m_Riff.ReadAndSwap(&mesh.m_Name, 4, 1);
    // Leaving "info" puts the reader back at the level of the list, where the mesh chunks follow;
    // otherwise Read would begin inside the name chunk.
    m_Riff.Ascend(&info);
    mesh.m_pMaterialList = &m_Materials;
    return mesh.Read(m_Riff, &list, skeleton);
  }
  // The vertices drawn by one pass of the mesh.
  std::vector<GXRecorder::Draw> Draw(CMesh& mesh, bool alpha) {
    Commands();
    // Drops draws left by earlier passes, so the result holds this pass alone and tests can index
    // it by draw order.
    Recorder().draws.clear();
    CPlatformGfx::Begin3D(nullptr, true, false, false, false);
    // No model renders this mesh, so the parent's cull result is given by hand; the frustum then
    // has no say in what the tests count.
    mesh.SetParentCullResult(CCameraFrustum::m_kAllIn);
    mesh.Render(alpha, nullptr, false);
    // Waits until the queued commands are processed. Copying the draws before this could miss the
    // end of the pass.
    GXDrawDone();
    std::vector<GXRecorder::Draw> draws = Recorder().draws;
    Recorder().Clear();
    return draws;
  }

  // Borrowed by the meshes through m_pMaterialList. The first value of a source group is an index
  // into this list.
  CMaterialList m_Materials;
};

TEST_F(MeshTest, StaticVerticesTakeTheStaticLayoutInBothRecordSizes) {
  for (bool bSecondUV : {false, true}) {
    SMeshSource source = Grid(2, 2);
    source.bSecondUV = bSecondUV;
    source.vertices[1].color = 0x11223380;  // the file holds 0x80112233
    source.vertices[1].u = 1.999f;
    source.vertices[1].v = -0.5f;
    // Far from the first pair on purpose: a reader that took the second pair by mistake would give
    // u = 7 x 256 = 1792 instead of 511.
    source.vertices[1].u2 = 7.0f;
    source.vertices[1].normal = CVec3f(0.5f, -0.25f, 1.0f);
    source.vertices[1].position = CVec3f(1.5f, -2.25f, 3.0f);
    const std::string obj = gEncodeMesh(source);
    u32 fileColour;
    // The colour follows the UVs at the front of a record. For vertex 1 that is 12 + 40 + 8 = 60
    // bytes past the chunk's start, or 12 + 48 + 16 = 76 when the second pair lengthens every
    // record by 8.
    std::memcpy(&fileColour, obj.data() + obj.find("vert") + 12 + 40 + (bSecondUV ? 16 + 8 : 8), 4);
    EXPECT_EQ(fileColour, 0x80112233u);
    CMesh mesh;
    ASSERT_TRUE(ReadMesh(obj, mesh));
    const CHWVertexBuffer& vb = mesh.m_VertexBuffer;
    ASSERT_TRUE(vb.m_bIsStatic);
    ASSERT_EQ(vb.m_NumVertices, 4u);
    // UVs and normals become fixed point with 8 fraction bits, so -0.5 is stored as -128 and 0.25
    // as 64, while static positions stay floats.
    const SStaticVertexFormatGCN& v = vb.m_pStaticVertexBuffer[1];
    EXPECT_EQ(v.color, 0x11223380u);
    EXPECT_EQ(v.u, 511) << "1.999 x 256 truncated";
    EXPECT_EQ(v.v, -128);
    EXPECT_EQ(v.normal[0], 128);
    EXPECT_EQ(v.normal[1], -64);
    EXPECT_EQ(v.normal[2], 256);
    EXPECT_FLOAT_EQ(v.position[0], 1.5f);
    EXPECT_FLOAT_EQ(v.position[1], -2.25f);
    EXPECT_EQ(mesh.m_Name, CStringToID("grid"));
    EXPECT_EQ(mesh.m_ActualMaterialsUsed, 1);
    // This counts indices, not triangles: the 2 x 2 grid is one strip of four.
    EXPECT_EQ(mesh.m_pMaterialUsageCount[0], 4u);
    EXPECT_TRUE(mesh.m_bHasAlpha) << "a vertex colour with alpha 0x80";
    EXPECT_FLOAT_EQ(vb.m_vecBoundingBoxLow.mAxis[1], -2.25f);
    EXPECT_FLOAT_EQ(vb.m_vecBoundingBoxHigh.mAxis[2], 3.0f);
    EXPECT_GT(mesh.m_BoundingSphere.m_fRadius, 0.0f);
    EXPECT_GT(vb.m_pSubGeomBoundingSpheres[0].m_fRadius, 0.0f);
  }
}

TEST_F(MeshTest, SkinnedVerticesKeepThreeArraysAndTheirBones) {
  SMeshSource source = Grid(2, 2);
  const u32 hip = CStringToID("hip"), knee = CStringToID("knee");
  // One list per vertex: a single bone, two bones, an unknown bone beside a known one, and no
  // weight at all.
  source.weights = std::vector<SWeightSource>{
      {{knee, 1.0f}}, {{hip, 0.25f}, {knee, 0.75f}}, {{CStringToID("tail"), 0.5f}, {hip, 0.5f}}, {}};
  source.vertices[1].position = CVec3f(1.0f, -0.5f, 0.25f);
  CSkeletonBone bones[2] = {{hip, 0xFFFFFFFF, CVec3f()}, {knee, 0, CVec3f()}};
  CSkeleton skeleton;
  skeleton.m_NumBones = 2;
  skeleton.m_pBoneList = bones;
  CMesh mesh;
  ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh, &skeleton));
  const CHWVertexBuffer& vb = mesh.m_VertexBuffer;
  ASSERT_TRUE(vb.m_bHasSkinningData);
  EXPECT_FALSE(vb.m_bIsStatic);
  // Bone names are replaced by their places in the bone list, hip 0 and knee 1. Weights are scaled
  // by 16384, so 0.25 becomes 4096 and 0.75 becomes 12288, and the unused third slot is zeroed.
  const SPackedVertexWeightGCN& w = vb.m_pVertexWeights[1];
  EXPECT_EQ(w.numWeights, 2);
  EXPECT_EQ(w.boneName[0], 0);
  EXPECT_EQ(w.boneName[1], 1);
  EXPECT_EQ(w.boneWeight[0], 4096);
  EXPECT_EQ(w.boneWeight[1], 12288);
  EXPECT_EQ(w.boneName[2], 0);
  EXPECT_EQ(w.boneWeight[2], 0);
  // The bind pose kept with the weights interleaves position and normal by axis: x 1.0 gives 256,
  // y -0.5 gives -128 and z 0.25 gives 64, each followed by that axis of the normal (0, 0, 1).
  const s16 pn[6] = {256, 0, -128, 0, 64, 256};
  EXPECT_EQ(std::memcmp(w.pn, pn, sizeof(pn)), 0);
  // An unknown name keeps its slot and is marked there; SkinVertices then passes over it, as the
  // skinning test below shows.
  EXPECT_EQ(static_cast<u16>(vb.m_pVertexWeights[2].boneName[0]), CSkeleton::kNoBone) << "no bone named tail";
  EXPECT_EQ(vb.m_pPNBuffer[1].position[1], -128);
  EXPECT_EQ(vb.m_pColorUVBuffer[1].u, 64);
  EXPECT_EQ(vb.m_pColorUVBuffer[1].color, 0xFFFFFFFFu);
  EXPECT_EQ(vb.m_oBoundingSphere.m_fRadius, 0.0f);
}

TEST_F(MeshTest, TheStripFinderSplitsRunsAtDegenerateTriangles) {
  struct SCase {
    std::vector<u16> run;
    std::vector<std::pair<u16, u16>> strips;  // start, size, relative to the run
  };
  // A repeat at the head stays in its strip, since dropping it would start the strip at an odd
  // place and flip its winding. In the third run the repeats 3, 3 and 4, 4 end one strip at size 4
  // and start the next at place 6, and the pair between them is too short for a triangle. The
  // joined strips need three filler indices after an odd length and two after an even one, which
  // gives starts 0, 6 and 12.
  const SCase cases[] = {{{0, 0, 1, 2, 3}, {{0, 5}}},
                         {{0, 1, 2, 2, 3}, {{0, 3}}},
                         {{0, 1, 2, 3, 3, 4, 4, 5, 6, 7}, {{0, 4}, {6, 4}}},
                         {gJoinStrips({{0, 1, 2}, {3, 4, 5, 6}, {7, 8, 9}}), {{0, 3}, {6, 4}, {12, 3}}}};
  for (const SCase& c : cases) {
    // The run follows a first material's so that its start is not 0.
    SMeshSource source;
    // Ten vertices cover the largest index used by the runs, 9; a higher index would make the mesh
    // be refused.
    for (u16 i = 0; i < 10; ++i) {
      source.vertices.push_back(Vertex(i, i % 3, 0));
    }
    source.groups = {{0, {{0, 1, 2}}}, {2, {c.run}}};
    CMesh mesh;
    ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh));
    const CHWVertexBuffer& vb = mesh.m_VertexBuffer;
    ASSERT_EQ(vb.m_NumMaterials, 2u);
    // Runs are numbered by their order in the mesh: slot 1 is the second run, although its
    // material is number 2.
    ASSERT_EQ(vb.m_pNumStrips[1], c.strips.size());
    for (size_t s = 0; s < c.strips.size(); ++s) {
      // Starts count from the head of the whole index buffer, so the three indices of the first
      // run are added: place 6 in the run is 9 here.
      EXPECT_EQ(vb.m_pTriInfo[1][s].start, 3 + c.strips[s].first) << s;
      EXPECT_EQ(vb.m_pTriInfo[1][s].size, c.strips[s].second) << s;
    }
  }
}

TEST_F(MeshTest, MaterialsDrawInThePassesTheirAlphaChooses) {
  // Material 0 opaque, 1 translucent by its colour, 2 opaque: a run each.
  SMeshSource source = Grid(3, 2);
  source.groups = {{0, {{0, 3, 1}}}, {1, {{1, 4, 2}}}, {2, {{2, 5, 1}}}};
  CMesh mesh;
  ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh));
  EXPECT_TRUE(mesh.m_bHasOpaque);
  const std::vector<GXRecorder::Draw> opaque = Draw(mesh, false);
  const std::vector<GXRecorder::Draw> alpha = Draw(mesh, true);
  ASSERT_EQ(opaque.size(), 3u) << "translucent material colour: both passes";
  ASSERT_EQ(alpha.size(), 1u);
  // The translucent run begins with vertex 1, one unit along x in the grid, which shows that the
  // alpha pass drew that run and not a neighbour.
  EXPECT_EQ(alpha[0].vertices[0].pos[0], 1.0f);
  const GXColorS10& reg = opaque[1].state.tevReg[GX_TEVREG2];
  EXPECT_EQ(reg.r, 0x33);
  EXPECT_EQ(reg.a, 0x80);
  EXPECT_EQ(opaque[0].state.cullMode, GX_CULL_FRONT);

  // Colours packing to 0 draw white; an override replaces every material's colour.
  m_Materials.m_pMaterialList[2].materialColor = 0;
  EXPECT_EQ(Draw(mesh, false)[2].state.tevReg[GX_TEVREG2].g, 0xFF);
  // The arguments go alpha first: red 0, green 0xC0, blue 0. The checks below on green and red
  // would fail if the order were mistaken.
  const Color4 green = gColor4(0xFF, 0, 0xC0, 0);
  mesh.SetColorOverride(&green);
  for (const GXRecorder::Draw& d : Draw(mesh, false)) {
    EXPECT_EQ(d.state.tevReg[GX_TEVREG2].g, 0xC0);
    EXPECT_EQ(d.state.tevReg[GX_TEVREG2].r, 0);
  }
  mesh.SetColorOverride(nullptr);

  // Disabled materials, two-sided meshes and the shadow-map pass.
  m_Materials.m_pMaterialList[0].isEnabled = 0;
  EXPECT_EQ(Draw(mesh, false).size(), 2u);
  m_pGfx->SetRenderMode(RENDER_SHADOW_MAP);
  const std::vector<GXRecorder::Draw> shadow = Draw(mesh, false);
  // Material 0 is still disabled, so these are materials 1 and 2: the translucent one casts a
  // shadow too, and the alpha pass adds nothing in this mode.
  ASSERT_EQ(shadow.size(), 2u);
  EXPECT_EQ(shadow[0].state.cullMode, GX_CULL_BACK);
  EXPECT_TRUE(Draw(mesh, true).empty());
  mesh.m_bDrawBackFaces = 1;
  EXPECT_EQ(Draw(mesh, false)[0].state.cullMode, GX_CULL_NONE);
  m_pGfx->SetRenderMode(RENDER_NONE);
  // Enabled again before hiding, so that the empty result can only come from Hide.
  m_Materials.EnableAll();
  mesh.Hide();
  EXPECT_TRUE(Draw(mesh, false).empty());
}

TEST_F(MeshTest, AMeshWithoutMaterialRunsDrawsNothing) {
  SMeshSource source = Grid(2, 2);
  source.groups.clear();
  CMesh mesh;
  // The reader accepts a mesh without runs and only traces it. An ASSERT inside the lambda leaves
  // the lambda, not the test.
  std::string log = TestTraces([&] { ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh)); });
  EXPECT_NE(log.find("0 Material Mesh"), std::string::npos);
  log = TestTraces([&] { mesh.BuildDisplayList(); });
  EXPECT_NE(log.find("0 Material Mesh"), std::string::npos);
  EXPECT_TRUE(Draw(mesh, false).empty());
  CMesh copy;
  copy.m_pMaterialList = &m_Materials;
  // Copying has to cope with zero materials as reading does, and the copy must draw nothing
  // either.
  copy.Copy(mesh);
  EXPECT_TRUE(Draw(copy, false).empty());
  // Without "vert" and "face" too.
  CMesh bare;
  ASSERT_TRUE(ReadMesh(RiffForm("LIST", "obj ", RiffChunk("info", RiffLittleEndian(1))), bare));
  EXPECT_EQ(bare.m_VertexBuffer.m_NumVertices, 0u);
  EXPECT_TRUE(Draw(bare, false).empty());
}

TEST_F(MeshTest, ADisplayListReplaysTheVerticesOfImmediateDrawing) {
  for (bool bSkinned : {false, true}) {
    SMeshSource source = Grid(5, 4);
    if (bSkinned) {
      // Empty weight lists are enough to choose the skinned layout with its separate arrays, so
      // both vertex layouts go through the list builder without a skeleton.
      source.weights = std::vector<SWeightSource>(source.vertices.size());
    }
    CMesh mesh;
    ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh));
    // Taken before BuildDisplayList, because afterwards the same call draws through the list.
    const std::vector<GXRecorder::Draw> immediate = Draw(mesh, false);
    mesh.BuildDisplayList();
    ASSERT_NE(mesh.m_VertexBuffer.m_pDLBuffer[0], nullptr);
    // GX takes display lists in whole blocks of 32 bytes, so the size has to be padded.
    EXPECT_EQ(mesh.m_VertexBuffer.m_pDLSizes[0] % 32, 0u);
    const std::vector<GXRecorder::Draw> listed = Draw(mesh, false);
    ASSERT_EQ(listed.size(), immediate.size());
    // Four rows of vertices have three gaps between them, and each gap is a strip of its own.
    ASSERT_EQ(listed.size(), 3u) << "one strip a row";
    for (size_t d = 0; d < listed.size(); ++d) {
      ASSERT_EQ(listed[d].vertices.size(), immediate[d].vertices.size());
      for (size_t i = 0; i < listed[d].vertices.size(); ++i) {
        const GXVertex& a = listed[d].vertices[i];
        const GXVertex& b = immediate[d].vertices[i];
        EXPECT_EQ(std::memcmp(a.pos, b.pos, sizeof(a.pos)), 0);
        EXPECT_EQ(std::memcmp(a.nrm, b.nrm, sizeof(a.nrm)), 0);
        EXPECT_EQ(std::memcmp(a.clr[0], b.clr[0], 4), 0);
        EXPECT_EQ(std::memcmp(a.tex[0], b.tex[0], sizeof(a.tex[0])), 0);
      }
    }
  }
}

TEST_F(MeshTest, AListLargerThanTheScratchBufferDrawsImmediately) {
  SMeshSource source = Grid(2, 2);
  std::vector<u16> run;
  // The run repeats 0, 1, 2, 3, so any three neighbours differ and the strip finder has no place
  // to split: all 13000 indices stay in one draw.
  for (u32 i = 0; i < 13000; ++i) {
    run.push_back(static_cast<u16>(i % 4 == 0 ? 0 : i % 4 == 1 ? 1 : i % 4 == 2 ? 2 : 3));
  }
  source.groups = {{0, {run}}};
  CMesh mesh;
  ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh));
  mesh.BuildDisplayList();
  EXPECT_EQ(mesh.m_VertexBuffer.m_pDLBuffer[0], nullptr);
  const std::vector<GXRecorder::Draw> draws = Draw(mesh, false);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].vertices.size(), 13000u);
}

TEST_F(MeshTest, SkinningWritesTheDrawnArrayAndClonesKeepTheirOwn) {
  SMeshSource source = Grid(3, 2);
  const u32 root = CStringToID("root"), arm = CStringToID("arm");
  source.weights = std::vector<SWeightSource>(source.vertices.size(), SWeightSource{{root, 0.5f}, {arm, 0.5f}});
  (*source.weights)[0] = {{root, 1.0f}, {CStringToID("none"), 1.0f}};
  CSkeletonBone bones[2] = {{root, 0xFFFFFFFF, CVec3f()}, {arm, 0, CVec3f()}};
  CMtx4x4f matrices[2];
  CSkeleton skeleton;
  skeleton.m_NumBones = 2;
  skeleton.m_pBoneList = bones;
  skeleton.m_pSkinningMatrices = matrices;
  CMesh mesh;
  ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh, &skeleton));
  CHWVertexBuffer& vb = mesh.m_VertexBuffer;
  // A copy, because SkinVertices writes its result over m_pPNBuffer; the bind pose it starts from
  // is kept in m_pVertexWeights.
  const std::vector<SPackedPositionsNormals> bind(vb.m_pPNBuffer, vb.m_pPNBuffer + vb.m_NumVertices);
  vb.SkinVertices(&skeleton);
  EXPECT_EQ(std::memcmp(bind.data(), vb.m_pPNBuffer, bind.size() * 12), 0) << "identity gives the bind pose";

  CMesh clone;
  clone.m_pMaterialList = &m_Materials;
  clone.Clone(mesh);
  EXPECT_TRUE(clone.m_bIsAClone);
  // A clone owns the array that skinning writes and shares the indices, so two poses can exist at
  // once.
  EXPECT_NE(clone.m_VertexBuffer.m_pPNBuffer, vb.m_pPNBuffer);
  EXPECT_EQ(clone.m_VertexBuffer.m_pIndexBuffer, vb.m_pIndexBuffer);
  matrices[1].mRight.mAxis[3] = 2.0f;  // the arm moves x by 2 (row 0's fourth entry)
  clone.m_VertexBuffer.SkinVertices(&skeleton);
  EXPECT_EQ(std::memcmp(bind.data(), vb.m_pPNBuffer, bind.size() * 12), 0) << "the source keeps its vertices";
  const SPackedPositionsNormals* moved = clone.m_VertexBuffer.m_pPNBuffer;
  // The root's half stays still and the arm's half moves 2 units: 0.5 x 2 = 1 unit, or 256 in
  // fixed point.
  EXPECT_EQ(moved[1].position[0], bind[1].position[0] + 256) << "half of 2 units";
  EXPECT_EQ(moved[0].position[0], bind[0].position[0]) << "the weight naming no bone is left out";
  EXPECT_EQ(moved[1].normal[2], bind[1].normal[2]);
  // Released before the heap is measured, so the figure covers the copy alone. The source is still
  // used below, so this must leave the shared arrays in place.
  clone.Release();

  const u32 before = FreeMemory();
  CMesh copy;
  copy.m_pMaterialList = &m_Materials;
  copy.Copy(mesh);
  EXPECT_FALSE(copy.m_bIsAClone);
  EXPECT_NE(copy.m_VertexBuffer.m_pVertexWeights, vb.m_pVertexWeights);
  EXPECT_EQ(std::memcmp(copy.m_VertexBuffer.m_pVertexWeights, vb.m_pVertexWeights, vb.m_NumVertices * 26), 0);
  EXPECT_EQ(copy.m_VertexBuffer.m_pTriInfo[0][0].size, vb.m_pTriInfo[0][0].size);
  // The vertex buffer's pointer must lead to the copy's own counts; if it still led to the
  // source's, it would dangle once the source was released.
  EXPECT_EQ(copy.m_VertexBuffer.m_pIndicesPerMaterial, copy.m_pMaterialUsageCount);
  copy.Release();
  EXPECT_EQ(FreeMemory(), before);
}

TEST_F(MeshTest, RefreshingTheAlphaListNeverMakesAMeshOpaqueAgain) {
  SMeshSource source = Grid(2, 2);
  source.groups = {{1, {{0, 1, 2, 3}}}};
  CMesh mesh;
  ASSERT_TRUE(ReadMesh(gEncodeMesh(source), mesh));
  mesh.RefreshAlphaList();
  EXPECT_TRUE(mesh.m_bHasMaterialAlpha);
  EXPECT_TRUE(mesh.m_bHasAlpha);
  // Makes the colour 0x336699FF, fully opaque. The refresh only ever sets the flags here, so both
  // stay true.
  m_Materials.m_pMaterialList[1].materialColor |= 0xFF;
  mesh.RefreshAlphaList();
  EXPECT_TRUE(mesh.m_bHasAlpha);
  EXPECT_TRUE(mesh.m_bHasMaterialAlpha);
}

TEST_F(MeshTest, MalformedChunksAreRefusedAndLeaveTheHeapAsItWas) {
  const std::string good = gEncodeMesh(Grid(3, 3));
  // A "vert" chunk whose records stop short of its count.
  SMeshSource shortVert = Grid(3, 3);
  std::string vertCut = gEncodeMesh(shortVert);
  const size_t vert = vertCut.find("vert");
  u32 vertSize;
  // Cuts 40 bytes, one record, and wraps the rest in a new chunk, so the chunk's size fits its
  // data and only the vertex count is wrong.
  std::memcpy(&vertSize, vertCut.data() + vert + 4, 4);
  const std::string cutVert = vertCut.substr(0, vert) + RiffChunk("vert", vertCut.substr(vert + 8, vertSize - 40)) +
                              vertCut.substr(vert + 8 + vertSize);
  SMeshSource past = Grid(3, 3);
  past.indexCount = 5;  // the strip runs past the index count
  SMeshSource beyond = Grid(3, 3);
  // A 3 x 3 grid has vertices 0 to 8, so 9 is the first index out of range.
  beyond.groups[0].strips[0][2] = 9;
  SMeshSource tooMany = Grid(2, 2);
  tooMany.indexCount = 70000;
  SMeshSource heavy = Grid(2, 2);
  heavy.weights = std::vector<SWeightSource>(4, SWeightSource{{1, 1.5f}});
  SMeshSource fourBones = Grid(2, 2);
  // The weights add up to only 0.4, so the number of bones, one more than the three slots of a
  // vertex, is the sole reason to refuse it.
  fourBones.weights = std::vector<SWeightSource>(4, SWeightSource{{1, 0.1f}, {1, 0.1f}, {1, 0.1f}, {1, 0.1f}});
  SMeshSource counts = Grid(2, 2);
  counts.weights = std::vector<SWeightSource>(3);
  SMeshSource noStrip = Grid(2, 2);
  noStrip.groups = {{0, {{0, 0, 1, 1}}}};
  SMeshSource split = Grid(3, 3);
  split.groups[0].strips.push_back({0, 1, 2});  // two strips in one group: the runs miss indices
  struct SCase {
    const char* what;
    std::string obj;
  };
  const SCase cases[] = {{"a truncated vert", cutVert},
                         {"a strip past the index count", gEncodeMesh(past)},
                         {"a vertex index beyond the count", gEncodeMesh(beyond)},
                         {"more than 65,535 indices", gEncodeMesh(tooMany)},
                         {"a weight above 1", gEncodeMesh(heavy)},
                         {"four bones", gEncodeMesh(fourBones)},
                         {"weights for other vertices", gEncodeMesh(counts)},
                         {"a run without a triangle", gEncodeMesh(noStrip)},
                         {"runs that miss indices", gEncodeMesh(split)}};
  for (const SCase& c : cases) {
    for (bool bInMemory : {false, true}) {
      const u32 before = FreeMemory();
      {
        CMesh mesh;
        EXPECT_FALSE(ReadMesh(c.obj, mesh, nullptr, bInMemory)) << c.what;
        // Checked while the mesh still exists: the failed read itself must drop what it had
        // allocated, not leave it to the destructor.
        EXPECT_EQ(mesh.m_VertexBuffer.m_pIndexBuffer, nullptr) << c.what;
      }
      // The mesh is gone by now, but the reader is still open and has to be closed before the heap
      // can match.
      m_Riff.Close();
      EXPECT_EQ(FreeMemory(), before) << c.what;
    }
  }
  // The grid that most of the broken cases start from reads without error, so their refusals come
  // from the change made to each.
  CMesh mesh;
  EXPECT_TRUE(ReadMesh(good, mesh));
}
}  // namespace
}  // namespace asset_test
