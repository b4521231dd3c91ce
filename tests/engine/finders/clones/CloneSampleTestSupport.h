// A session for clone-sample tests, with bodies deleted after the test, faces picked by where
// their middles lie, and samples made over body instances.
#pragma once

#include <zem/Enums.h>

#include <memory>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "CloneTestSupport.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneInternalSymmetryFeatureData.h"
#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/CloneSampleFeatureCsysManager.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"

namespace modeltest {

namespace fx = zem::fixtures;

using clonetest::FaceMiddle;
using clonetest::FacesIn;
using clonetest::Placement;

// Tests derive from one fixture that goes from bodies to frames: Keep records a body for deletion,
// In turns face tags into references of one instance, Make builds a sample from them, and FrameOf
// reads its coordinate system. The origin and axes of a Frame count only when built is true.
struct Frame {
  bool built = false;
  Vec origin;
  Dir z, x;
};

class CloneSampleFeatureTest : public SessionTest {
 protected:
  void TearDown() override {
    // Bodies are deleted before the base class tears down the session.
    for (int32_t body : m_bodies) m_lx.EntityDelete(body);
    SessionTest::TearDown();
  }
  int32_t Keep(int32_t body) {
    // A function that returns a value cannot use ASSERT, so a zero tag is reported and the test
    // runs on.
    EXPECT_NE(body, 0);
    m_bodies.push_back(body);
    return body;
  }
  static Vec Middle(int32_t face) { return FaceMiddle(face); }
  static std::vector<EntityReference> In(const std::vector<int32_t>& faces, int instance) {
    std::vector<EntityReference> out;
    for (int32_t face : faces) out.push_back({face, instance});
    return out;
  }
  ZEM::ResultType Make(BodyInstanceManager& instances, std::vector<EntityReference> faces,
                       std::unique_ptr<CloneSampleFeature>& sample,
                       ZEM::BoundaryMatchType type = ZEM::BoundaryMatchTypeAuto) {
    auto* options = new FindGeometricCloneFeaturesOptions(nullptr);
    options->SetBoundaryMatchType(type);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // The 7 is the group identifier, which the tests read back from the clone signature.
    sample = std::make_unique<CloneSampleFeature>(*m_session, nullptr, &instances, faces, 7,
                                                  options, CloneInternalSymmetryTypeIgnore, result);
    // Released only after the constructor has run with it.
    options->Release();
    return result;
  }
  static Frame FrameOf(CloneSampleFeature& sample) {
    Frame frame;
    frame.built = sample.GetOrCreateCsysManager()->GetSampleCoordinateSystem(frame.origin,
                                                                            frame.z, frame.x);
    return frame;
  }

  LXUtils m_lx;
  std::vector<int32_t> m_bodies;
};

}  // namespace modeltest
