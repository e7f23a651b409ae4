// The console's graphics processor library.
#pragma once

#include "Console/GX/GXDisplayList.h"
#include "Console/GX/GXEnum.h"
#include "Console/GX/GXFrameBuffer.h"
#include "Console/GX/GXGeometry.h"
#include "Console/GX/GXLighting.h"
#include "Console/GX/GXManage.h"
#include "Console/GX/GXPixel.h"
#include "Console/GX/GXStruct.h"
#include "Console/GX/GXTev.h"
#include "Console/GX/GXTexture.h"
#include "Console/GX/GXTransform.h"
#include "Console/GX/GXVert.h"
#include "Console/OS/OSCache.h"
