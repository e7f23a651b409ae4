// Streams from the stream archive: finding files, preloading, chains, underruns, stopping.
#include <gtest/gtest.h>

#include "Audio/Audio.h"
#include "Audio/DspAdpcm.h"
#include "Audio/Stream.h"
#include "Console/OS/OSInterrupt.h"
#include "StreamTestEnvironment.h"
#include "System/Core/SysID.h"

namespace {
// Hint 0 allows every candidate path, and a result of 0 means no stream was made.
int Create(const char* name, u32 hint = 0) { return CStream::CreateStream(name, 0, E_AUDIO_STREAM, hint, false); }
}  // namespace

TEST_F(CStreamTest, NamesAreFoundByTheirCandidatePaths) {
  const int anyPlace = Create("OnlyTwo");
  EXPECT_NE(anyPlace, 0) << "found as voice2/dsp/ after three misses";
  CloseRunning(anyPlace);
  EXPECT_EQ(Create("OnlyTwo", CStringToID("Voice")), 0) << "the hint allows voice/dsp/ only";
  const int voice2 = Create("OnlyTwo", CStringToID("Voice2"));
  EXPECT_NE(voice2, 0);
  CloseRunning(voice2);
  EXPECT_EQ(Create("Nowhere"), 0);
  EXPECT_EQ(Create("Truncated"), 0) << "a member shorter than its header";
  EXPECT_EQ(g_FreeAudioStreamInfoList.m_Size, STREAM_NUM_RECORDS) << "every failure gave its record back";
}

TEST_F(CStreamTest, AFifthStreamIsRefusedNotFatal) {
  int handles[STREAM_NUM_RECORDS];
  for (int& handle : handles) {
    handle = Create("Small");
    ASSERT_NE(handle, 0);
  }
  EXPECT_EQ(Create("Small"), 0);
  for (int handle : handles) {
    CloseRunning(handle);
  }
}

TEST_F(CStreamTest, ASmallFileIsOnePaddedChunkAndWaitsAfterPreloadWithoutAVoice) {
  const int handle = Create("Small");
  // With true as the last argument the stream stops after filling its chunks and waits for
  // StartPreLoadedStream; with false it goes on by itself.
  ASSERT_EQ(CStream::StartStream(handle, false, 100.0f, 0, true), handle);
  SStreamInfo* info = CStream::FromHandle(handle);
  ASSERT_TRUE(WaitUntil([&] { return CStream::IsPreLoaded(handle); }));
  EXPECT_EQ(info->m_NumPreloadedChunks, 1u);
  const SReadChunkInfo& chunk = info->m_ReadChunkInfos[0];
  DSPADPCM header;
  DspAdpcmRead(StreamFile("Small.dsp").data(), &header);
  const u32 bytes = DspAdpcmStreamBytes(header);
  EXPECT_EQ(chunk.m_NumBytesUsed, bytes);
  // The chunk buffer is larger than the file's data, and the rest must be zero, not bytes left
  // from an earlier read.
  for (u32 i = bytes; i < STREAM_CHUNK_BYTES; ++i) {
    ASSERT_EQ(chunk.m_pChunkBuffer[i], 0) << "padding at " << i;
  }
  // Running frames alone must not start it or give it a voice.
  Frames(20);
  EXPECT_EQ(info->m_StreamState, STREAM_STATE_INITIALFILL);
  EXPECT_EQ(info->m_pAxVoice, nullptr);
  CStream::StartPreLoadedStream(handle);
  Frames(1);
  EXPECT_EQ(info->m_StreamState, STREAM_STATE_ACTIVE);
  EXPECT_NE(info->m_pAxVoice, nullptr);
  // 6000 / 160 is 37 in whole numbers, though the tone needs 37.5 frames; the 4 extra cover the
  // rest and the frames it takes to end.
  Frames(kSmallSamples / 160 + 4);
  EXPECT_FALSE(CStream::IsStreamPlaying(handle)) << "ended";
  CloseRunning(handle);
}

TEST_F(CStreamTest, AnUnderrunPlaysExactlyOneHalfOfSilence) {
  const int handle = Create("Long", CStringToID("Voice"));
  ASSERT_EQ(CStream::StartStream(handle, false, 100.0f, 0, false), handle);
  SStreamInfo* info = CStream::FromHandle(handle);
  // The whole file must be read first, or the reader could put new chunks in the queue after it is
  // emptied below.
  ASSERT_TRUE(WaitUntil([&] { return CStream::IsPreLoaded(handle) && info->m_CurNumBytesRead >= info->m_StreamTotalLengthBytes; }));
  Frames(1);
  ASSERT_EQ(info->m_StreamState, STREAM_STATE_ACTIVE);
  // Take away every filled chunk: the next half is due with nothing to fill it.
  OSMessage message = nullptr;
  // Without blocking, the receive fails once the queue is empty, which ends the loop.
  while (OSReceiveMessage(&info->UsedReadBufferQueue, &message, OS_MESSAGE_NOBLOCK)) {
  }
  const u32 before = info->m_StreamPlayLengthNibbles;
  // Stops at the first frame in which the play length changes. The bound of 400 makes a length
  // that never changes fail the check instead of hanging the test.
  for (int frame = 0; frame < 400 && info->m_StreamPlayLengthNibbles == before; ++frame) {
    Frames(1);
  }
  // 32768 nibbles are 16384 bytes, one half of the play buffer.
  EXPECT_EQ(info->m_StreamPlayLengthNibbles, before + 32768u);
  CloseRunning(handle);
}

TEST_F(CStreamTest, ThreeChainedFilesPlayBackToBack) {
  const int handle = Create("A", CStringToID("Voice"));
  ASSERT_NE(handle, 0);
  // A link returns the handle it was given, or 0 when both link places are taken.
  EXPECT_EQ(CStream::LinkStream(handle, "B", 0), handle);
  EXPECT_EQ(CStream::LinkStream(handle, "C", 0), handle);
  EXPECT_EQ(CStream::LinkStream(handle, "A", 0), 0) << "a third link";
  ASSERT_EQ(CStream::StartStream(handle, false, 100.0f, 0, false), handle);
  SStreamInfo* info = CStream::FromHandle(handle);
  ASSERT_TRUE(WaitUntil([&] { return CStream::IsPreLoaded(handle); }));
  std::vector<int> links;
  // Three files of 6000 samples take 18000 / 160 = 112.5 frames, well within the 400.
  for (int frame = 0; frame < 400 && CStream::IsStreamPlaying(handle); ++frame) {
    Frames(1);
    // Notes the link when it changes: -1 is the first file, 0 and 1 are the linked ones.
    if (links.empty() || links.back() != info->m_CurPlayingChainLink) {
      links.push_back(info->m_CurPlayingChainLink);
    }
  }
  EXPECT_EQ(links, (std::vector<int>{-1, 0, 1}));
  EXPECT_FALSE(CStream::IsStreamPlaying(handle));
  CloseRunning(handle);
}

TEST_F(CStreamTest, AHeaderPointingOutsideItsFileStopsTheStream) {
  const int handle = Create("Bad", CStringToID("Voice"));
  ASSERT_EQ(CStream::StartStream(handle, false, 100.0f, 0, false), handle);
  SStreamInfo* info = CStream::FromHandle(handle);
  ASSERT_TRUE(WaitUntil([&] { Frames(1); return !CStream::IsStreamPlaying(handle); }));
  EXPECT_EQ(info->m_pAxVoice, nullptr);
  EXPECT_FALSE(info->m_isPreLoaded) << "nothing was read";
  CloseRunning(handle);
}

TEST_F(CStreamTest, ClosingARunningStreamStopsItAndItsReaderFirst) {
  const int handle = Create("Long", CStringToID("Voice"));
  ASSERT_EQ(CStream::StartStream(handle, false, 100.0f, 0, false), handle);
  SStreamInfo* info = CStream::FromHandle(handle);
  // CloseStream on a playing stream waits for frames, so the pump has to run until it returns.
  StartPump();
  ASSERT_TRUE(WaitUntil([&] { return info->m_StreamState == STREAM_STATE_ACTIVE; }));
  CStream::CloseStream(handle);
  StopPump();
  EXPECT_EQ(info->m_StreamState, STREAM_STATE_FREE);
  EXPECT_EQ(info->m_pAxVoice, nullptr);
  // The thread object is part of the record, so a reader still running would collide with the next
  // stream made there.
  EXPECT_TRUE(OSIsThreadTerminated(&info->m_ReadThread)) << "no reader left on a free record";
}

TEST_F(CStreamTest, PauseAndResumeOnlyActWhereTheyCan) {
  const int handle = Create("Long", CStringToID("Voice"));
  ASSERT_EQ(CStream::StartStream(handle, false, 80.0f, 0, false), handle);
  SStreamInfo* info = CStream::FromHandle(handle);
  CStream::Resume(handle);
  EXPECT_FALSE(CStream::IsPaused(handle)) << "resuming what is not paused does nothing";
  ASSERT_TRUE(WaitUntil([&] { Frames(1); return info->m_StreamState == STREAM_STATE_ACTIVE; }));
  CStream::Pause(handle);
  EXPECT_TRUE(CStream::IsPaused(handle));
  // The pause silences the voice at once: even the first frame after it is all zero.
  const std::vector<s16> paused = Frames(2);
  for (s16 sample : paused) {
    ASSERT_EQ(sample, 0);
  }
  CStream::Resume(handle);
  EXPECT_EQ(info->m_pAxVoice->pb.state, AX_PB_STATE_RUN);
  CStream::StopStream(handle);
  // StopStream only asks; the stream ends in the frames that follow.
  ASSERT_TRUE(WaitUntil([&] { Frames(1); return !CStream::IsStreamPlaying(handle); }));
  CStream::Pause(handle);
  EXPECT_FALSE(CStream::IsPaused(handle)) << "an ended stream is not paused";
  CloseRunning(handle);
}

// A stream stopped and closed while its header read's callback is still due (the drive's
// callbacks wait for the interrupts held here), and a new stream made and started on the same
// record: that callback must not act on the new stream. Closing lets interrupts in for a moment,
// where the callback may slip in harmlessly, so the round is played several times.
TEST_F(CStreamTest, AHeaderCallbackStillDueWhenItsStreamClosesLeavesTheNextStreamAlone) {
  // Finding the new stream's file then needs no drive: its place in the archive is cached.
  CloseRunning(Create("Small"));
  DSPADPCM header;
  DspAdpcmRead(StreamFile("Small.dsp").data(), &header);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    // With interrupts off the read can finish but its callback can't run, which keeps it due while
    // the stream is stopped.
    const BOOL level = OSDisableInterrupts();
    const int first = Create("Long", CStringToID("Voice"));
    ASSERT_EQ(CStream::StartStream(first, false, 100.0f, 0, false), first);
    SStreamInfo* info = CStream::FromHandle(first);
    ASSERT_TRUE(WaitUntil([&] { return DVDGetFileInfoStatus(&info->m_fileInfo) == DVD_STATE_END; }));
    CStream::StopStream(first);
    Frames(2);
    ASSERT_FALSE(CStream::IsStreamPlaying(first));
    CStream::CloseStream(first);

    const int next = Create("Small");
    // The case needs both streams on one record; on another, the late callback couldn't touch the
    // new one.
    ASSERT_EQ(CStream::FromHandle(next), info) << "the record just given back is taken again";
    ASSERT_EQ(CStream::StartStream(next, false, 100.0f, 0, false), next);
    // From here a callback still due may run, now that the new stream has started.
    OSRestoreInterrupts(level);
    // Waits for either outcome, so a stream stopped by the old callback ends the wait at once and
    // fails the check below.
    ASSERT_TRUE(WaitUntil([&] { Frames(1); return CStream::IsPreLoaded(next) || !CStream::IsStreamPlaying(next); }));
    EXPECT_TRUE(CStream::IsPreLoaded(next)) << "the new stream was stopped";
    // The length must come from Small's header; Long's would show that the old callback wrote to
    // the record.
    EXPECT_EQ(info->m_StreamTotalLengthBytes, DspAdpcmStreamBytes(header));
    CloseRunning(next);
  }
}
