// A level file (kind level): one RIFF form "KYVD" holding the sky as model 0 (an inside-out
// dome), the room's floor with the poker table (mesh 0x8FD899A2, and 0x0832840E the dealer's
// view of it), walls and bar counter as world parts 0, 1 and 2, the light set of
// a light recipe and the lamp glows as billboard list 0. The room stands on y = 0 centred on
// the origin, where the table goes. Keys (centimetres, colours 0xRRGGBB), each with a default:
//   room w d h            floor size along x and z, wall height
//   floortile n           the floor texture's repeats across the room
//   floorcolor, wallcolor, barcolor
//   windows n sill top    window bays of the front and side walls, the openings' sill and top
//   bar FILE              the bar counter's OBJ source, beside the recipe
//   barplace x y z        moves the counter
//   sky r                 the dome's radius
//   skycolor zenith horizon
//   lights FILE           a light recipe (kind lights), beside the recipe
//   table FILE            a table recipe (meshgen's kind table), beside the recipe
//   glow1 ... glowsize glowcolor   the lamp glows (Tools/ModelTool/LampGlows.h)
#pragma once

#include <string>

#include "Tools/MeshGen/MeshGen.h"

// The level file's bytes; false, with the reason, when a source cannot be read.
bool gEncodeLevel(const SMeshGenParams& recipe, const std::string& recipeDir, std::string& bytes, std::string& error);
