// The HUD over a real table: a started shell on the test's own disc carrying
// the shipped HUD screen and AI tables, a quick-play table of nine whose seat 0
// is the local human, and the HUD built for it. Frames run the session, the
// game flow's nudges and the shell.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/ShObjMenuQuad.h"
#include "Shell/Code/ShCursor.h"
#include "Shell/Code/ShObjControl.h"
#include "Shell/ShellTestDisc.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/DefaultLevel.h"
#include "Support/ShellSounds.h"
#include "System/IO/InputSys.h"
#include "Table/TableTextLoader.h"
#include "Tools/ShellSheet/ShellSheet.h"

class CHUDTest : public CShellTest {
 protected:
  void SetUp() override {
    CShellTest::SetUp();
    StartTestAudio();
    for (const char* alias : {"HeapPerm", "HeapLogicalGame"}) {
      if (!MemHeapExists(CStringToID(alias))) {
        MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    for (const char* file :
         {"AI/AIDefaults.vqs", "AI/CharacterProfiles.vqs", "AI/HoleStrengths.vqs", "Shell/HUD_TexasHoldEm2.vqs"}) {
      WriteDisc(file, Source(file));
    }
    StartShell();
    // The names of the HUD's and the shell's common sprites, so that the sprites
    // the HUD sets find them (without pictures: nothing is drawn).
    for (const char* file : {"HUD.sheet", "Common.sheet"}) {
      SSheet sheet;
      std::string error;
      ASSERT_TRUE(gParseSheet(ReadFile(std::string(VORN_SOURCE_DIR) + "/Data/Sheets/" + file), sheet, error)) << error;
      for (const SSheetRect& rect : sheet.rects) {
        CShManager::Get()->m_cElements.AddElement(CStringToID(rect.name.c_str()));
      }
    }
    CShManager::Get()->m_cElements.SetAllPermanent();
    for (const char* file : {"AI/AIDefaults.vqs", "AI/CharacterProfiles.vqs", "AI/HoleStrengths.vqs"}) {
      ASSERT_TRUE(CTableTextLoader().LoadFromFile(file, *CTable::s_pGlobalTable, false)) << file;
    }
    // The shipped scripted table events, which bring the menubar in at the human's turn.
    const char* events = "Commentary/ScriptedEvents.vqs";
    WriteDisc(events, ReadFile(std::string(VORN_SOURCE_DIR) + "/Data/" + events));
    ASSERT_TRUE(CTableTextLoader().LoadFromFile(events, *CTable::s_pGlobalTable, false));
    CScriptedEventManager::Get()->Init(CStringToID("Events"));
    gTestUseDefaultLevel();
    if (!Flow().m_bInitialized) {
      Flow().Init();
    }
    ShuffleRandom.SetSeed(642258283);
    GameRandom.SetSeed(314159);
    CardRandom.SetSeed(642258283);
    ASSERT_TRUE(Flow().InitLogicalGame());
    ASSERT_NE(Game(), nullptr);
    Flow().m_NodeManager.m_iNumPlayers = 9;
    Human()->SetAI(false);
    Human()->m_bIsLocal = true;
    Game()->SetKeyPlayer(Human());
    HUD()->Init(PG_TEXAS_HOLD_EM, HUD_NEW_LOOK);
    TakeShellSounds();
  }

  void TearDown() override {
    HUD()->Exit();
    gs_Poker.Close();
    CShellTest::TearDown();
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static std::string Source(const std::string& file) {
    return ReadFile(std::string(VORN_SOURCE_DIR) + "/Data/DATA.PAK/" + file);
  }

  static CGameFlow& Flow() { return CGameFlow::Get(); }
  static CPokerGame* Game() { return gs_Poker.GetGame(); }
  static CPokerHUD* HUD() { return CPokerHUD::Get(); }
  static CPokerPlayer* Human() { return Game()->GetPlayer(0); }
  static CShObject* Object(const char* name) { return CShManager::GetShObject(CStringToID(name), false); }
  static CShObjMenuQuad* Menu() { return CShObjMenuQuad::FromObject(Object("HMenu")); }
  static u32 ID(const char* name) { return CStringToID(name); }
  static int Queued(const char* name) {
    const CShObject* object = Object(name);
    return object != nullptr && object->m_pMorphQueue != nullptr ? object->m_pMorphQueue->m_iNumItems : 0;
  }

  // One frame of play: the session, the nudges, the HUD, the shell.
  static void PlayFrame() {
    gs_Poker.Update(1);
    Flow().HandleNudges();
    HUD()->Update();
    Frame(*CShManager::Get());
  }

  // Plays until the human is up, shown and waiting for his decision; false
  // after many frames.
  static bool PlayToHumansTurn() {
    for (int frame = 0; frame < 20000; ++frame) {
      const CPokerPlayer* up = Game()->GetWhoIsUp();
      if (Game()->GetState() == GS_BETTING && up == Human() && Game()->GetWhoIsDisplayed() == Human() &&
          Human()->m_IsDecided == DECISION_NOT_MADE && HUD()->m_iCurrentControllerIndex == HUD_CONTROL_MENUBAR) {
        return true;
      }
      PlayFrame();
    }
    return false;
  }

  // The shell's pointer (the "Default" cursor) and the HUD's pictures the pointer finds, at
  // their sizes on the sheet; before the player's turn, whose menubar shows the pointer.
  void DefinePointer() {
    WriteDisc("cursors.vqs", "ShellCursors = [ { name = Default; Sprite = Pointer; } ];");
    ASSERT_TRUE(CTableTextLoader().LoadFromFile("cursors.vqs", *CTable::s_pGlobalTable, false));
    CShElement* panel = CShManager::Get()->m_cElements.GetElement(ID("HUDButtonPanel"));
    ASSERT_NE(panel, nullptr);
    panel->m_fElementW = 96.0f;
    panel->m_fElementH = 40.0f;
  }
  // One shell frame with remote 0's pointer moved to (x, y) and its A pressed and held, or not.
  static void PointAt(f32 x, f32 y, bool a) {
    CInputSys& input = *CInputSys::Get();
    const CShCursor& cursor = *CShManager::Get()->GetCursor(0);
    CPad& pointer = input.m_aMousePad[0];
    pointer.m_fStickX = x - cursor.m_fUnclampedPosX;
    pointer.m_fStickY = y - cursor.m_fUnclampedPosY;
    pointer.m_iLatchedUnmapped = pointer.m_iLatchedMapped = a ? 1u << PAD_A : 0;
    input.m_aPads[0].m_iHeldNowUnmapped = pointer.m_iHeldNowUnmapped = a ? 1u << PAD_A : 0;
    Frame(*CShManager::Get());
    pointer.m_fStickX = pointer.m_fStickY = 0.0f;
  }
  // The middle of an object on the screen.
  static void MiddleOf(CShObject* object, f32& x, f32& y) {
    const CVec3f at = object->GetDisplayPos();
    x = at.mAxis[0] + 0.5f * object->GetWidth();
    y = at.mAxis[1] + 0.5f * object->GetHeight();
  }

  // A press of a remote button on the default pad, taken by the HUD's control
  // at the next frame.
  static void Press(EPadButton button) {
    CPad* pad = gGetDefaultControlPad();
    pad->m_iLatchedMapped |= 1u << button;
    pad->m_iLatchedUnmapped |= 1u << button;
  }
  // The press reaches the HUD part that owns the input at the next shell frame.
  static void PressOnHUD(EPadButton button) {
    HUD()->Update();
    Press(button);
    Frame(*CShManager::Get());
  }
};
