// The movie player's audio step, run once per audio frame by the audio-frame callback.
// Stand-in until the movie player is built: no movie plays, so it does nothing.
#pragma once

void THPPlayerStreamUpdate();
