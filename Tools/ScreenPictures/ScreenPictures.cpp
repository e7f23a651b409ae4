/*
 * Turns a table of picture descriptions into palette or RGBA pictures held in memory.
 * gPaintScreenPictures walks the "Pictures" list and gives each entry to PaintEntry, which checks
 * the size, sets it on the picture and picks a painter by Kind. The painters read their own keys
 * from the same entry and fill the samples, so they rely on width and height being set and in
 * range beforehand. A false from a painter travels straight back up and ends the walk.
 */
#include "Tools/ScreenPictures/ScreenPictures.h"

#include <array>
#include <cmath>

#include "System/Core/SysID.h"
#include "Tools/ImageTool/CardFacePainter.h"
#include "Tools/ScreenPictures/StrapPicture.h"
#include "Table/Table.h"

namespace {
typedef std::array<u8, 3> Rgb;

// At this limit an RGBA picture takes 1024 * 1024 * 4 = 4194304 bytes, so the u32 products and int
// casts below cannot overflow.
const u32 kMaxSide = 1024;
// The gradient shares one 8-bit palette with the rim, the stripe and the chip colours, so raising
// this number leaves less room for those.
const int kGradientSteps = 192;
const u32 kChipRadius = 26;

// A small linear congruential generator: the same seed, the same chips on every machine.
class CSeeded {
 public:
  // The multiplication spreads neighbouring seeds far apart, and unsigned wrap-around is intended.
  // Seed 0 gives state 1.
  explicit CSeeded(u32 seed) : m_State(seed * 2654435761u + 1u) {}
  // Gives 0 to range - 1; range must not be 0. The low eight bits are dropped because they repeat
  // with short periods in a generator of this kind.
  u32 Next(u32 range) {
    m_State = m_State * 1664525u + 1013904223u;
    return (m_State >> 8) % range;
  }

 private:
  u32 m_State;
};

// Accepts exactly three numbers from 0 to 255. After a false, out may already hold the first one
// or two of them.
bool ReadColor(const CTable* colour, Rgb& out) {
  if (colour == nullptr || colour->m_iNumItems != 3) {
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int value = colour->GetIntegerByIndex(i, false);
    if (value < 0 || value > 255) {
      return false;
    }
    out[i] = static_cast<u8>(value);
  }
  return true;
}

bool ReadNamedColor(const CTable& entry, const char* name, Rgb& out) {
  CTable* colour = nullptr;
  return entry.TryToGetTable(CStringToID(name), colour) && ReadColor(colour, out);
}

// Appends to out and refuses an empty list, which lets PaintBackdrop use the list's size as a
// divisor in Next.
bool ReadColorList(const CTable& entry, const char* name, std::vector<Rgb>& out) {
  CTable* list = nullptr;
  if (!entry.TryToGetTable(CStringToID(name), list) || list->m_iNumItems <= 0) {
    return false;
  }
  for (int i = 0; i < list->m_iNumItems; ++i) {
    Rgb colour;
    if (!ReadColor(list->GetTableByIndex(i, false), colour)) {
      return false;
    }
    out.push_back(colour);
  }
  return true;
}

// The subtraction is done in int, so b may be smaller than a. With t from 0 to 1 the result stays
// between the two: 10 and 20 at 0.5 give 15.
u8 Mix(u8 a, u8 b, f32 t) { return static_cast<u8>(std::lround(a + (b - a) * t)); }

// A gradient over the rows, then round chips: a dark rim, the chip's colour and a light band.
bool PaintBackdrop(const CTable& entry, SPngPicture& p) {
  Rgb top, bottom;
  std::vector<Rgb> chipColors;
  int chips = 0, seed = 0;
  // At most 20 chip colours are taken: 192 gradient steps, rim, stripe and 20 chips make 214
  // entries, which a u8 index can still reach.
  if (!ReadNamedColor(entry, "Top", top) || !ReadNamedColor(entry, "Bottom", bottom) ||
      !ReadColorList(entry, "ChipColors", chipColors) || !entry.TryToGetInteger(CStringToID("Chips"), chips) ||
      !entry.TryToGetInteger(CStringToID("Seed"), seed) || chips < 0 || chipColors.size() > 20) {
    return false;
  }
  p.colorType = SPngPicture::PALETTE;
  for (int i = 0; i < kGradientSteps; ++i) {
    // Dividing by steps - 1 makes t exactly 0 at the first entry and 1 at the last, so both end
    // colours appear unchanged.
    const f32 t = static_cast<f32>(i) / (kGradientSteps - 1);
    p.palette.push_back({Mix(top[0], bottom[0], t), Mix(top[1], bottom[1], t), Mix(top[2], bottom[2], t)});
  }
  // Each index is the palette's size just before its colour is pushed: rim 192, stripe 193, first
  // chip 194. An index and its push must stay together.
  const u8 rimIndex = static_cast<u8>(p.palette.size());
  p.palette.push_back({16, 16, 16});
  const u8 stripeIndex = static_cast<u8>(p.palette.size());
  p.palette.push_back({235, 235, 225});
  const u8 firstChip = static_cast<u8>(p.palette.size());
  for (const Rgb& c : chipColors) {
    p.palette.push_back(c);
  }
  p.samples.resize(p.width * p.height);
  for (u32 y = 0; y < p.height; ++y) {
    // Spreads the rows over entries 0 to 191: with height 480, row 240 gives 240 * 191 / 479 = 95.
    // The least height of 2 set by PaintEntry keeps the divisor above zero.
    const u8 index = static_cast<u8>(y * (kGradientSteps - 1) / (p.height - 1));
    for (u32 x = 0; x < p.width; ++x) {
      p.samples[y * p.width + x] = index;
    }
  }
  CSeeded random(static_cast<u32>(seed));
  const int r = static_cast<int>(kChipRadius);
  for (int n = 0; n < chips; ++n) {
    // Each chip draws column, row and colour in this order; another order or an extra draw changes
    // the picture that a seed gives.
    const int cx = static_cast<int>(random.Next(p.width));
    const int cy = static_cast<int>(random.Next(p.height));
    const u8 colour = static_cast<u8>(firstChip + random.Next(static_cast<u32>(chipColors.size())));
    for (int dy = -r; dy <= r; ++dy) {
      for (int dx = -r; dx <= r; ++dx) {
        const int x = cx + dx, y = cy + dy;
        const int d2 = dx * dx + dy * dy;
        // Centres may lie close to an edge, so the part of a chip outside the picture is skipped
        // here, as are the corners of its square.
        if (x < 0 || y < 0 || x >= static_cast<int>(p.width) || y >= static_cast<int>(p.height) || d2 > r * r) {
          continue;
        }
        u8 index = colour;
        // Squared distances avoid a root. With r = 26 the rim lies beyond 23, and the band between
        // 17 and 20. The band is dashed by columns of six: dx -26 to -21 is light, -20 to -15
        // keeps the chip's colour.
        if (d2 > (r - 3) * (r - 3)) {
          index = rimIndex;
        } else if (d2 > (r - 9) * (r - 9) && d2 <= (r - 6) * (r - 6) && ((dx + r) / 6) % 2 == 0) {
          index = stripeIndex;
        }
        // Chips overwrite the texels below them, so a later chip lies on top of an earlier one.
        p.samples[static_cast<u32>(y) * p.width + static_cast<u32>(x)] = index;
      }
    }
  }
  return true;
}

bool PaintStripes(const CTable& entry, SPngPicture& p) {
  std::vector<Rgb> colours;
  int stripe = 0;
  if (!ReadColorList(entry, "Colors", colours) || colours.size() != 2 ||
      !entry.TryToGetInteger(CStringToID("Stripe"), stripe) || stripe <= 0) {
    return false;
  }
  p.colorType = SPngPicture::PALETTE;
  p.palette = colours;
  p.samples.resize(p.width * p.height);
  for (u32 y = 0; y < p.height; ++y) {
    for (u32 x = 0; x < p.width; ++x) {
      // With Stripe 8, x + y from 0 to 7 takes colour 0 and 8 to 15 takes colour 1. The pattern
      // repeats every 16 texels, so copies join without a seam when both sides are multiples of
      // twice Stripe.
      p.samples[y * p.width + x] = static_cast<u8>(((x + y) / static_cast<u32>(stripe)) % 2);
    }
  }
  return true;
}

// ends: -1 rounded on the left, 0 flat, 1 rounded on the right.
bool PaintBarPiece(const CTable& entry, int ends, SPngPicture& p) {
  Rgb colour;
  if (!ReadNamedColor(entry, "Color", colour)) {
    return false;
  }
  p.colorType = SPngPicture::RGBA;
  // Starts fully transparent; texels outside the rounded end are simply skipped and stay so.
  p.samples.assign(p.width * p.height * 4, 0);
  const f32 radius = p.height * 0.5f;
  for (u32 y = 0; y < p.height; ++y) {
    // Lighter at the top, for a rounded look.
    const f32 shade = 1.2f - 0.5f * static_cast<f32>(y) / p.height;
    for (u32 x = 0; x < p.width; ++x) {
      // Distances are taken from texel centres, with py measured from the bar's middle line.
      const f32 px = x + 0.5f, py = y + 0.5f - radius;
      f32 dx = 0.0f;
      if (ends < 0 && px < radius) {
        dx = radius - px;
      } else if (ends > 0 && px > p.width - radius) {
        dx = px - (p.width - radius);
      }
      // In the flat part dx is 0 and py never exceeds the radius, so nothing is cut. With height
      // 16, the left end's first texel has dx 7.5 and py -7.5: 112.5 is over 64, so it stays
      // clear.
      if (dx * dx + py * py > radius * radius) {
        continue;
      }
      u8* texel = &p.samples[(y * p.width + x) * 4];
      for (int c = 0; c < 3; ++c) {
        // The shade starts at 1.2, so 240 becomes 288 in the top row; it is held at 255 because a
        // larger value does not fit the cast to u8.
        const f32 v = colour[c] * shade;
        texel[c] = static_cast<u8>(v > 255.0f ? 255.0f : v);
      }
      texel[3] = 255;
    }
  }
  return true;
}

// The samples must already be sized for four bytes per texel.
void PutOpaque(SPngPicture& p, u32 x, u32 y, const Rgb& c) {
  u8* texel = &p.samples[(y * p.width + x) * 4];
  texel[0] = c[0];
  texel[1] = c[1];
  texel[2] = c[2];
  texel[3] = 255;
}

// A round chip on a transparent square: a dark rim, the chip's colour, light edge spots and
// a light inner ring.
bool PaintChip(const CTable& entry, SPngPicture& p) {
  Rgb colour;
  // The radius and both centre coordinates come from the width alone, so the picture has to be
  // square.
  if (!ReadNamedColor(entry, "Color", colour) || p.width != p.height) {
    return false;
  }
  p.colorType = SPngPicture::RGBA;
  p.samples.assign(p.width * p.height * 4, 0);
  const f32 r = p.width * 0.5f;
  for (u32 y = 0; y < p.height; ++y) {
    for (u32 x = 0; x < p.width; ++x) {
      const f32 dx = x + 0.5f - r, dy = y + 0.5f - r;
      const f32 d = std::sqrt(dx * dx + dy * dy);
      // The chips' models map the disc alone; the corners take the rim's colour, so that the
      // picture stays opaque and the chip stacks draw with the table's opaque models.
      Rgb c = colour;
      // Moves the angle from -pi..pi to 0..2 pi, so the sector numbers below are not negative.
      const f32 angle = std::atan2(dy, dx) + 3.14159265f;
      // The rim is tested first, which ends the spots two texels before the edge. The circle is
      // cut into 16 sectors and the even ones are light, giving eight spots. With width 64 they
      // begin at 23.04 from the centre, and the inner ring runs from 16.64 to 18.56.
      if (d > r - 2.0f) {
        c = {16, 16, 16};  // the rim, and the corners beyond it
      } else if ((d > r * 0.72f && static_cast<int>(angle * 8.0f / 3.14159265f) % 2 == 0) ||
                 (d > r * 0.52f && d < r * 0.58f)) {
        c = {236, 236, 226};
      }
      PutOpaque(p, x, y, c);
    }
  }
  return true;
}

// A card face (Tools/ImageTool/CardFacePainter.h) in the standard deck's ink.
bool PaintCard(const CTable& entry, SPngPicture& p, std::string& error) {
  int suit = -1, rank = 0;
  // A joker needs no Rank: the second lookup is skipped and rank stays 0.
  if (!entry.TryToGetInteger(CStringToID("Suit"), suit) ||
      (suit != kCardJoker && !entry.TryToGetInteger(CStringToID("Rank"), rank))) {
    return false;
  }
  SRgbaPicture card;
  card.width = p.width;
  card.height = p.height;
  card.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
  if (!gPaintCardFace(card, 0, 0, static_cast<int>(p.width), static_cast<int>(p.height), suit, rank, gCardInk(suit),
                      error)) {
    return false;
  }
  p.colorType = SPngPicture::RGBA;
  // The card is painted in a picture of its own and moved over only on success.
  p.samples = std::move(card.rgba);
  return true;
}

bool PaintEntry(const CTable& entry, SScreenPicture& out, std::string& error) {
  const char* file = nullptr;
  const char* kind = nullptr;
  int width = 0, height = 0;
  if (!entry.TryToGetString(CStringToID("File"), file) || !entry.TryToGetString(CStringToID("Kind"), kind) ||
      !entry.TryToGetInteger(CStringToID("Width"), width) || !entry.TryToGetInteger(CStringToID("Height"), height) ||
      width < 2 || height < 2 || width > static_cast<int>(kMaxSide) || height > static_cast<int>(kMaxSide)) {
    return false;
  }
  out.file = file;
  out.picture = SPngPicture();
  out.picture.width = static_cast<u32>(width);
  out.picture.height = static_cast<u32>(height);
  // Held as a std::string so that the comparisons below compare text and not pointers.
  const std::string k = kind;
  if (k == "Backdrop") {
    return PaintBackdrop(entry, out.picture);
  }
  if (k == "Chip") {
    return PaintChip(entry, out.picture);
  }
  if (k == "Card") {
    return PaintCard(entry, out.picture, error);
  }
  if (k == "Strap") {
    return gPaintStrapPicture(entry, out.picture, error);
  }
  if (k == "Stripes") {
    return PaintStripes(entry, out.picture);
  }
  if (k == "BarStart" || k == "BarMiddle" || k == "BarEnd") {
    return PaintBarPiece(entry, k == "BarStart" ? -1 : k == "BarEnd" ? 1 : 0, out.picture);
  }
  // An unknown Kind fails without a reason, as a bad colour does; the caller then gives only the
  // entry's number.
  return false;
}
}  // namespace

// An empty list succeeds and adds nothing. On failure, pictures painted before the bad entry
// remain in out, so callers must go by the result.
bool gPaintScreenPictures(const CTable& description, std::vector<SScreenPicture>& out, std::string& error) {
  CTable* list = nullptr;
  if (!description.TryToGetTable(CStringToID("Pictures"), list)) {
    error = "no Pictures list";
    return false;
  }
  for (int i = 0; i < list->m_iNumItems; ++i) {
    const CTable* entry = list->GetTableByIndex(i, false);
    SScreenPicture picture;
    std::string reason;
    if (entry == nullptr || !PaintEntry(*entry, picture, reason)) {
      // The number counts from 0, and the reason follows only if a painter gave one.
      error = "picture " + std::to_string(i) + " is not a valid description" + (reason.empty() ? "" : ": " + reason);
      return false;
    }
    out.push_back(std::move(picture));
  }
  return true;
}
