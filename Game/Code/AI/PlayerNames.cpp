// The names of generated players: first names of each sex and last names, shuffled in
// place for each game and taken in turn.
#include <cstdio>

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/TableFlowServices.h"

namespace {

// Supplies full names for generated players from three tables of string pointers. The tables are
// shuffled in place and then read in turn through one cursor per table, kept in the player
// manager, so names stay varied without a search for duplicates. Shuffling and resetting are
// separate: the cursors go back through ClearNameCounts, while the order of the tables changes
// only in a shuffle or when the fixed names are written in. The tables are shared by the whole
// program, so a new order holds for later callers too.
const char* gs_FemaleNames[] = {
    "Alna", "Alra", "Allie", "Alssa", "Alne", "Brina", "Brira", "Brilie", "Brissa", "Brine", "Cana", "Cara",
    "Calie", "Cassa", "Cane", "Dana", "Dara", "Dalie", "Dassa", "Dane", "Elna", "Elra", "Ellie", "Elssa", "Elne",
    "Fena", "Fera", "Felie", "Fessa", "Fene", "Gina", "Gira", "Gilie", "Gissa", "Gine", "Hana", "Hara", "Halie",
    "Hassa", "Hane", "Ina", "Ira", "Ilie", "Issa", "Ine", "Jona", "Jora", "Jolie", "Jossa", "Jone", "Kana", "Kara",
    "Kalie", "Kassa", "Kane", "Lena", "Lera", "Lelie", "Lessa", "Lene", "Mana", "Mara", "Malie", "Massa", "Mane",
};

const char* gs_MaleNames[] = {
    "Alan", "Alo", "Alric", "Alen", "Baran", "Baro", "Barric", "Baren", "Calan", "Calo", "Calric", "Calen", "Daran",
    "Daro", "Darric", "Daren", "Edan", "Edo", "Edric", "Eden", "Fenan", "Feno", "Fenric", "Fenen", "Garan", "Garo",
    "Garric", "Garen", "Halan", "Halo", "Halric", "Halen", "Iran", "Iro", "Irric", "Iren", "Jasan", "Jaso",
    "Jasric", "Jasen", "Kelan", "Kelo", "Kelric", "Kelen", "Loran", "Loro", "Lorric", "Loren", "Maran", "Maro",
    "Marric", "Maren", "Noran", "Noro", "Norric", "Noren", "Osan", "Oso", "Osric", "Osen", "Peran", "Pero",
    "Perric", "Peren", "Quinan", "Quino", "Quinric", "Quinen", "Rosan", "Roso", "Rosric", "Rosen", "Salan", "Salo",
    "Salric", "Salen", "Toran", "Toro", "Torric", "Toren", "Ulan", "Ulo", "Ulric", "Ulen", "Varan", "Varo",
    "Varric", "Varen", "Wesan", "Weso", "Wesric", "Wesen", "Yoran", "Yoro", "Yorric", "Yoren", "Zanan", "Zano",
    "Zanric", "Zanen", "Brenan", "Breno", "Brenric", "Brenen", "Coran", "Coro", "Corric", "Coren", "Dunan", "Duno",
    "Dunric", "Dunen", "Elan", "Elo", "Elric", "Elen", "Falan", "Falo", "Falric", "Falen", "Gilan", "Gilo",
    "Gilric", "Gilen", "Henan", "Heno", "Henric", "Henen", "Ivan", "Ivo", "Ivric", "Iven", "Jeran", "Jero",
    "Jerric", "Jeren", "Koran", "Koro", "Korric", "Koren", "Lanan", "Lano", "Lanric", "Lanen", "Moran", "Moro",
    "Morric", "Moren",
};

const char* gs_LastNames[] = {
    "Ashford", "Ashley", "Ashwood", "Ashman", "Ashton", "Ashby", "Bradford", "Bradley", "Bradwood", "Bradman",
    "Bradton", "Bradby", "Cromford", "Cromley", "Cromwood", "Cromman", "Cromton", "Cromby", "Dalford", "Dalley",
    "Dalwood", "Dalman", "Dalton", "Dalby", "Elmford", "Elmley", "Elmwood", "Elmman", "Elmton", "Elmby", "Fairford",
    "Fairley", "Fairwood", "Fairman", "Fairton", "Fairby", "Grantford", "Grantley", "Grantwood", "Grantman",
    "Grantton", "Grantby", "Hartford", "Hartley", "Hartwood", "Hartman", "Hartton", "Hartby", "Ingford", "Ingley",
    "Ingwood", "Ingman", "Ington", "Ingby", "Kirkford", "Kirkley", "Kirkwood", "Kirkman", "Kirkton", "Kirkby",
    "Langford", "Langley", "Langwood", "Langman", "Langton", "Langby", "Millford", "Millley", "Millwood", "Millman",
    "Millton", "Millby", "Norford", "Norley", "Norwood", "Norman", "Norton", "Norby", "Oakford", "Oakley",
    "Oakwood", "Oakman", "Oakton", "Oakby", "Penford", "Penley", "Penwood", "Penman", "Penton", "Penby", "Radford",
    "Radley", "Radwood", "Radman", "Radton", "Radby", "Stanford", "Stanley", "Stanwood", "Stanman", "Stanton",
    "Stanby", "Thornford", "Thornley", "Thornwood", "Thornman", "Thornton", "Thornby", "Uxford", "Uxley", "Uxwood",
    "Uxman", "Uxton", "Uxby", "Walford", "Walley", "Walwood", "Walman", "Walton", "Walby", "Whitford", "Whitley",
    "Whitwood", "Whitman", "Whitton", "Whitby", "Yarford", "Yarley", "Yarwood", "Yarman", "Yarton", "Yarby",
    "Brookford", "Brookley", "Brookwood", "Brookman", "Brookton", "Brookby", "Caldford", "Caldley", "Caldwood",
    "Caldman", "Caldton", "Caldby", "Dunford", "Dunley", "Dunwood", "Dunman", "Dunton", "Dunby", "Goldford",
    "Goldley", "Goldwood", "Goldman", "Goldton", "Goldby", "Hollford", "Hollley", "Hollwood", "Hollman", "Hollton",
    "Hollby",
};

// Taken from the arrays themselves, so names can be added or removed freely, as long as the male
// and last names keep the five entries NonRandomizeNames writes.
const int kNumFemaleNames = sizeof gs_FemaleNames / sizeof gs_FemaleNames[0];
const int kNumMaleNames = sizeof gs_MaleNames / sizeof gs_MaleNames[0];
const int kNumLastNames = sizeof gs_LastNames / sizeof gs_LastNames[0];

// What the first name-entry code writes over the first five male and last names.
const char* const kFixedNames[5][2] = {
    {"Buck", "Shuffle"}, {"Chip", "Stackwell"}, {"Ace", "Rivers"}, {"Dutch", "Blinds"}, {"Lucky", "Felt"},
};

// The cursor is checked before the read, so it may rest one past the end between calls. In a table
// of 65 names cursor 64 returns the last one and becomes 65; the next call sets it to 0 and
// returns the first.
const char* Next(const char* const* table, int count, int& cursor) {
  if (cursor >= count || cursor < 0) {
    cursor = 0;
  }
  return table[cursor++];
}

}  // namespace

// First names have a cursor for each sex, but both sexes share the last-name cursor. There are
// more than 100 last names, so a roster's worth of draws in a row, with no shuffle between,
// repeats none of them.
void CPlayerManager::AssignRandomName(char* name, eSexType sex) {
  const char* first = sex == SEX_FEMALE ? Next(gs_FemaleNames, kNumFemaleNames, m_FemaleNameCount)
                                        : Next(gs_MaleNames, kNumMaleNames, m_MaleNameCount);
  const char* last = Next(gs_LastNames, kNumLastNames, m_LastNameCount);
  // The size passed is 23, so at most 22 characters and the terminator are written and a longer
  // name is cut. The caller's buffer needs room for 23 bytes.
  std::snprintf(name, CTournamentPlayer::kNameSize - 1, "%s %s", first, last);
}

// Only swaps entries, so no name is lost or doubled by it, and it starts from the order the
// previous shuffle left.
void CPlayerManager::RandomizeNames(const char** table, int count) {
  for (int i = 0; i < count; ++i) {
    const int j = GameRandom.GetRandom(count);
    const char* swap = table[i];
    table[i] = table[j];
    table[j] = swap;
  }
}

void CPlayerManager::RandomizeAllNames() {
  RandomizeNames(gs_FemaleNames, kNumFemaleNames);
  RandomizeNames(gs_MaleNames, kNumMaleNames);
  RandomizeNames(gs_LastNames, kNumLastNames);
  // Has to follow the shuffles, which would otherwise scatter the fixed names away from the first
  // five places.
  if (CTableFlowServices::Get().GetCheat(0) != 0) {
    NonRandomizeNames();
  }
}

// Row i goes to place i in both tables, so the pairs hold only while the male and last-name
// cursors move in step. A female name would advance the last-name cursor alone, hence the
// percentage of 0 for generic draws, and the cleared cursors make the first player drawn "Buck
// Shuffle".
void CPlayerManager::NonRandomizeNames() {
  for (int i = 0; i < 5; ++i) {
    gs_MaleNames[i] = kFixedNames[i][0];
    gs_LastNames[i] = kFixedNames[i][1];
  }
  m_FemalePercentage = 0;
  ClearNameCounts();
}

// Sends only the cursors back. Without a new shuffle the same names come out again in the same
// order.
void CPlayerManager::ClearNameCounts() {
  m_FemaleNameCount = 0;
  m_MaleNameCount = 0;
  m_LastNameCount = 0;
}
