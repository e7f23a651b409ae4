// The personal room's models, made of boxes (sizes in centimetres):
//   kind roomcollision: the room's collision world, keys "room HALF_X HALF_Z HEIGHT" and
//                       "wall THICKNESS": a floor piece just under y = 0 and the four walls,
//                       those at x = +-HALF_X in the wall group that takes turned wall items,
//                       those at z = +-HALF_Z in the other (piece names are the ids the room's
//                       placement test knows), and with "extents HALF_X HALF_Z HEIGHT" the
//                       editor's placement bounds as the box "Extents";
//   kind roomitems:     the catalogue's model: meshes "Lamp", "Sofa" and "Picture", each with
//                       its pivot bone ("LampPivot", "SofaPivot", "PicturePivot") at the centre
//                       of its box; the picture's canvas is the texture "RoomPicture";
//   kind roomtables:    "pokerTables": the meshes "PokerTable01" (green) and "PokerTable02"
//                       (blue);
//   kind roomchairs:    "pokerChairs": the meshes "PokerChair01" and "PokerChair02".
#pragma once

#include <string>

#include "Tools/AssetWriter/WorldWriter.h"
#include "Tools/MeshGen/MeshGen.h"

SWorldSource gRoomCollisionWorld(const SMeshGenParams& recipe);
// The model of a roomitems, roomtables or roomchairs recipe.
SModelSource gRoomModel(const std::string& kind);
// Whether kind is one of the four; then bytes holds the file.
bool gMakeRoomRecipe(const SMeshGenParams& recipe, std::string& bytes);
