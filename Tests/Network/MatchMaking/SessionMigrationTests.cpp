/*
 * Drives the state machine of CNetSessionMigration with a subclass whose results the test sets,
 * and logs the calls it makes on its transition object. Init leads to idle and BeginMigration to
 * starting, ready or error, depending on what MigrateSession returns. Update polls while starting,
 * and TransitionToMigratedSession completes a ready migration and returns it to idle. The log
 * keeps growing through the whole test, so each comparison also covers the order of earlier calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MatchMaking/CNetSessionMigration.h"

namespace {

class CRecordingTransition : public CNetSessionTransition {
 public:
  u32 GetType() const override { return 3; }
  void BeginTransition(const CNetSessionTransitionInfo& info) override {
    m_log += "begin:";
    // The std::string around the semicolon is needed: a char array and a literal cannot be added,
    // and both arms of the conditional must share a type.
    m_log += info.m_bIsNewHost ? "host;" : info.m_newSessionInfo.m_gameName + std::string(";");
  }
  void AbortTransition() override { m_log += "abort;"; }
  void CompleteTransition(const CNetSessionTransitionInfo&) override { m_log += "complete;"; }
  std::string m_log;
};

class CScriptedMigration : public CNetSessionMigration {
 public:
  u32 GetType() const override { return 4; }
  void AddMigratedPeer(const CNetGamePeer::CPeerInfo&) override {}
  EMigrateStatus MigrateSession() override { return m_eFirst; }
  EMigrateStatus PollMigration() override { return m_ePoll; }
  CNetSessionTransitionInfo* GetTransitionInfo() override { return &m_info; }
  bool ResetMigration(bool bCancelled) override {
    m_iResets += 1;
    m_bLastResetCancelled = bCancelled;
    return true;
  }
  EMigrateStatus m_eFirst = MIGRATE_STATUS_WORKING;
  EMigrateStatus m_ePoll = MIGRATE_STATUS_WORKING;
  CNetSessionTransitionInfo m_info;
  int m_iResets = 0;
  bool m_bLastResetCancelled = false;
};

TEST(SessionMigration, RunsThroughItsStates) {
  CRecordingTransition transition;
  CScriptedMigration migration;
  ASSERT_TRUE(migration.Init(&transition));
  EXPECT_EQ(CNetSessionMigration::STATUS_IDLE, migration.GetStatus());

  CNetSessionInfo target;
  std::strcpy(target.m_gameName, "Moved");
  ASSERT_TRUE(migration.BeginMigration(false, &target));
  EXPECT_EQ(CNetSessionMigration::STATUS_STARTING, migration.GetStatus());
  EXPECT_STREQ("Moved", migration.m_info.m_newSessionInfo.m_gameName);
  migration.Update();
  EXPECT_EQ(CNetSessionMigration::STATUS_STARTING, migration.GetStatus()) << "still working";
  migration.m_ePoll = CNetSessionMigration::MIGRATE_STATUS_FINISHED;
  migration.Update();
  EXPECT_EQ(CNetSessionMigration::STATUS_READY, migration.GetStatus());
  migration.TransitionToMigratedSession();
  EXPECT_EQ(CNetSessionMigration::STATUS_IDLE, migration.GetStatus());
  EXPECT_EQ("begin:Moved;complete;", transition.m_log);

  // MigrateSession now fails on the first call, so BeginMigration itself returns false. The
  // transition had already begun by then, which is why "abort;" must follow "begin:host;".
  migration.m_eFirst = CNetSessionMigration::MIGRATE_STATUS_ERROR;
  EXPECT_FALSE(migration.BeginMigration(true, nullptr));
  EXPECT_EQ(CNetSessionMigration::STATUS_ERROR, migration.GetStatus());
  EXPECT_EQ("begin:Moved;complete;begin:host;abort;", transition.m_log);
  EXPECT_FALSE(migration.m_info.m_bIsNewHost) << "a failed migration resets its transition info";

  // A migration that finishes at once goes straight to ready, with no Update in between.
  migration.m_eFirst = CNetSessionMigration::MIGRATE_STATUS_FINISHED;
  ASSERT_TRUE(migration.BeginMigration(true, nullptr)) << "a migration in error may begin again";
  EXPECT_EQ(CNetSessionMigration::STATUS_READY, migration.GetStatus());
  migration.Exit();
  EXPECT_TRUE(migration.m_bLastResetCancelled) << "leaving while not idle cancels";
  EXPECT_EQ(CNetSessionMigration::STATUS_UNINITIALIZED, migration.GetStatus());
}

TEST(SessionMigrationDeath, MisuseIsFatal) {
  CRecordingTransition transition;
  CScriptedMigration migration;
  EXPECT_DEATH(migration.Init(nullptr), "Invalid session interface");
  // Each EXPECT_DEATH statement runs in a child process, so the fatal Init above changed nothing
  // here. This real Init lets the next two calls get as far as their own checks.
  migration.Init(&transition);
  EXPECT_DEATH(migration.BeginMigration(false, nullptr), "pSession cannot be NULL");
  EXPECT_DEATH(migration.TransitionToMigratedSession(), "Session not in ready state");
}

}  // namespace
