// The real audio service for tests (programs with the engine test environment): the audio heaps as aliases of the test heap, frames run
// by hand (AXHostRunFrames), CAudio and CMusic initialised once per process.
#pragma once

void StartTestAudio();
