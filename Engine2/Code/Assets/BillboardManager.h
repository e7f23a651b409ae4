// The billboards of the level. Placeholder until the billboard reader lands: the manager
// exists once created and holds no billboards.
#pragma once

class CBillboardList {
 public:
  void Render() {}
};

class CBillboardManager {
 public:
  // Creates the one billboard list on the first call.
  static bool Instantiate();

  static CBillboardList* m_pBillboardManager;
};
