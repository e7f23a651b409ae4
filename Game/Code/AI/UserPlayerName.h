// The name the user's own player goes by at a table: his career's, in a fresh game and in a
// resumed one alike.
#pragma once

// The career's name for the user's player; fallback while the career has none.
const char* gGetUserPlayerName(const char* fallback);
