// Turning the parameters of a new game into the table's rules.
#include "Game/Code/AI/GameTypes.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Core/SysAssert.h"

namespace {

const u32 kLimitRaiseCapOption = 0x74014902;
const u32 kHORSEIntervalOption = 0x5A10D7A1;
// m_MaxRaisesPerRound is a plain count, so a game without a cap gets a number too high to matter.
const int kNoLimitRaiseCap = 10000;
// This and the HORSE interval are defaults, put in place before the matching game option is read.
const int kLimitRaiseCap = 3;
const int kHORSEInterval = 5;
// Hands per level: with 9, InitNewHand reaches new levels at hands 10, 19, 28 and so on.
const int kLevelInterval = 9;
const int kAIGameWaitTicks = 11;

int AtLeastOne(int value) { return value < 1 ? 1 : value; }

}  // namespace

// Sets up the rules first, then the seats, then either resumes the saved game or writes a new one.
// The seats must already be filled, as SetPlayersForNewGame only resets the players it finds.
// Illegal limit types are corrected with a warning, and the result is always true.
bool CPokerGame::InitGameParameters(const SGameInitParameters* params, eAssetType assets, bool aiGame,
                                    ePokerSessionNetMode netMode) {
  SysAssert(params->gameType >= PG_TEXAS_HOLD_EM && params->gameType < MAX_POKERGAME_TYPES,
            "CPokerGame::InitGameParameters - illegal game type %d", params->gameType);
  m_netMode = netMode;
  m_AssetType = assets;
  SetTitle(params->name);
  m_OverallGameType = params->gameType;
  m_GameType = params->gameType;
  // m_OverallGameType stays HORSE for the whole game, while m_GameType is the variant being played
  // now, beginning with hold'em.
  if (m_GameType == PG_HORSE) {
    m_GameType = PG_TEXAS_HOLD_EM;
    m_HORSEGameChangeMod = kHORSEInterval;
    CTableFlowServices::Get().GetGameOption(kHORSEIntervalOption, m_HORSEGameChangeMod);
  }

  m_InitialStartingCash = params->startingCash;
  m_InitialTournTables = params->numTables;
  m_LimitType = params->bettingType;
  m_InitialMinLimit = params->minLimit;
  m_InitialAnte = params->ante;
  m_InitialBlind = params->blind;
  m_AnteStartLevel = params->anteStartLevel;
  m_HorseGameIndex = 0;
  SetNetMaxDecisionTime(params->decisionTimer);

  const int seatsPerTable = gSeatsPerTable(m_OverallGameType);
  // Heads-up seats two at each table, so 8 tables make 16 players. A game outside tournaments has
  // one table with its players held between 2 and the seats available. Other modes fill every seat
  // of every table.
  int tables = params->numTables;
  int players = 0;
  int seats = seatsPerTable;
  if (params->tournMode == TOURNAMENT_HEADS_UP) {
    players = 2 * tables;
    seats = 2;
  } else if (params->tournMode == TOURNAMENT_NONE) {
    tables = 1;
    players = params->numPlayers < 2 ? 2 : params->numPlayers;
    players = players > seatsPerTable ? seatsPerTable : players;
    seats = players;
  } else {
    players = tables * seatsPerTable;
  }
  SetTournamentParameters(params->tournMode, tables, players, seats, params->startingCash);
  SetCurrentAwardPlaceBasedOnTables(tables);
  SetNumHandsPlayed(0);
  // Also chooses m_PlayerNormalWaitTicks, which is handed to the players at the end of this
  // method.
  SetAIGame(aiGame);

  m_MinChipSize = 1;
  const bool openNetTable = netMode != SESSION_LOCAL && params->netGameType == NETGAMETYPE_OPEN_TABLE;
  // Levels rise in every variant (Guts included, whose games would otherwise rarely end),
  // but never at an open networked table.
  const int levelInterval = openNetTable ? -1 : kLevelInterval;

  // Each branch settles the limit type and the opening amounts before SetGameTypeParameters reads
  // them. Amounts are raised to at least 1 before DetermineMinChipSize sees them, since 0 divides
  // evenly by 1000 and would give the largest chip.
  if (gIsFlopGame(m_GameType)) {
    if (m_LimitType == BETLIMIT_MIN_LIMIT) {
      m_InitialMinLimit = AtLeastOne(m_InitialMinLimit);
      SetMinimumBet(m_InitialMinLimit);
      m_MinChipSize = DetermineMinChipSize(m_InitialMinLimit);
      // With neither ante nor blind the pot would start empty, so an ante of 2 is put in.
      if (m_InitialAnte == 0 && m_InitialBlind == 0) {
        m_InitialAnte = 2;
      }
    } else {
      if (m_LimitType == BETLIMIT_ANTE_LIMIT) {
        SysMessage(" --  WARNING - Hold em has BETLIMIT_ANTE_LIMIT - Correcting\n");
        m_LimitType = BETLIMIT_NO_LIMIT;
      }
      m_InitialBlind = AtLeastOne(m_InitialBlind);
      SetMinimumBet(m_InitialBlind);
      // HORSE keeps a real limit for the stud games, which play Limit: the limit asked
      // for, else the big blind.
      m_InitialMinLimit = m_OverallGameType != PG_HORSE ? 0 : (m_InitialMinLimit > 0 ? m_InitialMinLimit : m_InitialBlind);
      // Half a blind of 1 is 0, whose chip would be 1000.
      m_MinChipSize = DetermineMinChipSize(AtLeastOne(m_InitialBlind / 2));
      m_MaxRaisesPerRound = kNoLimitRaiseCap;
    }
  } else if (gIsStudGame(m_GameType)) {
    // Seven seats at seven cards each use 49 of a 52-card deck; eight could need 56.
    SetMaximumPlayers(m_MaximumPlayers > 7 ? 7 : m_MaximumPlayers);
    m_InitialBlind = 0;
    if (m_LimitType != BETLIMIT_MIN_LIMIT) {
      SysMessage(" --  WARNING - 7 STUD NOT BETLIMIT_MIN_LIMIT - Correcting\n");
      m_LimitType = BETLIMIT_MIN_LIMIT;
    }
    m_InitialMinLimit = AtLeastOne(m_InitialMinLimit);
    m_MinChipSize = DetermineMinChipSize(m_InitialMinLimit);
    if (m_InitialAnte == 0 && m_InitialBlind == 0) {
      m_InitialAnte = 2;
    }
    // The order matters: SetMinimumBet takes the m_MinLimit that has just been stored.
    SetCurrentMinLimit(m_InitialMinLimit);
    SetMinimumBet(m_MinLimit);
  } else if (m_GameType == PG_INDIAN || gIsDrawGame(m_GameType)) {
    if (m_GameType == PG_INDIAN) {
      m_InitialBlind = 0;
    }
    if (m_LimitType != BETLIMIT_MIN_LIMIT) {
      SysMessage(" --  WARNING - 5 Draw NOT BETLIMIT_MIN_LIMIT - Correcting\n");
      m_LimitType = BETLIMIT_MIN_LIMIT;
    }
    m_InitialMinLimit = AtLeastOne(m_InitialMinLimit);
    m_MinChipSize = DetermineMinChipSize(m_InitialMinLimit);
    SetCurrentMinLimit(m_InitialMinLimit);
    SetMinimumBet(m_MinLimit);
    if (m_InitialAnte == 0 && m_InitialBlind == 0) {
      m_InitialAnte = 2;
    }
  } else if (gIsGutsGame(m_GameType)) {
    m_InitialBlind = 0;
    m_InitialMinLimit = 0;
    if (m_LimitType != BETLIMIT_ANTE_LIMIT) {
      SysMessage(" --  WARNING - Guts  NOT BETLIMIT_ANTE_LIMIT - Correcting\n");
      m_LimitType = BETLIMIT_ANTE_LIMIT;
    }
    // Guts has no blind and no limit, so the ante supplies the stakes, the minimum bet and the
    // chip size, and may not be 0.
    if (m_InitialAnte == 0) {
      m_InitialAnte = 10;
    }
    m_MinChipSize = DetermineMinChipSize(m_InitialAnte);
    SetCurrentMinLimit(m_InitialAnte);
    SetMinimumBet(m_InitialAnte);
  } else {
    SysError("CPokerGame::InitGameParameters - illegal game type %d", m_GameType);
  }

  // Runs after the branches because it relies on the corrected limit type and, for stud and draw,
  // uses m_MinLimit as the minimum bet.
  SetGameTypeParameters(m_GameType);
  SetCurrentAnte(m_InitialAnte);
  SetCurrentBlind(m_InitialBlind);
  SetCurrentMinLimit(m_InitialMinLimit);
  // The ante has to be payable in the smallest chip too. A blind of 200 gives chip 100 from its
  // half, and an ante of 25 then brings it down to 25.
  if (m_InitialAnte > 0) {
    const int anteChip = DetermineMinChipSize(m_InitialAnte);
    if (anteChip < m_MinChipSize) {
      m_MinChipSize = anteChip;
    }
  }

  // InitNewHand raises levels only for intervals above 0, so the -1 of an open networked table
  // freezes all three.
  m_MinLimitHandCountModNumber = levelInterval;
  m_BlindHandCountModNumber = levelInterval;
  m_AnteHandCountModNumber = levelInterval;
  m_MinCashForComeback = 100 * m_MinChipSize;
  m_TickerInfoModNumber = 4;

  CreateNudgeParamTable();

  m_NeedAnytimeMessage = 0;
  m_GameSpeedMode = 0;
  ClearCommunityCards();
  FigureVORNChampionshipDayNumber();
  SetGamePhase(GAME_PHASE_HAND_INIT);
  SetState(GS_NONE);
  SetPendingGameState(GS_START_NEW_HAND);

  // Must come before the restore below, which puts the saved cash and places over these fresh
  // ones.
  SetPlayersForNewGame(params->startingCash);

  InitFakedTournamentPlayers();
  for (int& outs : m_OutsDeck) {
    outs = -1;
  }
  m_NumOutsTieCards = 0;

  // A slot that cannot be resumed (never written, or refused on loading) starts anew.
  if (params->restoreSavedData != 0 && gIsSaveGameDataValid(gGetCurrentSaveDataType()) != 0) {
    // RestoreGameInfo brings back the hand count from which ResumeHORSERotation works out the
    // current variant, so the two cannot change places.
    RestoreGameInfo();
    SetPlayersOut();
    m_RestoredGame = 1;
    ResumeHORSERotation();
  } else {
    // A new game takes over the current slot at once, as a valid save.
    SaveGameInfo(1);
    m_RestoredGame = 0;
  }

  // Done after the restore, so each player's starting cash for the hand matches the chips he
  // really resumes with.
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr) {
      player->SetStartingHandCash(player->GetCash());
    }
  }
  SetAllPlayersWaitTime(m_PlayerNormalWaitTicks);
  MarkUpdated(GROUP_RULES);
  return true;
}

// Puts every seated player back to a fresh start and skips empty seats. The player count becomes
// the number found, and the cash added up here is the total that InitNewHand later checks against.
void CPokerGame::SetPlayersForNewGame(int startingCash) {
  m_InitialCashOnTable = 0;
  int seated = 0;
  for (CPokerPlayer* player : m_PlayerList) {
    if (player == nullptr) {
      continue;
    }
    ++seated;
    player->ClearPlayer();
    player->InitCurrentHand();
    player->SetInitialCash(startingCash);
    player->SetStartingHandCash(startingCash);
    player->InitCash(startingCash);
    player->ClearIsOut();
    player->InitializeCareerStatsTable();
    player->RestoreSavedCareerStats();
    // An AI game switches its players to AI; in other games each player keeps the setting he has.
    if (m_bAIGame != 0) {
      player->SetAI(true);
    }
    m_InitialCashOnTable += player->GetCash();
  }
  SetMaximumPlayers(seated);
  SetNumPlayersActiveInGame(seated);
}

// Called for a new game and again at each HORSE change, so the shared defaults are set first to
// wipe out what the previous variant left. HORSE itself is treated as hold'em.
void CPokerGame::SetGameTypeParameters(ePokerGameType type) {
  m_GameType = type == PG_HORSE ? PG_TEXAS_HOLD_EM : type;
  m_BettingRoundWhenLimitsRaise = 2;
  m_NumInitialHoleCards = 2;
  m_HighLowGameType = 1;

  switch (m_GameType) {
    case PG_TEXAS_HOLD_EM:
    case PG_TEXAS_HOLD_EM_WC:
    case PG_BLINDMANS_BLUFF:
    case PG_OMAHA:
    case PG_OMAHA_HI_LOW:
      // Limit games get their cap further down, from the game option.
      if (m_LimitType != BETLIMIT_MIN_LIMIT) {
        m_MaxRaisesPerRound = kNoLimitRaiseCap;
      }
      // Betting rounds count from 0, so this is the index of the last one: 3 covers hold'em's four
      // rounds, 4 the five of stud, 1 the two of draw and 0 a single round.
      m_MaxBettingRounds = 3;
      m_NumInitialCardsDealt = gIsOmahaGame(m_GameType) ? 4 : 2;
      m_NumInitialHoleCards = m_NumInitialCardsDealt;
      break;
    case PG_RAZZ:
    case PG_SEVEN_CARD_STUD:
    case PG_SEVEN_CARD_STUD_HI_LOW:
      // 1 is a high hand, 2 is Razz, where low wins, and 3, set after the switch, is a high-low
      // split.
      if (m_GameType == PG_RAZZ) {
        m_HighLowGameType = 2;
      }
      // A HORSE rotation can arrive here from hold'em played under another limit type.
      if (m_LimitType != BETLIMIT_MIN_LIMIT) {
        SysMessage(" --  WARNING - 7 STUD NOT BETLIMIT_MIN_LIMIT - Correcting\n");
        m_LimitType = BETLIMIT_MIN_LIMIT;
      }
      SetMinimumBet(m_MinLimit);
      m_MaxBettingRounds = 4;
      // Three cards are dealt but two are hole cards, leaving one face up.
      m_NumInitialCardsDealt = 3;
      m_NumInitialHoleCards = 2;
      break;
    case PG_INDIAN:
    case PG_INDIAN_GUTS:
      m_MaxRaisesPerRound = 1;
      m_MaxBettingRounds = 0;
      m_NumInitialCardsDealt = 1;
      m_NumInitialHoleCards = 1;
      break;
    case PG_GUTS:
      m_MaxRaisesPerRound = 1;
      m_MaxBettingRounds = 0;
      m_NumInitialCardsDealt = 2;
      m_NumInitialHoleCards = 2;
      break;
    case PG_5CARD_DRAW:
    case PG_JACKSORBETTER_DRAW:
      if (m_LimitType != BETLIMIT_MIN_LIMIT) {
        SysMessage(" --  WARNING - Draw NOT BETLIMIT_MIN_LIMIT - Correcting\n");
        m_LimitType = BETLIMIT_MIN_LIMIT;
      }
      SetMinimumBet(m_MinLimit);
      m_BettingRoundWhenLimitsRaise = 1;
      m_MaxBettingRounds = 1;
      m_NumInitialCardsDealt = 5;
      m_NumInitialHoleCards = 5;
      break;
    default:
      SysError("CPokerGame::SetGameTypeParameters - illegal game type %d", m_GameType);
  }

  DetermineForcedBet();
  if (m_LimitType == BETLIMIT_MIN_LIMIT) {
    m_MaxRaisesPerRound = kLimitRaiseCap;
    CTableFlowServices::Get().GetGameOption(kLimitRaiseCapOption, m_MaxRaisesPerRound);
  }
  // Placed after the limit cap because Indian is a limit game and would otherwise keep the
  // option's number of raises.
  if (m_GameType == PG_INDIAN || gIsGutsGame(m_GameType)) {
    m_MaxRaisesPerRound = 1;
  }
  if (gIsHiLoSplitGame(m_GameType)) {
    m_HighLowGameType = 3;
  }
  MarkUpdated(GROUP_RULES);
}

// The award place starts at the number of players, since the first one out finishes last. 16
// players with 1000 each make a total of 16000.
void CPokerGame::SetTournamentParameters(eTournMode mode, int tables, int players, int seats, int startingCash) {
  m_TournamentMode = mode;
  m_InitialTournTables = tables;
  m_CurrentTournTables = tables;
  m_InitialTournPlayers = players;
  m_CurrentAwardPlace = players;
  m_RemainingTourneyPlayers = players;
  SetMaximumPlayers(seats);
  m_TournTotalCash = players * startingCash;
  MarkUpdated(GROUP_TOURNAMENT);
}

// Only stores the wait; it reaches the players when SetAllPlayersWaitTime is next called.
void CPokerGame::SetAIGame(bool aiGame) {
  m_bAIGame = aiGame ? 1 : 0;
  m_PlayerNormalWaitTicks = aiGame ? kAIGameWaitTicks : CTableFlowServices::Get().GetPlayerMaxAnimTicks();
}

// Finds the largest of 1000, 100, 25, 5 and 1 that divides the amount: 1500 gives 100, 250 gives
// 25, 30 gives 5 and 12 gives 1. An amount of 0 gives 1000, so callers keep it above that.
int CPokerGame::DetermineMinChipSize(int amount) {
  if (amount % 1000 == 0) {
    return 1000;
  }
  if (amount % 100 == 0) {
    return 100;
  }
  if (amount % 25 == 0) {
    return 25;
  }
  return amount % 5 == 0 ? 5 : 1;
}

// Only stud has a forced bet, and it is at least 1 even while the limit is 0.
void CPokerGame::DetermineForcedBet() { SetForcedBet(gIsStudGame(m_GameType) ? AtLeastOne(m_MinLimit) : 0); }

// Moves to the next variant and wraps to the first after the last. Returns false, changing
// nothing, at a table that does not play HORSE.
bool CPokerGame::SetNextHORSEGame() {
  if (m_OverallGameType != PG_HORSE) {
    return false;
  }
  m_HorseGameIndex = (m_HorseGameIndex + 1) % gNumHORSEGames;
  SetGameTypeParameters(gHORSEGames[m_HorseGameIndex]);
  return true;
}

// Returns 0 when this hand keeps the variant, else the number of the stretch it opens, counted
// from 1. With a change every 5 hands, hand 6 gives 2 and hand 11 gives 3, while hand 1 gives 0.
int CPokerGame::HorseGameChangeThisHand(int hand) const {
  if (m_OverallGameType != PG_HORSE || m_HORSEGameChangeMod <= 0 || hand <= 1 ||
      (hand - 1) % m_HORSEGameChangeMod != 0) {
    return 0;
  }
  return (hand - 1) / m_HORSEGameChangeMod + 1;
}

// Works the variant out from the hand count instead of a saved index. After 12 hands with a change
// every 5, (12 - 1) / 5 = 2, the third variant; the remainder wraps longer games.
void CPokerGame::ResumeHORSERotation() {
  if (m_OverallGameType != PG_HORSE || m_HORSEGameChangeMod <= 0) {
    return;
  }
  // A saved hand count below 1 (nothing played) resumes at the start.
  m_HorseGameIndex = m_NumHands < 1 ? 0 : ((m_NumHands - 1) / m_HORSEGameChangeMod) % gNumHORSEGames;
  SetGameTypeParameters(gHORSEGames[m_HorseGameIndex]);
}

// Gives every tournament player the starting cash, except in multi-table play. It runs before any
// restore, which copies the saved list over these values.
void CPokerGame::InitFakedTournamentPlayers() {
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE) {
    return;
  }
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    GetTournPlayer(i)->InitTournPlayerForGame(m_InitialStartingCash);
  }
}
