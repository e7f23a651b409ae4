// The personal room editor's pad controls: the item being placed moves with the stick, turns
// with the cross pad, cycles its texture, is put down or put back; the view turns about the
// item or the room, and a free camera can be switched on while browsing. Otherwise the
// input goes on to the menus.
#include <cmath>

#include "Console/WPAD/WPAD.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/PersonalRoomEditor.h"
#include "Math/Vec3f.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjCamera.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/Code/ShSound.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"
#include "System/OS/System.h"
#include "Table/Table.h"

namespace {

const f32 kDeadZone = 5.0f;
const f32 kSideStep = 8.0f;
const f32 kForwardStep = 30.0f;
const f32 kTurnDegrees = 5.0f;
// The least time between two turns while the cross pad is held; items that must stick to a wall
// use the longer one below.
const u32 kTurnMs = 100;
const u32 kWallTurnMs = 250;
const f32 kViewTurn = 0.05f;
const int kReminderCalls = 30;
const u32 kReminderMessage = 0x3485CCD4;
const u32 kHelpFreeCamera = 0xA3EF1268;
// Entry 0 only fills the place of the item's own texture, which Control fetches from the room, so
// that the index can run from 0 without an offset.
const u32 kCustomTextures[] = {SYSID("Default"), 0x0912A09B, 0x38FABA06, 0x9E8DB1B2, 0x5B2A8F3C, 0xFD5D8488};
const u32 kNumTextures = sizeof(kCustomTextures) / sizeof(kCustomTextures[0]);

enum EEditMode { EDIT_MODE_MOVE = 0 };

int g_eCurrentMode = EDIT_MODE_MOVE;
// Set when Move turns the item. ScrPadsPersonalRoom works out the time since then on each call,
// before Move reads it.
u32 g_LastRotateTime = 0;
u32 g_TimeSinceLastRotate = 0;
int s_iMessageRequests = 0;

// Clears the press from the latched buttons, mapped ones too, which the default pad function
// reads; whether it was there.
bool Take(CPad& pad, EPadButton button) {
  const bool latched = (pad.m_iLatchedUnmapped & PadBit(button)) != 0;
  gConsumePadPress(pad, button);
  return latched;
}

// A press on the pad or its pointer pad, taken from both.
bool TakeEither(CPad& pad, CPad& pointer, EPadButton button) {
  // Both calls are made before the results are joined. Written as one || expression, a press on
  // the pad would skip the pointer and leave its press behind for the menus.
  const bool onPad = Take(pad, button);
  const bool onPointer = Take(pointer, button);
  return onPad || onPointer;
}

// Looks without taking, so a press that turns out not to be wanted here stays for the menus.
bool Latched(const CPad& pad, const CPad& pointer, EPadButton button) {
  return ((pad.m_iLatchedUnmapped | pointer.m_iLatchedUnmapped) & PadBit(button)) != 0;
}

bool Held(const CPad& pad, EPadButton button) { return (pad.m_iHeldNowUnmapped & PadBit(button)) != 0; }

bool Placing(const CPersonalRoomComponent& room) { return room.m_iItemForPlacementGeom != 0; }

// Asks for the stick while the first remote has had none for more than kReminderCalls calls;
// it comes back after being closed.
void RemindOfTheStick(const CShObjControl& control) {
  if (control.PadIndex() != 0) {
    return;
  }
  const CInputSys* input = CInputSys::Get();
  const bool bare = input->m_aPads[0].m_bIsAttached && input->m_KPads[0][0].dev_type == WPAD_DEV_CORE;
  // Counts calls in a row and falls back to 0 as soon as a stick is found or the reminder is
  // disabled. With a limit of 30, the message can first appear on call 31.
  s_iMessageRequests = g_iDisableControllerUnplugged == 0 && bare ? s_iMessageRequests + 1 : 0;
  CShMessageBox& box = CShManager::Get()->m_cGlobalMessageBox;
  CTable* description = nullptr;
  if (s_iMessageRequests > kReminderCalls && !box.IsActive() &&
      CTable::s_pGlobalTable->TryToGetTable(kReminderMessage, description)) {
    box.NewMessage(*description);
  }
}

// Aims the camera at the room's origin while browsing, or keeps it at its offset from the item
// while placing.
void Follow(const CPersonalRoomComponent& room, CShObjCamera& camera) {
  if (!Placing(room)) {
    camera.m_vTarget = CVec3f(0.0f, 0.0f, 0.0f);
    return;
  }
  // A running camera move is left to finish first; setting the position now would cut across it.
  if (!camera.IsDoneMorphing()) {
    return;
  }
  const CVec3f item = room.GetItemRenderPos();
  const CVec3f position = camera.Get3DPosition();
  // Only x and z follow the item, and the camera keeps its own height: an item at x 10 with an
  // offset of 3 puts the camera at x 13.
  camera.Set3DPosition(CVec3f(item.mAxis[0] + g_vCameraRelativePosition.mAxis[0], position.mAxis[1],
                              item.mAxis[2] + g_vCameraRelativePosition.mAxis[2]));
  camera.m_vTarget = item;
}

void ToggleFreeCamera(CShObjCamera& camera) {
  camera.m_bFreeCamEnabled = camera.m_bFreeCamEnabled != 0 ? 0 : 1;
  camera.m_iFreeCamPad = static_cast<s32>(gGetDefaultControlPadNumber());
  if (camera.m_bFreeCamEnabled != 0) {
    if (CShObject* container = CShManager::GetShObject(SYSID("Menu_Container"), false)) {
      container->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
    }
    gFocusPPRMenu(0);
    gKillPPRButtonHelp();
    if (CShObject* help = CShManager::GetShObject(kHelpFreeCamera, false)) {
      help->RecvMessage(ShMsg().Unhide, 0, nullptr, nullptr, false);
    }
  } else {
    gShowPPRBrowsingView();
  }
}

// Works on held buttons, so the view keeps turning by 0.05 radians, about 2.9 degrees, on each
// call.
void TurnView(const CPad& pad, const CPersonalRoomComponent& room, CShObjCamera& camera) {
  const bool wii = g_cEngineConfig.m_eEffectivePlatform == MAJOR_PLATFORM_WII;
  const EPadButton turns[2] = {wii ? PAD_BACK : PAD_L, wii ? PAD_START : PAD_R};
  const f32 angles[2] = {-kViewTurn, kViewTurn};
  for (int i = 0; i < 2; ++i) {
    if (!Held(pad, turns[i])) {
      continue;
    }
    if (Placing(room) && camera.IsDoneMorphing()) {
      const f32 c = std::cos(angles[i]);
      const f32 s = std::sin(angles[i]);
      const CVec3f v = g_vCameraRelativePosition;
      // Turns the offset about the vertical axis, keeping its height and length: (0, y, 100)
      // becomes about (5, y, 99.9). The camera itself moves when Follow next applies the offset.
      g_vCameraRelativePosition = CVec3f(v.mAxis[0] * c + v.mAxis[2] * s, v.mAxis[1], -v.mAxis[0] * s + v.mAxis[2] * c);
    } else {
      camera.OrbitY(angles[i]);
    }
  }
}

// Back to browsing after a placement ends.
void EndPlacement() {
  g_eCurrentMode = EDIT_MODE_MOVE;
  // Index 0 is the item's own texture, so the next item placed starts its cycle from there.
  g_uCustomTexture = 0;
  PlayShellSound("MenuSelect");
  gShowPPRBrowsingView();
  MovePersonalPokerRoomCamera(false);
}

// Moves the item by fixed steps along the camera's own axes, so the directions match the view.
// Past the dead zone, how far the stick is pushed makes no difference.
void Move(const CPad& pad, CPersonalRoomComponent& room, const CShObjCamera& camera) {
  if (pad.m_fStickX > kDeadZone || pad.m_fStickX < -kDeadZone) {
    f32 sign = pad.m_fStickX > 0.0f ? -1.0f : 1.0f;
    sign = pad.m_fSubStickX > 0.0f ? -sign : sign;
    room.SetPlacementPos(room.GetPlacementPos() + camera.GetRight() * (sign * kSideStep));
  }
  if (pad.m_fStickY > kDeadZone || pad.m_fStickY < -kDeadZone) {
    f32 sign = pad.m_fStickY > 0.0f ? 1.0f : -1.0f;
    sign = pad.m_fSubStickY > 0.0f ? -sign : sign;
    CVec3f at = camera.GetAt();
    // Flattens the view direction, so the item slides over the floor plane and doesn't rise or
    // sink when the camera is tilted.
    at.mAxis[1] = 0.0f;
    room.SetPlacementPos(room.GetPlacementPos() + at * (sign * kForwardStep));
  }
  // The 6 only has to exceed the dead zone of 5 tested below; its sign picks the direction and the
  // turn itself is kTurnDegrees. Raising kDeadZone to 6 would stop the cross pad from turning
  // items. Right wins if both are held.
  const f32 cross = Held(pad, PAD_D_RIGHT) ? -6.0f : (Held(pad, PAD_D_LEFT) ? 6.0f : 0.0f);
  const u32 wait = room.m_bItemMustStickToWall ? kWallTurnMs : kTurnMs;
  if ((cross > kDeadZone || cross < -kDeadZone) && g_TimeSinceLastRotate > wait) {
    room.SetPlacementAngle(room.GetPlacementAngle() + (cross > 0.0f ? kTurnDegrees : -kTurnDegrees));
    g_LastRotateTime = CSystem::s_pCSystem->GetTime();
  }
}

// The controls with the room and the camera there; whether the input goes on to the menus.
bool Control(CShObjControl& control, CPersonalRoomComponent& room, CShObjCamera& camera) {
  CPad& pad = *control.m_pPad;
  CPad& pointer = CInputSys::Get()->m_aMousePad[control.PadIndex()];
  Follow(room, camera);
  // Elsewhere the press is left latched: during a placement, and on the screen for changing the
  // room.
  if (Latched(pad, pointer, PAD_X) && !Placing(room) &&
      CShManager::Get()->m_eCurrentScreen != SYSID("ScrChangePersonalRoomMenu")) {
    TakeEither(pad, pointer, PAD_X);
    ToggleFreeCamera(camera);
  }
  // Placing is tested first, so while browsing the press isn't taken and still reaches the menus.
  if (Placing(room) && Take(pad, PAD_BLACK)) {
    // Steps through the six entries and round again: 0, 1, up to 5, then 0, which brings back the
    // default texture.
    g_uCustomTexture = (g_uCustomTexture + 1) % kNumTextures;
    room.SetItemForPlacementCurrentTexture(g_uCustomTexture == 0 ? room.m_ItemForPlacementDefaultTexture
                                                                 : kCustomTextures[g_uCustomTexture]);
  }
  TurnView(pad, room, camera);
  // One of B, A and Y is handled per call, in that order. While browsing, B and A stay latched for
  // the menus, but Y is taken in both cases.
  if (Latched(pad, pointer, PAD_B)) {
    if (Placing(room)) {
      TakeEither(pad, pointer, PAD_B);
      room.CancelItemPlacement();
      EndPlacement();
      // Returns at once because the item is gone; going on would find no placement and send this
      // same call to the menus.
      return false;
    }
  } else if (Latched(pad, pointer, PAD_A)) {
    if (Placing(room)) {
      TakeEither(pad, pointer, PAD_A);
      // At a spot that isn't valid the press is used up, the placement goes on and the item can
      // still move in this call.
      if (room.ItemPositionIsValid(false)) {
        room.AcceptItemPlacement();
        gUpdatePPRCounters(room);
        EndPlacement();
        return false;
      }
    }
  } else if (Latched(pad, pointer, PAD_Y)) {
    TakeEither(pad, pointer, PAD_Y);
  }
  if (!Placing(room)) {
    return true;
  }
  if (g_eCurrentMode == EDIT_MODE_MOVE) {
    Move(pad, room, camera);
  } else {
    SysMessage("Unhandled Edit Mode\n");
  }
  return false;
}

}  // namespace

// Runs the editor's controls when the room, the camera and the pad are all there and ends the call
// if they kept the input. Otherwise the menus' pad function gets it, so menus still work without a
// room. The caller must be a control, as it is used unchecked.
int ScrPadsPersonalRoom(CNamedClass* caller, CTable* params) {
  CShObjControl* control = CShObjControl::FromNamedClass(caller);
  g_TimeSinceLastRotate = CSystem::s_pCSystem->GetTime() - g_LastRotateTime;
  RemindOfTheStick(*control);
  CPersonalRoomComponent* room = params != nullptr ? gGetNamedPersonalRoom(params) : nullptr;
  CShObjCamera* camera = gGetPPRCamera();
  if (room != nullptr && camera != nullptr && control->m_pPad != nullptr && !Control(*control, *room, *camera)) {
    return 1;
  }
  return CScriptFunctions::g_pScriptFunctions->CallFunction(SYSID("WaitForAutosavePadsFunc"), caller, params, false,
                                                           false);
}

// Clears the press from both latched sets and leaves the held state alone, so Held still reports
// the button while it stays down.
void gConsumePadPress(CPad& pad, EPadButton button) {
  pad.m_iLatchedUnmapped &= ~PadBit(button);
  pad.m_iLatchedMapped &= ~PadBit(button);
}
