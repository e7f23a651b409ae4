// The face-test screen's one hook: its preview needs no refresh on this console.
#include "Script/ScriptFunctions.h"

namespace {

int ScrFaceTestRefreshModel(CNamedClass*, CTable*) { return 1; }

CScriptFuncEntry s_aFuncScrFaceTestMenu[] = {
    {"ScrFaceTestRefreshModel", ScrFaceTestRefreshModel},
    {nullptr, nullptr},
};
CScriptFuncTable s_cFuncScrFaceTestMenu(s_aFuncScrFaceTestMenu);

}  // namespace
