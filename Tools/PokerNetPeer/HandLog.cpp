/*
 * Turns a snapshot per frame into a line per hand. When the hand number changes, the previous
 * snapshot is written first and only then are new names counted as buy-ins, so these belong to the
 * next hand's balance. Each written hand becomes the baseline that the next one is checked
 * against.
 */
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
  snapshot.m_iTableCash = game.m_InitialCashOnTable;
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
    // Hand 0 stands for no hand dealt yet and gets no line.
    if (now.m_iHand != m_last.m_iHand && m_last.m_iHand > 0) {
      Write(m_last);
    }
    // One who sits down brings the buy-in.
    for (int s = 0; s < CPokerGame::kMaxSeats; ++s) {
      const SSeat& before = m_last.m_seats[s];
      const SSeat& after = now.m_seats[s];
      if (before.m_name != after.m_name && !after.m_name.empty()) {
        m_iJoined += game.m_InitialStartingCash;
      }
    }
  }
  m_last = now;
  m_bHaveLast = true;
}

void CHandLog::Finish(const CPokerGame& game) {
  Frame(game);
  // Keeps a hand from being written twice, and writes nothing if no hand was dealt.
  if (m_last.m_iHand > m_iLastHand) {
    Write(m_last);
  }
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
  // A player who leaves takes the stack he has when the table lets him go, which a frame of
  // this console may not show: the table's cash tells it.
  const int left = m_iJoined - (snapshot.m_iTableCash - m_iTableCash);
  // If one joins with 10000 while another leaves with 7000, the table's cash rises by 3000, left
  // is 7000 and the total should be 3000 higher. The first hand written has nothing to compare
  // with.
  if (m_bHaveTotal && total != m_iTotal - left + m_iJoined) {
    std::fprintf(m_pOut, "chips-error hand %d: %d at the table, expected %d - %d + %d\n", snapshot.m_iHand, total,
                 m_iTotal, left, m_iJoined);
    ++m_iChipErrors;
  }
  std::fflush(m_pOut);
  // The baseline moves on even after an error, so one discrepancy is not reported again with each
  // later hand.
  m_iTotal = total;
  m_iTableCash = snapshot.m_iTableCash;
  m_bHaveTotal = true;
  m_iJoined = 0;
  ++m_iHandsWritten;
  m_iLastHand = snapshot.m_iHand;
}
