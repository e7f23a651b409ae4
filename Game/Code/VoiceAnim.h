// The lip-sync data of the characters' voices. Placeholder until lip-sync lands: neither
// form can be read yet, so both answer false.
#pragma once

// From "Animations/Mouth/lipsync.vqb".
inline bool LoadVoiceAnimScriptsFromBinary() { return false; }
// From the text mouth scripts.
inline bool LoadVoiceAnimScriptsFromSource() { return false; }
