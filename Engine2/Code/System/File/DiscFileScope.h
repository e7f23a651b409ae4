// Names the disc file the engine is reading while the scope lives, so that a fatal error met
// while reading it or acting on what it held can name the file. Scopes nest (the innermost
// names the file) and belong to the thread that made them.
#pragma once

class CDiscFileScope {
 public:
  explicit CDiscFileScope(const char* pName);
  ~CDiscFileScope();
  CDiscFileScope(const CDiscFileScope&) = delete;
  CDiscFileScope& operator=(const CDiscFileScope&) = delete;

  // The innermost scope's file on this thread; null outside every scope.
  static const char* GetCurrentName();

 private:
  char m_Name[256];
  CDiscFileScope* m_pOuter;
};
