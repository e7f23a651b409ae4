// The shapes of the engine's intrusive doubly linked lists: entries derive
// from CLinkListElement<T>, a CLinkList<T> is the head. The list operations
// belong to the code that uses them.
#pragma once

template <class T>
class CLinkListElement {
 public:
  CLinkListElement() : m_pPrev(nullptr), m_pNext(nullptr) {}
  // Does not unlink the element.
  virtual ~CLinkListElement() {}

  T* m_pPrev;
  T* m_pNext;
};

template <class T>
class CLinkList {
 public:
  CLinkList() : m_Begin(nullptr), m_End(nullptr), m_Size(0) {}

  T* m_Begin;
  T* m_End;
  int m_Size;
};
