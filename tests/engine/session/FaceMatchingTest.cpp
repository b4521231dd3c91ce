// Dividing a feature's faces among the shells of separate blocks and mapping them through
// toolkit identifiers.
#include "../model/base/ModelTestSupport.h"
#include "edits/MappingData.h"
#include "session/RPFReintegrateData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Puts two separate blocks in the session and gives their faces consecutive identifiers in one
// map, which most of the tests then pass to the session's grouping, shell matching and mapping
// calls. Grouping spreads from a face to its connected neighbours, matching gives each such group
// a shell, and mapping carries faces over by identifier. The output containers are reused between
// calls within a test, so they are cleared or refilled wherever an earlier answer would blur the
// next one.
class FaceMatching : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    first = fx::Faces(fx::Block());
    // The shift of 50 along x keeps this block apart from the first, so connectivity cannot lead
    // from one to the other.
    second = fx::Faces(fx::Block(1, 1, 1, fx::Vec(50, 0, 0)));
    int identifier = 100;
    // One counter runs over both blocks: the six faces of the first get 100 to 105, those of the
    // second 106 to 111.
    for (const auto* faces : {&first, &second})
      for (int32_t face : *faces) identifiers[face] = identifier++;
  }
  int32_t ShellOf(int32_t face) {
    // One slot for each side of the face. The first nonzero one is used, and a face with no shell
    // on either side gives 0.
    int32_t sides[2] = {0, 0};
    m_session->GetLXUtils().FaceAskShells(face, sides);
    return sides[0] != 0 ? sides[0] : sides[1];
  }
  std::vector<int32_t> All() const {
    std::vector<int32_t> faces = first;
    faces.insert(faces.end(), second.begin(), second.end());
    return faces;
  }
  std::vector<int32_t> first, second;
  std::map<int32_t, int32_t> identifiers;
};

TEST_F(FaceMatching, ConnectedFacesStayInsideTheMap) {
  std::set<int32_t> group = {-1};
  m_session->FindConnectedFaces(first[0], {}, group);
  EXPECT_EQ(group, std::set<int32_t>{-1}) << "a face outside the map adds nothing";
  group.clear();
  m_session->FindConnectedFaces(first[0], identifiers, group);
  EXPECT_EQ(group, std::set<int32_t>(first.begin(), first.end()));
}

TEST_F(FaceMatching, GroupsGoToTheShellTheirFacesLieOn) {
  const int32_t shellA = ShellOf(first[0]);
  const int32_t shellB = ShellOf(second[0]);
  ASSERT_NE(shellA, shellB);
  // Only one face of each block has a known shell; the other faces must get theirs through their
  // group.
  std::map<int32_t, int32_t> shellsOf = {{identifiers[first[0]], shellA},
                                         {identifiers[second[2]], shellB}};
  std::set<int32_t> shells = {shellA, shellB};
  std::map<int32_t, std::vector<int32_t>> out;
  const RPFReintegrateData none;
  EXPECT_EQ(m_session->MatchFaceGroupsToBodies(All(), none, identifiers, shellsOf, shells, out),
            ZEM::ResultTypeSuccess);
  // A shell that has been matched is taken out of the set of candidates.
  EXPECT_TRUE(shells.empty());
  std::vector<int32_t> a = first, b = second;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(out[shellA], a);
  EXPECT_EQ(out[shellB], b);

  // A group with no known shell takes the one shell left, and stays out with two left.
  shellsOf.erase(identifiers[second[2]]);
  shells = {shellB};
  out.clear();
  EXPECT_EQ(m_session->MatchFaceGroupsToBodies(All(), none, identifiers, shellsOf, shells, out),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(out[shellB], b);
  // With 777 as a second candidate the choice is ambiguous, yet the call still succeeds. The check
  // uses count because operator[] would insert the key.
  shells = {shellB, 777};
  out.clear();
  EXPECT_EQ(m_session->MatchFaceGroupsToBodies(All(), none, identifiers, shellsOf, shells, out),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(out.count(shellB), 0u);

  // Faces of one group on two shells.
  shellsOf[identifiers[first[1]]] = shellB;
  // Identifier 100 points to shell A and 101 to shell B, but both faces belong to one connected
  // block.
  EXPECT_EQ(m_session->MatchFaceGroupsToBodies(first, none, identifiers, shellsOf, shells, out),
            ZEM::ResultTypeFailure);
}

TEST_F(FaceMatching, PresetShellsAreCopiedWithoutReadingFeatures) {
  RPFReintegrateData data;
  data.identifierShells = {{1, 11}, {2, 12}};
  // Identifier 1 already has shell 99, which the preset 11 must not overwrite; only identifier 2
  // is added.
  std::map<int32_t, int32_t> shellsOf = {{1, 99}};
  std::set<int32_t> shells;
  EXPECT_EQ(m_session->FindFeatureTopolShells(data, {12345}, shellsOf, shells),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(shellsOf, (std::map<int32_t, int32_t>{{1, 99}, {2, 12}}));
  EXPECT_TRUE(shells.empty());
  EXPECT_EQ(m_session->FindFeatureTopolShells(RPFReintegrateData(), {12345}, shellsOf, shells),
            ZEM::ResultTypeFailure)
      << "not a feature";
}

TEST_F(FaceMatching, FacesMapThroughIdentifiersAndTheirTranslation) {
  const std::map<int32_t, int32_t> after = {{identifiers[first[0]], second[0]},
                                            {7, second[1]}};
  std::map<int32_t, int32_t> out;
  RPFReintegrateData data;
  // The last argument lets an identifier without a translation stand for itself. When false, 100
  // is dropped although the target map has it; when true, it leads to second[0].
  m_session->MapFacesThroughMappings(first, identifiers, after, data, out, false);
  EXPECT_TRUE(out.empty());
  m_session->MapFacesThroughMappings(first, identifiers, after, data, out, true);
  EXPECT_EQ(out, (std::map<int32_t, int32_t>{{first[0], second[0]}}));
  // Now 101 is translated to 7, which leads to second[1], while 100 has no translation and drops
  // out again.
  data.identifierTranslation = {{identifiers[first[1]], 7}};
  out.clear();
  m_session->MapFacesThroughMappings(first, identifiers, after, data, out, false);
  EXPECT_EQ(out, (std::map<int32_t, int32_t>{{first[1], second[1]}}));
}

TEST_F(FaceMatching, AlternateMappingNeedsTheFrontsCallback) {
  ASSERT_EQ(ZEM::StaticData::GetGetAlternateEntitiesCallback(), nullptr);
  MappingData* out = nullptr;
  EXPECT_EQ(m_session->GenerateAlternateMappingData(nullptr, &out), ZEM::ResultTypeFailure);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(m_session->IsFeatureProcedureMappingOneToOne(0)) << "no mapping";
}

}  // namespace
}  // namespace modeltest
