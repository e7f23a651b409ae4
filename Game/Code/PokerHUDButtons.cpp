// The HUD's action button pair, its hint button with the hint's result
// graphics, and the draw area of the draw games.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDButtons.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Shell/Code/ShMorphManager.h"
#include "Shell/Code/ShObjSprite.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"

namespace {

// The hint button's icon depends on mode and platform. Peeking has a Wii icon and one for the
// rest, while the plain hint has one icon for Wii and Xbox 360 together and one for the rest.
const u32 kHintPeekIconWii = 0x479A2755;
const u32 kHintPeekIcon = 0x58DD1C88;
const u32 kHintIconWiiX360 = 0x72346790;
const u32 kHintIcon = 0xEB3D362A;

u32 ID(const char* name) { return CStringToID(name); }

// Looks the object up by name on each call, so a part the screen lacks is skipped and the callers
// can go through their parts without checks of their own.
void SetShown(u32 name, bool shown) {
  if (CShObject* object = gHUDObject(name)) {
    gHUDSend(object, shown ? ShMsg().Unhide : ShMsg().Hide);
  }
}

// A button's text and icon: shown with the text, hidden without.
void SetButton(u32 text, u32 icon, const char* label) {
  // The text is written only when there is a label. On hiding, the old text stays on the hidden
  // object until the next label replaces it.
  if (label != nullptr) {
    gHUDSetText(text, label);
  }
  SetShown(text, label != nullptr);
  SetShown(icon, label != nullptr);
}

// On Xbox 360, for example, peeking gives kHintPeekIcon but the plain hint gives kHintIconWiiX360,
// so the two modes can't share one platform test.
u32 HintIcon(eHintButtonMode mode) {
  const EMajorPlatform platform = g_cEngineConfig.m_eEffectivePlatform;
  if (mode == HINT_BUTTON_PEEK_AT_CARDS) {
    return platform == MAJOR_PLATFORM_WII ? kHintPeekIconWii : kHintPeekIcon;
  }
  return platform == MAJOR_PLATFORM_WII || platform == MAJOR_PLATFORM_X360 ? kHintIconWiiX360 : kHintIcon;
}

}  // namespace

void gSetDrawCardLabels(CShObject* cardBox, CShObject* button, bool held) {
  // A discarded card's caption becomes blanks. The button names the opposite action: a held card
  // offers DISCARD, any other HOLD.
  gHUDSetText(cardBox != nullptr ? cardBox->GetChildByIndex(kDrawCardCaptionChild) : nullptr, held ? "HELD" : "    ");
  gHUDSetText(button, held ? "DISCARD" : "HOLD");
}

// A null text hides that button, but its mode is stored all the same. In demo mode or without
// TheActionButton nothing changes, neither the modes nor the control. The f32 is ignored.
void CPokerHUD::EnableActionButton(f32, const char* text1, eActionButtonMode mode1, const char* text2,
                                   eActionButtonMode mode2) {
  if (gIsDemoMode() != 0 || gHUDObject("TheActionButton") == nullptr) {
    return;
  }
  m_ActionButton1Mode = mode1;
  m_ActionButton2Mode = mode2;
  SetButton(kActionButton1Text, kActionButton1Icon, text1);
  SetButton(kActionButton2Text, kActionButton2Icon, text2);
  m_bWantsControl[HUD_CONTROL_ACTIONBUTTON] = true;
}

// The buttons leave the screen with their control.
void CPokerHUD::DisableActionButton() {
  if (gIsDemoMode() != 0) {
    return;
  }
  // The control is given up before the screen is checked, so the claim ends even when
  // TheActionButton is missing. The two modes keep their last values.
  m_bWantsControl[HUD_CONTROL_ACTIONBUTTON] = false;
  if (gHUDObject("TheActionButton") != nullptr) {
    SetButton(kActionButton1Text, kActionButton1Icon, nullptr);
    SetButton(kActionButton2Text, kActionButton2Icon, nullptr);
  }
}

// Touches the second button's text alone. Its icon and mode stay as EnableActionButton or
// DisableActionButton left them.
void CPokerHUD::SetActionButton2String(const char* text) {
  if (text != nullptr) {
    gHUDSetText(kActionButton2Text, text);
  }
  SetShown(kActionButton2Text, text != nullptr);
}

void CPokerHUD::EnableHintButton(f32, eHintButtonMode mode) {
  if (gIsDemoMode() != 0 || gHUDObject("TheHint") == nullptr) {
    return;
  }
  const bool peek = mode == HINT_BUTTON_PEEK_AT_CARDS;
  gHUDSetText(kHintLine1, peek ? "PEEK" : "SHOW");
  gHUDSetText(kHintLine2, peek ? "AT CARDS" : "HINT");
  SetShown(kHintThirdChild, true);
  CShObject* icon = gHUDObject(kHintIconSprite);
  // The type must match before the cast, since the lookup by name gives a plain CShObject.
  if (icon != nullptr && icon->GetType() == ID("CShObjSprite")) {
    static_cast<CShObjSprite*>(icon)->SetSprite(HintIcon(mode));
  }
  SetShown(kHintIconSprite, true);
  SetShown(kHintLine1, true);
  SetShown(kHintLine2, true);
  // The result graphics of an earlier hint must not stand beside a newly offered button.
  HideCFGraphic();
}

// Hides the button's own parts only. The result graphics stay, so a caller that wants them gone
// too also calls HideCFGraphic, as BuildMenubar does.
void CPokerHUD::DisableHintButton() {
  const u32 kParts[] = {kHintLine1, kHintLine2, kHintThirdChild, kHintIconSprite};
  for (u32 part : kParts) {
    SetShown(part, false);
  }
}

void CPokerHUD::HideCFGraphic() {
  const CTable* morph = CMorphManager::GetMorph(ID("morphHideCFHint"));
  gHUDMorph(gHUDObject(kHintBetOrCallGraphic), morph, MIS_FINISHQUEUE);
  gHUDMorph(gHUDObject(kHintFoldGraphic), morph, MIS_FINISHQUEUE);
}

void CPokerHUD::InitDrawArea() {
  CShObject* area = gHUDObject("TheDrawArea");
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* key = game != nullptr ? game->GetKeyPlayer() : nullptr;
  if (area == nullptr || key == nullptr) {
    return;
  }
  // The area carries the key player's index in its tags, so the player whose cards it shows can be
  // told from the object itself.
  area->m_cTags.AddInteger(kDrawAreaPlayerTag, key->m_PlayerIndex);
  CShObject* container = area->GetChildByName(kDrawCardContainer);
  CShObject* first = container != nullptr ? container->GetChildObject() : nullptr;
  CShObject* box = first;
  // Box i shows card i of the hand, so the boxes must stand in hand order. The walk ends after
  // kMaxCards boxes even if the container holds more.
  for (int i = 0; box != nullptr && i < CHand::kMaxCards; ++i) {
    CShObject* sprite = box->GetChildByIndex(kDrawCardSpriteChild);
    if (sprite != nullptr && sprite->GetType() == ID("CShObjSprite")) {
      static_cast<CShObjSprite*>(sprite)->SetSprite(gCardToImageID(key->GetCurrentHand()->GetCard(i), MEDIUM_CARD));
    }
    gSetDrawCardLabels(box, box->GetChildByIndex(kDrawCardButtonChild), key->GetCardHoldMode(i) != 0);
    // The siblings form a ring: the one after the last is the first again. Without this test the
    // walk would start over on boxes already filled.
    box = box->m_pNextSiblingObject != first ? box->m_pNextSiblingObject : nullptr;
  }
}
