// Cash and points for a finishing place: championship, cash game, satellite and tournament
// rules, the tournament payout table and the lowest paid place of a field.
#include "Game/Code/CareerManager.h"
#include "Game/Code/Globals.h"

namespace {

// Indexed by place - 1, so nine entries cover places 1 to 9. GetCurrentEventMinPlaceToWinMoney
// returns the same 9 for a championship, and the two have to change together.
const int BRWMainEventCash[9] = {1000000, 325000, 250000, 150000, 100000, 75000, 50000, 25000, 25000};
// Indexed by payout column. Each entry must match the last row with a share in that column of
// ms_TournamentPayoutTable: column 5 ends at row 10, which holds places 11 to 20, so its entry is
// 20.
const int GetLowestMoneyPlaceTable[19] = {1, 3, 5, 8, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 120, 140, 180, 220, 600};
const int kMaxPaidPlace = 600;

// The payout row of a place from 1 to 600.
int PayoutRow(int place) {
  // The place is not checked here: 0 would give row -1, so GetTournamentPayoutPct rejects places
  // outside 1 to 600 first.
  if (place <= 10) {
    return place - 1;
  }
  if (place <= 100) {
    // From here on a row is shared by a band of places, ten wide up to 100: places 11 to 20 give
    // row 10 and 91 to 100 give row 18. The wider bands below carry on from row 19 without a gap.
    return 10 + (place - 11) / 10;
  }
  if (place <= 140) {
    return 19 + (place - 101) / 20;
  }
  if (place <= 220) {
    return 21 + (place - 141) / 40;
  }
  return place <= 432 ? 23 : 24;
}

}  // namespace

// clang-format off
const f32 CCareerManager::ms_TournamentPayoutTable[kNumPayoutRows * kNumPayoutColumns] = {
  1.0f, .5f, .4f, .3f, .28f, .27f, .27f, .25f, .25f, .24f, .22f, .22f, .22f, .22f, .21f, .21f, .21f, .21f, .21f,
  0, .3f, .25f, .2f, .17f, .157f, .155f, .15f, .15f, .15f, .15f, .13f, .125f, .12f, .118f, .117f, .107f, .106f, .105f,
  0, .2f, .15f, .14f, .12f, .11f, .105f, .1f, .09f, .09f, .09f, .085f, .08f, .08f, .08f, .08f, .08f, .08f, .08f,
  0, 0, .11f, .1f, .1f, .09f, .08f, .07f, .07f, .065f, .06f, .06f, .06f, .06f, .06f, .06f, .06f, .06f, .06f,
  0, 0, .09f, .08f, .08f, .073f, .07f, .06f, .055f, .05f, .05f, .05f, .05f, .05f, .05f, .05f, .05f, .05f, .05f,
  0, 0, 0, .07f, .07f, .06f, .06f, .05f, .04f, .04f, .04f, .04f, .04f, .04f, .04f, .04f, .04f, .04f, .04f,
  0, 0, 0, .06f, .06f, .05f, .04f, .04f, .03f, .03f, .03f, .03f, .03f, .03f, .03f, .03f, .03f, .03f, .03f,
  0, 0, 0, .05f, .05f, .04f, .03f, .03f, .02f, .02f, .02f, .02f, .02f, .02f, .02f, .02f, .02f, .02f, .02f,
  0, 0, 0, 0, .04f, .03f, .02f, .02f, .015f, .015f, .015f, .015f, .015f, .015f, .015f, .015f, .015f, .015f, .015f,
  0, 0, 0, 0, .03f, .02f, .01f, .01f, .01f, .01f, .01f, .01f, .01f, .01f, .01f, .01f, .01f, .01f, .01f,
  0, 0, 0, 0, 0, .01f, .0085f, .0085f, .0085f, .0085f, .0085f, .0085f, .008f, .008f, .008f, .008f, .0075f, .007f, .007f,
  0, 0, 0, 0, 0, 0, .0075f, .007f, .007f, .0065f, .0065f, .0065f, .006f, .006f, .006f, .006f, .0057f, .0053f, .0052f,
  0, 0, 0, 0, 0, 0, 0, .0065f, .006f, .0055f, .0055f, .0055f, .0055f, .005f, .005f, .0048f, .0046f, .004f, .004f,
  0, 0, 0, 0, 0, 0, 0, 0, .0055f, .0045f, .0045f, .0045f, .0045f, .004f, .004f, .0036f, .0034f, .0031f, .003f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, .004f, .0035f, .0035f, .0035f, .0035f, .0034f, .0029f, .0027f, .0025f, .0024f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .003f, .003f, .003f, .003f, .0028f, .0023f, .0021f, .0019f, .002f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .0025f, .0025f, .0025f, .0023f, .0018f, .0018f, .0017f, .0017f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .002f, .002f, .0018f, .0016f, .0015f, .0014f, .0014f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .0015f, .0014f, .0014f, .0013f, .0012f, .0012f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .001f, .0012f, .0011f, .001f, .001f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .001f, .0009f, .0009f, .0009f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .0008f, .0008f, .0008f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .0007f, .0007f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .0005f,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, .0003f,
};
// clang-format on

int CCareerManager::GetTournamentPayoutColumnNum(int n) {
  // The bounds are tested in rising order, so each test sets only the upper end of its column. A
  // field of 0 or less also lands in column 0, where the first place takes everything.
  if (n < 3) {
    return 0;
  }
  if (n < 30) {
    return 1;
  }
  if (n < 50) {
    return 2;
  }
  if (n < 70) {
    return 3;
  }
  if (n < 100) {
    return 4;
  }
  if (n < 1100) {
    // One column per hundred entrants, by integer division: 250 gives column 6, and 1099 gives
    // column 14, just before the fixed 15 below.
    return 5 + (n - 100) / 100;
  }
  if (n < 1400) {
    return 15;
  }
  if (n < 1800) {
    return 16;
  }
  return n < 2500 ? 17 : 18;
}

f32 CCareerManager::GetTournamentPayoutPct(int fieldSize, int place) {
  if (place < 1 || place > kMaxPaidPlace) {
    return 0.0f;
  }
  // The table is flat, row after row. For 250 entrants and place 15 it reads row 10, column 6,
  // which is .0085. That is the share of each place in the band, not of the band as a whole: with
  // 100 entrants, places 11 to 20 get .01 each.
  return ms_TournamentPayoutTable[PayoutRow(place) * kNumPayoutColumns + GetTournamentPayoutColumnNum(fieldSize)];
}

int CCareerManager::GetLowestMoneyPlace(int fieldSize) {
  const int column = GetTournamentPayoutColumnNum(fieldSize);
  return GetLowestMoneyPlaceTable[column < kNumPayoutColumns ? column : 0];
}

int CCareerManager::CurrentFieldSize() {
  const CCareerEvent* event = GetCurrentEventInfo();
  // Counts seats at full tables, not the players present: 5 tables of 9 make a field of 45.
  // Without a current event the field is 0.
  return event != nullptr ? static_cast<int>(m_iCurrentEventNumTables) * event->GetMaxPlayersPerTable() : 0;
}

int CCareerManager::GetCurrentEventCashPrize(int place) {
  const CCareerEvent* event = GetCurrentEventInfo();
  if (event == nullptr) {
    return 0;
  }
  const int buyIn = event->GetBuyIn();
  // The order of the cases matters: a championship is settled from its fixed list before the
  // buy-in, the field or the tournament rules are looked at.
  if (event->IsChampionship()) {
    return place >= 1 && place <= 9 ? BRWMainEventCash[place - 1] : 0;
  }
  if (!event->IsTournament()) {
    // Outside tournaments the winner takes one buy-in per player, and a negative buy-in counts as
    // 0.
    return place == 1 ? (buyIn > 0 ? buyIn : 0) * event->GetNumPlayers() : 0;
  }
  if (event->IsSatelliteEvent()) {
    // Every paid place of a satellite gets the same amount.
    return place <= event->GetSatelliteEventMinPlaceToWinMoney(static_cast<int>(m_iCurrentEventNumTables)) ? event->GetSatelliteWinnings() : 0;
  }
  const int field = CurrentFieldSize();
  // With a buy-in below 1, the starting cash stands in as each seat's share, so a free event still
  // has a pool.
  const int pool = field * (buyIn < 1 ? event->GetStartingCash() : buyIn);
  if (event->WinnerTakesAll()) {
    return place == 1 ? pool : 0;
  }
  const int amount = static_cast<int>(static_cast<f32>(pool) * GetTournamentPayoutPct(field, place));
  // Rounds to the nearest 100, halves up. A field of 45 at a buy-in of 1000 makes a pool of 45000;
  // second place has .25 of it, 11250, and gets 11300. An amount below 50 becomes 0, and the
  // rounded prizes need not add up to the pool.
  return ((amount + 50) / 100) * 100;
}

int CCareerManager::GetCurrentEventMinPlaceToWinMoney() {
  const CCareerEvent* event = GetCurrentEventInfo();
  if (event == nullptr) {
    return 0;
  }
  if (event->IsChampionship()) {
    return 9;
  }
  if (!event->IsTournament()) {
    return 1;
  }
  if (event->IsSatelliteEvent()) {
    return event->GetSatelliteEventMinPlaceToWinMoney(static_cast<int>(m_iCurrentEventNumTables));
  }
  return GetLowestMoneyPlace(CurrentFieldSize());
}

int CCareerManager::GetCurrentEventPointsPrize(int place) {
  const CCareerEvent* event = GetCurrentEventInfo();
  if (event == nullptr) {
    return 0;
  }
  if (place == 1) {
    return event->GetPointsWin();
  }
  // Places 2 to 9 get the final table points whether or not they are paid, so this test comes
  // before the money is considered.
  if (place >= 2 && place <= 9) {
    return event->GetPointsFinalTable();
  }
  const int paid = GetCurrentEventMinPlaceToWinMoney();
  // Integer half of the paid places. With 20 paid, only place 10 gets these points, as 1 to 9 are
  // already handled, and 11 to 20 get the ordinary ones. With 18 or fewer paid, the upper half
  // lies within the first nine places.
  if (place <= paid / 2 && paid > 18) {
    return event->GetPointsInMoney50Percent();
  }
  return place <= paid ? event->GetPointsInMoney() : 0;
}

void gFormatCareerEventWinningsString(char* buffer, int size, int amount, int flag) {
  (void)flag;
  // A negative amount leaves the buffer as it was, so the caller has to give it a valid text
  // beforehand if it is shown regardless.
  if (amount >= 0 && buffer != nullptr && size > 0) {
    gFormatMoneyString(buffer, static_cast<unsigned>(size), amount, 1);
  }
}
