// The level manager's network side: the match filters, the observer wish and its message.
#include <vector>

#include "Game/Levels/LevelFixture.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"

namespace level_test {
namespace {

using CNetFilterTest = CLevelTest;

TEST_F(CNetFilterTest, AClearedFilterKeepsItsValueButWritesNothing) {
  // 77 is a mark: a getter that answers false must leave the caller's value as it was.
  unsigned long buyIn = 77;
  EXPECT_FALSE(Levels()->GetBuyInNetFilter(buyIn)) << "a new filter is not set";
  Levels()->SetBuyInNetFilter(5000);
  Levels()->ClearBuyInNetFilter();
  EXPECT_FALSE(Levels()->GetBuyInNetFilter(buyIn));
  EXPECT_EQ(buyIn, 77u);
  Levels()->SetBuyInNetFilter(5000);
  EXPECT_TRUE(Levels()->GetBuyInNetFilter(buyIn));
  EXPECT_EQ(buyIn, 5000u);

  Levels()->SetWebCamAllowedNetFilter(true);
  // The filters share one value type, so a bool is stored as 1 or 0 and turned back by its getter.
  EXPECT_EQ(Levels()->m_netFilters[CLevelManager::NETFILTER_WEBCAM_ALLOWED].value, 1u);
  bool allowed = false;
  EXPECT_TRUE(Levels()->GetWebCamAllowedNetFilter(allowed));
  EXPECT_TRUE(allowed);
  // Each filter has a place of its own.
  Levels()->SetLimitTypeNetFilter(BETLIMIT_POT_LIMIT);
  // Set after the limit type, so a shared place would show up as a wrong limit below. allowed is
  // still true from the last getter, so the false read back must have been written.
  Levels()->SetObserversAllowedNetFilter(false);
  eBetLimitType limit = BETLIMIT_NO_LIMIT;
  EXPECT_TRUE(Levels()->GetLimitTypeNetFilter(limit));
  EXPECT_EQ(limit, BETLIMIT_POT_LIMIT);
  EXPECT_TRUE(Levels()->GetObserversAllowedNetFilter(allowed));
  EXPECT_FALSE(allowed);
  ePokerGameType type = PG_OMAHA;
  EXPECT_FALSE(Levels()->GetPokerGameTypeNetFilter(type));
  EXPECT_EQ(type, PG_OMAHA);
  // The manager outlives the test, and the check for a new filter needs them all unset again. The
  // reference matters, as a copy would leave the array unchanged.
  for (CLevelManager::NetFilterValue& filter : Levels()->m_netFilters) {
    filter = CLevelManager::NetFilterValue();
  }
}

std::vector<u8> Written(const CNetMessage& message) {
  alignas(4) u8 bytes[16] = {};
  CNetBuffer buffer(bytes, sizeof bytes);
  EXPECT_TRUE(message.WriteToBuffer(buffer));
  // Returns just the filled part of the array, so a comparison also checks the message's length.
  return std::vector<u8>(bytes, bytes + buffer.GetFilledSize());
}

// A size below that of bytes gives a message cut short. It must not exceed bytes.size() or the 16
// bytes of the copy.
bool Read(const std::vector<u8>& bytes, size_t size, CNetMsg_ObserverStatus& out) {
  alignas(4) u8 copy[16] = {};
  std::copy(bytes.begin(), bytes.begin() + static_cast<long>(size), copy);
  CNetBuffer buffer(static_cast<const u8*>(copy), static_cast<u32>(size));
  buffer.AddFilledSize(static_cast<u32>(size));
  return out.CreateFromBuffer(buffer);
}

TEST_F(CNetFilterTest, TheObserverWishIsFiveBytesAndACutOneDoesNotRead) {
  CNetMsg_ObserverStatus status;
  status.m_bWantsToObserve = true;
  const std::vector<u8> bytes = Written(status);
  // The first four bytes are the message id with the highest byte first, 0x01F4 or 500, and the
  // fifth is the flag.
  EXPECT_EQ(bytes, (std::vector<u8>{0x00, 0x00, 0x01, 0xF4, 0x01}));
  CNetMsg_ObserverStatus read;
  ASSERT_TRUE(Read(bytes, bytes.size(), read));
  EXPECT_TRUE(read.m_bWantsToObserve);
  CNetMsg_ObserverStatus cut;
  // Four bytes hold the id but not the flag, so reading fails and the flag keeps its false.
  EXPECT_FALSE(Read(bytes, 4, cut));
  EXPECT_FALSE(cut.m_bWantsToObserve);
  std::vector<u8> otherID = bytes;
  otherID[3] = 0xF5;
  EXPECT_FALSE(Read(otherID, otherID.size(), cut)) << "message 501's id";
  // The refused id 501 must not replace the message's own.
  EXPECT_EQ(cut.m_iMsgID, static_cast<u32>(NETMSG_OBSERVER_STATUS));
  EXPECT_TRUE(CNetMsgRegistry::Get().IsMessageRegistered(NETMSG_OBSERVER_STATUS));
}

TEST_F(CNetFilterTest, TheObserverWishIsTheGlobalEntryAndThePayloadEveryJoinCarries) {
  // The peer points at a member of the manager, so a change of the wish shows in the next join
  // without installing the payload again.
  EXPECT_EQ(CNetGamePeer::Get().m_pConPayload, &Levels()->m_conPayload) << "installed by Init";
  Levels()->SetClientObserving(true);
  EXPECT_TRUE(CTable::s_pGlobalTable->GetBoolean(ID("ClientObserving"), false));
  EXPECT_TRUE(Levels()->IsClientObserving());
  // The flag is the last byte written, so back() reads the wish as it would be sent.
  EXPECT_EQ(Written(*CNetGamePeer::Get().m_pConPayload).back(), 1);
  Levels()->SetClientObserving(false);
  // Taking back the wish deletes the entry rather than storing false, so the look-up itself has to
  // fail.
  bool observing = true;
  EXPECT_FALSE(CTable::s_pGlobalTable->TryToGetBoolean(ID("ClientObserving"), observing)) << "deleted";
  EXPECT_FALSE(Levels()->IsClientObserving());
}

}  // namespace
}  // namespace level_test
