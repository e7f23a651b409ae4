// Arbitrary bytes as a model file, read whole (geometries 0 and 1) and selectively, then
// posed, drawn in both passes, hidden, cloned and released. Reading must stay inside the file
// and destroying what was read must give back every byte it took. The dictionary goes on a
// heap of its own, as the asset manager gives it one.
#include <cstdint>

#include "AssetFuzzSupport.h"
#include "Assets/Mesh.h"
#include "Assets/Model.h"
#include "Table/Table.h"

namespace {
void Exercise(CModel& model) {
  model.m_eParentCullResult = CCameraFrustum::m_kAllIn;
  model.FinishAnimation();
  model.Render(false);
  model.Render(true);
  if (model.m_NumSubGeoms > 0) {
    model.Hide(model.GetMesh(0)->m_Name);
  }
  CModel* clone = model.CloneModel(false);
  clone->SetArticulated(true);
  clone->FinishAnimation();
  clone->Render(false);
  delete clone;
  asset_fuzz::Flush();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* name = asset_fuzz::Begin(data, size);
  asset_fuzz::CGeometryHeapsCheck check;
  for (unsigned long geom : {0ul, 1ul}) {
    CModel* model = new CModel;
    model->ReadFromFile(name, geom);
    Exercise(*model);
    delete model;
  }
  {
    CTable selection;
    selection.AddInteger(0x12345678, 1);
    CModel model;
    model.ReadSelectedMeshesFromFile(name, &selection, nullptr, nullptr, 0, false);
    Exercise(model);
  }
  return 0;
}
