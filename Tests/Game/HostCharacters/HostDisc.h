// The hosts' test program: tables, a disc whose stream archive holds the hosts' voice lines,
// the real audio service with frames run by hand, and the four host blueprints.
#pragma once

#include <functional>

#include "Console/Types.h"

// Voice prefixes the options give the professional and the rookie.
constexpr const char* kProPrefix = "VP1";
constexpr const char* kRookiePrefix = "VM1";

// Runs fn while audio frames run on a thread of their own (a stream that stops needs them).
void WithAudioFrames(const std::function<void()>& fn);
// Stops the voice-over channel.
void SilenceVoiceChannel();
