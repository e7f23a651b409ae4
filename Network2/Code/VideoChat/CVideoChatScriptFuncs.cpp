// The screens' script functions for the voice playback choice.
#include "Script/ScriptFunctions.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {
// The speakers and headset choice, in the order the screens step through it.
enum EPlaybackChoice { CHOICE_HEADSET = 0, CHOICE_BOTH = 1, CHOICE_SPEAKERS = 2, NUM_CHOICES = 3 };

// Works in two modes. With a Direction it steps through headset, both and speakers from the
// current setting; without one it takes the Speakers, Headset and Loopback switches directly.
// Stepping leaves loopback as it was.
int VideoChatSetPlaybackOptions(CNamedClass*, CTable* pParams) {
  CVideoChat* chat = CVideoChat::Get();
  if (pParams == nullptr) {
    return 0;
  }
  bool headset = false, speakers = false, loopback = false;
  chat->GetVoicePlayback(headset, speakers, loopback);
  u32 direction = 0;
  if (pParams->TryToGetSysID(SYSID("Direction"), direction)) {
    // With both outputs off there is no place in the order to step from, so the settings are
    // handed back unchanged.
    if (headset || speakers) {
      const int current = headset && speakers ? CHOICE_BOTH : (headset ? CHOICE_HEADSET : CHOICE_SPEAKERS);
      // Any direction other than Next counts as a step back.
      const bool forward = direction == SYSID("Next");
      int next = current + (forward ? 1 : -1);
      if (next < 0 || next >= NUM_CHOICES) {
        bool wrap = false;
        if (!pParams->TryToGetBoolean(SYSID("WrapAround"), wrap) || !wrap) {
          return 0;
        }
        // Adding the count first keeps the remainder from going negative: -1 becomes 2 (speakers)
        // and 3 becomes 0 (headset).
        next = (next + NUM_CHOICES) % NUM_CHOICES;
      }
      // Each output is off only at the other's end of the order, so the middle choice turns both
      // on.
      headset = next != CHOICE_SPEAKERS;
      speakers = next != CHOICE_HEADSET;
    }
  } else {
    pParams->TryToGetBoolean(SYSID("Speakers"), speakers);
    pParams->TryToGetBoolean(SYSID("Headset"), headset);
    pParams->TryToGetBoolean(SYSID("Loopback"), loopback);
  }
  chat->SetVoicePlayback(headset, speakers, loopback);
  return 1;
}

int VideoChatGetPlaybackOptionsString(CNamedClass*, CTable* pParams) {
  CVideoChat* chat = CVideoChat::Get();
  if (pParams == nullptr) {
    return 0;
  }
  bool headset = false, speakers = false, loopback = false;
  chat->GetVoicePlayback(headset, speakers, loopback);
  // Both is tested first, since the headset test alone would also match it.
  const char* text = headset && speakers ? "Speakers and Headset" : (headset ? "Headset" : (speakers ? "Speakers" : "None"));
  pParams->AddString(SYSID("value"), text);
  return 1;
}

CScriptFuncEntry s_aFuncVideoChatScriptFuncs[] = {
    {"VideoChatSetPlaybackOptions", VideoChatSetPlaybackOptions},
    {"VideoChatGetPlaybackOptionsString", VideoChatGetPlaybackOptionsString},
    {nullptr, nullptr},
};
}  // namespace

CScriptFuncTable s_cFuncVideoChatScriptFuncs(s_aFuncVideoChatScriptFuncs);
