// What the update tests read back from a session; moves of a face of a block through the
// toolkit's face change inside the model guard, as a solved update would leave them, and solved
// changes as the solver hands them over.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "edits/Model.h"
#include "foundation/Xform.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace updatetest {

// How many times the stage timer was closed in the session.
inline int StageCalls(ZEMUNIT015::Interaction* session, int stage) {
  double seconds = 0;
  int calls = 0;
  session->GetInfoCollector().GetGenericTimer(stage, seconds, calls);
  return calls;
}

// The face moves by dz along z; the body stays valid.
inline void MoveFace(ZEMUNIT015::Interaction* session, LX_TAG_t body, LX_TAG_t face, double dz) {
  std::vector<int> faces{face}, indices{0};
  std::vector<KWM_FACE_change_s> changes{kwmtest::Transform(kwmtest::Translation(0, 0, dz))};
  std::set<ZEMUNIT015::ZEMBody> bodies{ZEMUNIT015::ZEMBody(body)};
  KWM_FACE_change_o_s options{};
  options.format = 8;
  KWM_ENTITY_track_r_s tracking{};
  ASSERT_EQ(ZEMUNIT015::Model::FaceChange(session, faces, indices, bodies, changes, 1e-6, &options,
                                          &tracking, true, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr),
            0);
  KWM_ENTITY_track_r_f(&tracking);
  ASSERT_TRUE(kwmtest::Valid(body));
}

// A solved transform, with a radius change when one is given.
inline ZEMUNIT015::ChangedGeomData TransformChange(const ZEMUNIT015::Xform& transform,
                                                   double radius = 0) {
  ZEMUNIT015::ChangedGeomData change;
  change.SetChange(ZEMUNIT015::ChangedGeomData::kTransform);
  change.SetTransform(transform);
  change.SetRadius(radius);
  return change;
}

// A rigid move by the translation, as the solve hands it over.
inline ZEMUNIT015::ChangedGeomData Moved(double dx, double dy, double dz) {
  ZEMUNIT015::Xform x;
  x.t[0] = dx;
  x.t[1] = dy;
  x.t[2] = dz;
  return ZEMUNIT015::UpdateManager::RigidTransformChange(x);
}

}  // namespace updatetest
