// The credits and the online user agreement: scrolling lists of strings and sprites laid
// out from row tables under the calling shell object.
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShGfx.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShObject.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/Pad.h"
#include "Table/Table.h"
#include "Table/TableTextLoader.h"

namespace {

// These u32 constants are keys into the global table, not speeds: the first three name floats,
// kAgreementRows the table of rows.
const u32 kMaxScrollSpeed = 0x03289790;
const u32 kScrollAcceleration = 0x44D3239E;
const u32 kStartScrollSpeed = 0x7F6D2EA8;
const u32 kAgreementRows = 0x030A718C;
// Limits for the agreement on the screen: its lower end stops at 370 and its upper end at 68.
const f32 kAgreementBottom = 370.0f;
const f32 kAgreementTop = 68.0f;
const f32 kGlobalStringWidth = 544.0f;

u32 ID(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }
// The scroll speed now, shared by the credits and the agreement.
const u32 kCreditsScrollSpeed = SYSID("CreditsScrollSpeed");

// The running position of the next row.
struct SRowPos {
  // LayOutRow advances y alone; x and z stay as the caller set them.
  f32 x = 0.0f, y = 0.0f, z = 0.0f;
};

// A missing key reads as 0, so without a maximum ScrPadsCredits clamps the speed to 0.
f32 GlobalFloat(u32 key) {
  f32 value = 0.0f;
  Global()->TryToGetFloat(key, value);
  return value;
}

f32 RowFloat(const CTable& row, const char* key) {
  f32 value = 0.0f;
  row.TryToGetFloat(ID(key), value);
  return value;
}

// One row as a copy of its template, placed at the running position.
void LayOutRow(CTable& row, CTable& layout, SRowPos& pos) {
  u32 templateId = 0;
  row.TryToGetSysID(ID("Type"), templateId);
  CTable* pattern = nullptr;
  SysAssert(Global()->TryToGetTable(templateId, pattern), "Layout Table doesn't exist\n");
  CTable* item = layout.AddTableToTail();
  // The row works on its own copy, so the values added below leave the template unchanged for
  // other rows.
  item->CopyTable(*pattern);
  // Spacing alone moves the position; the height of the text is not measured, so the spaces must
  // allow for it. From y 0, a row with LeadingSpace 10 and TrailingSpace 20 sits at 10 and leaves
  // y at 30; a next row with LeadingSpace 5 sits at 35. XAdjust shifts this row only.
  pos.y += RowFloat(row, "LeadingSpace");
  item->AddVec3f(ID("position"), pos.x + RowFloat(row, "XAdjust"), pos.y, pos.z);
  const char* text = nullptr;
  u32 textId = 0;
  u32 sprite = 0;
  // The "string" item may hold the text itself or the id of a global string, so both types are
  // tried before "sprite". A row with none of them keeps the template's own content and still
  // takes up its space.
  if (row.TryToGetString(ID("string"), text)) {
    item->AddSysID(ID("Type"), ID("CShObjString"));
    item->AddString(ID("ShowString"), text);
    f32 width = 0.0f;
    if (row.TryToGetFloat(ID("MaxWidth"), width)) {
      item->AddFloat(ID("MaxWidth"), width);
    }
  } else if (row.TryToGetSysID(ID("string"), textId)) {
    const char* global = "";
    Global()->TryToGetString(textId, global);
    item->AddSysID(ID("Type"), ID("CShObjString"));
    item->AddString(ID("ShowString"), global);
    // Text found by id gets this fixed width; a MaxWidth in the row is read only for literal text.
    item->AddFloat(ID("MaxWidth"), kGlobalStringWidth);
  } else if (row.TryToGetSysID(ID("sprite"), sprite)) {
    item->AddSysID(ID("Type"), ID("CShObjSprite"));
    item->AddSysID(ID("ShowSprite"), sprite);
  }
  pos.y += RowFloat(row, "TrailingSpace");
}

void LayOutRows(CTable& rows, CTable& layout, SRowPos& pos) {
  for (int i = 0; i < rows.m_iNumItems; ++i) {
    CTable* row = rows.GetTableByIndex(i, false);
    // A row that is refused adds no item and does not move the position, so it leaves no gap.
    if (row != nullptr && CheckTerritoryAllowed(*row)) {
      LayOutRow(*row, layout, pos);
    }
  }
}

// Builds the shell objects of a work table's layout under the caller; a vertical menu is
// given the height of the whole list.
void BuildUnder(CNamedClass* caller, CTable& layout, f32 height) {
  // The caller is tried as two types: any shell object can receive the items, but only a vertical
  // menu has its height set.
  CShObject* object = CShObject::CastToCShObject(caller);
  if (object != nullptr && layout.m_iNumItems > 0) {
    CShManager::Get()->CreateLayoutFromArray(layout, object, true);
  }
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(caller);
  if (menu != nullptr && menu->GetType() == ID("CShObjMenuV")) {
    menu->m_fHeight = height;
  }
}

bool AnyMessageBoxUp() {
  const CShManager* shell = CShManager::Get();
  return shell->m_cGlobalMessageBox.IsActive() || shell->m_cNetwrkMessageBox.IsActive() ||
         shell->m_cScreenMessageBox.IsActive();
}

CShObject* Container(CTable* params) {
  u32 name = 0;
  return params != nullptr && params->TryToGetSysID(ID("Container"), name) ? CShManager::GetShObject(name, false)
                                                                          : nullptr;
}

int ScrInitCredits(CNamedClass*, CTable*) {
  // Puts the shared speed back to its starting value, dropping whatever the last scroll left
  // there.
  Global()->AddFloat(kCreditsScrollSpeed, GlobalFloat(kStartScrollSpeed));
  return 1;
}

int ScrCreditsMake(CNamedClass* caller, CTable*) {
  CTable* sections = nullptr;
  if (!Global()->TryToGetTable(ID("CreditsList"), sections)) {
    return 0;
  }
  CTable* layout = Global()->AddUniqueTable();
  const u32 work = layout->m_iName;
  // Declared outside the loop so that each section carries on below the one before it.
  SRowPos pos;
  for (int i = 0; i < sections->m_iNumItems; ++i) {
    u32 section = 0;
    CTable* rows = nullptr;
    // CreditsList holds ids, each naming a global table of rows; an id without a table is passed
    // over.
    if (sections->TryToGetSysIDByIndex(i, section) && Global()->TryToGetTable(section, rows)) {
      LayOutRows(*rows, *layout, pos);
    }
  }
  BuildUnder(caller, *layout, pos.y);
  // The layout is only a work table; without this, every call would leave another one in the
  // global table.
  Global()->Delete(work);
  return 1;
}

// Up speeds the list up, down slows it down (down wins), within the maximum either way.
int ScrPadsCredits(CNamedClass* caller, CTable* params) {
  const CPad* pad = CShObjControl::FromNamedClass(caller)->m_pPad;
  const f32 max = GlobalFloat(kMaxScrollSpeed);
  const f32 acceleration = GlobalFloat(kScrollAcceleration);
  f32 speed = GlobalFloat(kCreditsScrollSpeed);
  if (pad != nullptr) {
    const u32 held = pad->m_iHeldNowMapped;
    // Tests held buttons, so the speed changes by one acceleration step on each call while a
    // button stays down. Enough of down makes it negative and the list runs backwards.
    if ((held & (PadBit(PAD_DOWN) | PadBit(PAD_D_DOWN))) != 0) {
      speed -= acceleration;
    } else if ((held & (PadBit(PAD_UP) | PadBit(PAD_D_UP))) != 0) {
      speed += acceleration;
    }
  }
  // With a maximum of 4, a speed of 3.8 plus 0.5 is cut from 4.3 to 4; the same limit applies
  // below zero.
  speed = speed < -max ? -max : (speed > max ? max : speed);
  // Stored for the scrolling functions, which read it when they next move their list.
  Global()->AddFloat(kCreditsScrollSpeed, speed);
  return PassPadEvents(caller, params);
}

// The list loops: past the top it comes back from the bottom of the screen, and back.
int ScrCreditsProc(CNamedClass*, CTable* params) {
  CShObject* list = Container(params);
  if (list == nullptr) {
    return 0;
  }
  f32 screenWidth = 0.0f;
  f32 screenHeight = 0.0f;
  ShGfxScreenSize(screenWidth, screenHeight);
  const f32 speed = GlobalFloat(kCreditsScrollSpeed);
  const f32 height = list->GetHeight();
  f32 y = list->m_fOffsetY;
  // The direction is tested as well as the position, so a list that has just jumped to one end is
  // not sent straight back. With a screen height of 480, a list 1000 high and speed 2, y at -1000
  // jumps to 480 and is stored as 478; at speed -2, y at 480 jumps to -1000 and is stored as -998.
  if (y + height <= 0.0f && speed > 0.0f) {
    y = screenHeight;
  } else if (y >= screenHeight && speed < 0.0f) {
    y = -height;
  }
  list->m_fOffsetY = y - speed;
  list->m_bForceUpdate = true;
  return 1;
}

int ScrOnlineEULALoad(CNamedClass*, CTable*) {
  const char* file = g_cEngineConfig.m_eTerritory == TERRITORY_EUROPE ? "Shell/StringsEulaSCEE_English.vqs"
                                                                      : "Shell/StringsEulaSCEA_English.vqs";
  // The text is loaded into the global table, where LayOutRow looks up strings given by id.
  CTableTextLoader loader;
  SysAssert(loader.LoadFromFile(file, *Global(), false), "ConnectToNetwork - Failed to load %s!\n", file);
  return 1;
}

int ScrOnlineEULAMake(CNamedClass* caller, CTable* params) {
  CTable* rows = nullptr;
  if (caller == nullptr || params == nullptr || !Global()->TryToGetTable(kAgreementRows, rows)) {
    return 0;
  }
  CTable* layout = Global()->AddUniqueTable();
  const u32 work = layout->m_iName;
  SRowPos pos;
  LayOutRows(*rows, *layout, pos);
  BuildUnder(caller, *layout, pos.y);
  Global()->Delete(work);
  return 1;
}

// The agreement stops at its ends, and stands still while a message box is up.
int ScrOnlineEULAProc(CNamedClass*, CTable* params) {
  CShObject* text = Container(params);
  if (text == nullptr) {
    return 0;
  }
  const bool boxUp = AnyMessageBoxUp();
  // A message box zeroes only this local copy, so the stored speed is still there when the box
  // closes.
  f32 speed = boxUp ? 0.0f : GlobalFloat(kCreditsScrollSpeed);
  f32 y = text->m_fOffsetY - speed;
  const f32 height = text->GetHeight();
  // Unlike the credits, the step is taken first and then limited. For a text 1000 high at speed 4,
  // y goes from -628 to -632, its lower end reaches 368, and y is set back to -630.
  if (y + height <= kAgreementBottom && speed > 0.0f) {
    y = kAgreementBottom - height;
    speed = 0.0f;
  } else if (y >= kAgreementTop && speed < 0.0f) {
    y = kAgreementTop;
    speed = 0.0f;
  }
  text->m_fOffsetY = y;
  text->m_bForceUpdate = true;
  // Storing the 0 from a stop at either end lets the opposite button act at once, with no old
  // speed to work off. While a box is up nothing is stored, or the pause would wipe the speed.
  if (!boxUp) {
    Global()->AddFloat(kCreditsScrollSpeed, speed);
  }
  return 1;
}

CScriptFuncEntry s_aCreditsFunctions[] = {
    {"ScrInitCredits", ScrInitCredits},       {"ScrPadsCredits", ScrPadsCredits},
    {"ScrCreditsProc", ScrCreditsProc},       {"ScrCreditsMake", ScrCreditsMake},
    {"ScrOnlineEULALoad", ScrOnlineEULALoad}, {"ScrOnlineEULAMake", ScrOnlineEULAMake},
    {"ScrOnlineEULAProc", ScrOnlineEULAProc}, {nullptr, nullptr},
};
CScriptFuncTable s_cCreditsFunctions(s_aCreditsFunctions);

}  // namespace
