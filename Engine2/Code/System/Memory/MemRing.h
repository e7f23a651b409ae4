// Intrusive rings through m_pNext and m_pPrev, as the pools and the tracker's records keep.
#pragma once

// Inserts the lone p just after at.
template <class T>
void MemRingInsertAfter(T* at, T* p) {
  p->m_pPrev = at;
  p->m_pNext = at->m_pNext;
  at->m_pNext->m_pPrev = p;
  at->m_pNext = p;
}

// Takes p out of its ring and leaves it alone.
template <class T>
void MemRingUnlink(T* p) {
  p->m_pPrev->m_pNext = p->m_pNext;
  p->m_pNext->m_pPrev = p->m_pPrev;
  p->m_pPrev = p;
  p->m_pNext = p;
}
