// The scripted table events: the game flow names a moment of play (a bet, a fold, a win, a
// card dealt) and the manager plays it from the events table: the table and picture-in-picture
// cameras for the acting seat, who speaks and which phrase (never one of the last 50 player
// phrases), the characters' and the crowd's animations, sound effects and the HUD's parts.
#pragma once

#include "Console/Types.h"
#include "Game/Code/Announcer.h"

class CAnimatedCharacterComponent;
class CVec3f;
class CCompositeObject;
class CPokerGame;
class CPokerPlayer;
class CPokerPlayerComponent;
class CTable;

class CScriptedEventManager {
 public:
  static constexpr int kSpeechBufferSize = 50;
  static constexpr int kNumObservers = 10;

  static CScriptedEventManager* Get();
  virtual ~CScriptedEventManager() {}

  // Binds the events table of the global table (a missing one stops the program).
  void Init(u32 eventsTable);
  void Clear() { m_bEventReady = false; }
  bool IsTopDown() const;
  // Selects and fires an event; true when both a table and a picture-in-picture camera were
  // found for it.
  bool SetCurrentEvent(u32 event, CAnimatedCharacterComponent* actor, int actorIndex, CPokerPlayerComponent* observer);
  // -1 chooses a row at random; whether a camera was found.
  bool SetCurrentCameraIndex(int angle);
  bool SetCurrentPIPCameraIndex(int angle);
  void FireEvent();

  // The phrase the actor or observer i says for the current event (0 = nothing).
  u32 GetActorVO(int unused);
  u32 GetObserverVO(int observer);
  // Starts the commentators' phrases; the commentary handler's last answer (0: nothing).
  int GetAnnouncerVO();
  // The phrase list of a category for the current situation.
  CTable* GetVOTable(u32 category, CTable* categoryTable);
  u32 GetBetSubtable();
  u32 GetFoldSubtable();
  u32 GetCallSubtable();
  u32 GetWinSubtable();
  u32 GetRaiseSubtable();
  u32 GetLoseSubtable();
  u32 GetBluffSubtable();
  u32 GetBanterSubtable();
  u32 GetEliminatedSubtable();

  bool InPlayerVOBuffer(u32 id) const;
  void RemoveFromPlayerVOBuffer(u32 id);
  void RemoveTimestampFromPlayerVO(CTable* characterPhrases, CTable* category, int count, const char* prefix);
  // Whether another player went all in during the current betting round.
  bool IfAllInWasCalled() const;

  CTable* m_pEventsTable = nullptr;
  CTable* m_pCurrentEvent = nullptr;
  u32 m_iCurrentEvent = 0;
  u32 m_iCurrentCamera = 0;
  u32 m_iCurrentPIPCamera = 0;
  int m_iCurrentCameraAngleIndex = -1;
  int m_iCurrentPIPCameraAngleIndex = -1;
  u32 m_iCamMode = 0;
  CAnnouncerVOHandler m_Vesk;
  CAnimatedCharacterComponent* m_pActorObj = nullptr;
  int m_iActorIndex = -1;
  CPokerPlayerComponent* m_pObserverObj = nullptr;
  bool m_bEventReady = false;
  bool m_bBluffStatus = false;
  int m_iBufferIndex = 0;
  u32 m_PlayerSpeechBuffer[kSpeechBufferSize] = {};
  // The game flow's requests as it made them, found in the table or not: their number and
  // the last one's event, actor and seat.
  int m_iEventsStarted = 0;
  u32 m_uCurrentEvent = 0;
  CAnimatedCharacterComponent* m_pCurrentActor = nullptr;
  int m_iCurrentSeat = -1;

  static const u32 ms_iObserverVoID[kNumObservers];
  static const u32 ms_iObserverAnimID[kNumObservers];

 private:
  CScriptedEventManager() {}
  // A camera set's row and seat: the camera, with its row index; false without the set.
  // lookAt, when given, receives the acting seat's position.
  bool ChooseCamera(u32 setKey, int angle, u32& camera, int& index, bool pip, CVec3f* lookAt);
  // The phrase of a voice-over key for a speaker, with the category rules.
  u32 ChoosePhrase(u32 voKey, CCompositeObject* speaker, bool actor);
  // Starts a phrase lip-synced on a character's voice, after stopping the other voices.
  static void SpeakOn(CCompositeObject* speaker, u32 phrase, bool stopOthers);
  void ReactToWinner(CPokerGame* game);
  void FireCamera(bool cut);
  void FireHUD(bool hideTags);
  CPokerPlayer* Actor() const;
};
