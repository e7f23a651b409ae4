// On a disc of its own, a commentary handler over a three-player no-limit hold'em table registered as the
// session's game, tiny phrase tables in the global table and a seeded EngAsyncRandom.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Announcer.h"
#include "Game/Code/Globals.h"
#include "Math/Random.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tests/Poker/Support/BettingTable.h"

using Phrase = std::vector<const char*>;

class CAnnouncerTest : public CDiscTest {
 protected:
  CAnnouncerTest() : m_Table(PG_TEXAS_HOLD_EM, BETLIMIT_NO_LIMIT, {0, 1, 2}, 1000) {}

  void SetUp() override {
    CDiscTest::SetUp();
    StartTestAudio();
    gSetAnnouncersAllowed(true);
    EngAsyncRandom.SetSeed(1234);
    gs_Poker.m_GameList[0] = &m_Table.m_Game;
    gs_Poker.m_NumberOfGames = 1;
    gs_Poker.m_FocusedGameIndex = 0;
    Global(CAnnouncerVOHandler::kPhraseKey);
    m_Vo.SetPlayer(&m_Table.Player(0));
    m_Table.Player(0).m_Sex = SEX_MALE;
  }
  void TearDown() override {
    for (u32 id : m_Added) {
      CTable::s_pGlobalTable->Delete(id);
    }
    gs_Poker.m_GameList[0] = nullptr;
    gs_Poker.m_NumberOfGames = 0;
    CDiscTest::TearDown();
  }

  static u32 Id(const char* name) { return NoRememberCStringToID(name); }
  // A fresh table of the global table, removed after the test.
  CTable* Global(u32 id) {
    CTable::s_pGlobalTable->Delete(id);
    m_Added.push_back(id);
    return CTable::s_pGlobalTable->AddTable(id);
  }
  // parent's list `name` of phrases; in a phrase "#" stands for a name placeholder.
  static CTable* Phrases(CTable* parent, u32 name, std::initializer_list<Phrase> phrases) {
    CTable* list = parent->AddTable(name);
    for (const Phrase& p : phrases) {
      CTable* phrase = list->AddTableToTail();
      for (const char* item : p) {
        if (item[0] == '#') {
          phrase->AddSysIDToTail(Id("PlayerName"));
        } else {
          phrase->AddStringToTail(item);
        }
      }
    }
    return list;
  }
  // parent's list `name` of stream names.
  static CTable* Strings(CTable* parent, u32 name, std::initializer_list<const char*> strings) {
    CTable* list = parent->AddTable(name);
    for (const char* s : strings) {
      list->AddStringToTail(s);
    }
    return list;
  }
  // The first stream of the phrase the handler copied for the game.
  static const char* Copied() {
    const char* s = nullptr;
    CTable* entry = CTable::s_pGlobalTable->GetTable(CAnnouncerVOHandler::kPhraseKey, false);
    return entry != nullptr && entry->TryToGetStringByIndex(0, s) ? s : "";
  }
  // The stream played last on the voice channel.
  static std::string LastPlayed() { return gLastVoPhrases[0]; }
  static void MarkPlayed() { gAddToVOList("-"); }

  static const u32 kMale = 0xAA721F56;
  static const u32 kNormal = 0xDE7A971B;

  CBettingTable m_Table;
  CAnnouncerVOHandler m_Vo;
  std::vector<u32> m_Added;
};
