/*
 * Takes the name from the registered services, treating null and an empty string alike as no name,
 * so services must be registered first.
 */
#include "Game/Code/AI/UserPlayerName.h"

#include "Game/Code/AI/TableFlowServices.h"

const char* gGetUserPlayerName(const char* fallback) {
  const char* name = CTableFlowServices::Get().GetUserCareerName();
  return name != nullptr && name[0] != '\0' ? name : fallback;
}
