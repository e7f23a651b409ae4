// A playing card's face for the disc's pictures: a white card with rounded corners, its rank
// as a glyph ("2".."10", "J", "Q", "K", "A") with the suit's symbol under it in the corner and
// the suit's symbol large, set in DejaVu Sans with FreeType. Cards of 64 texels or more in
// height carry the corner twice (the second turned round in the opposite corner) and the large
// symbol in the middle; smaller ones (the HUD's) the rank large at the top left and the suit
// large at the bottom right, to be read at a glance. The one drawing of the texture cards and
// the sprite sheets' cards.
#pragma once

#include <string>

#include "Tools/ImageTool/TextPainter.h"

// Suits: 0 clubs, 1 diamonds, 2 hearts, 3 spades, 4 a joker (no rank). Ranks 2 to 14 (ace).
const int kCardJoker = 4;

// The suit and rank of a card code: a rank letter of "23456789TJQKA" and a suit letter of
// "CDHS" (either case), or "JK" for a joker; false for anything else.
bool gCardFromCode(const std::string& code, int& suit, int& rank);

// The standard deck's ink: red for diamonds and hearts, black for clubs and spades, gold for a
// joker.
STextColour gCardInk(int suit);

// Draws the card over the rectangle (x, y, w, h) of the picture with the ink; the rounded
// corners leave the picture as it was. False with the reason for a card that does not exist,
// a rectangle outside the picture or a font that cannot be read.
bool gPaintCardFace(SRgbaPicture& p, int x, int y, int w, int h, int suit, int rank, const STextColour& ink,
                    std::string& error);
