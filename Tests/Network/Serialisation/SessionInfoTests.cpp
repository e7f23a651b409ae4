/*
 * Checks that a session description survives being written and read back, tags included, while its
 * id stays behind. It also checks copying between descriptions and that truncated data is refused.
 * Both tests write into the shared buffer and then read from the same memory.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MatchMaking/CNetSessionInfo.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysID.h"

namespace {

alignas(4) u8 s_aBuffer[512];

TEST(SessionInfo, TravelsWithItsTagsButNotItsId) {
  CNetSessionInfo sent;
  sent.SetName(0x1234);
  std::strcpy(sent.m_gameName, "Friday game");
  sent.m_conInfo = CNetConnectionInfo(0x7F000001, 27415);
  sent.m_iNumPlayers = 2;
  sent.m_iMaxPlayers = 8;
  sent.m_bIsInvite = true;
  sent.m_cTags.AddInteger(CStringToID("Level"), 3);

  CNetBuffer writer(s_aBuffer, sizeof s_aBuffer);
  ASSERT_TRUE(sent.Serialize(writer));
  CNetBuffer reader(static_cast<const u8*>(s_aBuffer), sizeof s_aBuffer);
  reader.AddFilledSize(writer.GetFilledSize());
  CNetSessionInfo received;
  // A non-zero id beforehand shows that reading resets it instead of leaving it alone.
  received.SetName(0x9999);
  ASSERT_TRUE(received.Deserialize(reader));
  EXPECT_EQ(received.GetName(), 0u) << "reading clears, and the id does not travel";
  EXPECT_STREQ(received.m_gameName, "Friday game");
  EXPECT_TRUE(received.m_conInfo == sent.m_conInfo);
  EXPECT_EQ(received.m_iMaxPlayers, 8u);
  // Never set on the sender, so this is the default value making the trip.
  EXPECT_TRUE(received.m_bWebCamAllowed);
  EXPECT_TRUE(received.m_bIsInvite);
  EXPECT_EQ(received.m_cTags.GetInteger(CStringToID("Level"), true), 3);

  CNetSessionInfo copy;
  copy.SetName(7);
  copy.CopyInfo(received);
  // Copying onto itself must not empty the tags before they are read.
  copy.CopyInfo(copy);
  EXPECT_EQ(copy.GetName(), 7u) << "CopyInfo keeps the id";
  EXPECT_EQ(copy.m_cTags.GetInteger(CStringToID("Level"), true), 3);
}

TEST(SessionInfo, ACutShortDescriptionFails) {
  CNetSessionInfo sent;
  std::strcpy(sent.m_gameName, "Short");
  CNetBuffer writer(s_aBuffer, sizeof s_aBuffer);
  ASSERT_TRUE(sent.Serialize(writer));
  // Tries each length from 0 to one byte short of the whole, so a cut inside any field has to be
  // noticed.
  for (u32 size = 0; size < writer.GetFilledSize(); ++size) {
    CNetBuffer reader(static_cast<const u8*>(s_aBuffer), sizeof s_aBuffer);
    reader.AddFilledSize(size);
    CNetSessionInfo received;
    EXPECT_FALSE(received.Deserialize(reader)) << size;
  }
}

}  // namespace
