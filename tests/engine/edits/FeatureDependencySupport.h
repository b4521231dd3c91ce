// Toolkit features on one block that depend on one another: a feature owns some faces of the
// block (fixed in it unless listed as variational) and may stand on faces of other features
// (its unders), which makes those features its parents.
#pragma once

#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "BlockFeatures.h"

namespace modeltest {

class FeatureDependencyTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = zem::fixtures::Block(10, 20, 30);
    m_faces = zem::fixtures::Faces(m_block);
    ASSERT_EQ(m_faces.size(), 6u);
  }
  // A feature of the type owning the faces (by index), standing on the unders (by index).
  int Feature(int type, int identifier, const std::vector<int>& owned,
              const std::vector<int>& unders = {}, const std::vector<int>& variational = {}) {
    return featuretest::MakeBlockFeature(m_faces, type, identifier, owned, unders, variational);
  }
  int Rigid(int identifier, const std::vector<int>& owned, const std::vector<int>& unders = {}) {
    return Feature(KWM_feat_rigid_c, identifier, owned, unders);
  }
  int Complex(int identifier, const std::vector<int>& owned, const std::vector<int>& unders = {}) {
    return Feature(KWM_feat_complex_c, identifier, owned, unders);
  }

  int32_t m_block = 0;
  std::vector<LX_TAG_t> m_faces;
};

}  // namespace modeltest
