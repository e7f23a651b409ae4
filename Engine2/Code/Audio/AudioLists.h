// The list steps the audio pools share: an element taken from a free list goes to the front
// of a used list, a returned one to the front of the free list.
#pragma once

#include "Container/LinkList.h"

template <class T>
void AudioListPushFront(CLinkList<T>& list, T* item) {
  item->m_pPrev = nullptr;
  item->m_pNext = list.m_Begin;
  if (list.m_Begin != nullptr) {
    list.m_Begin->m_pPrev = item;
  } else {
    list.m_End = item;
  }
  list.m_Begin = item;
  ++list.m_Size;
}

template <class T>
void AudioListPushBack(CLinkList<T>& list, T* item) {
  item->m_pNext = nullptr;
  item->m_pPrev = list.m_End;
  if (list.m_End != nullptr) {
    list.m_End->m_pNext = item;
  } else {
    list.m_Begin = item;
  }
  list.m_End = item;
  ++list.m_Size;
}

template <class T>
void AudioListUnlink(CLinkList<T>& list, T* item) {
  if (item->m_pPrev != nullptr) {
    item->m_pPrev->m_pNext = item->m_pNext;
  } else {
    list.m_Begin = item->m_pNext;
  }
  if (item->m_pNext != nullptr) {
    item->m_pNext->m_pPrev = item->m_pPrev;
  } else {
    list.m_End = item->m_pPrev;
  }
  item->m_pPrev = item->m_pNext = nullptr;
  --list.m_Size;
}

template <class T>
void AudioListClear(CLinkList<T>& list) {
  list.m_Begin = list.m_End = nullptr;
  list.m_Size = 0;
}

// Moves the head of from to the front of to; null when from is empty.
template <class T>
T* AudioListTake(CLinkList<T>& from, CLinkList<T>& to) {
  T* item = from.m_Begin;
  if (item != nullptr) {
    AudioListUnlink(from, item);
    AudioListPushFront(to, item);
  }
  return item;
}

// Moves item from one list to the front of another.
template <class T>
void AudioListMove(CLinkList<T>& from, CLinkList<T>& to, T* item) {
  AudioListUnlink(from, item);
  AudioListPushFront(to, item);
}
