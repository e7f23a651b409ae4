#include "Tools/PokerNetPeer/HandLog.h"

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"

int CHandLog::SSnapshot::Total() const {
  int total = m_iPot;
  for (const SSeat& seat : m_seats) {
    total += seat.m_iCash;
  }
  return total;
}

void CHandLog::Take(const CPokerGame& game, SSnapshot& snapshot) const {
  snapshot.m_iHand = game.m_NumHands;
  snapshot.m_iPot = game.GetPot(0);
  for (int s = 0; s < CPokerGame::kMaxSeats; ++s) {
    const CPokerPlayer* player = game.m_PlayerList[s];
    snapshot.m_seats[s].m_name = player != nullptr ? player->m_Name : "";
    snapshot.m_seats[s].m_iCash = player != nullptr ? player->GetCash() : 0;
  }
}

void CHandLog::Frame(const CPokerGame& game) {
  SSnapshot now;
  Take(game, now);
  if (m_bHaveLast) {
    if (now.m_iHand != m_last.m_iHand && m_last.m_iHand > 0) {
      Write(m_last);
    }
    // A player who leaves takes the stack he had; one who sits down brings the buy-in.
    for (int s = 0; s < CPokerGame::kMaxSeats; ++s) {
      const SSeat& before = m_last.m_seats[s];
      const SSeat& after = now.m_seats[s];
      if (before.m_name != after.m_name) {
        m_iLeft += before.m_name.empty() ? 0 : before.m_iCash;
        m_iJoined += after.m_name.empty() ? 0 : m_iBuyIn;
      }
    }
  }
  m_last = now;
  m_bHaveLast = true;
}

void CHandLog::Write(const SSnapshot& snapshot) {
  std::fprintf(m_pOut, "hand %d", snapshot.m_iHand);
  for (int s = 0; s < CPokerGame::kMaxSeats; ++s) {
    const SSeat& seat = snapshot.m_seats[s];
    if (!seat.m_name.empty()) {
      std::fprintf(m_pOut, " | %d %s %d", s, seat.m_name.c_str(), seat.m_iCash);
    }
  }
  std::fprintf(m_pOut, " | pot %d\n", snapshot.m_iPot);
  const int total = snapshot.Total();
  if (m_bHaveTotal && total != m_iTotal - m_iLeft + m_iJoined) {
    std::fprintf(m_pOut, "chips-error hand %d: %d at the table, expected %d - %d + %d\n", snapshot.m_iHand, total,
                 m_iTotal, m_iLeft, m_iJoined);
    ++m_iChipErrors;
  }
  std::fflush(m_pOut);
  m_iTotal = total;
  m_bHaveTotal = true;
  m_iLeft = 0;
  m_iJoined = 0;
  ++m_iHandsWritten;
  m_iLastHand = snapshot.m_iHand;
}
