/*
 * Checks that objects report a settable name and a fixed type, both as ids, with 0 as the name
 * until one is set.
 */
#include <gtest/gtest.h>

#include "System/Core/NamedClass.h"
#include "System/Core/NamedObjectWithTags.h"
#include "System/Core/SysID.h"

TEST(NamedClass, NamedObjectCarriesItsName) {
  CNamedObject object;
  EXPECT_EQ(0u, object.GetName());
  object.SetName(CStringToID("Dealer"));
  EXPECT_EQ(CStringToID("Dealer"), object.GetName());
  const CNamedClass& named = object;
  EXPECT_EQ(CStringToID("CNamedObject"), named.GetType());
  EXPECT_FALSE(named.IsCShObject());
  EXPECT_FALSE(named.IsCShObjMenu());
}

TEST(NamedClass, ObjectWithTagsHasItsTagTable) {
  // Held through the base pointer on purpose: GetType must still report the derived class, and the
  // delete relies on a virtual destructor.
  CNamedObject* object = new CNamedObjectWithTags();
  EXPECT_EQ(CStringToID("CNamedObjectWithTags"), object->GetType());
  EXPECT_EQ(CStringToID("Tags"), static_cast<CNamedObjectWithTags*>(object)->m_cTags.GetName());
  EXPECT_EQ(0u, object->GetName());
  delete object;
}
