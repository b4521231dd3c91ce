// The bent plate labelled as two plates with their end faces as borders, the bend cylinders as
// one complex feature and one joint through the inner bend face.
#pragma once

#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include "ToolkitFixtures.h"

namespace toolkittest {

struct LabelledPlate {
  int body = 0;
  kwmtest::BentPlateFaces f{};
  int flat = 0, upright = 0, joint = 0, bend = 0;
};

inline LabelledPlate LabelBentPlate() {
  LabelledPlate l;
  l.body = kwmtest::BentPlate();
  l.f = kwmtest::FacesOfBentPlate(l.body);
  EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.top, 1, &l.f.bottom, 0, nullptr, &l.flat), 0);
  EXPECT_EQ(KWM_PLATE_add_border_faces(l.flat, 1, &l.f.end1, nullptr), 0);
  EXPECT_EQ(KWM_FACE_make_plate(1, &l.f.inner, 1, &l.f.outer, 0, nullptr, &l.upright), 0);
  EXPECT_EQ(KWM_PLATE_add_border_faces(l.upright, 1, &l.f.end2, nullptr), 0);
  int bends[] = {l.f.bendInner, l.f.bendOuter};
  KWM_TOPOL_make_feat_o_s fo{4,       KWM_VERSION, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0,
                             nullptr, nullptr};
  EXPECT_EQ(KWM_TOPOL_make_feat(2, bends, nullptr, 0, 0, &fo, &l.bend), 0);
  KWM_PLATE_make_joint_o_s jo{2, KWM_VERSION, 1, 3.0, 50481, KWM_axis_default_c};
  EXPECT_EQ(KWM_PLATE_make_joint(l.flat, l.upright, l.f.bendInner, &jo, &l.joint), 0);
  return l;
}

}  // namespace toolkittest
