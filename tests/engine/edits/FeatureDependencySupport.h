// Toolkit features on one block that depend on one another: a feature owns some faces of the
// block (fixed in it unless listed as variational) and may stand on faces of other features
// (its unders), which makes those features its parents.
#pragma once

#include <kwm/kwm.h>

#include <vector>

#include "../model/base/ModelTestSupport.h"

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
    std::vector<int> topols;
    std::vector<int> labels;
    for (int i : owned) {
      topols.push_back(m_faces[i]);
      labels.push_back(i + 1);
    }
    std::vector<int> underTags;
    for (int i : unders) underTags.push_back(m_faces[i]);
    std::vector<int> variationalLabels;
    for (int i : variational) variationalLabels.push_back(i + 1);
    KWM_TOPOL_make_feat_o_s options{4,
                                    0,
                                    static_cast<int>(underTags.size()),
                                    underTags.empty() ? nullptr : underTags.data(),
                                    nullptr,
                                    0,
                                    type,
                                    static_cast<int>(variationalLabels.size()),
                                    variationalLabels.empty() ? nullptr : variationalLabels.data(),
                                    nullptr};
    int feature = 0;
    EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(),
                                  static_cast<int>(topols.size()), identifier, &options, &feature),
              0);
    return feature;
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
