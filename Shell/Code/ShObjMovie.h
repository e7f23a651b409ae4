// Plays the shell movie (looping, drawn straight into the frame) in a 256 x 256 rectangle at
// its scale while the object is visible; stops it when the object hides, fades out or exits.
#pragma once

#include "Shell/Code/ShObject.h"

class CTextureAsset;

class CShObjMovie : public CShObject {
 public:
  CShObjMovie();
  ~CShObjMovie() override;
  u32 GetType() const override;
  int Init(const CTable& table) override;
  int Update() override;
  int Draw() override;
  void Exit() override;
  // The size of the texture the movie would be drawn into: the movie is drawn straight into
  // the frame here, without one, so the object takes no room in layouts.
  f32 GetWidth() override { return 0.0f; }
  f32 GetHeight() override { return 0.0f; }
  f32 GetBaseline() override { return GetHeight(); }

  CTextureAsset* m_pTextureAsset;  // null: see GetWidth
  const char* mp_Filename = nullptr;  // the movie's name, in the screen table
  u8 m_bIsStarted = 0;                // this object started the shell movie
  u8 m_bFileExists = 1;               // cleared for good by a failed start

 private:
  bool IsVisible() const;
  void StopMovie();
};

CShObject* AllocCShObjMovie(const char* pName);
