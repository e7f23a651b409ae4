// What the screens and the HUD read of a table as display text: values by name id, the
// round's name, the ticker's news of rising stakes, the next blind increase, the intro
// camera's caption; and the flops counted in the players' statistics.
#include <cstdio>

#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/PokerTexts.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Config/ConfigFile.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

// Turns table state into display text in two stages: GetVariableViaID first picks a number or
// string and a format for the requested id, then one switch writes it out, so the wording for
// absent values is kept in one place. The round name, betting news and intro caption are built
// separately, each from checks whose order decides which text wins. Reading betting news also
// consumes it, because CheckForBettingIncrease clears the pending increases.
// SetAllPlayersFlopsSeen likewise changes state, adding to the players' statistics on every call.
enum eFormatType {
  FORMAT_NUMBER = 0,
  FORMAT_PERCENT = 1,
  FORMAT_MONEY = 2,
  FORMAT_HANDNUM = 3,
  FORMAT_BLINDS = 4,
  FORMAT_PLACE = 5,
  FORMAT_STRING = 6,
  FORMAT_LIMITS = 7,
  MAX_FORMAT_TYPES = 8,
};

char gRoundNameString[64] = "";

namespace {

const u32 kHomeGameEvent = 0x6EED9C44;
const u32 kForcedBettingIncreaseOption = 0x1FC523FD;
const int kMoneyTextSize = 32;

int Write(char* out, const char* text) {
  return std::snprintf(out, CPokerGame::kVariableTextSize, "%s", text);
}

}  // namespace

// The number is returned even when out is null, so callers can ask for the value alone; string
// variables return 0. A non-null out must have room for kVariableTextSize characters.
double CPokerGame::GetVariableViaID(u32 id, char* out) {
  char text[kVariableTextSize] = "";
  f32 value = 0.0f;
  eFormatType format = FORMAT_NUMBER;
  // The two antes show "None" while there is none.
  bool noneBelowOne = false;
  const bool networked = m_netMode != SESSION_LOCAL;
  const bool multiTable = m_TournamentMode == TOURNAMENT_MULTI_TABLE && m_pPokerSession != nullptr;
  switch (id) {
    case SYSID("m_InitialAnte"):
      format = FORMAT_MONEY;
      value = static_cast<f32>(m_InitialAnte);
      noneBelowOne = true;
      break;
    case SYSID("m_InitialStartingCash"):
      format = FORMAT_MONEY;
      value = static_cast<f32>(m_InitialStartingCash);
      break;
    case SYSID("m_InitialMinLimit"):
      format = FORMAT_LIMITS;
      value = static_cast<f32>(m_InitialMinLimit);
      break;
    case SYSID("m_CurrentMinLimit"):
      format = FORMAT_LIMITS;
      value = static_cast<f32>(m_MinLimit);
      break;
    case SYSID("m_NextBlindIncrease"):
      format = FORMAT_HANDNUM;
      value = static_cast<f32>(GetNextBlindIncreaseHandNumber());
      break;
    case SYSID("m_CurrentTournPlayers"):
      // A networked table counts live players, across the session for a multi-table event and at
      // this table otherwise; a local one uses the simulated field.
      if (networked) {
        value = static_cast<f32>(multiTable ? m_pPokerSession->GetNumActiveSessionPlayers() : m_NumPlayersActiveInGame);
      } else {
        value = static_cast<f32>(GetRemainingTourneyPlayers());
      }
      break;
    case SYSID("m_gameName"):
      format = FORMAT_STRING;
      std::snprintf(text, sizeof text, "%s", m_Title);
      break;
    case SYSID("m_InitialBlind"):
      format = FORMAT_BLINDS;
      value = static_cast<f32>(m_InitialBlind);
      break;
    case SYSID("m_NumHands"):
      value = static_cast<f32>(m_NumHands);
      break;
    case SYSID("m_CurrentAnte"):
      // An ante that is configured but not yet charged is announced by hand count instead of shown
      // as none: start level 3 with 10 hands per level gives 30.
      if (m_AnteStartLevel > 1 && m_InitialAnte > 0 && m_Ante == 0) {
        format = FORMAT_STRING;
        gFormatPokerText(text, sizeof text, TEXT_ANTE_START, m_AnteStartLevel * m_AnteHandCountModNumber);
      } else {
        format = FORMAT_MONEY;
        value = static_cast<f32>(m_Ante);
        noneBelowOne = true;
      }
      break;
    case 0x1A87A8F9:  // the kind of forced bets
      format = FORMAT_STRING;
      // The first kind with an amount wins, so a game with both blinds and antes is reported as
      // having blinds.
      Write(text, gGetPokerText(m_InitialBlind > 0      ? TEXT_FORCED_BLINDS
                                : m_InitialMinLimit > 0 ? TEXT_FORCED_LIMITS
                                : m_InitialAnte > 0     ? TEXT_FORCED_ANTES
                                                        : TEXT_NOT_APPLICABLE));
      break;
    case SYSID("minPlaceToWinMoney"):
      format = FORMAT_PLACE;
      // The career event takes precedence over the session. If neither applies the value stays 0
      // and prints as not applicable.
      if (m_CareerEvent != 0) {
        value = static_cast<f32>(CTableFlowServices::Get().GetCurrentEventMinPlaceToWinMoney());
      } else if (multiTable) {
        value = static_cast<f32>(CTableFlowServices::Get().GetLowestMoneyPlace(m_pPokerSession->m_InitialTournPlayers));
      }
      break;
    case SYSID("m_GameType"):
      format = FORMAT_STRING;
      std::snprintf(text, sizeof text, m_OverallGameType == PG_HORSE ? "HORSE - %s" : "%s", gGetGameName(m_GameType));
      break;
    case SYSID("m_InitialTournPlayers"):
      if (!networked) {
        value = static_cast<f32>(m_InitialTournPlayers);
      } else if (multiTable) {
        value = static_cast<f32>(m_pPokerSession->m_InitialTournPlayers);
      } else {
        format = FORMAT_STRING;
        Write(text, gGetPokerText(TEXT_NOT_APPLICABLE));
      }
      break;
    case SYSID("m_LimitType"):
      format = FORMAT_STRING;
      Write(text, gGetBetLimitTypeNames(m_LimitType, false));
      break;
    case SYSID("m_CurrentBlind"):
      format = FORMAT_BLINDS;
      value = static_cast<f32>(m_Blind);
      break;
    default:
      // An unknown id is logged and then handled as the number 0.
      SysMessage("Illegal Game Variable Sysid(%x) in  GetVariableViaID", id);
      break;
  }
  if (out == nullptr) {
    return value;
  }
  const int v = static_cast<int>(value);
  const char* notApplicable = gGetPokerText(TEXT_NOT_APPLICABLE);
  switch (format) {
    case FORMAT_NUMBER:
      std::snprintf(out, kVariableTextSize, "%d", v);
      break;
    case FORMAT_PERCENT:
      std::snprintf(out, kVariableTextSize, "%2.1f%%", static_cast<double>(value));
      break;
    case FORMAT_MONEY:
      // Only the antes set this flag; a starting cash of 0 is still printed as money.
      if (noneBelowOne && value < 1.0f) {
        Write(out, "None");
      } else {
        CTableFlowServices::Get().FormatMoneyString(out, kMoneyTextSize, v, 0);
      }
      break;
    case FORMAT_HANDNUM:
      if (v > 0) {
        gFormatPokerText(out, kVariableTextSize, TEXT_HAND_NUMBER, v);
      } else {
        Write(out, notApplicable);
      }
      break;
    case FORMAT_BLINDS:
      if (value < 1.0f) {
        Write(out, notApplicable);
      } else {
        // The stored value is the big blind and the small one is worked out from it.
        std::snprintf(out, kVariableTextSize, "%d/%d", gFigureSmallBlind(v), v);
      }
      break;
    case FORMAT_PLACE:
      if (value < 1.0f) {
        Write(out, notApplicable);
      } else {
        gFormatPokerText(out, kVariableTextSize, TEXT_PLACE, v, CTableFlowServices::Get().GetNumberSuffix(v));
      }
      break;
    case FORMAT_STRING:
      Write(out, text);
      break;
    case FORMAT_LIMITS:
      if (value < 1.0f) {
        // These two games have a single bet size, so a limit of 10 prints as "10" where the others
        // print "10/20".
        Write(out, notApplicable);
      } else if (m_GameType == PG_INDIAN || m_GameType == PG_INDIAN_GUTS) {
        std::snprintf(out, kVariableTextSize, "%d", v);
      } else {
        std::snprintf(out, kVariableTextSize, "%d/%d", v, 2 * v);
      }
      break;
    default:
      break;
  }
  return value;
}

// The result points to one shared buffer that the next call overwrites, for whichever table, so
// use or copy it before calling again.
const char* CPokerGame::GetRoundNameString() {
  const int rounds = GetPlayerCardRoundsDealt();
  // This test comes first, so the opening deal keeps its name even when players are already all
  // in.
  if (rounds <= m_NumInitialCardsDealt) {
    std::snprintf(gRoundNameString, sizeof gRoundNameString, "%s",
                  m_ProgressiveHandCount != 0 ? "New Deal" : gGetPokerText(TEXT_FIRST_ROUND));
  } else if (mNumPlayersInAllInShowDown > 0) {
    std::snprintf(gRoundNameString, sizeof gRoundNameString, "%s", gGetPokerText(TEXT_ALL_IN_SHOWDOWN));
  } else {
    gFormatPokerText(gRoundNameString, sizeof gRoundNameString, TEXT_ROUND_NUMBER, rounds);
  }
  return gRoundNameString;
}

// Returns 0 when nothing is rising, 3 when the blinds are among the increases and 2 otherwise. The
// result is the same with a null out, which also clears the pending increases.
int CPokerGame::CheckForBettingIncrease(char* out) {
  // A developer option (absent in the shipped configuration) forces an increase every hand.
  if (CConfigFile::GetInteger(kForcedBettingIncreaseOption, 0) != 0) {
    SetBlindInc(m_Blind);
    SetMinLimitInc(m_MinLimit);
    SetAnteInc(2);
  }
  if (m_MinLimitInc == 0 && m_BlindInc == 0 && m_AnteInc == 0) {
    return 0;
  }
  int result = 2;
  if (out != nullptr) {
    // Each step formats the message so far from a copy, never from the buffer it writes.
    char sofar[kTickerMessageSize] = "";
    // The limit and ante steps read the buffer back as the message so far, so it must be empty
    // even when there is no blind text.
    out[0] = '\0';
    if (m_BlindInc != 0) {
      gFormatPokerText(out, kTickerMessageSize, TEXT_BLIND_INCREASE, gFigureSmallBlind(m_BlindInc), m_BlindInc);
      result = 3;
    }
    if (m_MinLimitInc != 0) {
      std::snprintf(sofar, sizeof sofar, "%s", out);
      gFormatPokerText(out, kTickerMessageSize, TEXT_LIMIT_INCREASE, sofar, m_MinLimitInc, 2 * m_MinLimitInc);
    }
    if (m_AnteInc != 0) {
      std::snprintf(sofar, sizeof sofar, "%s", out);
      gFormatPokerText(out, kTickerMessageSize, TEXT_ANTE_INCREASE, sofar, m_AnteInc);
    }
  } else if (m_BlindInc != 0) {
    result = 3;
  }
  // Clearing the three increases makes the news appear once; the next call returns 0 until another
  // is set.
  SetMinLimitInc(0);
  SetBlindInc(0);
  SetAnteInc(0);
  return result;
}

int CPokerGame::GetNextBlindIncreaseHandNumber() const {
  const int n = m_BlindHandCountModNumber;
  // Rounds the hands played up to a full group of n and takes the hand after it. With n = 10,
  // hands 1 to 10 give 11 and hand 11 gives 21; before the first hand the result is 1. Zero means
  // no increase is scheduled.
  return n < 1 ? 0 : ((m_NumHands - 1 + n) / n) * n + 1;
}

// Each later write replaces the caption before it, so the level's name is just the fallback and
// the last check has the final word.
int CPokerGame::GetIntroCamPhrase(char* out) {
  const int tables = GetNumCurrentTournamentTables();
  const char* level = CTableFlowServices::Get().GetCurrentLevelDisplayName();
  Write(out, level != nullptr ? level : "");
  const eSavedDataType slot = gGetCurrentSaveDataType();
  if (slot == SAVED_DATA_HEADSUP) {
    Write(out, "Heads Up Tournament");
  } else if (m_CareerEvent != 0 && m_iCurrentEvent != kHomeGameEvent) {
    if (tables == 1) {
      Write(out, "The Final Table");
    }
  } else if (slot == SAVED_DATA_FANTASY_EVENT) {
    Write(out, m_Title);
  }
  // A tournament that began with several tables and is down to one gets this caption once play has
  // started, even over the heads-up title.
  if (m_NumHands >= 1 && tables == 1 && m_TournamentMode != TOURNAMENT_NONE && m_InitialTournTables >= 2) {
    Write(out, "The Final Table");
  }
  return 1;
}

// Adds to the running totals without any guard against repetition, so call it once per flop. The
// result is the number of players who saw it.
int CPokerGame::SetAllPlayersFlopsSeen() {
  int counted = 0;
  for (CPokerPlayer* player : m_PlayerList) {
    if (player == nullptr) {
      continue;
    }
    bool changed = false;
    // Raising before the flop counts even for a player who has since folded, so this check stands
    // apart from the one for seeing the flop.
    if (player->m_NumPreFlopRaises != 0) {
      ++player->m_HandStats.m_FlopsRaised;
      changed = true;
    }
    if (player->IsInGame() && !player->m_bIsFolded) {
      ++player->m_HandStats.m_FlopsSeen;
      ++counted;
      changed = true;
    }
    // The statistics are marked as updated only for players whose totals changed.
    if (changed) {
      player->MarkUpdated(CPokerPlayer::GROUP_HAND_STATS);
    }
  }
  return counted;
}
