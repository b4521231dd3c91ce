// Putting a rigid procedural feature back on its body: the grouping of the feature's faces by
// shared edges, their division among the shells of a body of several lumps or sheets, their
// mapping through identifier maps, and the ways out of the set-up before any face changes.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "foundation/Xform.h"
#include "session/RPFReintegrateData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using FaceMap = std::map<int32_t, int32_t>;

std::vector<int32_t> Shells(LX_TAG_t body) {
  int n = 0;
  LX_TAG_t* shells = nullptr;
  EXPECT_EQ(LX_BODY_ask_shells(body, &n, &shells), 0);
  return fx::Take(n, shells);
}

// The second body joins the first one's region: one body of two lumps or two sheets.
LX_TAG_t Combine(LX_TAG_t first, LX_TAG_t second) {
  int n = 0;
  LX_TAG_t* regions = nullptr;
  EXPECT_EQ(LX_BODY_ask_regions(first, &n, &regions), 0);
  const std::vector<LX_TAG_t> list = fx::Take(n, regions);
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(LX_REGION_combine_bodies(list.front(), 1, &second), 0);
  return first;
}

int MakeRigidFeature(const std::vector<int>& topols, const std::vector<int>& labels,
                     int identifier) {
  KWM_TOPOL_make_feat_o_s options{4, 0,       0,      nullptr, nullptr, 0, KWM_feat_rigid_c,
                                  0, nullptr, nullptr};
  int feature = 0;
  EXPECT_EQ(KWM_TOPOL_make_feat(static_cast<int>(topols.size()), topols.data(), labels.data(),
                                static_cast<int>(topols.size()), identifier, &options, &feature),
            0);
  return feature;
}

// The set-up's ways out tested here end before the face changer is touched.
FaceChanger& UntouchedChanger() {
  alignas(std::max_align_t) static unsigned char storage[64];
  return *reinterpret_cast<FaceChanger*>(storage);
}

// One body of two separate blocks; every face has an identifier, 100 + its index.
class TwoLumps : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    const LX_TAG_t one = fx::Block();
    const LX_TAG_t two = fx::Block(10, 20, 30, fx::Vec(100, 0, 0));
    for (LX_TAG_t face : fx::Faces(one)) first.insert(face);
    for (LX_TAG_t face : fx::Faces(two)) second.insert(face);
    body = Combine(one, two);
    const std::vector<LX_TAG_t> faces = fx::Faces(body);
    for (size_t i = 0; i < faces.size(); ++i) identifiers[faces[i]] = 100 + static_cast<int32_t>(i);
    all.assign(faces.begin(), faces.end());
  }
  // Each lump's solid shell: the shell on a face's side that the other lump does not share.
  int32_t ShellOf(int32_t face) {
    int32_t sides[2] = {0, 0};
    EXPECT_TRUE(m_session->GetLXUtils().FaceAskShells(face, sides));
    int32_t other[2] = {0, 0};
    const int32_t far = second.count(face) != 0 ? *first.begin() : *second.begin();
    m_session->GetLXUtils().FaceAskShells(far, other);
    return sides[0] != other[0] && sides[0] != other[1] ? sides[0] : sides[1];
  }
  LX_TAG_t body = 0;
  FaceMap identifiers;
  std::set<int32_t> first;
  std::set<int32_t> second;
  std::vector<int32_t> all;
};

TEST_F(TwoLumps, FloodFillStaysInsideItsLumpAndTheMap) {
  ASSERT_EQ(first.size(), 6u);
  ASSERT_EQ(second.size(), 6u);
  std::set<int32_t> group;
  m_session->FindConnectedFaces(*first.begin(), identifiers, group);
  EXPECT_EQ(group, first);
  group.clear();
  m_session->FindConnectedFaces(*second.rbegin(), identifiers, group);
  EXPECT_EQ(group, second);

  // A face outside the map adds nothing; faces outside it stop the walk, here at once.
  std::set<int32_t> kept{42};
  m_session->FindConnectedFaces(*first.begin(), FaceMap{}, kept);
  EXPECT_EQ(kept, std::set<int32_t>{42});
  const int32_t top = *first.begin();
  FaceMap onlyTop{{top, identifiers[top]}};
  for (int32_t face : second) onlyTop[face] = identifiers[face];
  group.clear();
  m_session->FindConnectedFaces(top, onlyTop, group);
  EXPECT_EQ(group, std::set<int32_t>{top});
}

TEST_F(TwoLumps, GroupsGoToTheShellsTheirIdentifiersName) {
  const int32_t shellA = ShellOf(*first.begin());
  const int32_t shellB = ShellOf(*second.begin());
  ASSERT_NE(shellA, shellB);
  const std::vector<int32_t> firstFaces(first.begin(), first.end());
  const std::vector<int32_t> secondFaces(second.begin(), second.end());
  const RPFReintegrateData none;

  // Both groups named: both shells filled, the candidates used up.
  {
    FaceMap identifierShells{{identifiers[firstFaces[2]], shellA},
                             {identifiers[secondFaces[4]], shellB}};
    std::set<int32_t> shells{shellA, shellB};
    std::map<int32_t, std::vector<int32_t>> out;
    EXPECT_EQ(
        m_session->MatchFaceGroupsToBodies(all, none, identifiers, identifierShells, shells, out),
        0);
    EXPECT_EQ(out, (std::map<int32_t, std::vector<int32_t>>{{shellA, firstFaces},
                                                            {shellB, secondFaces}}));
    EXPECT_TRUE(shells.empty());
  }
  // The group named by nothing takes the one shell left, and stays out with two left.
  struct Case {
    std::set<int32_t> candidates;
    bool assigned;
  };
  for (const Case& c : {Case{{shellA, shellB}, true}, Case{{shellA, shellB, 7}, false}}) {
    FaceMap identifierShells{{identifiers[firstFaces[0]], shellA}};
    std::set<int32_t> shells = c.candidates;
    std::map<int32_t, std::vector<int32_t>> out;
    EXPECT_EQ(
        m_session->MatchFaceGroupsToBodies(all, none, identifiers, identifierShells, shells, out),
        0);
    EXPECT_EQ(out[shellA], firstFaces);
    EXPECT_EQ(out.count(shellB) != 0, c.assigned) << c.candidates.size();
    if (c.assigned) {
      EXPECT_EQ(out[shellB], secondFaces);
    }
  }
}

TEST_F(TwoLumps, GroupsThatCannotBeMatchedFail) {
  const int32_t shellA = ShellOf(*first.begin());
  const int32_t shellB = ShellOf(*second.begin());
  const std::vector<int32_t> firstFaces(first.begin(), first.end());
  const std::vector<int32_t> secondFaces(second.begin(), second.end());
  const RPFReintegrateData none;
  RPFReintegrateData preset;
  preset.identifierShells = {{identifiers[firstFaces[0]], shellA}};

  FaceMap withoutOne = identifiers;
  withoutOne.erase(secondFaces[0]);
  struct Case {
    const char* what;
    std::vector<int32_t> faces;
    const RPFReintegrateData* data;
    FaceMap faceIdentifiers;
    FaceMap identifierShells;
  };
  const std::vector<Case> cases = {
      {"one group on two shells",
       all,
       &none,
       identifiers,
       {{identifiers[firstFaces[0]], shellA}, {identifiers[firstFaces[1]], shellB}}},
      {"two groups without a shell", all, &none, identifiers, {}},
      {"preset shells and a face without one",
       {firstFaces[0], secondFaces[0]},
       &preset,
       identifiers,
       preset.identifierShells},
      {"a face without identifier",
       {secondFaces[0], firstFaces[0]},
       &none,
       withoutOne,
       {{identifiers[firstFaces[0]], shellA}}},
  };
  for (const Case& c : cases) {
    std::set<int32_t> shells{shellA, shellB};
    std::map<int32_t, std::vector<int32_t>> out;
    EXPECT_EQ(m_session->MatchFaceGroupsToBodies(c.faces, *c.data, c.faceIdentifiers,
                                                 c.identifierShells, shells, out),
              5)
        << c.what;
  }
  // With preset shells each face is its own group; what was assigned before the failure stays.
  std::set<int32_t> shells{shellA, shellB};
  std::map<int32_t, std::vector<int32_t>> out;
  EXPECT_EQ(m_session->MatchFaceGroupsToBodies({firstFaces[0], secondFaces[0]}, preset, identifiers,
                                               preset.identifierShells, shells, out),
            5);
  EXPECT_EQ(out, (std::map<int32_t, std::vector<int32_t>>{{shellA, {firstFaces[0]}}}));
}

TEST_F(SessionTest, FacesMapThroughIdentifiers) {
  // Faces 1 to 4 before with identifiers 10 to 40; faces after 101 to 103 by identifier.
  const FaceMap before{{1, 10}, {2, 20}, {3, 30}, {4, 40}};
  const FaceMap after{{10, 101}, {20, 102}, {31, 103}};
  const std::vector<int32_t> faces{1, 2, 3, 4, 5};
  RPFReintegrateData plain;
  RPFReintegrateData translated;
  translated.identifierTranslation = {{10, 20}, {30, 31}};
  struct Case {
    const char* what;
    const RPFReintegrateData* data;
    bool withoutTranslation;
    FaceMap expected;
  };
  const Case cases[] = {
      {"nothing asked", &plain, false, {{9, 9}}},
      {"unchanged identifiers", &plain, true, {{9, 9}, {1, 101}, {2, 102}}},
      {"translated identifiers", &translated, false, {{9, 9}, {1, 102}, {3, 103}}},
      {"translation wins over the flag", &translated, true, {{9, 9}, {1, 102}, {3, 103}}},
  };
  for (const Case& c : cases) {
    FaceMap out{{9, 9}};
    m_session->MapFacesThroughMappings(faces, before, after, *c.data, out, c.withoutTranslation);
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

// A sheet body of two separate sheets, and a rigid feature on each.
class TwoSheets : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    block = fx::Block();
    const std::vector<LX_TAG_t> faces = fx::Faces(block);
    LX_TAG_t a = 0;
    LX_TAG_t b = 0;
    ASSERT_EQ(LX_FACE_make_sheet_body(faces[0], &a), 0);
    ASSERT_EQ(LX_FACE_make_sheet_body(faces[1], &b), 0);
    sheet = Combine(a, b);
    sheetFaces = fx::Faces(sheet);
    ASSERT_EQ(sheetFaces.size(), 2u);
    ASSERT_EQ(Shells(sheet).size(), 2u);
  }
  LX_TAG_t block = 0;
  LX_TAG_t sheet = 0;
  std::vector<LX_TAG_t> sheetFaces;
};

TEST_F(TwoSheets, PresetShellsAreCopiedWithoutReadingAnyFeature) {
  RPFReintegrateData data;
  data.identifierShells = {{1, 11}, {2, 12}};
  FaceMap identifierShells{{2, 99}};
  std::set<int32_t> shells{5};
  EXPECT_EQ(m_session->FindFeatureTopolShells(data, {sheetFaces[0], -1}, identifierShells, shells),
            0);
  EXPECT_EQ(identifierShells, (FaceMap{{1, 11}, {2, 99}}));
  EXPECT_EQ(shells, std::set<int32_t>{5});
}

// Runs once the session's feature-properties attribute definition is built.
TEST_F(TwoSheets, FeatureIdentifiersGoToTheShellsOfTheirFaces) {
  const int onFirst = MakeRigidFeature({sheetFaces[0]}, {1}, 7);
  const int onSecond = MakeRigidFeature({sheetFaces[1]}, {2}, 8);
  int32_t sides[2] = {0, 0};
  ASSERT_TRUE(m_session->GetLXUtils().FaceAskShells(sheetFaces[0], sides));
  ASSERT_EQ(sides[0], sides[1]);
  int32_t otherSides[2] = {0, 0};
  ASSERT_TRUE(m_session->GetLXUtils().FaceAskShells(sheetFaces[1], otherSides));

  FaceMap identifierShells;
  std::set<int32_t> shells;
  EXPECT_EQ(m_session->FindFeatureTopolShells(RPFReintegrateData{}, {onFirst, onSecond},
                                              identifierShells, shells),
            0);
  EXPECT_EQ(identifierShells, (FaceMap{{1, sides[0]}, {2, otherSides[0]}}));
  EXPECT_EQ(shells, (std::set<int32_t>{sides[0], otherSides[0]}));

  // A solid's face has a different shell on each side; an unreadable feature fails too.
  const int onBlock = MakeRigidFeature({fx::Faces(block)[3]}, {3}, 9);
  for (const std::vector<int32_t>& features :
       {std::vector<int32_t>{onBlock}, std::vector<int32_t>{sheetFaces[0], onFirst}}) {
    FaceMap more;
    std::set<int32_t> met;
    EXPECT_EQ(m_session->FindFeatureTopolShells(RPFReintegrateData{}, features, more, met), 5);
  }
  KWM_FEAT_delete(onFirst);
  KWM_FEAT_delete(onSecond);
  KWM_FEAT_delete(onBlock);
}

// Runs once the session's feature parameters and feature-properties definition are built.
TEST_F(TwoSheets, FacesThatCannotBeDividedAmongTheShellsGive35) {
  // Before: a feature on all faces of a block, one connected group. After: its counterparts on
  // the two sheets, so that the one group would lie on two shells.
  const std::vector<LX_TAG_t> blockFaces = fx::Faces(block);
  std::vector<int> labels(blockFaces.size());
  for (size_t i = 0; i < labels.size(); ++i) labels[i] = static_cast<int>(i) + 1;
  const int before = MakeRigidFeature(blockFaces, labels, 7);
  const int first = MakeRigidFeature({sheetFaces[0]}, {1}, 7);
  const int second = MakeRigidFeature({sheetFaces[1]}, {2}, 7);
  ZEMBody body(sheet);
  ASSERT_TRUE(body.IsOfType5602WithOneRegion(m_session->GetInterfaceVersion()));
  Xform identity;
  FaceMap faceMap{{1, 2}};
  EXPECT_EQ(m_session->SetupReintegrateOperations(before, body, identity, RPFReintegrateData{},
                                                  UntouchedChanger(), false, faceMap),
            35);
  EXPECT_EQ(faceMap, (FaceMap{{1, 2}}));
  KWM_FEAT_delete(before);
  KWM_FEAT_delete(first);
  KWM_FEAT_delete(second);
}

std::map<int, int> s_alternates;

void AlternateFromMap(int body, int& alternate) {
  const auto found = s_alternates.find(body);
  alternate = found != s_alternates.end() ? found->second : 0;
}

void NoCounterparts(ZEM::Array<int>&, int, ZEM::Array<ZEM::Array<int>>&) {}

// Rigid features on two blocks and the front's alternate-body callbacks, reset after each test.
class Reintegration : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    a = fx::Block();
    b = fx::Block(10, 20, 30, fx::Vec(100, 0, 0));
  }
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    s_alternates.clear();
    for (int feature : features) KWM_FEAT_delete(feature);
    SessionTest::TearDown();
  }
  int Feature(const std::vector<int>& topols, int identifier) {
    std::vector<int> labels(topols.size());
    for (size_t i = 0; i < labels.size(); ++i) labels[i] = static_cast<int>(i) + 1;
    features.push_back(MakeRigidFeature(topols, labels, identifier));
    return features.back();
  }
  ZEM::ResultType Setup(int32_t feature, ZEMBody body, Xform transform, FaceMap& faceMap) {
    return m_session->SetupReintegrateOperations(feature, body, transform, RPFReintegrateData{},
                                                 UntouchedChanger(), false, faceMap);
  }
  LX_TAG_t a = 0;
  LX_TAG_t b = 0;
  std::vector<int> features;
};

TEST_F(Reintegration, ANullBodyTakesNothing) {
  const int feature = Feature({fx::Faces(a)[0]}, 7);
  FaceMap faceMap{{1, 2}};
  EXPECT_EQ(Setup(feature, ZEMBody(), Xform(), faceMap), 0);
  EXPECT_EQ(faceMap, (FaceMap{{1, 2}}));
}

// Runs once the session's feature parameters are built.
TEST_F(Reintegration, WaysOutBeforeAnyFaceChanges) {
  const int onEdges = Feature(fx::Edges(a), 7);
  const int onFace = Feature({fx::Faces(a)[0]}, 8);
  struct Case {
    const char* what;
    int32_t feature;
    int expected;
  };
  const Case cases[] = {
      {"not a feature", fx::Faces(a)[1], 5},
      {"only edges", onEdges, 0},
      {"no feature of the identifier on the body", onFace, 5},
  };
  for (const Case& c : cases) {
    FaceMap faceMap{{1, 2}};
    EXPECT_EQ(Setup(c.feature, ZEMBody(b), Xform(), faceMap), c.expected) << c.what;
    EXPECT_EQ(faceMap, (FaceMap{{1, 2}})) << c.what;
  }

  // The body moves before the feature is looked for on it, and stays moved when none is there.
  const std::string still = fx::Describe(b);
  FaceMap faceMap;
  EXPECT_EQ(Setup(onFace, ZEMBody(b), Xform(), faceMap), 5);
  EXPECT_EQ(fx::Describe(b), still);
  Xform shift;
  shift.t[2] = 5;
  EXPECT_EQ(Setup(onFace, ZEMBody(b), shift, faceMap), 5);
  EXPECT_NE(fx::Describe(b), still);
}

TEST_F(Reintegration, OnAnAlternateBodyWithoutOneOrItsCounterpart) {
  const int feature = Feature({fx::Faces(a)[0]}, 7);
  struct Case {
    const char* what;
    bool bodyCallback;
    int alternate;
    int expected;
  };
  const Case cases[] = {
      {"no alternate-body callback", false, 0, 0},
      {"no alternate body", true, 0, 5},
      {"no counterpart of the feature", true, static_cast<int>(b), 5},
  };
  for (const Case& c : cases) {
    ZEM::StaticData::SetGetAlternateBodyCallback(c.bodyCallback ? AlternateFromMap : nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(NoCounterparts);
    s_alternates = {{static_cast<int>(a), c.alternate}};
    int32_t onAlternate = -1;
    int32_t mapping = -1;
    FaceMap faceMap{{1, 2}};
    ZEMBody body(b);
    Xform transform;
    EXPECT_EQ(m_session->SetupReintegrateOperationsForPFOnAlternateBody(
                  feature, body, transform, RPFReintegrateData{}, onAlternate, mapping,
                  UntouchedChanger(), false, faceMap),
              c.expected)
        << c.what;
    EXPECT_EQ(onAlternate, -1) << c.what;
    EXPECT_EQ(mapping, -1) << c.what;
    EXPECT_EQ(faceMap, (FaceMap{{1, 2}})) << c.what;
    EXPECT_TRUE(m_session->GetAlternateBodyEntities().empty());
  }
}

TEST_F(SessionTest, AlternateMappingNeedsTheEntitiesCallbackAndAMapping) {
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
  MappingData* out = nullptr;
  EXPECT_EQ(m_session->GenerateAlternateMappingData(nullptr, &out), 5);
  ZEM::StaticData::SetGetAlternateEntitiesCallback(NoCounterparts);
  EXPECT_EQ(m_session->GenerateAlternateMappingData(nullptr, &out), 5);
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
  EXPECT_EQ(out, nullptr);
  // A tag naming no mapping has no entry that maps to nothing.
  EXPECT_TRUE(m_session->IsFeatureProcedureMappingOneToOne(123456));
}

}  // namespace
}  // namespace modeltest
