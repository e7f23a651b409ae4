// The HUD's seat boxes and player tags filled from the table: picture, winner
// shimmer, button, name, money, winner and action texts, hole cards, discards
// and the all-in percentages. Whether a box shows at all is Update's business.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PlainName.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/PokerHUDObjects.h"
#include "Game/Code/Shell/HUDProviders.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

const u32 kHUDDealerButton = 0xDA6D1D1F;
// Indexed by gHUDButtonOf: none, big blind, small blind, dealer. Entry 0 must stay 0, because
// ShowSprite hides the sprite for it.
const u32 kHUDBlindButtons[4] = {0, ConstCStringToID("BB_Icon"), ConstCStringToID("SB_Icon"), kHUDDealerButton};

namespace {

u32 ID(const char* name) { return CStringToID(name); }

const u32 kLocalPicture = 0x7DA1E6CE;
const u32 kOtherPicture = 0xD058E446;
// Takes the same index as kHUDBlindButtons, but here entry 0 is a real sprite: a tag without a
// button gets that picture instead of being hidden.
const u32 kTagButtons[4] = {0x9B5778C9, 0x825D0588, 0x39E653BA, 0xF1477C02};

bool Is(const CShObject* object, const char* type) { return object != nullptr && object->GetType() == ID(type); }

CShObject* Next(CShObject* object) { return object != nullptr ? object->m_pNextSiblingObject : nullptr; }

CShObject* ChildAt(CShObject* object, int index) {
  return object != nullptr ? object->GetChildByIndex(index) : nullptr;
}

// The caller must have checked that the object is a sprite. The show function is cleared so that
// none stays attached beside the sprite set here. Sprite 0 hides the object.
void ShowSprite(CShObject* object, u32 sprite) {
  CShObjSprite* shown = static_cast<CShObjSprite*>(object);
  shown->m_pFuncShow = nullptr;
  shown->SetSprite(sprite);
  gHUDSend(object, sprite != 0 ? ShMsg().Unhide : ShMsg().Hide);
}

// The string's provider parameters name the seat.
void SetSeat(CShObject* object, int seat) {
  CShObjString* string = static_cast<CShObjString*>(object);
  CTable* params = nullptr;
  // The parameter table is made on the first call and reused afterwards. It lives in the string's
  // own tags, which is why the string can keep a pointer to it.
  if (!string->m_cTags.TryToGetTable(ID("ShowStringParams"), params)) {
    params = string->m_cTags.AddTable(ID("ShowStringParams"));
  }
  params->AddInteger(ID("SeatNum"), seat);
  string->m_pCachedShowStringParams = params;
}

// The string shows what the provider gives for the seat now; empty when it
// gives nothing.
void SetProvided(CShObject* object, ScriptFunction provider, CTable& scratch, int seat) {
  // One table carries the parameters in and the result out. It is emptied first, or a "value" left
  // by an earlier seat could pass for this seat's text.
  scratch.DeleteAllItems();
  scratch.AddInteger(ID("SeatNum"), seat);
  const char* text = "";
  // No provider, a provider that returns 0 and a missing "value" all end in the empty text, so
  // callers may pass a null provider to clear the string.
  if (provider == nullptr || provider(object, &scratch) == 0 || !scratch.TryToGetString(ID("value"), text)) {
    text = "";
  }
  gHUDSetText(object, text);
}

// The string runs the provider every frame.
void SetLive(CShObject* object, const char* provider) {
  // The object must be a CShObjString, and where the provider works for a seat, SetSeat has to
  // have stored it on the string.
  static_cast<CShObjString*>(object)->SetStringByName(ID(provider));
}

bool IsDiscardNudge(eNudgeTypes nudge) { return nudge == NS_DISCARD_HUMAN_CARDS || nudge == NS_DISCARD_CPU_CARDS; }

}  // namespace

void CPokerHUD::UpdateAllPlayerInfoBoxes(bool showWinners) {
  CPokerGame* game = gs_Poker.GetGame();
  if (game == nullptr) {
    return;
  }
  // This one scratch table serves the seats in turn and then UpdatePlayerTags. It is deleted at
  // the end of the method, so a return added in between would leave it in the global table.
  CTable* scratch = CTable::s_pGlobalTable->AddUniqueTable();
  const int best = gHUDBestShowdownScore(*game);
  // An all-in showdown counts from two players up; with 0 or 1 the percentages stay blank and the
  // action texts follow the usual rules.
  const bool allInShowdown = game->mNumPlayersInAllInShowDown > 1;
  const eNudgeTypes nudge = game->m_Nudge.mActiveNudge;

  CShObject* first = m_pPlayerInfoBoxes != nullptr ? m_pPlayerInfoBoxes->GetChildObject() : nullptr;
  CShObject* box = first;
  // The seat number is simply the box's place among its siblings, so the order of the boxes in the
  // screen must be the order of the seats.
  for (int seat = 0; box != nullptr; ++seat) {
    CPokerPlayer* player = gHUDPlayerAtSeat(seat);
    if (player == nullptr) {
      gHUDSend(box, ShMsg().Hide);
    } else {
      const CHand* hand = gHUDShownHand(player);
      const bool winner = showWinners && hand->IsBestOrEqualHand(hand->m_Score, best);
      const bool local = gHUDIsLocalHuman(player);
      CShObject* frame = box->GetChildObject();
      // While winners are shown, only winning or not decides the frame's morph, and folding is not
      // looked at. At other times it is folding alone.
      const CTable* state = showWinners ? (winner ? m_pMorphInfoBox_IsHandWinner : m_pMorphInfoBox_IsNotHandWinner)
                                        : (player->m_bIsFolded ? m_pMorphInfoBox_IsFolded : m_pMorphInfoBox_IsNotFolded);
      gHUDMorph(frame, state, MIS_FINISHQUEUE);

      // From here the parts are reached by position, one Next per part. The step is taken even
      // when a part has the wrong type, so one odd part doesn't shift those after it. Adding or
      // removing a part in the layout means changing this chain.
      CShObject* child = ChildAt(ChildAt(frame, 0), 2);
      // 1. The picture (no webcam on this console).
      if (Is(child, "CShObjSprite")) {
        static_cast<CShObjSprite*>(child)->SetSprite(local ? kLocalPicture : kOtherPicture);
      }
      // 2. The winner's shimmer.
      child = Next(child);
      if (Is(child, "CShObjSprite")) {
        gHUDMorph(child, winner ? m_pMorphShowShimmer : m_pMorphHideShimmer, MIS_INTERPOLATE);
      }
      // 3. The dealer or blind button.
      child = Next(child);
      if (Is(child, "CShObjSprite")) {
        // Sprite 0 takes the button away while winners are shown, whatever the player holds.
        ShowSprite(child, showWinners ? 0 : kHUDBlindButtons[gHUDButtonOf(*player)]);
      }
      // 4. The name, a copy that outlives the game's player.
      child = Next(child);
      if (Is(child, "CShObjString")) {
        SetSeat(child, seat);
        gHUDSetText(child, showWinners ? "" : CPlainName(player->m_Name).c_str());
      }
      // 5. The money, live.
      child = Next(child);
      if (Is(child, "CShObjString")) {
        SetSeat(child, seat);
        if (showWinners) {
          gHUDSetText(child, "");
        } else {
          // The seat was stored just above, so the provider can tell whose money to give whenever
          // the string asks again.
          SetLive(child, "HUDGetPlayerMoney");
        }
      }
      // 6. The winner text.
      child = Next(child);
      if (Is(child, "CShObjString")) {
        SetSeat(child, seat);
        SetProvided(child, showWinners ? m_pFuncHUDGetWinnerString : nullptr, *scratch, seat);
      }
      // 7. The action text.
      child = Next(child);
      if (Is(child, "CShObjString")) {
        SetSeat(child, seat);
        // The order of the cases matters: the winning hand comes before everything, then the blank
        // of an all-in showdown or a coming deal, then the discards, and the ordinary action text
        // only when none of these holds.
        if (showWinners) {
          SetProvided(child, m_pFuncHUDGetWinningHandString, *scratch, seat);
        } else if (allInShowdown || nudge == NS_WAITING_TO_DEAL) {
          gHUDSetText(child, "");
        } else if (IsDiscardNudge(nudge)) {
          char text[31];
          const int discarded = hand->FigureNumCardsDiscarded();
          // A count from 0 to 9 is taken as a discard already made: 3 gives "Discarded 3" and 0
          // gives "Discarded 0". A count outside that range, such as -1, gives the waiting text.
          if (discarded >= 0 && discarded <= 9) {
            std::snprintf(text, sizeof(text), "Discarded %d", discarded);
          } else {
            std::snprintf(text, sizeof(text), "Waiting to Discard");
          }
          gHUDSetText(child, text);
        } else {
          SetProvided(child, m_pFuncHUDGetPlayerActionText, *scratch, seat);
          // The text is set once for everyone. For a player with m_bIsUp set the string is then
          // bound to the provider, so it can change between two calls of this method.
          if (player->m_bIsUp) {
            SetLive(child, "HUDGetPlayerActionText");
          }
        }
      }
      // 8. The sitting-out text belongs to another platform's layout.
      child = Next(child);
      // 9. The hole cards: a folded computer player's stay empty.
      child = Next(child);
      if (Is(child, "CShObjContainer")) {
        static_cast<CShObjContainer*>(child)->m_iChildrenParameterIndex = seat;
        // A local human who has folded still has his cards looked up; the cards of any other
        // folded player get sprite 0.
        const bool empty = player->m_bIsFolded && !local;
        CShObject* firstCard = child->GetChildObject();
        for (CShObject* card = firstCard; card != nullptr;) {
          if (Is(card, "CShObjSprite")) {
            u32 sprite = 0;
            if (!empty && m_pFuncHUDGetPlayerCard != nullptr) {
              // The provider gets the card's own tags as its parameters and answers in the same
              // table under "Element". The copy keeps the card's tags unchanged, and the sprite
              // stays 0 when the provider returns 0.
              scratch->CopyTable(card->m_cTags);
              if (m_pFuncHUDGetPlayerCard(card, scratch) != 0) {
                scratch->TryToGetSysID(ID("Element"), sprite);
              }
            }
            static_cast<CShObjSprite*>(card)->m_pFuncShow = nullptr;
            static_cast<CShObjSprite*>(card)->SetSprite(sprite);
          }
          card = card->m_pNextSiblingObject != firstCard ? card->m_pNextSiblingObject : nullptr;
        }
      }
      // 10. The cards discarded, in draw games only.
      child = Next(child);
      // Only the draw games' layout has this string, so only there may the chain take the extra
      // step. In other games the child is already the mark of part 11, and a step here would put
      // 11 and 12 out of place.
      if (gHUDIsDrawGame(game->m_GameType)) {
        if (Is(child, "CShObjString")) {
          // Room for one digit and the terminator, which is why only counts from 0 to 9 are
          // printed. Others leave the blank.
          char text[2] = " ";
          const int discarded = hand->FigureNumCardsDiscarded();
          if (discarded >= 0 && discarded <= 9) {
            std::snprintf(text, sizeof(text), "%d", discarded);
          }
          gHUDSetText(child, text);
        }
        child = Next(child);
      }
      // 11. The sure winner's mark and 12. the chance of the others.
      const int percent = static_cast<int>(player->m_DisplayedWinPercentage);
      const bool showChance = !showWinners && allInShowdown;
      if (Is(child, "CShObjSprite")) {
        ShowSprite(child, showChance && percent == 100 ? ID("CheckMark") : 0);
      }
      child = Next(child);
      if (Is(child, "CShObjString")) {
        char text[16] = " ";
        // Compares the uncut value, so a chance of exactly 0 or 100 prints nothing and 100 is left
        // to the mark.
        if (showChance && player->m_DisplayedWinPercentage > 0.0f && player->m_DisplayedWinPercentage < 100.0f) {
          // A small but real chance is never shown as zero: 0.4 is cut to 0 and printed as " 1%".
          // 99.6 gives "99%", and 7 gives " 7%" with the leading blank.
          std::snprintf(text, sizeof(text), "%2d%%", percent < 1 ? 1 : percent);
        }
        child->m_cTags.AddString(ID("value"), text);
        gHUDSetText(child, text);
      }
    }
    box = box->m_pNextSiblingObject != first ? box->m_pNextSiblingObject : nullptr;
  }
  UpdatePlayerTags(*scratch);
  CTable::s_pGlobalTable->Delete(scratch->GetName());
}

// Runs at the end of UpdateAllPlayerInfoBoxes and borrows its scratch table, whose contents it
// overwrites. As with the boxes, a tag's place among its siblings is its seat.
void CPokerHUD::UpdatePlayerTags(CTable& scratch) {
  CShObject* first = m_pPlayerTags != nullptr ? m_pPlayerTags->GetChildObject() : nullptr;
  CShObject* tag = first;
  for (int seat = 0; tag != nullptr; ++seat) {
    const CPokerPlayer* player = gHUDPlayerAtSeat(seat);
    if (player == nullptr) {
      // The hidden flag is looked at first, so a message goes out only when the tag really has to
      // change.
      if (!tag->m_bHidden) {
        gHUDSend(tag, ShMsg().Hide);
      }
    } else {
      if (tag->m_bHidden) {
        gHUDSend(tag, ShMsg().Unhide);
      }
      CShObject* texts = tag->GetChildObject();
      // The name is the second child of the first text group, and the action the second child of
      // the next group. ChildAt passes null along, so a missing level ends in a failed type check.
      CShObject* name = ChildAt(ChildAt(texts, 0), 1);
      if (Is(name, "CShObjString")) {
        gHUDSetText(name, CPlainName(player->m_Name).c_str());
      }
      CShObject* action = ChildAt(ChildAt(texts, 1), 1);
      if (Is(action, "CShObjString")) {
        SetSeat(action, seat);
        SetProvided(action, m_pFuncHUDGetPlayerActionText, scratch, seat);
        if (player->m_bIsUp) {
          SetLive(action, "HUDGetPlayerActionText");
        }
      }
      // The button hangs on the tag itself, beside the text groups and not inside them.
      CShObject* button = ChildAt(tag, 1);
      if (Is(button, "CShObjSprite")) {
        static_cast<CShObjSprite*>(button)->SetSprite(kTagButtons[gHUDButtonOf(*player)]);
      }
    }
    tag = tag->m_pNextSiblingObject != first ? tag->m_pNextSiblingObject : nullptr;
  }
}

void CPokerHUD::FadeOutPlayerInfoBox(int seat) { FadePlayerInfoBox(seat, false); }
void CPokerHUD::FadeInPlayerInfoBox(int seat) { FadePlayerInfoBox(seat, true); }

void CPokerHUD::FadePlayerInfoBox(int seat, bool shown) {
  CShObject* box = m_pPlayerInfoBoxes != nullptr ? m_pPlayerInfoBoxes->GetChildByIndex(seat) : nullptr;
  CShObject* bet = m_pPlayerBetAmounts != nullptr ? m_pPlayerBetAmounts->GetChildByIndex(seat) : nullptr;
  // The box and the bet amount fade together or not at all. The seat range also guards the write
  // to m_bPlayerInfoBoxIsShown below.
  if (box == nullptr || bet == nullptr || seat < 0 || seat >= kNumSeats) {
    return;
  }
  m_bPlayerInfoBoxIsShown[seat] = shown;
  gHUDMorph(box, shown ? m_pShowMorph : m_pHideMorph, MIS_APPEND);
  gHUDMorph(bet, shown ? m_pShowMorph : m_pHideMorph, MIS_APPEND);
}
