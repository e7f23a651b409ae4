// The formats of the hand texts (CHand::GetHandTypeText). Each takes the face
// words in the order given by its name.
#pragma once

enum EHandTextFormat {
  HTF_NO_LOW,                  // no words
  HTF_WHEEL,                   // no words
  HTF_LOW,                     // three singular faces, highest first
  HTF_HIGH_CARD,               // singular face
  HTF_PAIR,                    // plural face
  HTF_PAIR_BITMASK,            // plural face
  HTF_TWO_PAIR,                // plural high pair, plural low pair
  HTF_THREE_OF_A_KIND,         // plural face
  HTF_STRAIGHT,                // singular top face
  HTF_STRAIGHT_BITMASK_AN,     // singular top face (ace, eight)
  HTF_STRAIGHT_BITMASK_A,      // singular top face (others)
  HTF_FLUSH,                   // singular top face
  HTF_FLUSH_BITMASK_AN,
  HTF_FLUSH_BITMASK_A,
  HTF_FULL_HOUSE,              // plural triple, plural pair
  HTF_FULL_HOUSE_BITMASK,
  HTF_FOUR_OF_A_KIND,          // plural face
  HTF_ROYAL,                   // no words
  HTF_ROYAL_BITMASK,
  HTF_STRAIGHT_FLUSH,          // singular top face
  HTF_STRAIGHT_FLUSH_BITMASK_AN,
  HTF_STRAIGHT_FLUSH_BITMASK_A,
  HTF_NUM_FORMATS,
};

// The printf format of a hand text. These are the game's English wordings;
// the strings table of the game data replaces them once tables are loaded.
const char* gGetHandTextFormat(EHandTextFormat format);
