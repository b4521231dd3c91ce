// A toolkit feature on faces of a block, picked by index: it owns the faces (labels index + 1,
// fixed unless listed as variational) and stands on the unders.
#pragma once

#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <vector>

namespace featuretest {

// Turns face indices into the parallel tag and label arrays that the toolkit's feature call takes,
// and returns the tag of the feature made. With owned {0, 2} and variational {2}, faces[0] and
// faces[2] get labels 1 and 3, and label 3 is listed as variational. Indices are not
// range-checked, so each must be below faces.size().
template <class Tag>
int MakeBlockFeature(const std::vector<Tag>& faces, int type, int identifier,
                     const std::vector<int>& owned, const std::vector<int>& unders = {},
                     const std::vector<int>& variational = {}) {
  std::vector<int> topols;
  std::vector<int> labels;
  for (int i : owned) {
    topols.push_back(faces[i]);
    labels.push_back(i + 1);
  }
  std::vector<int> underTags;
  for (int i : unders) underTags.push_back(faces[i]);
  std::vector<int> variationalLabels;
  for (int i : variational) variationalLabels.push_back(i + 1);
  // The record holds bare pointers into the local vectors, so these must stay alive and unresized
  // until the call returns. Empty lists go in as null.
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

}  // namespace featuretest
