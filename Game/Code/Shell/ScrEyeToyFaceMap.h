// The face-map screen: the custom player's preview with take-picture and reset actions.
#pragma once

// Puts that head on the custom player and refreshes the preview, when the screen has bound
// the blueprint and the head differs.
void SwitchToHead(unsigned long headId);
