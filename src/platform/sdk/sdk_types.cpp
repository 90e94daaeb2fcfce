/*
 * Pairs dependency status values with text names in the type registry.
 */
#include "platform/sdk/sdk_types.h"

#include "platform/engine/type_registry.h"
#include "platform/sdk/firebase_analytics_service.h"

namespace engine::sdk {

void registerSdkTypes(TypeRegistry& registry) {
  // The list is written by hand, so a status added to the enumeration also needs its own pair here
  // to be registered.
  registry.enumeration<DependencyStatus>(
      "DependencyStatus", {{"Available", DependencyStatus::Available},
                           {"UnavailableDisabled", DependencyStatus::UnavailableDisabled},
                           {"UnavailableMissing", DependencyStatus::UnavailableMissing},
                           {"UnavailableUpdating", DependencyStatus::UnavailableUpdating},
                           {"UnavailableOther", DependencyStatus::UnavailableOther}});
}

}  // namespace engine::sdk
