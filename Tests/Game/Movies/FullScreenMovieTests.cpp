// Full-screen movies in the engine started as the program starts it: a missing movie is
// refused with the heaps as they were, and the intro plays to its end and gives its work
// buffer back.
#include <gtest/gtest.h>

#include "Movie/Movie.h"
#include "Movie/THPPlayer.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
TEST(FullScreenMovie, AMissingMovieIsRefusedAndTheIntroPlaysToItsEndGivingItsBufferBack) {
  gStartLikeTheProgram();
  const u32 marker = ConstCStringToID("HeapLogicalGame");
  const u32 movieHeap = ConstCStringToID("HeapRwEvent");
  const u32 movieUsed = MemGetHeapUsedMemory(movieHeap);
  MemPushHeap(marker);
  const u32 markerUsed = MemGetHeapUsedMemory(marker);
  EXPECT_EQ(CMovie::movie("Absent", true, MOVIE_AUDIO_STEREO), -1);
  void* block = MemMalloc(64);
  EXPECT_GE(MemGetHeapUsedMemory(marker), markerUsed + 64) << "the heap made current before is current again";
  MemFree(block);
  EXPECT_EQ(CMovie::movie("Intro", false, MOVIE_AUDIO_STEREO), 0);
  EXPECT_EQ(CMovie::rsrcs.videoInfo.xSize, 640u);
  EXPECT_EQ(CMovie::rsrcs.pBuffer, nullptr);
  EXPECT_EQ(MemGetHeapUsedMemory(movieHeap), movieUsed);
  EXPECT_EQ(THPPlayerGetState(), THP_STATE_STOP);
  block = MemMalloc(64);
  EXPECT_GE(MemGetHeapUsedMemory(marker), markerUsed + 64);
  MemFree(block);
  MemPopHeap();
}
}  // namespace
