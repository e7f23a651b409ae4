// The commentary picker: chooses the commentators' pre-recorded streams for the game's
// situations from the phrase tables of the global table, avoids what was heard recently,
// plays name chains and phrase lists on the announcer voice channel.
#pragma once

#include "Console/Types.h"

class CCard;
class CPokerGame;
class CPokerPlayer;
class CTable;
struct SBoardTexture;

// Card readings of GetCardChain: keys of gs_HostCardInflections.
enum eVOInflections {
  INF_VESK_SHORT_DOWN,
  INF_VESK_SHORT_UP,
  INF_VESK_NORMAL_DOWN,
  INF_VESK_NORMAL_UP,
  INF_VESK_EXCITED_DOWN,
  INF_VESK_EXCITED_UP,
  INF_VESK_SAD_UP,
  INF_OSKEL,
  NUM_VO_INFLECTIONS
};

extern const u32 gs_HostCardInflections[NUM_VO_INFLECTIONS];

class CAnnouncerVOHandler {
 public:
  // The key under which the game receives every situation's phrase.
  static constexpr u32 kPhraseKey = 0x7F84FD06;
  static constexpr int kSpeechBufferSize = 100;
  static constexpr int kReadFlopBufferSize = 4;
  // The board-reading category for "nothing to say".
  static constexpr int kNoCategory = 14;
  static const char* const kSilenceStream;

  CAnnouncerVOHandler();
  explicit CAnnouncerVOHandler(const char* phraseSetName);

  void SetPlayer(CPokerPlayer* player) { m_pCurrentPlayer = player; }
  // The stream for an event, to play on E_VOICE2; m_FailStream when only repeats were found.
  const char* GetVOStream(unsigned long eventId);

  // Situations: 0 nothing to say, 1 the phrase is in the global table under key, 2 the
  // phrase was heard recently (ask again).
  int HandleCheck(unsigned long key);
  int HandleFold(unsigned long key);
  int HandleBet(unsigned long key);
  int HandleRaise(unsigned long key);
  int HandleCall(unsigned long key);
  int HandleAllIn(unsigned long key);
  int HandlePlayerWinHand(unsigned long key);
  int HandlePlayerLossStillIn(unsigned long key);
  int HandleNPCOut(unsigned long key);
  int HandlePlayerOut(unsigned long key, int place);
  int HandlePlayerWinEvent(unsigned long key);
  int HandleWelcome(unsigned long key);
  int HandleFinalTableWelcome(unsigned long key);
  int HandleOutros(unsigned long key);
  int HandleBumper(unsigned long key);
  // The featured card player's streams: set m_CurrentStream, 1 when a line was found.
  int HandleQXFlop(unsigned long eventId);
  int HandleQXTurn(unsigned long eventId);
  int HandleQXRiver(unsigned long eventId);
  int HandleQXSplitPot(unsigned long eventId);
  int HandleQXPlayerWinHand(unsigned long eventId);
  int HandleQXHoldem(unsigned long eventId);

  // Board reading.
  int HandleFlop(unsigned long key);
  int HandleReadFlop(unsigned long key);
  int DetermineFlop(int n, int p1, int p2, int flush, int straight, int window, int straightFlush, int t1,
                    int t2) const;
  int CountFaces(bool jackToKing) const;
  // The circumstance key of a board category (that of category 0 for those without one).
  static u32 GetBoardTable(int category, CTable* street);
  // 2 with the card's stream in out, else 0.
  int GetCardChain(CCard* card, eVOInflections inflection, const char** out);

  // Phrase-list playback on E_VOICE2.
  int StartHostsVO(CTable* phrases);
  int PlayNextPhrase();
  void Update();
  void ClearAnnouncerVOTable();

  void AddVOToBuffer(unsigned long id);
  void ResetVOBeforeFlop();
  void ResetHGWinCounter();

  // Name chains: play at once, return 0 (2 for a repeat).
  int ChainPlayerPronoun(CTable* phrase);
  int ChainMultiplePronouns(CTable* phrase);
  const char* GetPlayerPronounVO(const char* marker);
  static int DeterminePlayerPronoun(const char* marker);
  bool IsChipLeader(int seat) const;

  char m_CurrentStream[256];
  char m_LastStream[256];
  char m_FailStream[32];
  char m_AnnouncerName[32];
  u32 m_CurrentTable;
  CPokerPlayer* m_pCurrentPlayer;
  CPokerPlayer* m_pSecondaryPlayer;
  u32 m_speechBuffer[kSpeechBufferSize];
  u32 m_readFlopBuffer[kReadFlopBufferSize];
  int m_bufferIndex;
  int m_readFlopIndex;
  bool m_repeatVO;
  int m_blindIncreaseCounter;
  int m_checkCount;
  int m_RaiseCount;
  int m_AllInCount;
  int m_timeStamp1;
  int m_timeStamp2;
  int m_iDeuceFlag;
  bool m_bVOIsPlaying;
  int m_cfFlopIndex;
  int m_cfTurnIndex;
  int m_cfRiverIndex;
  int m_cfSplitPotIndex;
  int m_SplitCounter;
  int m_HGWinCounter[4];
  CTable* m_PhraseTable;
  int m_CurrentPhraseCount;
  int m_MaxPhrases;
  int m_StartPhraseDelay;
  u32 m_startTime;
  // The event last asked through GetVOStream.
  u32 m_uLastVOEvent;

 private:
  // The common steps of a situation: pick from R (excluding its last `skipLast`), then
  // silence, name chains (unless noChains), repeat check, remembering and the copy into key.
  int PickAndCopy(CTable* circumstance, int skipLast, unsigned long key, bool noChains = false);
  // The common steps from the name chains on, for a phrase already picked.
  int CopyPicked(CTable* phrase, unsigned long key, bool noChains);
  // A random phrase of table, excluding its last skipLast; null when there is none.
  static CTable* PickPhrase(CTable* table, int skipLast);
  // The situation's table for the current player's gender; null without S or P.
  CTable* GenderTable(u32 situation) const;
  // Copies phrase into the global table's entry under key: 1, or 0 without the entry.
  static int CopyInto(unsigned long key, CTable* phrase);
  // The global table's entry under key emptied; null when it is missing.
  static CTable* EmptiedEntry(unsigned long key);
  bool IsInSpeechBuffer(u32 id) const;
  bool IsRepeat(u32 id) const;
  void RememberStream(u32 id);
  // Copies text into m_CurrentStream, cut to fit.
  void SetCurrentStream(const char* text);
  // The featured card player's street lines in list order.
  int PlayQXLine(unsigned long eventId, int& index);
  int HandleStreetCard(unsigned long eventId);
  int HandleEndGame();
  int ChooseStream(unsigned long eventId);
  // Plays the chain items, names substituted in order; 0 either way.
  int PlayChain(CTable* phrase, int first, int maxStreams, const char* const* names, int numNames);
  static void PlaySilence();
  static CPokerGame* Game();
  // The board reading of one category: 1 with the phrase copied into key, else 0.
  int ReadCategory(CTable* ct, int category, const SBoardTexture& t, unsigned long key, const CPokerGame& game);
  // A pair read with its rank as a chain; 0 (the chain plays, or nothing to say).
  int ReadPairRank(const char* first, const SBoardTexture& t, const CPokerGame& game);

  // The last board reading played a chain.
  bool m_bChainedReading = false;
};
