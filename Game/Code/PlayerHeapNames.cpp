// The heap names of the in-game flow's ten player slots. Players 2 to 9 are the SysIDs of
// "HeapPlayerGeometry2", "HeapPlayerTexture2", "HeapPlayerSkin2" and so on.
#include "Game/Code/GameFlow.h"

const u32 CGameFlow::ms_iPlayerHeapGeometryNames[10] = {0x82D4B4AC, 0xF5D3843A, 0xCB4EA6CE, 0xBC499658, 0x222D03FB,
                                                        0x552A336D, 0xCC2362D7, 0xBB245241, 0x2B9B4FD0, 0x5C9C7F46};
const u32 CGameFlow::ms_iPlayerHeapTextureNames[10] = {0xEE89A650, 0x998E96C6, 0x1E1B8439, 0x691CB4AF, 0xF778210C,
                                                       0x807F119A, 0x19764020, 0x6E7170B6, 0xFECE6D27, 0x89C95DB1};
const u32 CGameFlow::ms_iPlayerHeapSkinNames[10] = {0xBCD718C0, 0xCBD02856, 0x2EAA7DD5, 0x59AD4D43, 0xC7C9D8E0,
                                                    0xB0CEE876, 0x29C7B9CC, 0x5EC0895A, 0xCE7F94CB, 0xB978A45D};
