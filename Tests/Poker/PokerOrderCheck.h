// Whether two evaluations order a sample of hands alike, ties included.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

// a and b: for each hand a value where larger is better. Sorting by b and
// checking neighbours covers every pair of hands. Returns -1 when both order
// alike, else a hand that the two place differently.
template <typename A, typename B>
long gOrderMismatch(const std::vector<A>& a, const std::vector<B>& b) {
  std::vector<size_t> order(a.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&b](size_t x, size_t y) { return b[x] < b[y]; });
  for (size_t i = 1; i < order.size(); ++i) {
    const size_t x = order[i - 1];
    const size_t y = order[i];
    const bool tieB = !(b[x] < b[y]);
    if (tieB ? !(a[x] == a[y]) : !(a[x] < a[y])) {
      return static_cast<long>(y);
    }
  }
  return -1;
}
