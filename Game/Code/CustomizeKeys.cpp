/*
 * Turns loosely typed table entries into script calls, lists and colours for the other
 * customisation code. A failed lookup comes back as null, false or a cleared known flag, so
 * callers can tell absence from a real value.
 */
#include "Game/Code/CustomizeKeys.h"

#include "Shell/Code/ShManager.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace Customize {

ScriptFunction Function(u32 id) { return id != 0 ? CShManager::GetFunction(id, true) : nullptr; }

int CallHook(CTable* table, u32 key, u32 paramsKey, bool& known) {
  u32 id = 0;
  // Id 0 is never looked up, so a key holding 0 counts as no hook.
  const ScriptFunction call = table != nullptr && table->TryToGetSysID(key, id) ? Function(id) : nullptr;
  known = call != nullptr;
  if (!known) {
    return 0;
  }
  CTable* params = nullptr;
  table->TryToGetTable(paramsKey, params);
  return call(nullptr, params);
}

bool IsList(const CTable* table) { return table != nullptr && table->IsArray(); }

CTable* GetList(const CTable* table, u32 key) {
  CTable* list = nullptr;
  return table != nullptr && table->TryToGetTable(key, list) && IsList(list) ? list : nullptr;
}

bool GetNamedColor(u32 name, CVec4f& out) { return CTable::s_pGlobalTable->TryToGetVec4f(name, out); }

bool GetColorVector(const CTable* table, u32 key, CVec4f& out) {
  CVec3f rgb;
  u32 name = 0;
  if (table->TryToGetVec4f(key, out)) {
    return true;
  }
  if (table->TryToGetVec3f(key, rgb)) {
    out = CVec4f(rgb.mAxis[0], rgb.mAxis[1], rgb.mAxis[2], 255.0f);
    return true;
  }
  return table->TryToGetSysID(key, name) && GetNamedColor(name, out);
}

Color4 ToColor4(const CVec4f& vector) {
  // Clamping comes before the cast because converting an out-of-range float to u8 is undefined;
  // 300 gives 255 and 127.9 gives 127.
  auto byte = [](f32 value) -> u8 { return static_cast<u8>(value < 0.0f ? 0.0f : value > 255.0f ? 255.0f : value); };
  return gColor4(byte(vector.mAxis[3]), byte(vector.mAxis[0]), byte(vector.mAxis[1]), byte(vector.mAxis[2]));
}

}  // namespace Customize
