// The HUD's news bar: two alternating top rows for short vital messages, two fixed left
// lines (the blinds and their next increase) and a bottom row across which one text
// scrolls. The game flow requests vital messages and updates it every frame; the one
// ticker is a member of the HUD (gGetTicker).
#pragma once

#include "Console/Types.h"
#include "System/OS/System.h"

class CShObject;
class CShObjString;
class CShObjContainer;
class CTable;

enum eTicker1Modes { MODE_HALF_HALF = 0, MODE_ALL_TOP = 1, MODE_ALL_BOTTOM = 2 };

// Vital kinds in rising priority.
enum eTickerPendingInfo {
  TICKER_PENDING_NONE = 0,
  TICKER_PENDING_TEST = 1,
  TICKER_PENDING_GENERIC = 2,
  TICKER_PENDING_POT_ODDS = 3,
  TICKER_PENDING_COLLECTOR_CHIP = 4,
  TICKER_PENDING_NEW_HAND = 5,
  TICKER_PENDING_BLIND_INCREASE = 6,
  TICKER_PENDING_PLAYER_LEAVING = 7,
  TICKER_PENDING_TABLE_DISPERSED = 8,
  TICKER_PENDING_AUTO_SAVE = 9,
};

enum eTickerSFX : u32 {
  TICKER_UP_DOWN_SFX = 0x70EE7D1D,
  TOGGLE_VITAL_SFX = 0xE27C350C,
  TOGGLE_SCROLLING_SFX = 0xA259B231,
  TICKER_SHUFFLE_SFX = 0xEB225084,
  TICKER_AWARD_SFX = 0x7587059A,
};

class CTicker {
 public:
  static const int kStaticStringSize = 128;
  static const int kNumStaticStrings = 4;

  CTicker();

  void ClearAll();
  void ClearAppendedStrings() {}
  void InitTicker();
  void BringUpTicker();
  void BringDownTickerSilent();
  int ToggleScrollMode();
  int ToggleTopBar(eTickerPendingInfo kind);
  void ShowTicker(const char* text, int numScrolls, bool force);
  void DisplayTicker();
  void UnDisplayTicker();
  void SetPendingVitalInfo(eTickerPendingInfo kind, f32 seconds, unsigned long id);
  void BuildLeftSideStrings(int clear);
  void BuildGenericVitalAreaString();
  void BuildAllTickerStrings();
  void BuildCurrentScrollModeString();
  int BuildLocalTickerString(int index);
  void Update();

  int m_TickerCount;
  int m_Onscreen;
  int m_DisplayMode;
  eTicker1Modes m_Mode1Mode;
  int m_ScrollMode;
  int m_TopBarMode;
  int m_ScrollModeCount[2];
  char m_StaticTickerStrings[kNumStaticStrings][kStaticStringSize];
  int m_NumScrolls;
  CShObject* m_pTickerObject;
  CTable* m_pTickerMorphIn;
  CShObjString* m_pTickerString;
  CShObjString* m_pTickerString2;
  CShObjContainer* m_pTopRow;
  CShObjContainer* m_pTopRow1;
  CShObjContainer* m_pTopRow2;
  CShObjContainer* m_pBottomRow;
  CShObjContainer* m_pBottomRowRed;
  CShObjContainer* m_pBottomRowGreen;
  CTable* m_pLoopMorph;
  CTable* m_pMorphRotateBarIn;
  CTable* m_pMorphRotateBarOut;
  CTable* m_pMorphSize2;
  int m_Inited;
  eTickerPendingInfo m_PendingVitalInfo;
  eTickerPendingInfo m_ActiveVitalInfo;
  unsigned long m_VitalMiscID;
  f32 m_VitalInfoTime;
  CGameTimer m_VitalTimer;

 private:
  // The text of the top row that shows the vital line now.
  char* CurrentTopRowText() { return m_StaticTickerStrings[m_TopBarMode]; }
  void TakeDown();
};

CTicker* gGetTicker();

static const int kTickerMessageSize = 256;
extern char gVitalTickerString[CTicker::kStaticStringSize];
extern char gTickerMessage[1][kTickerMessageSize];
extern int gTickerNumPlayersRemaining;
extern int gLeadersCash[8];
extern int gLastRandomGlobalPhraseNum;

// The chip leaders line, at most max places; 1 when it listed anyone.
int gBuildLeadersString(char* out, int max);
// A random hint of the current game's phrase table, never the last one twice in a row.
void gBuildGeneralPokerHint(char* out);
// "N players remain ..." or the game winner's line, into out (size bytes).
void gBuildPlayersRemainingString(char* out, int size);
