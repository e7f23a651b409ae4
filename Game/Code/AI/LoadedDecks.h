// The developer's loaded test decks: fixed card codes in place of the shoe.
#pragma once

#include "Game/Code/AI/Deck.h"

// The code of the card to deal, or null when the option and position name no
// card of a list (the shoe then deals as usual).
const char* gGetLoadedDeckCode(const SLoadedDeckQuery& query, int deckIndex, int playersInHand, int n);
