// What the personal room editor's screens (the editor, its controls and the change-room
// screen) share: the room objects, the counters, the button help, the camera moves and the
// state of the item being placed.
#pragma once

#include "Console/Types.h"
#include "Math/Vec3f.h"
#include "System/IO/Pad.h"

class CNamedClass;
class CPersonalRoomComponent;
class CShObjCamera;
class CTable;

// Texture choice of the item being placed: 0 its default, 1..5 the custom textures.
extern u32 g_uCustomTexture;
// The camera's horizontal offset from the item being placed; kept for the whole run.
extern CVec3f g_vCameraRelativePosition;
// Colour of the light being placed, 0 to 1.
extern f32 g_LightRed, g_LightGreen, g_LightBlue;

// The room of the room object that params names under "RoomObjectName"; null without
// params, name or object.
CPersonalRoomComponent* gGetNamedPersonalRoom(const CTable* params);
// The room of the editor screens' "Basement", or null.
CPersonalRoomComponent* gGetBasementPersonalRoom();
// "Shell_Camera", or null.
CShObjCamera* gGetPPRCamera();

// "%i/20" placed items into "RoomItems" and "%i/4" optional lights into "RoomLights".
void gUpdatePPRCounters(const CPersonalRoomComponent& room);
// Counters, the camera's overview and the placement extents of the collision world's
// "Extents", as a room menu starts.
void gInitPPRMenuView(CPersonalRoomComponent& room);
// Hides the five button-help panels.
void gKillPPRButtonHelp();
// Hides the menus and the browsing help and shows the placing help, as a placement starts.
void gShowPPRPlacementView(const CPersonalRoomComponent& room);
// Shows the item menu, "Menu_Container" and the browsing help and focuses the menu, as a
// placement ends.
void gShowPPRBrowsingView();
// Tells "PPRControlObject" which menu has the input focus (0: none).
void gFocusPPRMenu(u32 menu);
// Moves the camera to the item being placed (hiding the basement's mesh in front of it) or
// back to the overview.
void MovePersonalPokerRoomCamera(bool toItem);

// Takes the press away from the pad's latched buttons, mapped and unmapped, so that neither
// the menus nor the default pad function see it.
void gConsumePadPress(CPad& pad, EPadButton button);

// The placement controls: the pad function of the editor's screens.
int ScrPadsPersonalRoom(CNamedClass* caller, CTable* params);
