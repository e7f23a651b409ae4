/*
 * Plays THP movies in two ways over one shared player. The full-screen way blocks in its own frame
 * loop until the movie ends, fails or is skipped. The shell way starts a movie and returns; the
 * caller then draws it with DrawFrame, polls its state and ends it with stopShellMovie. Both open
 * the file, read its sizes, allocate a work buffer, prepare and play, in that order, and both keep
 * the buffer and video details in rsrcs. The volume statics hold a level from 0 to 100 that can
 * ramp over time.
 */
#include "Movie/Movie.h"

#include <algorithm>
#include <cmath>

#include "Audio/Audio.h"
#include "Camera/Camera.h"
#include "Console/AX/AX.h"
#include "Console/DVD/DVD.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXFrameBuffer.h"
#include "Console/MIX/MIX.h"
#include "Console/VI/VI.h"
#include "Math/MathHelpers.h"
#include "Movie/THPAudioStream.h"
#include "Movie/THPDraw.h"
#include "Movie/THPPlayer.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/ReadErrorCheck.h"
#include "System/File/wii/SystemFile.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/RenderPasses/Passes.h"
#include "System/KYVGfx/RenderStateManager.h"
#include "System/KYVGfx/ShaderManager.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"

bool CMovie::ms_bInited = false;
bool CMovie::ms_bAllMoviesSkippable = false;
float CMovie::ms_fCurrentVolume = 100.0f;
float CMovie::ms_fTargetVolume = 100.0f;
// Volume units per second, held as a size without direction.
float CMovie::ms_fDeltaVolume = 0.0f;
shellMovieResources CMovie::rsrcs = {};

namespace {
const u32 kPadA = 1u << PAD_A;

const GXRenderModeObj* RenderModeForTv() {
  switch (static_cast<s32>(VIGetTvFormat())) {
    case VI_NTSC:
      return &GXNtsc480IntDf;
    case VI_PAL:
      return &GXPal528IntDf;
    case VI_MPAL:
      return &GXMpal480IntDf;
    default:
      return &GXNtsc480Int;
  }
}

void PlainState() {
  CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
  CRenderStateManager::s_pRenderStateManager->SetAlphaTest(KYV_DISABLE, false);
  CRenderStateManager::s_pRenderStateManager->SetZEnable(KYV_DISABLE, false);
}

// The player's formats for the paired-single loads: nothing to put back on the PC.
void RestoreQuantisation() {}

// Checked before the player is touched, as it may still be playing the movie that holds it.
void CheckWorkBufferFree() {
  // A pointer that is still set means an earlier movie has not given its buffer back.
  if (CMovie::rsrcs.pBuffer != nullptr) {
    SysError("Error: previous movie work buffer was not freed\n");
  }
}

// Hands the open movie a work buffer from the current heap.
void AllocateWorkBuffer() {
  CMovie::rsrcs.pBuffer = static_cast<u8*>(MemMallocAligned(THPPlayerCalcNeedMemory(), 32));
  THPPlayerSetBuffer(CMovie::rsrcs.pBuffer);
}

void FreeWorkBuffer() {
  MemFree(CMovie::rsrcs.pBuffer);
  // The null marks the buffer as free for CheckWorkBufferFree and keeps stopShellMovie from
  // freeing it twice.
  CMovie::rsrcs.pBuffer = nullptr;
}

void SetVoices(float volume) {
  AXVPB* left = nullptr;
  AXVPB* right = nullptr;
  THPPlayerGetStreamAXPB(&left, &right);
  // The volume is applied when the stream has both voices; otherwise nothing is set.
  if (left != nullptr && right != nullptr) {
    MIXSetInput(left, CalculateVolumeDecibels(volume));
    MIXSetInput(right, CalculateVolumeDecibels(volume));
  }
}

// A true result makes PlayOneFrame pause the player and wake the read error thread.
bool DiscUnreadable() {
  switch (DVDGetDriveStatus()) {
    case -1:
    case 4:
    case 5:
    case 6:
    case 11:
      return true;
    default:
      return false;
  }
}

bool SkipPressed() {
  CInputSys* input = CInputSys::Get();
  for (u32 i = 0; i < 4; ++i) {
    // Each attached pad is checked together with the mouse pad of the same index; a press on
    // either counts.
    if (input->m_aPads[i].m_bIsAttached &&
        ((input->m_aPads[i].m_iJustPressedUnmapped | input->m_aMousePad[i].m_iJustPressedUnmapped) & kPadA) != 0) {
      return true;
    }
  }
  return false;
}

// One displayed frame of the full-screen movie: false once it is over (result in result).
bool PlayOneFrame(CHomeButtonPass& pass, const GXRenderModeObj* rmode, u32 left, bool skippable, int& result) {
  // Checked every frame, so playback pauses once while the disc cannot be read and resumes by
  // itself when it can.
  if (DiscUnreadable()) {
    if (THPPlayerGetState() != THP_STATE_PAUSE) {
      THPPlayerPause();
    }
    WakeReadErrorCheckThread();
  } else if (THPPlayerGetState() == THP_STATE_PAUSE) {
    THPPlayerPlay();
  }
  CGfxSys* gfx = CSystem::GetGfxDevice();
  gfx->ViewportsConfig(true, true);
  GXSetCullMode(GX_CULL_NONE);
  if (THPPlayerGetState() != THP_STATE_PAUSE) {
    THPPlayerDrawCurrentFrame(rmode, left, 0, CMovie::rsrcs.videoInfo.xSize, CMovie::rsrcs.videoInfo.ySize);
    THPPlayerDrawDone();
  }
  CMovie::UpdateVolumeRamping();
  CHomeButtonManager* home = CHomeButtonManager::Get();
  home->Update();
  // The plain state is set on both sides of the overlay pass, so the pass starts from it and so
  // does the next movie frame.
  if (home->m_bIsCurrentlyDisplayed || home->m_bDisplayIcon) {
    PlainState();
    pass.BeginPass();
    pass.EndPass();
    THPInit();
    PlainState();
  }
  // Counted as a frame of the program, as the render manager counts its own.
  VIFlush();
  gfx->Show(false);
  // Reaching the end leaves result at the caller's 0, while an error sets -1. A paused movie
  // returns before the input update, so it cannot be skipped until it plays again.
  switch (THPPlayerGetState()) {
    case THP_STATE_ERROR:
      result = -1;
      return false;
    case THP_STATE_PLAYED:
      return false;
    case THP_STATE_PAUSE:
      return true;
    default:
      break;
  }
  CInputSys::Get()->Update();
  CInputSys::Get()->Tick();
  return !(skippable && SkipPressed());
}
}  // namespace

void CMovie::Init(bool allSkippable) {
  ms_bAllMoviesSkippable = allSkippable;
  ms_bInited = true;
  rsrcs.pBuffer = nullptr;
}

// Blocks until the movie is over. Returns 0 when it was played or skipped, or when Init has not
// run, and -1 when it could not be opened, prepared or played.
int CMovie::movie(const char* name, bool skippable, MovieAudioType) {
  if (!ms_bInited) {
    return 0;
  }
  CheckWorkBufferFree();
  // Drops presses made before the movie, which could otherwise skip it at once.
  CInputSys::Get()->ClearAllJustPressedButtons();
  CHomeButtonPass pass(nullptr, RENDER_NONE, 0, nullptr);
  PlainState();
  MemPushHeap(ConstCStringToID("HeapMovieData"));
  const GXRenderModeObj* rmode = RenderModeForTv();
  char path[256];
  CSystemFile::FixupPath("/Movies/", name, ".thp", path);
  THPPlayerInit();
  // No work buffer exists yet, so a failed open has just the heap and the player to undo.
  if (!THPPlayerOpen(path, FALSE)) {
    MemPopHeap();
    THPPlayerQuit();
    RestoreQuantisation();
    return -1;
  }
  THPPlayerGetVideoInfo(&rsrcs.videoInfo);
  THPPlayerGetAudioInfo(&rsrcs.audioInfo);
  // Centres the picture: a frame buffer 640 wide and a movie 512 wide give 64.
  const u32 left = (rmode->fbWidth - rsrcs.videoInfo.xSize) / 2;
  AllocateWorkBuffer();
  // A movie that cannot be prepared, or that fails while it plays, ends as one that is
  // over, with -1.
  int result = 0;
  if (THPPlayerPrepare(0, 0, 0, CalculateVolumeDecibels(ms_fCurrentVolume)) && THPPlayerPlay()) {
    while (PlayOneFrame(pass, rmode, left, skippable || ms_bAllMoviesSkippable, result)) {
    }
  } else {
    result = -1;
  }
  // The player is stopped and closed before its work buffer is freed, as it may be using that
  // memory until then.
  THPPlayerStop();
  THPPlayerClose();
  FreeWorkBuffer();
  MemPopHeap();
  THPPlayerQuit();
  // Movie drawing has changed the graphics state, so the shader and render states are set again
  // for what is drawn next.
  THPGXRestore();
  CShaderManager::m_pShaderManager->SetShader(CShaderManager::PSHADER_STANDARD, true);
  CRenderStateManager::s_pRenderStateManager->SetAllState();
  RestoreQuantisation();
  return result;
}

int CMovie::startShellMovie(const char* name, unsigned long, CTextureAsset*) {
  CheckWorkBufferFree();
  MemPushHeap(ConstCStringToID("HeapMovieData"));
  // Kept in rsrcs because DrawFrame needs the mode after this call has returned.
  rsrcs.rmode = RenderModeForTv();
  char path[256];
  CSystemFile::FixupPath(nullptr, name, ".thp", path);
  THPPlayerInit();
  if (!THPPlayerOpen(path, FALSE)) {
    MemPopHeap();
    return -1;
  }
  THPPlayerGetVideoInfo(&rsrcs.videoInfo);
  THPPlayerGetAudioInfo(&rsrcs.audioInfo);
  rsrcs.x = (rsrcs.rmode->fbWidth - rsrcs.videoInfo.xSize) / 2;
  rsrcs.y = (rsrcs.rmode->efbHeight - rsrcs.videoInfo.ySize) / 2;
  AllocateWorkBuffer();
  if (!THPPlayerPrepare(0, 1, 0, CalculateVolumeDecibels(ms_fCurrentVolume)) || !THPPlayerPlay()) {
    // The buffer pointer ends up null here, so a later stopShellMovie will not free it again.
    THPPlayerStop();
    THPPlayerClose();
    FreeWorkBuffer();
    MemPopHeap();
    return -1;
  }
  // The heap has to be current for the allocation alone; the buffer lives on until stopShellMovie.
  MemPopHeap();
  return 0;
}

int CMovie::stopShellMovie() {
  THPPlayerStop();
  THPPlayerClose();
  if (rsrcs.pBuffer != nullptr) {
    FreeWorkBuffer();
  }
  THPPlayerQuit();
  RestoreQuantisation();
  return 0;
}

// Returns 0 when stopped or failed, 1 while preparing and 2 in the other states, which include
// paused and played to the end.
int CMovie::isShellMoviePlaying() {
  switch (THPPlayerGetState()) {
    case THP_STATE_STOP:
    case THP_STATE_ERROR:
      return 0;
    case THP_STATE_PREPARE:
      return 1;
    default:
      return 2;
  }
}

void CMovie::DrawFrame(unsigned long x, unsigned long y, unsigned long w, unsigned long h) {
  if (THPPlayerGetState() == THP_STATE_PAUSE) {
    return;
  }
  // Saved because the player's drawing may change the vertex description that the surrounding pass
  // relies on.
  const CPlatformGfx::eVertexDesc desc = CPlatformGfx::GetVertexDesc();
  THPPlayerDrawCurrentFrame(rsrcs.rmode, static_cast<u32>(x), static_cast<u32>(y), static_cast<u32>(w),
                            static_cast<u32>(h));
  THPPlayerDrawDone();
  CPlatformGfx::SetVertexDesc(desc);
  // The drawing goes on in the pass's own space and state, its texture bound afresh.
  CGfxSys* gfx = CSystem::GetGfxDevice();
  if (CCamera* camera = gfx->GetCurrentCamera()) {
    camera->BeginUpdate();
  }
  gfx->m_bTextureHasBeenSelected = false;
  CRenderStateManager::s_pRenderStateManager->SetAllState();
}

void CMovie::SetVolume(float volume, float seconds) {
  ms_fTargetVolume = std::clamp(volume, 0.0f, 100.0f);
  if (seconds <= 0.0f) {
    // With no ramp time, current and target become equal, so UpdateVolumeRamping has nothing left
    // to do.
    ms_fCurrentVolume = ms_fTargetVolume;
    SetVoices(ms_fCurrentVolume);
    return;
  }
  // Going from 100 to 40 in 3 seconds gives 20 per second; MoveToward chooses the direction.
  ms_fDeltaVolume = std::fabs(ms_fTargetVolume - ms_fCurrentVolume) / seconds;
}

void CMovie::UpdateVolumeRamping() {
  // MoveToward stops exactly on the target, so this comparison of floats does end the ramp. At 20
  // per second, a frame of 0.05 seconds moves the volume by 1.
  if (ms_fTargetVolume != ms_fCurrentVolume) {
    MoveToward(ms_fCurrentVolume, ms_fTargetVolume, ms_fDeltaVolume * CSystem::s_pCSystem->m_DeltaTime);
    SetVoices(ms_fCurrentVolume);
  }
}
