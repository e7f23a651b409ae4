// Slots for the saved-game tests: one filled with a different value in every field, and a
// field-by-field comparison (all fields, or only those the stored form keeps).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>

#include "Game/Code/AI/SavedGames.h"

// Compares two saved-game slots field by field and builds a sample slot to compare against. The
// mode chooses between every field and those that survive storage: the stored form leaves out the
// folds per round and four of the game parameters. The checks are non-fatal, so one run reports
// each field that differs, with its seat or entrant number. The sample's values are picked so that
// swapped or shifted fields show up as differences.
enum ESlotCompare { kCompareAll, kCompareStored };

inline void ExpectStatsEqual(const CGameStats& a, const CGameStats& b, ESlotCompare mode, const char* where) {
  EXPECT_EQ(a.m_HandsPlayed, b.m_HandsPlayed) << where;
  EXPECT_EQ(a.m_HandsFolded, b.m_HandsFolded) << where;
  EXPECT_EQ(a.m_HandsWon, b.m_HandsWon) << where;
  EXPECT_EQ(a.m_NumShowdowns, b.m_NumShowdowns) << where;
  EXPECT_EQ(a.m_NumShowdownsWon, b.m_NumShowdownsWon) << where;
  EXPECT_EQ(a.m_FlopsSeen, b.m_FlopsSeen) << where;
  EXPECT_EQ(a.m_FlopsRaised, b.m_FlopsRaised) << where;
  EXPECT_EQ(a.m_NumPlayersTookOut, b.m_NumPlayersTookOut) << where;
  EXPECT_EQ(a.m_NumAllIns, b.m_NumAllIns) << where;
  EXPECT_EQ(a.m_NumAllInWins, b.m_NumAllInWins) << where;
  // The mode is part of the loop condition, so with kCompareStored the body does not run at all:
  // the folds per round are not in the stored form.
  for (int r = 0; mode == kCompareAll && r < CGameStats::kNumRounds; ++r) {
    EXPECT_EQ(a.m_HandsFoldedRound[r], b.m_HandsFoldedRound[r]) << where << " round " << r;
  }
}

inline void ExpectSlotsEqual(const ssavedGameInfo& a, const ssavedGameInfo& b, ESlotCompare mode) {
  EXPECT_EQ(a.m_iCurrentEvent, b.m_iCurrentEvent);
  EXPECT_EQ(a.m_ValidData, b.m_ValidData);
  EXPECT_EQ(a.m_NumHands, b.m_NumHands);
  EXPECT_EQ(a.m_HORSEGameChangeMod, b.m_HORSEGameChangeMod);
  EXPECT_EQ(a.m_ButtonPlayerIndex, b.m_ButtonPlayerIndex);
  EXPECT_EQ(a.m_NumPlayers, b.m_NumPlayers);
  EXPECT_EQ(a.m_CurrentAwardPlace, b.m_CurrentAwardPlace);
  EXPECT_EQ(a.m_RemainingTourneyPlayers, b.m_RemainingTourneyPlayers);
  EXPECT_EQ(a.m_CurrentTournTables, b.m_CurrentTournTables);
  // One buffer is refilled for each seat and used up before the next pass; "seat 8" needs 7 bytes
  // with its terminator.
  char where[32];
  for (int seat = 0; seat < ssavedGameInfo::kMaxSeats; ++seat) {
    const sSavedPlayerInfo& x = a.PlayerInfo[seat];
    const sSavedPlayerInfo& y = b.PlayerInfo[seat];
    std::snprintf(where, sizeof where, "seat %d", seat);
    // Names are char arrays, so they need the string comparison; EXPECT_EQ would compare their
    // addresses.
    EXPECT_STREQ(x.m_Name, y.m_Name) << where;
    EXPECT_EQ(x.m_inUse, y.m_inUse) << where;
    EXPECT_EQ(x.m_Cash, y.m_Cash) << where;
    EXPECT_EQ(x.m_AwardPlace, y.m_AwardPlace) << where;
    EXPECT_EQ(x.m_PlayerSysID, y.m_PlayerSysID) << where;
    EXPECT_EQ(x.m_ComebackPotential, y.m_ComebackPotential) << where;
    ExpectStatsEqual(x.myStats, y.myStats, mode, where);
  }
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    const CTournamentPlayer& x = a.m_TournPlayerList[i];
    const CTournamentPlayer& y = b.m_TournPlayerList[i];
    EXPECT_STREQ(x.m_Name, y.m_Name) << "entry " << i;
    EXPECT_EQ(x.m_PlayerSysID, y.m_PlayerSysID) << "entry " << i;
    EXPECT_EQ(x.m_InUse, y.m_InUse) << "entry " << i;
    EXPECT_EQ(x.m_Pro, y.m_Pro) << "entry " << i;
    EXPECT_EQ(x.m_Sex, y.m_Sex) << "entry " << i;
    EXPECT_EQ(x.m_VoiceIndex, y.m_VoiceIndex) << "entry " << i;
    EXPECT_EQ(x.m_Cash, y.m_Cash) << "entry " << i;
  }
  const SGameInitParameters& p = a.sGameInitParams;
  const SGameInitParameters& q = b.sGameInitParams;
  EXPECT_STREQ(p.name, q.name);
  EXPECT_EQ(p.tournMode, q.tournMode);
  EXPECT_EQ(p.gameType, q.gameType);
  EXPECT_EQ(p.netGameType, q.netGameType);
  EXPECT_EQ(p.numPlayers, q.numPlayers);
  EXPECT_EQ(p.numTables, q.numTables);
  EXPECT_EQ(p.startingCash, q.startingCash);
  EXPECT_EQ(p.bettingType, q.bettingType);
  EXPECT_EQ(p.minLimit, q.minLimit);
  EXPECT_EQ(p.ante, q.ante);
  EXPECT_EQ(p.blind, q.blind);
  EXPECT_EQ(p.anteStartLevel, q.anteStartLevel);
  EXPECT_EQ(p.iCurrentLevel, q.iCurrentLevel);
  EXPECT_EQ(p.restoreSavedData, q.restoreSavedData);
  // These four parameters are not stored. After a load they keep what the slot held before, so
  // they are compared just when both slots should match in full.
  if (mode == kCompareAll) {
    EXPECT_EQ(p.decisionTimer, q.decisionTimer);
    EXPECT_EQ(p.numBots, q.numBots);
    EXPECT_EQ(p.aiGame, q.aiGame);
    EXPECT_EQ(p.playersType, q.playersType);
  }
}

// A valid slot of seven players in which every field differs from its neighbours.
inline ssavedGameInfo gFilledSlot() {
  // Value-initialised before the fields are filled in.
  ssavedGameInfo slot = ssavedGameInfo();
  slot.m_iCurrentEvent = 0x12345678;
  slot.m_ValidData = 1;
  slot.m_NumHands = 20;
  slot.m_HORSEGameChangeMod = 8;
  slot.m_ButtonPlayerIndex = 4;
  slot.m_NumPlayers = 7;
  slot.m_CurrentAwardPlace = 30;
  slot.m_RemainingTourneyPlayers = 29;
  slot.m_CurrentTournTables = 5;
  for (int seat = 0; seat < ssavedGameInfo::kMaxSeats; ++seat) {
    sSavedPlayerInfo& info = slot.PlayerInfo[seat];
    std::snprintf(info.m_Name, sizeof info.m_Name, "Seat %d Player Name", seat);
    // Seats 0 to 6 are taken, matching m_NumPlayers = 7, and seats 7 and 8 are empty. Seat 6 holds
    // 7000 chips with place 6 % 3 = 0; seat 7 holds 0 chips with place -1.
    info.m_inUse = seat < 7 ? 1 : 0;
    info.m_Cash = seat < 7 ? 1000 * (seat + 1) : 0;
    info.m_AwardPlace = seat < 7 ? seat % 3 : -1;
    // Seat 0 carries the user's ID; the others get their own, such as 0x1003 for seat 3.
    info.m_PlayerSysID = seat == 0 ? kUserPlayerSysID : 0x1000u + static_cast<u32>(seat);
    info.m_ComebackPotential = seat * 2;
    CGameStats& s = info.myStats;
    // The offsets of the ten single counters all differ, so no two of them are equal within a
    // seat. Seat 3 gets 103 played, 53 folded, 13 won, 23 showdowns and 8 showdowns won, and a
    // swap of two counters would be noticed.
    s.m_HandsPlayed = 100 + seat;
    s.m_HandsFolded = 50 + seat;
    s.m_HandsWon = 10 + seat;
    for (int r = 0; r < CGameStats::kNumRounds; ++r) {
      // Not stored, so a load must not bring these values back.
      s.m_HandsFoldedRound[r] = seat + r;
    }
    s.m_NumShowdowns = 20 + seat;
    s.m_NumShowdownsWon = 5 + seat;
    s.m_FlopsSeen = 30 + seat;
    s.m_FlopsRaised = 7 + seat;
    s.m_NumPlayersTookOut = seat;
    s.m_NumAllIns = 3 + seat;
    s.m_NumAllInWins = 1 + seat;
  }
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    CTournamentPlayer& e = slot.m_TournPlayerList[i];
    std::snprintf(e.m_Name, sizeof e.m_Name, "Entrant %03d", i);
    e.m_PlayerSysID = 0x50000u + static_cast<u32>(i);
    // The flags repeat with periods 2, 3 and 5, which gives neighbouring entrants different mixes.
    // Entrant 99 is not in use, is a pro, is male, has voice 99 % 58 = 41 and holds 49500 chips.
    e.m_InUse = i % 2 == 0;
    e.m_Pro = i % 3 == 0;
    e.m_Sex = i % 5 == 0 ? SEX_FEMALE : SEX_MALE;
    // Gives voices 0 to 57; the storage tests expect voice 58 to be refused.
    e.m_VoiceIndex = i % 58;
    e.m_Cash = 500 * i;
  }
  SGameInitParameters& p = slot.sGameInitParams;
  // The defaults go in first, so the values set below are the ones that stay.
  gInitDefaultGameParameters(&p);
  std::snprintf(p.name, sizeof p.name, "%s", "Saved Tournament");
  p.tournMode = TOURNAMENT_FAKING;
  p.gameType = PG_OMAHA;
  p.netGameType = NETGAMETYPE_SIT_N_GO;
  p.numPlayers = 7;
  p.numTables = 40;
  p.startingCash = 2500;
  p.bettingType = BETLIMIT_POT_LIMIT;
  p.minLimit = 40;
  p.ante = 5;
  p.blind = 50;
  p.anteStartLevel = 3;
  p.iCurrentLevel = 0xF93D4574;
  p.restoreSavedData = 1;
  // The last four values are the ones storage leaves out. They differ from those the storage test
  // puts in the slot before loading, so it can tell a kept value from a loaded one.
  p.decisionTimer = 15000;
  p.numBots = 2;
  p.aiGame = 1;
  p.playersType = PM_ASSIGN_ALL_PROS;
  return slot;
}
