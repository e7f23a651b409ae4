// The set-up screens' tables: the remembered settings per game type and mode, the lists of
// selectable game types, and the stepping of values through tables and ladders.
#include "Game/Code/LevelManager.h"
#include "Shell/Code/ShSound.h"

namespace {

// Holds editable set-up records per game type and mode, plus the arithmetic for stepping option
// values. Record fills the fields by position, so its order must follow the members of
// SGameInitParameters; Game picks values per game type and Tourny turns those into a tournament
// record. Three pointer tables expose the records, some entries sharing one. The step functions
// move a value through a table or a fixed ladder, and the table-driven increase and decrease
// report clamping, which gPlayOptionSound can turn into a sound.
SGameInitParameters Record(ePokerGameType game, eTournMode tourn, int tables, ePMAssignmentTypes players,
                           int seats, eBetLimitType betting, int minLimit, int ante, int blind) {
  return SGameInitParameters{"Custom Game", tourn,  game,  NETGAMETYPE_OPEN_TABLE,
                             60000,         seats,  0,     tables,
                             0,             1000,   betting, minLimit,
                             ante,          blind,  1,     0,
                             0,             players};
}

// A custom-game record of the game type's row.
SGameInitParameters Game(ePokerGameType game) {
  // Hold'em, both Omahas and blind man's bluff take the default, with a blind and no ante; the
  // cases above it use an ante and no blind.
  switch (game) {
    case PG_SEVEN_CARD_STUD:
    case PG_SEVEN_CARD_STUD_HI_LOW:
    case PG_RAZZ:
    case PG_HORSE:
      return Record(game, TOURNAMENT_NONE, 1, PM_ASSIGN_RANDOM, 7, BETLIMIT_MIN_LIMIT, 10, 10, 0);
    case PG_INDIAN:
      return Record(game, TOURNAMENT_NONE, 1, PM_ASSIGN_RANDOM, 7, BETLIMIT_MIN_LIMIT, 100, 50, 0);
    case PG_GUTS:
    case PG_INDIAN_GUTS:
      return Record(game, TOURNAMENT_NONE, 1, PM_ASSIGN_RANDOM, 7, BETLIMIT_ANTE_LIMIT, 0, 50, 0);
    case PG_5CARD_DRAW:
    case PG_JACKSORBETTER_DRAW:
      return Record(game, TOURNAMENT_NONE, 1, PM_ASSIGN_RANDOM, 6, BETLIMIT_MIN_LIMIT, 10, 10, 0);
    default:
      return Record(game, TOURNAMENT_NONE, 1, PM_ASSIGN_RANDOM, 9, BETLIMIT_NO_LIMIT, 10, 0, 10);
  }
}

// The custom-tournament record: the custom-game values as a faked tournament of 8 tables.
SGameInitParameters Tourny(ePokerGameType game) {
  SGameInitParameters record = Game(game);
  record.tournMode = TOURNAMENT_FAKING;
  record.numTables = 8;
  record.playersType = PM_ASSIGN_RANDOM_TOURNAMENT;
  return record;
}

SGameInitParameters gCustomGameParamsTHE = Game(PG_TEXAS_HOLD_EM);
SGameInitParameters gCustomGameParamsOmaha = Game(PG_OMAHA);
SGameInitParameters gCustomGameParamsOmahaHL = Game(PG_OMAHA_HI_LOW);
SGameInitParameters gCustomGameParams7Stud = Game(PG_SEVEN_CARD_STUD);
SGameInitParameters gCustomGameParams7StudHL = Game(PG_SEVEN_CARD_STUD_HI_LOW);
SGameInitParameters gCustomGameParamsRazz = Game(PG_RAZZ);
SGameInitParameters gCustomGameParamsHORSE = Game(PG_HORSE);
SGameInitParameters gCustomGameParamsBMB = Game(PG_BLINDMANS_BLUFF);
SGameInitParameters gCustomGameParamsIndian = Game(PG_INDIAN);
SGameInitParameters gCustomGameParamsGuts = Game(PG_GUTS);
SGameInitParameters gCustomGameParamsIndianGuts = Game(PG_INDIAN_GUTS);
SGameInitParameters gCustomGameParams5Draw = Game(PG_5CARD_DRAW);
SGameInitParameters gCustomGameParamsJacksBetter = Game(PG_JACKSORBETTER_DRAW);

SGameInitParameters gCustomTournyParamsTHE = Tourny(PG_TEXAS_HOLD_EM);
SGameInitParameters gCustomTournyParamsOmaha = Tourny(PG_OMAHA);
SGameInitParameters gCustomTournyParamsOmahaHL = Tourny(PG_OMAHA_HI_LOW);
SGameInitParameters gCustomTournyParams7Stud = Tourny(PG_SEVEN_CARD_STUD);
SGameInitParameters gCustomTournyParams7StudHL = Tourny(PG_SEVEN_CARD_STUD_HI_LOW);
SGameInitParameters gCustomTournyParamsRazz = Tourny(PG_RAZZ);
SGameInitParameters gCustomTournyParamsHORSE = Tourny(PG_HORSE);
SGameInitParameters gCustomTournyParamsIndian =
    Record(PG_INDIAN, TOURNAMENT_NONE, 8, PM_ASSIGN_RANDOM, 7, BETLIMIT_MIN_LIMIT, 100, 50, 0);
SGameInitParameters gCustomTournyParams5Draw = Tourny(PG_5CARD_DRAW);
SGameInitParameters gCustomTournyParamsJacksBetter = Tourny(PG_JACKSORBETTER_DRAW);

SGameInitParameters gNetGameParamsTHE = Game(PG_TEXAS_HOLD_EM);
SGameInitParameters gNetGameParamsOmaha = Game(PG_OMAHA);
SGameInitParameters gNetGameParamsOmahaHL = Game(PG_OMAHA_HI_LOW);
SGameInitParameters gNetGameParams7Stud = Game(PG_SEVEN_CARD_STUD);
SGameInitParameters gNetGameParams7StudHL = Game(PG_SEVEN_CARD_STUD_HI_LOW);
SGameInitParameters gNetGameParamsRazz = Game(PG_RAZZ);
SGameInitParameters gNetGameParamsHORSE = Game(PG_HORSE);
SGameInitParameters gNetGameParamsBMB = Game(PG_BLINDMANS_BLUFF);
SGameInitParameters gNetGameParamsIndian = Game(PG_INDIAN);
SGameInitParameters gNetGameParams5Draw = Game(PG_5CARD_DRAW);
SGameInitParameters gNetGameParamsJacksBetter = Game(PG_JACKSORBETTER_DRAW);

}  // namespace

// The order has to match the game type numbers in the selectable lists below: 0 is hold'em, 7
// blind man's bluff, 11 five-card draw.
SGameInitParameters* gCustomGameParamTable[kNumCustomGameTypes] = {
    &gCustomGameParamsTHE,    &gCustomGameParamsOmaha,  &gCustomGameParamsOmahaHL,    &gCustomGameParams7Stud,
    &gCustomGameParams7StudHL, &gCustomGameParamsRazz,  &gCustomGameParamsHORSE,      &gCustomGameParamsBMB,
    &gCustomGameParamsIndian, &gCustomGameParamsGuts,   &gCustomGameParamsIndianGuts, &gCustomGameParams5Draw,
    &gCustomGameParamsJacksBetter,
};

// Blind man's bluff shares the custom-game record; Indian, guts and Indian guts one record.
SGameInitParameters* gCustomTournyParamTable[kNumCustomGameTypes] = {
    &gCustomTournyParamsTHE,    &gCustomTournyParamsOmaha,  &gCustomTournyParamsOmahaHL, &gCustomTournyParams7Stud,
    &gCustomTournyParams7StudHL, &gCustomTournyParamsRazz,  &gCustomTournyParamsHORSE,   &gCustomGameParamsBMB,
    &gCustomTournyParamsIndian, &gCustomTournyParamsIndian, &gCustomTournyParamsIndian,  &gCustomTournyParams5Draw,
    &gCustomTournyParamsJacksBetter,
};

// Entries 8, 9 and 10 point to one record, so a change made for Indian also shows in guts and
// Indian guts. Blind man's bluff has a record of its own here.
SGameInitParameters* gNetGameParamTable[kNumCustomGameTypes] = {
    &gNetGameParamsTHE,    &gNetGameParamsOmaha,  &gNetGameParamsOmahaHL,  &gNetGameParams7Stud,
    &gNetGameParams7StudHL, &gNetGameParamsRazz,  &gNetGameParamsHORSE,    &gNetGameParamsBMB,
    &gNetGameParamsIndian, &gNetGameParamsIndian, &gNetGameParamsIndian,   &gNetGameParams5Draw,
    &gNetGameParamsJacksBetter,
};

const int NormalSelectableGames[] = {0, 1, 2, 3, 4, 5, 6, -1};
const int NetSelectableGames[] = {0, 1, 2, 3, 4, 5, 6, -1};
const int NetMTTSelectableGames[] = {0, 1, 2, -1};
const int PSPSelectableGames[] = {0, 1, 2, 3, 4, 5, 6, 11, -1};
const int AllSelectableGames[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 8, 9, 10, -1};

// Row 0 is the range, 2 to 512, and each later row gives a threshold and the step used below it.
// The last threshold is above the maximum, so 512 still finds a row, steps to 768 and is reported
// as clamped.
const sOptionIncStruct gNumTablesIncArray[kNumTablesIncRows] = {
    {2, 512}, {12, 2}, {32, 4}, {64, 8}, {128, 16}, {256, 64}, {513, 256},
};

// Takes the first row whose threshold is above the value, so a value on a threshold uses the next
// step: 10 becomes 12, then 12 becomes 16. Reaching the maximum exactly, as 256 to 512 does,
// returns 0; passing it returns 1.
int gOptionIncViaTable(const sOptionIncStruct* table, int rows, int& value) {
  for (int row = 1; row < rows; ++row) {
    if (table[row].threshold > value) {
      value += table[row].incVal;
      break;
    }
  }
  if (value > table[0].incVal) {
    value = table[0].incVal;
    return 1;
  }
  return 0;
}

// Matches with >= where the increase uses >, so stepping down retraces the way up: 16 goes to 12
// and 12 to 10. From 2 the step gives 0, which is raised to 2 and returns 1.
int gOptionDecViaTable(const sOptionIncStruct* table, int rows, int& value) {
  for (int row = 1; row < rows; ++row) {
    if (table[row].threshold >= value) {
      value -= table[row].incVal;
      break;
    }
  }
  if (value < table[0].threshold) {
    value = table[0].threshold;
    return 1;
  }
  return 0;
}

// Rounds down to a multiple of the row's step: in gNumTablesIncArray 45 falls in the row for 64
// with step 8, and 45 % 8 = 5 comes off to give 40. A 1 becomes 0 and is lifted to 2.
void gOptionIncSetToClosest(const sOptionIncStruct* table, int rows, int& value) {
  for (int row = 1; row < rows; ++row) {
    if (table[row].threshold >= value) {
      const int step = table[row].incVal;
      if (step > 0) {
        value -= value % step;
      }
      break;
    }
  }
  if (value < table[0].threshold) {
    value = table[0].threshold;
  }
  if (value > table[rows - 1].threshold) {
    value = table[rows - 1].threshold;
  }
}

// Upward the ladder runs 0, 1, 2, 4, 6, 8, 10, then by tens to 100 and by twenties after; a
// direction of 0 counts as up. Downward it retraces those steps, 120 to 100 and 10 to 8.
int gChangeAnyBetAmount(int direction, int value, int floor) {
  if (direction >= 0) {
    if (value < 1) return 1;
    if (value == 1) return 2;
    if (value == 2) return 4;
    if (value <= 4) return 6;
    if (value <= 6) return 8;
    if (value <= 8) return 10;
    return value + (value < 100 ? 10 : 20);
  }
  // The floor is consulted only below 3: with floor 1 a value of 1 stays 1, and with floor 2 a
  // value of 2 reaches the last return unchanged.
  if (value < 2 && floor == 0) return 0;
  if (value < 3 && floor < 2) return 1;
  if (value >= 3 && value <= 4) return 2;
  if (value >= 5 && value <= 6) return 4;
  if (value >= 7 && value <= 8) return 6;
  if (value >= 9 && value <= 10) return 8;
  if (value >= 11 && value <= 100) return value - 10;
  if (value > 100) return value - 20;
  return value;
}

// Finer than the bet ladder at the bottom: 0 to 6 in ones, then 8 and 10, then the same tens and
// twenties. Downward 8 gives 6 and 6 gives 5.
int gChangeAnyAnteAmount(int direction, int value, int floor) {
  if (direction >= 0) {
    if (value < 6) return value + 1;
    if (value <= 9) return value + 2;
    return value + (value < 100 ? 10 : 20);
  }
  if (value < 2 && floor == 0) return 0;
  if (value < 3 && floor < 2) return 1;
  if (value >= 3 && value <= 6) return value - 1;
  if (value >= 7 && value <= 10) return value - 2;
  if (value >= 11 && value <= 100) return value - 10;
  if (value > 100) return value - 20;
  return value;
}

// Fits the result of the table steps: 0 for a plain move, 1 for a value stopped at its limit.
void gPlayOptionSound(int clamped) { PlayShellSound(clamped == 0 ? "MenuLeftRight" : "MenuError"); }
