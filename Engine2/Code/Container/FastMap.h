// The engine's bounded ordered map: a red-black tree whose nodes come from one array of
// fixed capacity, allocated on the current heap. The nodes in use are always the front of
// the array (a removal moves the last node into the freed slot), so the array can also be
// walked in place.
#pragma once

#include "Console/Types.h"
#include "System/Memory/Memory.h"

template <class Key, class Value>
class CFastMap {
 public:
  struct SMapNode {
    SMapNode* parent;
    SMapNode* left;
    SMapNode* right;
    bool isRed;
    Key key;
    Value data;
  };

  CFastMap() : m_NodeArraySize(0), m_NodeArray(nullptr), m_NumNodes(0), m_RootNode(nullptr) {}
  ~CFastMap() { Free(); }
  CFastMap(const CFastMap&) = delete;
  CFastMap& operator=(const CFastMap&) = delete;

  // Empties the map and gives it room for capacity nodes.
  void SetCapacity(u32 capacity) {
    Free();
    if (capacity > 0) {
      m_NodeArray = static_cast<SMapNode*>(MemMalloc(capacity * static_cast<u32>(sizeof(SMapNode))));
      m_NodeArraySize = capacity;
    }
  }

  // Empties the map and frees its nodes.
  void Free() {
    MemFree(m_NodeArray);
    m_NodeArray = nullptr;
    m_NodeArraySize = 0;
    m_NumNodes = 0;
    m_RootNode = nullptr;
  }

  // Adds key, or replaces its data when present; false when a new key does not fit.
  bool Insert(const Key& key, const Value& data) {
    SMapNode* parent = nullptr;
    SMapNode* x = m_RootNode;
    while (x != nullptr) {
      parent = x;
      if (key < x->key) {
        x = x->left;
      } else if (x->key < key) {
        x = x->right;
      } else {
        x->data = data;
        return true;
      }
    }
    if (m_NumNodes == m_NodeArraySize) {
      return false;
    }
    SMapNode* z = &m_NodeArray[m_NumNodes++];
    *z = SMapNode{parent, nullptr, nullptr, true, key, data};
    if (parent == nullptr) {
      m_RootNode = z;
    } else if (key < parent->key) {
      parent->left = z;
    } else {
      parent->right = z;
    }
    InsertFixup(z);
    return true;
  }

  // False when key is absent.
  bool Remove(const Key& key) {
    SMapNode* z = FindNode(key);
    if (z == nullptr) {
      return false;
    }
    SMapNode* x;
    SMapNode* xParent;
    bool removedRed = z->isRed;
    if (z->left == nullptr) {
      x = z->right;
      xParent = z->parent;
      Transplant(z, z->right);
    } else if (z->right == nullptr) {
      x = z->left;
      xParent = z->parent;
      Transplant(z, z->left);
    } else {
      SMapNode* y = z->right;
      while (y->left != nullptr) {
        y = y->left;
      }
      removedRed = y->isRed;
      x = y->right;
      if (y->parent == z) {
        xParent = y;
      } else {
        xParent = y->parent;
        Transplant(y, y->right);
        y->right = z->right;
        y->right->parent = y;
      }
      Transplant(z, y);
      y->left = z->left;
      y->left->parent = y;
      y->isRed = z->isRed;
    }
    if (!removedRed) {
      RemoveFixup(x, xParent);
    }
    SMapNode* last = &m_NodeArray[--m_NumNodes];
    if (last != z) {
      MoveNode(last, z);
    }
    if (m_NumNodes == 0) {
      m_RootNode = nullptr;
    }
    return true;
  }

  // The data of key; null when absent.
  Value* Find(const Key& key) const {
    SMapNode* node = FindNode(key);
    return node != nullptr ? &node->data : nullptr;
  }

  u32 m_NodeArraySize;
  SMapNode* m_NodeArray;
  u32 m_NumNodes;
  SMapNode* m_RootNode;

 private:
  SMapNode* FindNode(const Key& key) const {
    SMapNode* x = m_RootNode;
    while (x != nullptr) {
      if (key < x->key) {
        x = x->left;
      } else if (x->key < key) {
        x = x->right;
      } else {
        return x;
      }
    }
    return nullptr;
  }

  static bool IsRed(const SMapNode* node) { return node != nullptr && node->isRed; }

  void RotateLeft(SMapNode* x) {
    SMapNode* y = x->right;
    x->right = y->left;
    if (y->left != nullptr) {
      y->left->parent = x;
    }
    Transplant(x, y);
    y->left = x;
    x->parent = y;
  }

  void RotateRight(SMapNode* x) {
    SMapNode* y = x->left;
    x->left = y->right;
    if (y->right != nullptr) {
      y->right->parent = x;
    }
    Transplant(x, y);
    y->right = x;
    x->parent = y;
  }

  // Puts v (may be null) where u hangs in the tree.
  void Transplant(SMapNode* u, SMapNode* v) {
    if (u->parent == nullptr) {
      m_RootNode = v;
    } else if (u == u->parent->left) {
      u->parent->left = v;
    } else {
      u->parent->right = v;
    }
    if (v != nullptr) {
      v->parent = u->parent;
    }
  }

  void InsertFixup(SMapNode* z) {
    while (IsRed(z->parent)) {
      SMapNode* p = z->parent;
      SMapNode* g = p->parent;
      const bool leftSide = p == g->left;
      SMapNode* uncle = leftSide ? g->right : g->left;
      if (IsRed(uncle)) {
        p->isRed = false;
        uncle->isRed = false;
        g->isRed = true;
        z = g;
        continue;
      }
      if (z == (leftSide ? p->right : p->left)) {
        z = p;
        leftSide ? RotateLeft(z) : RotateRight(z);
        p = z->parent;
      }
      p->isRed = false;
      g->isRed = true;
      leftSide ? RotateRight(g) : RotateLeft(g);
    }
    m_RootNode->isRed = false;
  }

  void RemoveFixup(SMapNode* x, SMapNode* xParent) {
    while (x != m_RootNode && !IsRed(x)) {
      const bool leftSide = x == xParent->left;
      SMapNode* w = leftSide ? xParent->right : xParent->left;
      if (IsRed(w)) {
        w->isRed = false;
        xParent->isRed = true;
        leftSide ? RotateLeft(xParent) : RotateRight(xParent);
        w = leftSide ? xParent->right : xParent->left;
      }
      SMapNode* nearChild = leftSide ? w->left : w->right;
      SMapNode* farChild = leftSide ? w->right : w->left;
      if (!IsRed(nearChild) && !IsRed(farChild)) {
        w->isRed = true;
        x = xParent;
        xParent = x->parent;
        continue;
      }
      if (!IsRed(farChild)) {
        nearChild->isRed = false;
        w->isRed = true;
        leftSide ? RotateRight(w) : RotateLeft(w);
        w = leftSide ? xParent->right : xParent->left;
        farChild = leftSide ? w->right : w->left;
      }
      w->isRed = xParent->isRed;
      xParent->isRed = false;
      farChild->isRed = false;
      leftSide ? RotateLeft(xParent) : RotateRight(xParent);
      x = m_RootNode;
    }
    if (x != nullptr) {
      x->isRed = false;
    }
  }

  // Moves the node at from (in the tree) into the free slot to, relinking its neighbours.
  void MoveNode(SMapNode* from, SMapNode* to) {
    *to = *from;
    if (to->parent == nullptr) {
      m_RootNode = to;
    } else if (to->parent->left == from) {
      to->parent->left = to;
    } else {
      to->parent->right = to;
    }
    if (to->left != nullptr) {
      to->left->parent = to;
    }
    if (to->right != nullptr) {
      to->right->parent = to;
    }
  }
};
