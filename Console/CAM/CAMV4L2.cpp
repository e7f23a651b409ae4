// The V4L2 camera: the first capture-capable /dev/video* (or --camera DEVICE), opened
// non-blocking, streamed through memory-mapped buffers and converted to RGB24 by libv4lconvert.
#include <fcntl.h>
#include <libv4l2.h>
#include <libv4lconvert.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Console/CAM/CAM.h"
#include "Console/Host/Options.h"
#include "Console/OS/OSHostAlloc.h"

namespace {
// Finds a V4L2 capture device, streams from it and hands RGB24 frames to a caller that polls. Scan
// settles on a path; Start opens it and goes through format, buffer mapping and stream-on;
// TakeFrame then moves one filled buffer at a time out of the driver, through the converter and
// back into the driver's queue. Stop undoes however much of Start was reached. CAMGetDevice gives
// one shared V4L2 instance, or the installed device while there is one.
const u32 kWantedWidth = 320;
const u32 kWantedHeight = 240;
// A request only: the driver may grant another number, and MapBuffers goes by the number it writes
// back.
const u32 kBufferCount = 4;

// Repeats a call that a signal interrupted, so EINTR never reaches the callers, and TakeFrame
// cannot mistake it for a lost device.
int Ioctl(int fd, unsigned long request, void* arg) {
  int result;
  do {
    result = v4l2_ioctl(fd, request, arg);
  } while (result == -1 && errno == EINTR);
  return result;
}

bool IsCaptureDevice(int fd) {
  v4l2_capability caps = {};
  if (Ioctl(fd, VIDIOC_QUERYCAP, &caps) != 0) {
    return false;
  }
  // One camera can own several nodes, and capabilities describes them all together. A metadata
  // node would then pass as a capture node, so device_caps, which covers just the opened node, is
  // preferred where the driver fills it.
  const u32 flags = (caps.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? caps.device_caps : caps.capabilities;
  return (flags & V4L2_CAP_VIDEO_CAPTURE) != 0 && (flags & V4L2_CAP_STREAMING) != 0;
}

class CV4L2Device : public CAMDevice {
 public:
  ~CV4L2Device() override { Stop(); }

  bool Scan() override {
    OSHostAllocScope host;
    // While the device is open the answer comes from the stream's own state; the path in use is
    // left alone.
    if (m_iFd >= 0) {
      return !m_bLost;
    }
    m_sPath = FindDevice();
    return !m_sPath.empty();
  }

  bool Start() override {
    OSHostAllocScope host;
    Stop();
    // A path from an earlier Scan is reused, so the search runs here only when none is known.
    if (m_sPath.empty() && !Scan()) {
      return false;
    }
    m_iFd = v4l2_open(m_sPath.c_str(), O_RDWR | O_NONBLOCK);
    // The order matters: the buffer sizes depend on the format, and streaming needs buffers
    // already queued. The first step that fails ends the chain, and Stop then releases what the
    // earlier ones acquired.
    if (m_iFd < 0 || !IsCaptureDevice(m_iFd) || !SetFormat() || !MapBuffers() || !StreamOn()) {
      Stop();
      return false;
    }
    m_bLost = false;
    return true;
  }

  // Works from any stage of Start and may be called twice, because each resource is checked or
  // emptied as it goes. Streaming ends before the buffers are unmapped, and the descriptor closes
  // last because the earlier steps depend on it.
  void Stop() override {
    OSHostAllocScope host;
    if (m_iFd >= 0) {
      v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      Ioctl(m_iFd, VIDIOC_STREAMOFF, &type);
    }
    for (SBuffer& b : m_aBuffers) {
      v4l2_munmap(b.start, b.length);
    }
    m_aBuffers.clear();
    if (m_pConvert != nullptr) {
      v4lconvert_destroy(m_pConvert);
      m_pConvert = nullptr;
    }
    if (m_iFd >= 0) {
      v4l2_close(m_iFd);
      m_iFd = -1;
    }
  }

  bool TakeFrame(CAMFrame& frame) override {
    if (m_iFd < 0 || m_bLost) {
      return false;
    }
    v4l2_buffer buffer = {};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(m_iFd, VIDIOC_DQBUF, &buffer) != 0) {
      // EAGAIN is the normal answer of a non-blocking device with no filled buffer yet. Any other
      // error counts as losing the device, and later calls then return at once until a new Start
      // succeeds.
      m_bLost = errno != EAGAIN;
      return false;
    }
    bool converted = false;
    if (buffer.index < m_aBuffers.size()) {
      converted = v4lconvert_convert(m_pConvert, &m_cSourceFormat, &m_cRgbFormat,
                                     static_cast<u8*>(m_aBuffers[buffer.index].start), static_cast<int>(buffer.bytesused),
                                     m_rgb.data(), static_cast<int>(m_rgb.size())) >= 0;
    }
    // The buffer goes back even when its conversion failed; otherwise each bad frame would leave
    // the driver one buffer fewer until capture stalled.
    if (Ioctl(m_iFd, VIDIOC_QBUF, &buffer) != 0) {
      m_bLost = true;
    }
    // A frame that cannot be converted is dropped without marking the device lost, so the next
    // poll tries a fresh one.
    if (!converted) {
      return false;
    }
    frame = {m_rgb.data(), m_cRgbFormat.fmt.pix.width, m_cRgbFormat.fmt.pix.height};
    return true;
  }

  bool Lost() const override { return m_bLost; }

 private:
  struct SBuffer {
    void* start;
    size_t length;
  };

  static std::string FindDevice() {
    const HostOptions& options = HostGetOptions();
    if (options.noCamera) {
      return std::string();
    }
    std::vector<std::string> candidates;
    if (!options.camera.empty()) {
      candidates.push_back(options.camera);
    } else {
      // With the error code, a /dev that cannot be opened gives an empty loop instead of an
      // exception.
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("video", 0) == 0) {
          candidates.push_back(entry.path().string());
        }
      }
      // Directory order is arbitrary; sorting makes the choice repeatable. It is by text, so
      // video10 comes before video2.
      std::sort(candidates.begin(), candidates.end());
    }
    for (const std::string& path : candidates) {
      const int fd = v4l2_open(path.c_str(), O_RDWR | O_NONBLOCK);
      if (fd < 0) {
        continue;
      }
      const bool capture = IsCaptureDevice(fd);
      v4l2_close(fd);
      if (capture) {
        return path;
      }
    }
    return std::string();
  }

  bool SetFormat() {
    m_pConvert = v4lconvert_create(v4l2_fd_open(m_iFd, V4L2_DISABLE_CONVERSION));
    if (m_pConvert == nullptr) {
      return false;
    }
    m_cRgbFormat = {};
    m_cRgbFormat.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    m_cRgbFormat.fmt.pix.width = kWantedWidth;
    m_cRgbFormat.fmt.pix.height = kWantedHeight;
    m_cRgbFormat.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    m_cRgbFormat.fmt.pix.field = V4L2_FIELD_ANY;
    // The converter picks a source format the camera offers that it can turn into the wanted RGB.
    // S_FMT may adjust that format again and writes back what the driver really set.
    if (v4lconvert_try_format(m_pConvert, &m_cRgbFormat, &m_cSourceFormat) != 0 ||
        Ioctl(m_iFd, VIDIOC_S_FMT, &m_cSourceFormat) != 0) {
      return false;
    }
    // The size comes from the format in force, not from the request. At 320 by 240 the buffer is
    // 320 * 240 * 3 = 230400 bytes; an empty result fails the start.
    m_cRgbFormat.fmt.pix.width = m_cSourceFormat.fmt.pix.width;
    m_cRgbFormat.fmt.pix.height = m_cSourceFormat.fmt.pix.height;
    m_rgb.assign(static_cast<size_t>(m_cRgbFormat.fmt.pix.width) * m_cRgbFormat.fmt.pix.height * 3, 0);
    return !m_rgb.empty();
  }

  bool MapBuffers() {
    v4l2_requestbuffers request = {};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (Ioctl(m_iFd, VIDIOC_REQBUFS, &request) != 0 || request.count == 0) {
      return false;
    }
    for (u32 i = 0; i < request.count; ++i) {
      v4l2_buffer buffer = {};
      buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      buffer.memory = V4L2_MEMORY_MMAP;
      buffer.index = i;
      if (Ioctl(m_iFd, VIDIOC_QUERYBUF, &buffer) != 0) {
        return false;
      }
      void* start = v4l2_mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_iFd, buffer.m.offset);
      if (start == MAP_FAILED) {
        return false;
      }
      // Recorded before it is queued, so that Stop unmaps it if the next call fails.
      m_aBuffers.push_back({start, buffer.length});
      if (Ioctl(m_iFd, VIDIOC_QBUF, &buffer) != 0) {
        return false;
      }
    }
    return true;
  }

  bool StreamOn() {
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    return Ioctl(m_iFd, VIDIOC_STREAMON, &type) == 0;
  }

  std::string m_sPath;
  int m_iFd = -1;
  bool m_bLost = false;
  v4lconvert_data* m_pConvert = nullptr;
  v4l2_format m_cSourceFormat = {};
  v4l2_format m_cRgbFormat = {};
  std::vector<SBuffer> m_aBuffers;
  std::vector<u8> m_rgb;
};

// Not owned: whoever installs a device keeps it alive while it is in use.
CAMDevice* s_pInstalled = nullptr;
}  // namespace

CAMDevice* CAMGetDevice() {
  if (s_pInstalled != nullptr) {
    return s_pInstalled;
  }
  // Created on the first call that finds no installed device, and kept from then on.
  static CV4L2Device* s_pV4L2 = [] {
    OSHostAllocScope host;
    return new CV4L2Device;
  }();
  return s_pV4L2;
}

void CAMInstallDevice(CAMDevice* device) { s_pInstalled = device; }
