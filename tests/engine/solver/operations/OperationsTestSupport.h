// A block held by a part with a reference on each face, the faces found by where they lie, and
// a small operation whose answers a test sets and whose calls it counts.
#pragma once

#include <cmath>
#include <functional>
#include <map>

#include "../../model/base/ModelTestSupport.h"
#include "solver/operations/SolverOperation.h"

namespace modeltest {

// The face of the body all of whose vertices have the coordinate (0 x, 1 y, 2 z) at the value.
inline int32_t FaceAt(LXUtils& lx, int32_t body, int axis, double value) {
  for (int32_t face : zem::fixtures::Faces(body)) {
    std::vector<int32_t> vertices;
    lx.FaceAskVertices(face, vertices);
    bool on = !vertices.empty();
    for (int32_t vertex : vertices) {
      Vec position;
      lx.VertexAskPositionChecked(vertex, position);
      const double c = axis == 0 ? position.x : axis == 1 ? position.y : position.z;
      on = on && std::fabs(c - value) < 1e-9;
    }
    if (on) return face;
  }
  return 0;
}

// The block 10 x 20 x 30 of the part-face fixture, with its top (z = 30) selected.
class SelectedTopTest : public PartFaceReferenceTest {
 protected:
  void SetUp() override {
    PartFaceReferenceTest::SetUp();
    m_top = FaceAt(m_lx, m_body, 2, 30.0);
    m_bottom = FaceAt(m_lx, m_body, 2, 0.0);
    ASSERT_NE(m_top, 0);
    ASSERT_NE(m_bottom, 0);
  }
  Reference* RefOf(int32_t face) const {
    for (Reference* reference : m_refs)
      if (reference->GetEntityTag() == face) return reference;
    return nullptr;
  }
  void SelectTop() { ASSERT_TRUE(m_session->TestAddSelectedReference(RefOf(m_top))); }

  int32_t m_top = 0;
  int32_t m_bottom = 0;
};

// The same block with its two ends x = 0 and x = 10 found as well.
class BlockEndsTest : public SelectedTopTest {
 protected:
  void SetUp() override {
    SelectedTopTest::SetUp();
    m_left = FaceAt(m_lx, m_body, 0, 0.0);
    m_right = FaceAt(m_lx, m_body, 0, 10.0);
    ASSERT_NE(m_left, 0);
    ASSERT_NE(m_right, 0);
  }
  // The operation set: configured, started, updated once, ended and cleared through the
  // session, each step answering success.
  void RunSetOperation() {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ASSERT_TRUE(m_session->OperationConfigure(result)) << result;
    ASSERT_EQ(m_session->OperationStart(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationUpdate(result), ZEM::UpdateStatusModelChanged);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationEnd(), ZEM::ResultTypeSuccess);
    EXPECT_EQ(m_session->OperationClear(), ZEM::ResultTypeSuccess);
  }

  int32_t m_left = 0;
  int32_t m_right = 0;
};

class ProbeOperation : public SolverOperation {
 public:
  ProbeOperation(Interaction* session, ZEM::OperationType type) : SolverOperation(session), type(type) {}

  void SetupForSolve(Solver*) override { ++setups; }
  bool SolveSystem(Solver*) override {
    ++solves;
    return solveAnswer;
  }
  void GetSeedData(std::vector<RefDefPair>& out) override {
    out.insert(out.end(), seeds.begin(), seeds.end());
  }
  bool GetOperationFaces(std::vector<int32_t>& out) override {
    out.insert(out.end(), faces.begin(), faces.end());
    return !faces.empty();
  }
  ZEM::OperationType GetType() const override { return type; }
  bool AddDesiredChanges(Solver*) override {
    ++desiredChanges;
    return desiredAnswer;
  }
  void AddSolverData(Solver*, bool flag) override { groupsFlag = flag; }
  bool GetRelationReferenceGroups(std::vector<std::vector<RefDefPair>>&) override {
    return groupsAnswer;
  }
  bool CanConfigure() override { return configureAnswer; }
  ZEM::ResultType SetNewValue(double v) override {
    value = v;
    ++valueSets;
    return ZEM::ResultTypeSuccess;
  }
  ZEM::ResultType GetNewValue(double& v) override {
    v = value;
    return ZEM::ResultTypeSuccess;
  }
  bool GetReplacementData(std::vector<int32_t>&, std::vector<int32_t>& outFaces,
                          std::vector<std::pair<int32_t, ZEMBody>>& outReplacements) override {
    outFaces.insert(outFaces.end(), replacedFaces.begin(), replacedFaces.end());
    outReplacements.insert(outReplacements.end(), replacements.begin(), replacements.end());
    return replacementAnswer;
  }
  int32_t GenerateReplacementSurfaceForFace(int32_t face) override {
    ++surfacesMade;
    auto found = surfaceFor.find(face);
    return found != surfaceFor.end() ? found->second : 0;
  }
  ZEM::StepFaceType GetStepFaceTypeForDragging() override { return stepFace; }
  void TipFace(int32_t face) { m_potentialTippingFaces.insert(RefDefPair(face, nullptr)); }

  ZEM::OperationType type;
  int setups = 0, solves = 0, desiredChanges = 0, valueSets = 0, surfacesMade = 0;
  bool solveAnswer = true, desiredAnswer = true, groupsAnswer = true, groupsFlag = false;
  bool configureAnswer = true, replacementAnswer = true;
  double value = 0.0;
  std::vector<RefDefPair> seeds;
  std::vector<int32_t> faces;
  std::vector<int32_t> replacedFaces;
  std::vector<std::pair<int32_t, ZEMBody>> replacements;
  std::map<int32_t, int32_t> surfaceFor;
  ZEM::StepFaceType stepFace = ZEM::StepFaceOff;
};

}  // namespace modeltest
