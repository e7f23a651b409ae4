// A read-only table built at compile time from its rule, indexed like an array.
#pragma once

template <typename T, int N>
struct CLookupTable {
  static constexpr int kSize = N;
  constexpr const T& operator[](unsigned i) const { return m_Entry[i]; }
  T m_Entry[N];
};
