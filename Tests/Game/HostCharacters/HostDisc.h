// The hosts' test program: tables, a disc whose stream archive holds the hosts' voice lines
// (and the AI tables a session reads), the real audio service with frames run by hand, and the
// four host blueprints.
#pragma once

#include <functional>

#include "Console/Types.h"

// Voice prefixes the options give the professional and the rookie.
constexpr const char* kProPrefix = "VP1";
constexpr const char* kRookiePrefix = "VM1";
// The base bodies on the disc (a man's and a woman's, not professionals).
constexpr const char* kMaleBodyFile = "Players/Custom_Player.vqd";
constexpr const char* kFemaleBodyFile = "Players/Custom_Player_F.vqd";

// Runs fn while audio frames run on a thread of their own (a stream that stops needs them).
void WithAudioFrames(const std::function<void()>& fn);
// Stops the voice-over channel.
void SilenceVoiceChannel();
// The AI tables a session needs (defaults, character profiles, hole strengths), read from the
// disc into the global table once; false when one does not load.
bool LoadAITables();
