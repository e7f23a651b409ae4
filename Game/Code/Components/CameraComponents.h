// The table's camera components: the viewport camera, what the table camera shows, camera
// fly-throughs and the picture-in-picture camera.
#pragma once

#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/CameraAnimComponent.h"
#include "Game/Code/Components/CameraComponent.h"
#include "Game/Code/Components/PIPCameraComponent.h"
#include "Game/Code/Components/PokerCameraComponent.h"

