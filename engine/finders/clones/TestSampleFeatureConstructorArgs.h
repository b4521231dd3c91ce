// The arguments a test hands to a sample feature's constructor: one body as instance 0 with the
// identity placement, and the sample faces as entity references of that instance.
#pragma once

#include <memory>
#include <vector>

#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/EntityReference.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

struct TestSampleFeatureConstructorArgs {
  TestSampleFeatureConstructorArgs(const ZEMBody& body, const std::vector<EntityReference>& faces)
      : bodyInstances(std::make_unique<BodyInstanceManager>(body.GetTag())), sampleEntities(faces) {}
  // The faces as (tag, 0).
  TestSampleFeatureConstructorArgs(const ZEMBody& body, const std::vector<int>& faceTags)
      : bodyInstances(std::make_unique<BodyInstanceManager>(body.GetTag())) {
    for (int face : faceTags) sampleEntities.push_back({face, 0});
  }

  std::unique_ptr<BodyInstanceManager> bodyInstances;
  std::vector<EntityReference> sampleEntities;
};

}  // namespace ZEMUNIT015
