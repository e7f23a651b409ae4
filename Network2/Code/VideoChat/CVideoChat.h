// The video and voice chat front end. Placeholder until video chat lands: it never
// initialises (no chat layer), so its update has nothing to poll; the playback choice is
// kept for when it does.
#pragma once

class CVideoChat {
 public:
  static CVideoChat* Get() {
    static CVideoChat s_cVideoChat;
    return &s_cVideoChat;
  }
  // Once per frame.
  void Update() {}
  // Where remote and local voices are heard.
  void SetVoicePlayback(bool headset, bool speakers, bool loopback) {
    m_bPlaybackHeadset = headset;
    m_bPlaybackSpeakers = speakers;
    m_bPlaybackLoopback = loopback;
  }

  bool m_bPlaybackHeadset = false;
  bool m_bPlaybackSpeakers = false;
  bool m_bPlaybackLoopback = false;
};
