// The pick-five screen's animation requests, for its per-frame update and its tests.
#pragma once

// The bits of the machine's animation requests.
constexpr int kBSRequestEnable = 1;
constexpr int kBSRequestAllAtOnce = 2;
constexpr int kBSRequestSwap = 4;
constexpr int kBSRequestGrey = 8;
constexpr int kBSRequestDeal = 16;
constexpr int kBSRequestSpin = 32;
constexpr int kBSRequestShow = 64;
constexpr int kBSRequestFlip = 128;

// Acts on a set of request bits: grey (the cards unusable), enable (usable, item 6
// selected, the finish button unusable), swap (the pending swaps animated, the finish button
// usable and selected; nothing else this time), then one of deal (all at once with bit 2),
// show, spin or flip.
void gBSActOnAnimationRequests(int requests);
