/*
 * Tests file transfer between a host and one client in a running game, and the reading of its
 * messages from raw bytes. An offer goes from SendFileTo to the other side's evaluator, which
 * accepts or declines it; an accepted file follows in acknowledged chunks of up to 1024 bytes.
 * Test evaluators record the callbacks on both sides, and the tests compare these with the
 * transfer status and the packets the client received. Both sides share a frame clock that moves
 * only when a test runs a frame, so pacing can be checked to the millisecond.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NetFileTransfer/CNetFileEvaluator.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetMessages/CNetFileTransferMessages.h"
#include "Network/GamePeerHarness.h"
#include "Support/WaitUntil.h"
#include "System/Core/SysID.h"

namespace {
typedef CNetFileTransfer FT;

// Both sides of the session have an evaluator for kHead from the start. kTexture has none until a
// test registers one, so it serves as the type nobody handles.
const u32 kHead = CStringToID("CustomHead");
const u32 kTexture = CStringToID("RoomTexture");

// Accepts files up to its limit into vectors and records every callback.
class CTestEvaluator : public CNetFileEvaluator {
 public:
  struct SCancel {
    u32 m_iHandle;
    u32 m_iReason;
    bool m_bRemote;
  };
  // The limit applies to files offered to this evaluator; its own side may still offer a larger
  // one, as the declined offers show.
  explicit CTestEvaluator(u32 type, u32 maxSize = 64 * 1024) : CNetFileEvaluator(type, maxSize) {}
  bool ValidateTransferRequest(u32, const CNetFileRequest&, u32& reason) override {
    ++m_iValidations;
    // One field holds both the answer and the reason: 0 accepts, and any other value declines and
    // is passed on as the reason.
    reason = m_iDeclineReason;
    return m_iDeclineReason == 0;
  }
  u8* AllocateFileBuffer(u32, u32 size) override {
    if (m_bFailAllocation) {
      return nullptr;
    }
    // The evaluator owns the memory and has one vector for all files. A larger second file may
    // move the buffer, and freeing the first would then fail the address check below.
    m_memory.assign(size, 0xEE);
    return m_memory.data();
  }
  void FreeFileBuffer(u32, u8* pBuffer, u32) override {
    // Only checked and counted. The vector keeps its bytes, so a test can still look at them after
    // the free.
    EXPECT_EQ(m_memory.data(), pBuffer);
    ++m_iFrees;
  }
  void OnTransferStarted(u32 handle, u32, FT::EStatus) override { m_started.push_back(handle); }
  void OnTransferFinished(u32 handle, u32) override { m_finished.push_back(handle); }
  void OnTransferCancelled(u32 handle, u32, u32 reason, bool bRemote) override {
    m_cancelled.push_back({handle, reason, bRemote});
  }

  u32 m_iDeclineReason = 0;
  bool m_bFailAllocation = false;
  u32 m_iValidations = 0;
  u32 m_iFrees = 0;
  std::vector<u8> m_memory;
  std::vector<u32> m_started;
  std::vector<u32> m_finished;
  std::vector<SCancel> m_cancelled;
};

std::vector<u8> Pattern(u32 size) {
  std::vector<u8> data(size);
  for (u32 i = 0; i < size; ++i) {
    // The bytes run 3, 10, 17 and so on and wrap at 256: index 36 gives 255 and index 37 gives 6.
    data[i] = static_cast<u8>(i * 7 + 3);
  }
  return data;
}

// A host and one client (peer 1) in a game, each with file transfer and an evaluator for
// custom heads, on a frame clock that the test moves.
class FileTransferSession : public ::testing::Test {
 protected:
  void SetUp() override {
    m_clock.m_system.m_iTimeOfFrame = 1000;
    // The session comes first, because Init refuses a peer that is not initialised.
    ASSERT_TRUE(StartSession(m_host, {&m_client}));
    // Room for two evaluators and four transfers. One test registers a second evaluator and
    // another fills all four transfer slots, so smaller numbers would break them.
    ASSERT_TRUE(m_hostFT.Init(2, 4, &m_host.m_peer));
    ASSERT_TRUE(m_clientFT.Init(2, 4, &m_client.m_peer));
    ASSERT_TRUE(m_hostFT.RegisterFileEvaluator(&m_hostHeads));
    ASSERT_TRUE(m_clientFT.RegisterFileEvaluator(&m_clientHeads));
  }

  void Frame(u32 stepMs) {
    // The peers update before the transfers, and the clock moves last, so both sides see the same
    // time within a frame. A step of 0 lets messages travel without time passing.
    m_host.Update();
    m_client.Update();
    m_hostFT.Update();
    m_clientFT.Update();
    m_clock.m_system.m_iTimeOfFrame += stepMs;
  }
  // Runs frames of 1 ms until the condition holds; whether it did.
  bool Run(const std::function<bool()>& condition) {
    return WaitUntil([&] {
      // Tested before the frame runs, so a condition that already holds costs no time on the
      // clock.
      if (condition()) {
        return true;
      }
      Frame(1);
      return false;
    });
  }
  u32 Offer(const std::vector<u8>& data, u32 rate = 512, u32 type = kHead, u32 name = CStringToID("Head1")) {
    // Two calls with the default type and name offer the same file, and the second is refused
    // while the first handle is open.
    CNetFileRequest request(type, name, rate, static_cast<u32>(data.size()));
    return m_hostFT.SendFileTo(1, request, data.data());
  }
  // The packets of one message id the client received, in order.
  std::vector<std::vector<u8>> ClientReceived(u32 id) const {
    std::vector<std::vector<u8>> packets;
    for (const SNetRecord* r : m_client.m_net.Received()) {
      // The length is tested before the first word is read, so a packet of under four bytes is
      // passed over.
      if (r->m_iChannel == CNetGamePeer::GAME_CHANNEL && r->m_data.size() >= 4 &&
          CGameConsole::Word(r->m_data, 0) == id) {
        packets.push_back(r->m_data);
      }
    }
    return packets;
  }
  u32 ClientHandleOnHost() { return m_host.Entry(1)->iNetHandle; }

  SFrameClock m_clock;
  CGameConsole m_host{"Host"};
  CGameConsole m_client{"Client"};
  CTestEvaluator m_hostHeads{kHead};
  CTestEvaluator m_clientHeads{kHead};
  // Declared last and so destroyed first, while the peers and evaluators they were given still
  // exist.
  FT m_hostFT;
  FT m_clientFT;
};

TEST_F(FileTransferSession, AFileOf2500BytesGoesOutIn1024_1024And452AndArrivesIdentical) {
  const std::vector<u8> data = Pattern(2500);
  const u32 sendHandle = Offer(data);
  ASSERT_NE(FT::INVALID_HANDLE, sendHandle);
  // No frame has run yet, so the client cannot have answered the offer.
  EXPECT_EQ(FT::STATUS_REQUESTING_SEND, m_hostFT.GetTransferStatus(sendHandle, nullptr));
  ASSERT_TRUE(Run([&] { return m_clientHeads.m_finished.size() == 1; }));

  const std::vector<std::vector<u8>> chunks = ClientReceived(NETMSG_FILE_TRANSFER_CHUNK);
  ASSERT_EQ(3u, chunks.size());
  const u32 sizes[] = {1024, 1024, 452};
  for (u32 i = 0; i < 3; ++i) {
    // Five words of header, 20 bytes, come before the data: message id, type, name, size at byte
    // 12 and sequence at byte 16. The sequence counts from 1.
    EXPECT_EQ(20u + sizes[i], chunks[i].size());
    EXPECT_EQ(sizes[i], CGameConsole::Word(chunks[i], 12));
    EXPECT_EQ(i + 1, CGameConsole::Word(chunks[i], 16));
  }
  EXPECT_EQ(FT::STATUS_SENT, m_hostFT.GetTransferStatus(sendHandle, nullptr));
  // Each side is called back with its own handle; the client's handle for the same file is taken
  // from its own evaluator below.
  EXPECT_EQ(std::vector<u32>{sendHandle}, m_hostHeads.m_finished);

  const u32 receiveHandle = m_clientHeads.m_finished[0];
  f32 progress = 0.0f;
  EXPECT_EQ(FT::STATUS_RECEIVED, m_clientFT.GetTransferStatus(receiveHandle, &progress));
  EXPECT_EQ(1.0f, progress);
  CNetBuffer file;
  ASSERT_TRUE(m_clientFT.GetFileBuffer(receiveHandle, file));
  ASSERT_EQ(2500u, file.GetFilledSize());
  EXPECT_EQ(0, std::memcmp(data.data(), file.GetFilledBuffer(), data.size()));

  // Finished transfers cannot be cancelled; closing gives the memory back.
  EXPECT_FALSE(m_hostFT.CancelTransfer(sendHandle, 0, true, false));
  EXPECT_FALSE(m_clientFT.CancelTransfer(receiveHandle, 0, true, false));
  EXPECT_TRUE(m_hostHeads.m_cancelled.empty());
  m_clientFT.CloseHandle(receiveHandle);
  // The memory stays with the finished transfer until its handle is closed, which is why
  // GetFileBuffer could still reach it.
  EXPECT_EQ(1u, m_clientHeads.m_iFrees);
  EXPECT_EQ(FT::STATUS_UNKNOWN, m_clientFT.GetTransferStatus(receiveHandle, nullptr));
}

TEST_F(FileTransferSession, RatesAreClampedAndChunksArePacedByTheirInterval) {
  struct SCase {
    u32 m_iRequested;
    u32 m_iSent;
    u32 m_iInterval;
  };
  // Rates are held between 16 and 512. The interval is 8192 / rate, the 8192 bits of a full chunk:
  // 8192 / 16 = 512 ms, 8192 / 512 = 16 ms and 8192 / 64 = 128 ms.
  const SCase cases[] = {{5, 16, 512}, {1000, 512, 16}, {64, 64, 128}};
  u32 n = 0;
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.m_iRequested);
    const std::vector<u8> data = Pattern(3 * 1024);
    // Each case needs a name of its own, as the handles stay open and an open handle blocks the
    // same file. The three cases fit in the four slots.
    CNetFileRequest request(kHead, CStringToID("Paced") + n, test.m_iRequested, 3 * 1024);
    const u32 handle = m_hostFT.SendFileTo(1, request, data.data());
    ASSERT_NE(FT::INVALID_HANDLE, handle);
    // SendFileTo writes the clamped rate back into the caller's request, and the same value goes
    // out at byte 12 of the offer.
    EXPECT_EQ(test.m_iSent, request.m_iBitrate);
    ASSERT_TRUE(Run([&] { return ClientReceived(NETMSG_FILE_TRANSFER_REQUEST).size() == n + 1; }));
    EXPECT_EQ(test.m_iSent, CGameConsole::Word(ClientReceived(NETMSG_FILE_TRANSFER_REQUEST)[n], 12));

    // The clock moves only while the sender waits out the interval, so the frame times of
    // the sends are exactly one interval apart.
    const FT::TransferSlot& slot = m_hostFT.m_pTransfers[handle & FT::SLOT_INDEX_MASK];
    std::vector<u32> sendTimes;
    u32 sent = 0;
    WaitUntil([&] {
      if (m_hostFT.GetTransferStatus(handle, nullptr) == FT::STATUS_SENT) {
        return true;
      }
      // True once a chunk is out and each one sent is acknowledged, when only the interval holds
      // the next one back. In any other state frames run with a step of 0, so the way of a chunk
      // and its acknowledgement adds nothing to the measured time.
      const bool bWaitingOutInterval =
          slot.eStatus == FT::STATUS_SENDING && slot.iChunksSent != 0 && slot.iChunksSent == slot.iChunksAcked;
      Frame(bWaitingOutInterval ? 1 : 0);
      if (slot.iChunksSent != sent) {
        sent = slot.iChunksSent;
        sendTimes.push_back(slot.iLastSendTime);
      }
      return false;
    });
    // 3 * 1024 bytes make three full chunks and so two gaps to measure.
    ASSERT_EQ(3u, sendTimes.size());
    EXPECT_EQ(test.m_iInterval, sendTimes[1] - sendTimes[0]);
    EXPECT_EQ(test.m_iInterval, sendTimes[2] - sendTimes[1]);
    ++n;
  }
}

TEST_F(FileTransferSession, TheSameFileIsSentOnceUntilItsHandleIsClosed) {
  const std::vector<u8> data = Pattern(100);
  const u32 first = Offer(data);
  ASSERT_TRUE(Run([&] { return m_hostFT.GetTransferStatus(first, nullptr) == FT::STATUS_SENT; }));
  // Still refused although the file has arrived: the open handle counts, not the state of the
  // transfer.
  EXPECT_EQ(FT::INVALID_HANDLE, Offer(data));
  EXPECT_NE(FT::INVALID_HANDLE, Offer(data, 512, kHead, CStringToID("Head2")));
  m_hostFT.CloseHandle(first);
  const u32 again = Offer(data);
  ASSERT_NE(FT::INVALID_HANDLE, again);
  // The low bits of a handle are the slot index and the rest tells apart the uses of that slot.
  // The new transfer gets the same slot under another handle, so the old one can be recognised as
  // out of date.
  EXPECT_EQ(first & FT::SLOT_INDEX_MASK, again & FT::SLOT_INDEX_MASK);
  EXPECT_NE(first, again);
  // The earlier handle names nothing now.
  EXPECT_EQ(FT::STATUS_UNKNOWN, m_hostFT.GetTransferStatus(first, nullptr));
  EXPECT_FALSE(m_hostFT.CancelTransfer(first, 0, true, false));
  CNetBuffer out;
  EXPECT_FALSE(m_hostFT.GetFileBuffer(first, out));
  // The calls with the old handle above must not have touched the new transfer in the same slot.
  EXPECT_EQ(FT::STATUS_REQUESTING_SEND, m_hostFT.GetTransferStatus(again, nullptr));
}

TEST_F(FileTransferSession, SendFileToRefusesWhatItCannotSend) {
  const std::vector<u8> data = Pattern(10);
  CNetFileRequest request(kHead, 1, 512, 10);
  EXPECT_EQ(FT::INVALID_HANDLE, m_hostFT.SendFileTo(1, request, nullptr));
  EXPECT_EQ(FT::INVALID_HANDLE, m_hostFT.SendFileTo(7, request, data.data()));  // not a player
  CNetFileRequest empty(kHead, 1, 512, 0);
  EXPECT_EQ(FT::INVALID_HANDLE, m_hostFT.SendFileTo(1, empty, data.data()));
  // The sender needs an evaluator for the type as well, and here the host has none for textures.
  CNetFileRequest untyped(kTexture, 1, 512, 10);
  EXPECT_EQ(FT::INVALID_HANDLE, m_hostFT.SendFileTo(1, untyped, data.data()));
  FT uninitialised;
  EXPECT_EQ(FT::INVALID_HANDLE, uninitialised.SendFileTo(1, request, data.data()));
  // These four fill all the slots. They also show that the refused offers above took none, or the
  // last of them would fail.
  for (u32 i = 0; i < 4; ++i) {
    CNetFileRequest r(kHead, 100 + i, 512, 10);
    EXPECT_NE(FT::INVALID_HANDLE, m_hostFT.SendFileTo(1, r, data.data()));
  }
  CNetFileRequest fifth(kHead, 200, 512, 10);
  EXPECT_EQ(FT::INVALID_HANDLE, m_hostFT.SendFileTo(1, fifth, data.data()));
}

TEST_F(FileTransferSession, DeclinedOffersCancelTheSendersTransferWithTheReason) {
  struct SCase {
    const char* m_pWhat;
    u32 m_iType;
    u32 m_iSize;
    u32 m_iDecline;  // the client evaluator's own refusal
    bool m_bFailAllocation;
    u32 m_iReason;
  };
  // Registered on the host only: the offer can leave the host, but the client has nobody to ask
  // about it.
  CTestEvaluator hostTextures(kTexture);
  ASSERT_TRUE(m_hostFT.RegisterFileEvaluator(&hostTextures));
  // One byte over the evaluator's limit, 65,537 against 65,536.
  const u32 tooBig = 64 * 1024 + 1;
  const SCase cases[] = {
      {"no evaluator", kTexture, 100, 0, false, FT::REASON_NO_EVALUATOR},
      {"larger than the type allows", kHead, tooBig, 0, false, FT::REASON_FILE_TOO_LARGE},
      {"evaluator declines", kHead, 100, CStringToID("NotWanted"), false, CStringToID("NotWanted")},
      {"no memory", kHead, 100, 0, true, FT::REASON_NO_MEMORY},
  };
  const std::vector<u8> data = Pattern(tooBig);
  u32 n = 0;
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.m_pWhat);
    m_clientHeads.m_iDeclineReason = test.m_iDecline;
    m_clientHeads.m_bFailAllocation = test.m_bFailAllocation;
    // The cancel is reported to the sender's evaluator for the offered type, so the texture case
    // has to look at another one.
    CTestEvaluator& sender = test.m_iType == kHead ? m_hostHeads : hostTextures;
    const size_t before = sender.m_cancelled.size();
    CNetFileRequest request(test.m_iType, 500 + n++, 512, test.m_iSize);
    const u32 handle = m_hostFT.SendFileTo(1, request, data.data());
    ASSERT_NE(FT::INVALID_HANDLE, handle);
    ASSERT_TRUE(Run([&] { return sender.m_cancelled.size() == before + 1; }));
    EXPECT_EQ(handle, sender.m_cancelled.back().m_iHandle);
    EXPECT_EQ(test.m_iReason, sender.m_cancelled.back().m_iReason);
    // The client ended the transfer, so for the host the cancel came from the other side.
    EXPECT_TRUE(sender.m_cancelled.back().m_bRemote);
    EXPECT_EQ(FT::STATUS_CANCELLED, m_hostFT.GetTransferStatus(handle, nullptr));
    EXPECT_TRUE(m_clientHeads.m_started.empty());
    m_hostFT.CloseHandle(handle);
  }
  // These are the last two cases. The first finds no evaluator, and the second is stopped by its
  // size before the evaluator is asked.
  EXPECT_EQ(2u, m_clientHeads.m_iValidations);  // only offers of a size the type allows reach it
  // The evaluator is a local, while the fixture's transfer object lives on after it.
  ASSERT_TRUE(m_hostFT.UnregisterFileEvaluator(&hostTextures));
}

// The client speaks raw messages to the host's file transfer, as a hostile peer could.
TEST_F(FileTransferSession, ReceivedChunksStayWithinTheOfferedFile) {
  const u32 name = CStringToID("Raw");
  CNetMsg_FileTransferRequest request;
  request.m_request = CNetFileRequest(kHead, name, 512, 4000);
  // Sent past the client's own file transfer, which therefore has no such transfer. The host sees
  // an ordinary offer and becomes the receiver.
  ASSERT_TRUE(m_client.SendRaw(m_client.Entry(0)->iNetHandle, request));
  ASSERT_TRUE(Run([&] { return m_hostHeads.m_started.size() == 1; }));
  const u32 handle = m_hostHeads.m_started[0];

  const std::vector<u8> data = Pattern(1024);
  auto sendChunk = [&](u32 size) {
    CNetMsg_FileTransferChunk chunk;
    chunk.m_iType = kHead;
    chunk.m_iName = name;
    chunk.m_iSize = size;
    // The same for all chunks; the host is expected to go by the bytes it has received so far.
    chunk.m_iSequence = 1;
    chunk.m_pData = data.data();
    ASSERT_TRUE(m_client.SendRaw(m_client.Entry(0)->iNetHandle, chunk));
  };
  for (int i = 0; i < 3; ++i) {
    sendChunk(1000);
  }
  ASSERT_TRUE(Run([&] { return ClientReceived(NETMSG_FILE_TRANSFER_CHUNK_ACK).size() == 3; }));
  f32 progress = 0.0f;
  EXPECT_EQ(FT::STATUS_RECEIVING, m_hostFT.GetTransferStatus(handle, &progress));
  // 3,000 of the 4,000 bytes have arrived.
  EXPECT_FLOAT_EQ(0.75f, progress);

  // 1,001 bytes would overrun the 4,000: dropped, not acknowledged, not written.
  sendChunk(1001);
  // Exactly the missing 1,000 bytes, so the file completes. It goes out after the oversized chunk,
  // so the host can finish only if that one left the transfer running.
  sendChunk(1000);
  ASSERT_TRUE(Run([&] { return m_hostHeads.m_finished.size() == 1; }));
  // Three from before and one for the last chunk; the oversized one adds none.
  EXPECT_EQ(4u, ClientReceived(NETMSG_FILE_TRANSFER_CHUNK_ACK).size());
  ASSERT_EQ(4000u, m_hostHeads.m_memory.size());
  EXPECT_EQ(FT::STATUS_RECEIVED, m_hostFT.GetTransferStatus(handle, nullptr));
}

TEST_F(FileTransferSession, APlayerLeavingCancelsItsTransfers) {
  const std::vector<u8> data = Pattern(8 * 1024);
  // At the lowest rate the eight chunks are 512 ms apart, so with frames of 1 ms the transfer is
  // still under way when the client leaves.
  const u32 handle = Offer(data, 16);
  ASSERT_TRUE(Run([&] { return m_clientHeads.m_started.size() == 1; }));
  m_client.m_peer.Disconnect(CNetGamePeer::REASON_ERROR, false);
  ASSERT_TRUE(Run([&] { return !m_hostHeads.m_cancelled.empty() && !m_clientHeads.m_cancelled.empty(); }));
  // The two sides give different reasons for one event: the host lost a player, which counts as
  // remote, while the client left by its own act, which counts as local.
  EXPECT_EQ(FT::REASON_PLAYER_LEFT, m_hostHeads.m_cancelled[0].m_iReason);
  EXPECT_TRUE(m_hostHeads.m_cancelled[0].m_bRemote);
  EXPECT_EQ(FT::REASON_DISCONNECTED, m_clientHeads.m_cancelled[0].m_iReason);
  EXPECT_FALSE(m_clientHeads.m_cancelled[0].m_bRemote);
  EXPECT_EQ(FT::STATUS_CANCELLED, m_hostFT.GetTransferStatus(handle, nullptr));
  // Closing a cancelled receive gives its memory back once.
  m_clientFT.CloseHandle(m_clientHeads.m_started[0]);
  // Cancelling alone does not give the buffer back; the receiver still has to close its handle.
  EXPECT_EQ(1u, m_clientHeads.m_iFrees);
}

// An evaluator that closes the handle from inside its own callbacks.
class CClosingEvaluator : public CTestEvaluator {
 public:
  using CTestEvaluator::CTestEvaluator;
  void OnTransferCancelled(u32 handle, u32 name, u32 reason, bool bRemote) override {
    // The base records the cancel before the handle is closed, so the test sees it even though the
    // transfer is gone afterwards.
    CTestEvaluator::OnTransferCancelled(handle, name, reason, bRemote);
    m_pTransfer->CloseHandle(handle);
  }
  FT* m_pTransfer = nullptr;
};

TEST_F(FileTransferSession, AnEvaluatorMayCloseTheHandleFromItsCancelCallback) {
  // A type takes only one evaluator, so the fixture's has to make way first.
  ASSERT_TRUE(m_clientFT.UnregisterFileEvaluator(&m_clientHeads));
  CClosingEvaluator closing(kHead);
  closing.m_pTransfer = &m_clientFT;
  ASSERT_TRUE(m_clientFT.RegisterFileEvaluator(&closing));
  const std::vector<u8> data = Pattern(8 * 1024);
  const u32 sendHandle = Offer(data, 16);
  ASSERT_TRUE(Run([&] { return closing.m_started.size() == 1; }));
  // Closing a running transfer cancels it, and the cancel callback closes the same handle again
  // from inside this call. The single free below shows that the inner and outer close do not both
  // release the buffer.
  m_clientFT.CloseHandle(closing.m_started[0]);
  EXPECT_EQ(1u, closing.m_iFrees);
  EXPECT_EQ(FT::STATUS_UNKNOWN, m_clientFT.GetTransferStatus(closing.m_started[0], nullptr));
  // The sender hears the cancel.
  ASSERT_TRUE(Run([&] { return !m_hostHeads.m_cancelled.empty(); }));
  EXPECT_EQ(FT::REASON_HANDLE_CLOSED, m_hostHeads.m_cancelled[0].m_iReason);
  EXPECT_EQ(FT::STATUS_CANCELLED, m_hostFT.GetTransferStatus(sendHandle, nullptr));
  // The evaluator is a local and goes before the fixture's transfer object, so it is taken out
  // here.
  ASSERT_TRUE(m_clientFT.UnregisterFileEvaluator(&closing));
}

TEST_F(FileTransferSession, AnEvaluatorDestroyedWhileRegisteredIsNotCalledBackAndItsPeerHearsTheCancel) {
  ASSERT_TRUE(m_clientFT.UnregisterFileEvaluator(&m_clientHeads));
  u32 receiveHandle = FT::INVALID_HANDLE;
  const std::vector<u8> data = Pattern(8 * 1024);
  {
    // Nobody unregisters it; leaving the scope does. By the time the base destructor runs, the
    // derived overrides and their vectors are already gone, so the transfer must be dropped
    // without calling the evaluator.
    CTestEvaluator doomed(kHead);
    ASSERT_TRUE(m_clientFT.RegisterFileEvaluator(&doomed));
    Offer(data, 16);
    ASSERT_TRUE(Run([&] { return doomed.m_started.size() == 1; }));
    receiveHandle = doomed.m_started[0];
  }
  EXPECT_EQ(FT::STATUS_UNKNOWN, m_clientFT.GetTransferStatus(receiveHandle, nullptr));
  EXPECT_EQ(nullptr, m_clientFT.GetEvaluatorByType(kHead));
  // The client's transfer is gone, but its cancel must still be sent, so the host hears of it in
  // later frames.
  ASSERT_TRUE(Run([&] { return !m_hostHeads.m_cancelled.empty(); }));
  EXPECT_EQ(FT::REASON_EVALUATOR_UNREGISTERED, m_hostHeads.m_cancelled[0].m_iReason);
}

// Each message as bytes: it reads only when it is exactly its size and in range.
TEST(FileTransferMessages, ShortLongAndOutOfRangeMessagesDoNotRead) {
  struct SCase {
    const char* m_pWhat;
    std::vector<u8> m_bytes;
    bool m_bReads;
  };
  // Writes each value with its high byte first, so 24 becomes 0, 0, 0, 24, and then adds the tail
  // as single bytes.
  auto words = [](std::initializer_list<u32> values, std::vector<u8> tail = {}) {
    std::vector<u8> bytes;
    for (u32 v : values) {
      for (int s = 24; s >= 0; s -= 8) bytes.push_back(static_cast<u8>(v >> s));
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  // The first word is the message id, 24 to 28. A response ends in a flag byte of 0 or 1 and a
  // four-byte reason. A chunk's size word must equal the bytes that follow and lie between 1 and
  // 1024. With 0xFFFFFFFF a 32-bit sum of the 20 header bytes and the size would wrap to 19, so
  // such a sum cannot be used to check the length.
  const SCase cases[] = {
      {"request", words({24, 1, 2, 3, 4}), true},
      {"request short", words({24, 1, 2, 3}), false},
      {"request long", words({24, 1, 2, 3, 4}, {0}), false},
      {"response", words({25, 1, 2}, {1, 0, 0, 0, 9}), true},
      {"response flag 2", words({25, 1, 2}, {2, 0, 0, 0, 9}), false},
      {"response short", words({25, 1, 2}, {1, 0, 0}), false},
      {"chunk of 3", words({26, 1, 2, 3, 1}, {7, 8, 9}), true},
      {"chunk size past its bytes", words({26, 1, 2, 4, 1}, {7, 8, 9}), false},
      {"chunk bytes past its size", words({26, 1, 2, 2, 1}, {7, 8, 9}), false},
      {"chunk of 0", words({26, 1, 2, 0, 1}), false},
      {"chunk of 1025", words({26, 1, 2, 1025, 1}, std::vector<u8>(1025)), false},
      {"chunk size 0xFFFFFFFF", words({26, 1, 2, 0xFFFFFFFF, 1}, {1}), false},
      {"chunk header short", words({26, 1, 2, 3}), false},
      {"ack", words({27, 1, 2, 3}), true},
      {"ack short", words({27, 1, 2}), false},
      {"cancel", words({28, 1, 2, 3}), true},
      {"cancel long", words({28, 1, 2, 3, 4}), false},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(test.m_pWhat);
    CNetBuffer buffer(test.m_bytes.data(), static_cast<u32>(test.m_bytes.size()));
    // The constructor only takes the memory; the bytes count as content once they are marked as
    // filled.
    buffer.AddFilledSize(static_cast<u32>(test.m_bytes.size()));
    CNetMessage* pMessage = CNetMsgRegistry::Get().CreateMessageFromBuffer(buffer);
    EXPECT_EQ(test.m_bReads, pMessage != nullptr);
    if (pMessage != nullptr && pMessage->m_iMsgID == NETMSG_FILE_TRANSFER_CHUNK) {
      const auto* pChunk = static_cast<const CNetMsg_FileTransferChunk*>(pMessage);
      EXPECT_EQ(3u, pChunk->m_iSize);
      // The message points into the buffer and has no copy, so the bytes must live as long as the
      // message does.
      EXPECT_EQ(test.m_bytes.data() + 20, pChunk->m_pData);
    }
    // Also reached with null, for each message that did not read.
    CNetMsgRegistry::Get().FreeMessageObject(pMessage);
  }
}

TEST(FileTransferInit, InitRefusesBadCountsAndAnUninitialisedPeer) {
  CGameConsole console("Solo");
  FT transfer;
  // A refused Init leaves the object unset, so the proper call further down still succeeds.
  EXPECT_FALSE(transfer.Init(0, 4, &console.m_peer));
  EXPECT_FALSE(transfer.Init(1, 0, &console.m_peer));
  EXPECT_FALSE(transfer.Init(1, FT::MAX_TRANSFERS + 1, &console.m_peer));
  CNetGamePeer uninitialised;
  EXPECT_FALSE(transfer.Init(1, 4, &uninitialised));
  ASSERT_TRUE(transfer.Init(1, 4, &console.m_peer));
  // Refused only because it is already set up; the same call succeeds again after Close.
  EXPECT_FALSE(transfer.Init(1, 4, &console.m_peer));
  CTestEvaluator heads(kHead), moreHeads(kHead), textures(kTexture);
  EXPECT_TRUE(transfer.RegisterFileEvaluator(&heads));
  EXPECT_FALSE(transfer.RegisterFileEvaluator(&moreHeads));  // the type is taken
  EXPECT_FALSE(transfer.RegisterFileEvaluator(&textures));   // no room
  EXPECT_FALSE(transfer.UnregisterFileEvaluator(&textures));
  // Close also lets go of the registered evaluator, so its flag is cleared and its place is free
  // for the next Init.
  transfer.Close();
  EXPECT_FALSE(heads.m_bIsRegistered);
  EXPECT_FALSE(transfer.IsInitialized());
  EXPECT_TRUE(transfer.Init(1, 4, &console.m_peer));
}
}  // namespace
