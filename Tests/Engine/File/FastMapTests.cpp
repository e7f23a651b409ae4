// The bounded ordered map: against a reference map through random inserts and removals,
// with the red-black rules and the compact node array checked after each step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "Container/FastMap.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
typedef CFastMap<u32, u32> CMap;

class FastMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MemInitSystem();
    // The size is a multiple of the alignment, as aligned_alloc requires.
    m_pBlock = std::aligned_alloc(4096, 1u << 20);
    MemCreateHeap(CStringToID("HeapTest"), STRATEGY_LO_HI, m_pBlock, 1u << 20);
  }
  void TearDown() override {
    // The memory system is reset while the heap's block still exists.
    MemInitSystem();
    std::free(m_pBlock);
  }

  // Black height of the subtree; -1 when a rule is broken.
  static int Check(const CMap::SMapNode* node, const CMap::SMapNode* parent, const CMap& map) {
    // An empty subtree counts as height 1, so a valid tree never yields 0 and the caller can test
    // for a result above 0.
    if (node == nullptr) {
      return 1;
    }
    // Live nodes must fill the front of the array. A removal that left a gap would keep some node
    // at or beyond m_NumNodes, which fails here.
    const bool inArray = node >= map.m_NodeArray && node < map.m_NodeArray + map.m_NumNodes;
    if (!inArray || node->parent != parent || (node->isRed && parent != nullptr && parent->isRed) ||
        (node->left != nullptr && !(node->left->key < node->key)) ||
        (node->right != nullptr && !(node->key < node->right->key))) {
      return -1;
    }
    const int left = Check(node->left, node, map);
    const int right = Check(node->right, node, map);
    // Both sides must hold the same number of black nodes on the way down. Only a black node adds
    // to the height passed up.
    if (left < 0 || left != right) {
      return -1;
    }
    return left + (node->isRed ? 0 : 1);
  }

  void* m_pBlock = nullptr;
};

TEST_F(FastMapTest, FollowsAReferenceMapThroughRandomChanges) {
  const u32 kCapacity = 200;
  CMap map;
  map.SetCapacity(kCapacity);
  std::map<u32, u32> reference;
  u32 x = 12345;
  for (int step = 0; step < 20000; ++step) {
    // Unsigned wrap-around makes the same sequence in each run, so a failing step can be repeated.
    x = x * 1664525u + 1013904223u;
    const u32 key = (x >> 8) % 300;
    // Nine of sixteen values insert and seven remove. With 300 keys for 200 places the map also
    // meets its limit.
    if ((x >> 28) < 9) {
      // A full map still accepts a key it already holds, since that only replaces the value.
      const bool fits = reference.count(key) != 0 || reference.size() < kCapacity;
      ASSERT_EQ(map.Insert(key, x), fits);
      if (fits) {
        reference[key] = x;
      }
    } else {
      ASSERT_EQ(map.Remove(key), reference.erase(key) == 1);
    }
    ASSERT_EQ(map.m_NumNodes, reference.size());
    // Check passes a red root, as it has no parent to clash with, so the root's colour is tested
    // here.
    ASSERT_FALSE(map.m_RootNode != nullptr && map.m_RootNode->isRed);
    ASSERT_GT(Check(map.m_RootNode, nullptr, map), 0) << "step " << step;
    if (step % 97 == 0) {
      for (u32 k = 0; k < 300; ++k) {
        const u32* found = map.Find(k);
        const auto it = reference.find(k);
        ASSERT_EQ(found != nullptr, it != reference.end()) << k;
        if (found != nullptr) {
          ASSERT_EQ(*found, it->second);
        }
      }
    }
  }
}

TEST_F(FastMapTest, AFullMapStillReplacesAndRemovingTheLastEmptiesIt) {
  CMap map;
  map.SetCapacity(2);
  EXPECT_TRUE(map.Insert(5, 50));
  EXPECT_TRUE(map.Insert(3, 30));
  // Both places are taken by 5 and 3, so the new key 4 is refused while 5 can still change its
  // value.
  EXPECT_FALSE(map.Insert(4, 40));
  EXPECT_TRUE(map.Insert(5, 55));
  EXPECT_EQ(*map.Find(5), 55u);
  EXPECT_TRUE(map.Remove(5));
  EXPECT_FALSE(map.Remove(5));
  EXPECT_TRUE(map.Remove(3));
  EXPECT_EQ(map.m_RootNode, nullptr);
  EXPECT_EQ(map.Find(3), nullptr);
  CMap none;
  none.SetCapacity(0);
  EXPECT_FALSE(none.Insert(1, 1));
}
}  // namespace
