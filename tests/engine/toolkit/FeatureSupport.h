// Rigid features with siblings on two blocks, made straight through the toolkit, and the
// feature-properties attribute definition that holds the sibling flag.
#pragma once

#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <vector>

#include "ToolkitTestSupport.h"
#include "toolkit/FeatureMultipleBodyParameters.h"

namespace toolkittest {

// Sets up toolkit features for tests by calling the kernel directly, together with an attribute
// definition owned by features and a fixture with two separate blocks. Empty lists reach the
// kernel as null pointers. A failing kernel call is recorded as a test failure but does not stop
// the caller, which still gets the handle variable back. Tests derive from the fixture and use its
// body and face tags to build features or parameters.
inline int MakeFeature(const std::vector<int>& topols, const std::vector<int>& labels,
                       int canonical, int identifier, int type, const std::vector<int>& unders = {},
                       const std::vector<int>& underLabels = {}, int canonicalUnders = 0) {
  // Only the size of unders is sent, so underLabels must be empty or have the same length. The
  // same holds for labels against topols in the call below.
  KWM_TOPOL_make_feat_o_s options{4,
                                  0,
                                  static_cast<int>(unders.size()),
                                  unders.empty() ? nullptr : unders.data(),
                                  underLabels.empty() ? nullptr : underLabels.data(),
                                  canonicalUnders,
                                  type,
                                  0,
                                  nullptr,
                                  nullptr};
  int feature = 0;
  EXPECT_EQ(
      KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.empty() ? nullptr : topols.data(),
                          labels.empty() ? nullptr : labels.data(), canonical, identifier, &options,
                          &feature),
      0);
  return feature;
}

// The feature-properties definition: fields "version" and "integer" (and two more), owned by
// toolkit features.
inline int FeaturePropertiesAttDef() {
  const int owners[] = {KWM_CLASS_feat};
  const int types[] = {5901, 5901, 5902, 5903};
  const char* names[] = {"version", "integer", "real", "string"};
  // The counts 1 and 4 must match owners and the parallel arrays types and names. Field positions
  // follow that order: "version" is 0 and "integer" is 1.
  KWM_ATTDEF_sf_s sf{"KALORIS/ZEM_FEATURE_PROPERTIES", 5801, 1, owners, 4, types, names, 0};
  int attdef = 0;
  EXPECT_EQ(KWM_ATTDEF_create(&sf, &attdef), 0);
  return attdef;
}

// Two blocks side by side.
class TwoBodies : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    a = zem::fixtures::Block();
    b = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(100, 0, 0));
    // The face tags are read once, after the bodies exist. Tests index these lists directly, so an
    // empty list would break them.
    fa = zem::fixtures::Faces(a);
    fb = zem::fixtures::Faces(b);
  }
  // The bodies are always given in the order a, b. A definition of 0 stands for having none, in
  // which case sibling flags read as false.
  FeatureMultipleBodyParameters Params(int attdef = 0, bool multi = true, bool grouping = true) {
    return FeatureMultipleBodyParameters(
        std::vector<ZEMUNIT015::ZEMBody>{ZEMUNIT015::ZEMBody(a), ZEMUNIT015::ZEMBody(b)}, kVersion,
        attdef, multi, grouping);
  }
  int a = 0;
  int b = 0;
  std::vector<int> fa;
  std::vector<int> fb;
};

}  // namespace toolkittest
