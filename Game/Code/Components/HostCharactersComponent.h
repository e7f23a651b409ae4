// The show's four presenters: their characters built from blueprints at the level's host
// places, idling while shown, and a phrase table played line by line, lip-synced, with
// optional camera moves.
#pragma once

#include "Console/Types.h"
#include "Game/Code/ComponentManager/AbstractComponent.h"

class CPokerPlayerComponent;
class CTable;

enum eHosts { HOST_NONE = -1, LEFT_HOST = 0, RIGHT_HOST = 1, HOST_PRO = 2, HOST_ROOKIE = 3, NUM_HOSTS = 4 };

// Per host: the id of its object and geometry, its blueprint and options in the global table,
// its idle animation type and its id in phrase tables.
extern const u32 gs_HostCharacterIDs[NUM_HOSTS];
extern const u32 gs_HostBlueprintIDs[NUM_HOSTS];
extern const u32 gs_HostOptionsIDs[NUM_HOSTS];
extern const u32 HostIdleAnims[NUM_HOSTS];
extern const u32 gs_HostEnumIDs[NUM_HOSTS];

class CHostCharactersComponent : public CAbstractComponent {
 public:
  // Why a talk ended (m_TalkingDone); 0 while talking.
  enum { TALK_UNKNOWN_HOST = 2, TALK_NO_PHRASE = 3, TALK_NO_VOICE = 4, TALK_END_OF_TABLE = 100, TALK_ENDED = 101 };
  // A phrase-table item that puts the table camera on the camera animation that follows it.
  static constexpr u32 kCameraMarker = 0x3C7929D0;
  // Updates a phrase lasts at least before the next may start.
  static constexpr int kMinPhraseUpdates = 15;

  CHostCharactersComponent();
  ~CHostCharactersComponent() override;
  void Finalize() override;
  void Update() override;

  CPokerPlayerComponent* CreateHost(eHosts host);
  void InitPositions();
  void SetHostPosition(eHosts host);
  // Shows the hosts and starts the table's first phrase: 1 when it started, 0 for a null
  // table or a talk that ended at once.
  int StartHosts(CTable* phrases);
  int AreHostsFinished() const { return m_TalkingDone; }
  // Hides the hosts and silences them.
  void EndHosts();
  void SetHidden(bool hidden);
  // Reads the next phrase and starts it; the new talking status.
  int StartNextPhrase();

  CPokerPlayerComponent* m_pHosts[NUM_HOSTS];
  u32 m_startTime;
  eHosts m_CurrentHost;
  CTable* m_PhraseTable;
  int m_CurrentPhraseCount;
  int m_MaxPhrases;
  int m_TalkingDone;
  int m_StartPhraseDelay;

 private:
  // The name id of the phrase-table item at index (a string item counts by its SysID); 0
  // past the end or for any other item.
  u32 PhraseID(int index) const;
};
