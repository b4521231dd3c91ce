// The fixture of the facade's tests: the engine driven through the front, with a kernel session
// around each test, the engine's session behind an interface, and raw slot calls that skip the
// front's checks.
#pragma once

#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <zem/Slots.h>
#include <zemtest/EngineThroughFront.h>

#include <cmath>
#include <vector>

#include "finders/relationships/GeometricFindOptions.h"
#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace fronttest {

class KernelFront : public ZEMTest::EngineThroughFront {
 protected:
  void StartKernel() override { ASSERT_EQ(LX_SESSION_start(nullptr), 0); }
  void StopKernel() override { LX_SESSION_stop(); }
  static ZEMUNIT015::Interaction* Engine(ZEM::Interface* iface) {
    return iface != nullptr ? ZEMUNIT015::TagManager::FindInteractionFromTag(iface->GetTag())
                            : nullptr;
  }
  // The host's calls up to the start of a linear drag of one face, each answering 0: no find,
  // the face selected, the drag set at the point along the direction, configured, started.
  // Without noFind the session's default geometric find runs in configure.
  void StartDragLinear(int32_t face, const double point[3], const double direction[3],
                       bool noFind = true) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    if (noFind) session->OptionSetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone, result);
    ASSERT_EQ(result, 0);
    const int reference = session->CreateReference(face, 0, result);
    ASSERT_EQ(result, 0);
    session->AddSelectedReference(reference, result);
    ASSERT_EQ(result, 0);
    session->OperationSetDragLinear(point, direction, point, result);
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(session->OperationConfigure(result)) << "result " << result;
    ASSERT_EQ(result, 0);
    session->OperationStart(result);
    ASSERT_EQ(result, 0);
  }
};

// The bodies of a real model of the corpus, read into the kernel; none, with the test failed,
// when the model is missing or does not read.
inline std::vector<LX_TAG_t> ImportCorpusModel(const char* name) {
  namespace fx = zem::fixtures;
  const fx::CorpusModel model = fx::CorpusModelNamed(name);
  if (!fx::CorpusModelPresent(model)) {
    ADD_FAILURE() << model.path << " is missing: install occt-misc (scripts/deps.txt)";
    return {};
  }
  int n = 0;
  LX_TAG_t* bodies = nullptr;
  const int code = model.step ? LXT_import_step(model.path.c_str(), &n, &bodies)
                              : LXT_import_brep(model.path.c_str(), &n, &bodies);
  if (code != 0) {
    ADD_FAILURE() << model.path << " does not read: " << code;
    return {};
  }
  return fx::Take(n, bodies);
}

// The raw entry of a row of the slot list, null when the engine left it empty.
template <class Row>
typename Row::Function Raw() {
  return reinterpret_cast<typename Row::Function>(ZEM::Engine::Tables().Get(Row::table, Row::slot));
}

// Options of a find of identical planes only, so that the tops of a boss row make one class.
inline void FindIdenticalPlanesOnly(ZEMUNIT015::GeometricFindOptions& options) {
  options.SetUseAllVirtualGeoms(false);
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g)
      options.SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                           static_cast<ZEM::GeometricFindGeometryType>(g),
                           ZEM::GeometricFindLevelNone);
  options.SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                       ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
}

// The tops of a boss row: its planar faces at z = 34 facing up.
inline std::vector<int32_t> BossTops(int32_t body) {
  ZEMUNIT015::LXUtils lx;
  std::vector<int32_t> tops;
  for (int32_t face : zem::fixtures::Faces(body)) {
    if (lx.TopolAskGeometryClass(face) != LX_CLASS_plane) continue;
    ZEMUNIT015::Vec point;
    ZEMUNIT015::Dir normal;
    lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    if (std::abs(point.z - 34.0) < 1e-9 && normal.z > 0.5) tops.push_back(face);
  }
  return tops;
}

// The host's procedural-feature callbacks: each feature it is asked to remove is recorded, and
// recreated as it was.
inline std::vector<int>& RemovedFeatures() {
  static std::vector<int> removed;
  return removed;
}
inline ZEM::FeatureProcedureCallbackStatus RemoveFeature(int, int feature, int, int, int, int) {
  RemovedFeatures().push_back(feature);
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}
inline ZEM::FeatureProcedureCallbackStatus RecreateFeature(int, int, int, int, int) {
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}

}  // namespace fronttest
