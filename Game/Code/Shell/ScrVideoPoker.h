// The video-poker screen's card turn, for its per-frame update and its tests.
#pragma once

// Makes every card item of "CardMenu" focusable and lit when holding is enabled, else
// unfocusable and greyed; then turns the cards that are not held, one after the other (each
// delayed by the time of one turn of "morphFlipCard").
void gFlipVideoPokerCards(bool enableHolding);
