// The chamfers an operation keeps and the labels set on faces for one face change, on a real
// block whose corner is chamfered: three equal edge chamfers and the corner face between them,
// labelled for the toolkit as three chamfers and one vertex chamfer resting on them.
#include <kwm/kwm.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <algorithm>
#include <cmath>
#include <list>
#include <string>

#include "../../model/base/ModelTestSupport.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/ChamferLabelManagerTester.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/identify/ModelDataCache.h"
#include "finders/identify/TemporaryChamferLabelData.h"
#include "foundation/Dir.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// A 10 x 20 x 30 block whose three edges at the corner (10, 20, 30) are chamfered 2 x 2.
LX_TAG_t CornerChamferedBlock() {
  // The catch below turns an exception from the modelling library into tag 0, the same answer as a
  // failed conversion, so SetUp has a single value to check before it touches the body.
  try {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
    TopTools_IndexedMapOfShape vertices;
    TopExp::MapShapes(box, TopAbs_VERTEX, vertices);
    TopTools_IndexedDataMapOfShapeListOfShape edgesAt;
    TopExp::MapShapesAndAncestors(box, TopAbs_VERTEX, TopAbs_EDGE, edgesAt);
    BRepFilletAPI_MakeChamfer chamfer(box);
    for (int i = 1; i <= edgesAt.Extent(); ++i) {
      const gp_Pnt at = BRep_Tool::Pnt(TopoDS::Vertex(edgesAt.FindKey(i)));
      // Corners are told apart by position. The other seven lie at least 10 away, so the tolerance
      // only has to absorb rounding.
      if (at.Distance(gp_Pnt(10, 20, 30)) > 1e-9) continue;
      TopTools_IndexedMapOfShape once;
      for (const TopoDS_Shape& edge : edgesAt(i))
        if (once.Add(edge)) chamfer.Add(2.0, TopoDS::Edge(edge));
    }
    LX_TAG_t body = 0;
    // The conversion answers 0 on success. Any other code gives tag 0, whatever was written to
    // body.
    return LXT_body_from_shape(chamfer.Shape(), 0, &body) == 0 ? body : 0;
  } catch (...) {
    return 0;
  }
}

// A 10 x 20 x 30 block whose vertical edge at (10, 20) is rounded r 3 and whose top edge along x
// at y = 20 is chamfered 1 x 1: the chamfer runs on round the fillet and along the top edge at
// x = 10, three faces tangent to each other.
LX_TAG_t ChamferChainBlock() {
  try {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 20, 30).Shape();
    // Finds an edge by its middle: the point at the mean of its end parameters must lie within
    // 1e-6 of the midpoint of a and b. That holds for straight edges, which is what both calls
    // look for. The ends are not compared, and a null edge comes back when nothing matches.
    auto edgeThrough = [](const TopoDS_Shape& shape, gp_Pnt a, gp_Pnt b) {
      TopTools_IndexedMapOfShape edges;
      TopExp::MapShapes(shape, TopAbs_EDGE, edges);
      for (int i = 1; i <= edges.Extent(); ++i) {
        BRepAdaptor_Curve curve(TopoDS::Edge(edges(i)));
        const gp_Pnt mid = curve.Value(0.5 * (curve.FirstParameter() + curve.LastParameter()));
        if (mid.Distance(
                gp_Pnt(0.5 * (a.X() + b.X()), 0.5 * (a.Y() + b.Y()), 0.5 * (a.Z() + b.Z()))) < 1e-6)
          return TopoDS::Edge(edges(i));
      }
      return TopoDS_Edge();
    };
    BRepFilletAPI_MakeFillet fillet(box);
    // The midpoint searched for is (10, 20, 15).
    fillet.Add(3.0, edgeThrough(box, gp_Pnt(10, 20, 0), gp_Pnt(10, 20, 30)));
    const TopoDS_Shape rounded = fillet.Shape();
    BRepFilletAPI_MakeChamfer chamfer(rounded);
    // The edge must be looked up on the rounded shape, since the fillet rebuilt it. The radius
    // takes 3 off the 10 long top edge, which now ends at x = 7, so its middle is (3.5, 20, 30).
    // This one edge is enough: the chamfer builder carries on along edges tangent to it.
    chamfer.Add(1.0, edgeThrough(rounded, gp_Pnt(0, 20, 30), gp_Pnt(7, 20, 30)));
    LX_TAG_t body = 0;
    return LXT_body_from_shape(chamfer.Shape(), 0, &body) == 0 ? body : 0;
  } catch (...) {
    return 0;
  }
}

// A body whose chamfer faces the toolkit knows as labelled chamfers, each between the two faces
// it cuts into.
class LabelledChamfersTest : public SessionTest {
 protected:
  // The body is deleted while the base fixture is still up. A test that deletes it earlier sets
  // m_body to 0, so the old tag is not used again here.
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    SessionTest::TearDown();
  }
  // The normal at the middle of the face; the point itself is dropped. On a curved face it holds
  // for that middle only, which is enough to see which way the face leans.
  Dir Normal(int32_t face) {
    Vec at;
    Dir normal;
    m_lx.FaceEvalMidPointAndNormal(face, at, normal);
    return normal;
  }
  // How many of the face's normal components are zero: 2 for a block face.
  int ZeroComponents(int32_t face) {
    // Tells the faces of the corner block apart: (1, 0, 0) gives 2, an edge chamfer such as (0.71,
    // 0.71, 0) gives 1, and the corner face, which leans along all three axes, gives 0.
    const Dir normal = Normal(face);
    return (std::abs(normal.x) < 1e-9) + (std::abs(normal.y) < 1e-9) + (std::abs(normal.z) < 1e-9);
  }
  // The unders of a chamfer are its neighbours, other than those skipped, that lean its way.
  void LabelChamfers(const std::set<int32_t>& skipped, double distance) {
    // Fills m_unders in step with m_chamfers, so that m_unders[i] belongs to m_chamfers[i]; the
    // tests index the two together.
    for (int32_t chamfer : m_chamfers) {
      const Dir normal = Normal(chamfer);
      std::vector<int32_t> adjacent, unders;
      m_lx.FaceAskAdjacentFacesSorted(chamfer, adjacent);
      for (int32_t face : adjacent) {
        const Dir other = Normal(face);
        // For a chamfer with normal (0.71, 0.71, 0) the faces x = 10 and y = 20 give a product of
        // 0.71 and are taken, while the block face at its end gives 0 and is not. A neighbouring
        // chamfer (0.71, 0, 0.71) would give 0.5 and pass as well, which is why the caller has to
        // name the chamfers in skipped.
        if (skipped.count(face) == 0 &&
            other.x * normal.x + other.y * normal.y + other.z * normal.z > 1e-6)
          unders.push_back(face);
      }
      ASSERT_EQ(unders.size(), 2u);
      m_unders.push_back(unders);
      // Each face list holds one face and points into the local vector, which therefore has to
      // live until the label is set below.
      KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
      int orientations[2] = {50462, 50462};
      double parameters[2] = {distance, distance};
      // The tests read this label back as ChamferTypeFaceOffset with the distance twice as its
      // parameters and Side0 for both orientations.
      KWM_chamfer_data_s label{2, sets, orientations, 50641, 2, parameters, 50580, 0, 0};
      ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &label, nullptr), 0);
    }
    m_options = m_session->GetDefaultEntityIdentifyChamfersOptions();
  }
  // The chamfers in the order of the array's chains; callers that don't care about the order sort
  // the result first.
  static std::vector<int32_t> Entities(const ChamferChainArray& array) {
    std::vector<int32_t> out;
    array.GetAllChamferEntities(&out);
    return out;
  }

  LXUtils m_lx;
  // 0 stands for no body.
  int32_t m_body = 0;
  // Kept in the order fx::Faces gives. Several tests compare it directly with sorted results, so
  // they count on the tags ascending.
  std::vector<int32_t> m_chamfers;
  // One pair of unders per chamfer, at the same index as in m_chamfers and in the order of the
  // label's two face sets.
  std::vector<std::vector<int32_t>> m_unders;
  // These values last only until LabelChamfers replaces them with the session's defaults.
  EntityIdentifyChamfersOptions m_options = EntityIdentifyChamfersOptions(
      ZEM::Version{}, 1e-8, false, false, true, ZEM::ChamferTypeEdgeOffset, 0.0, 0.0, -1.0, -1.0,
      -1.0, false, false);
};

// The corner: three chamfers, and the corner face labelled as a vertex chamfer resting on them.
class ChamferLabelsTest : public LabelledChamfersTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = CornerChamferedBlock();
    ASSERT_NE(m_body, 0);
    for (int32_t face : fx::Faces(m_body)) {
      // Only the slanted faces are kept; block faces, with two zero components, match neither test
      // below.
      const int onAxes = ZeroComponents(face);
      if (onAxes == 1) m_chamfers.push_back(face);
      if (onAxes == 0) m_corner = face;
    }
    ASSERT_EQ(m_chamfers.size(), 3u);
    ASSERT_NE(m_corner, 0);
    // The corner face leans the same way as each chamfer it touches, so without this entry it
    // would be counted as a third under and the size check in LabelChamfers would fail.
    std::set<int32_t> skipped(m_chamfers.begin(), m_chamfers.end());
    skipped.insert(m_corner);
    LabelChamfers(skipped, 2.0);
    // The order of the face sets is the order of m_chamfers, and the tests expect the children of
    // the corner's label in that same order.
    int32_t around[3] = {m_chamfers[0], m_chamfers[1], m_chamfers[2]};
    KWM_face_list_s sets[3] = {{&around[0], 1}, {&around[1], 1}, {&around[2], 1}};
    // A vertex chamfer carries neither orientations nor parameters. With three face lists this
    // code is read back as ChamferTypeVertex.
    KWM_chamfer_data_s vertex{3, sets, nullptr, 50640, 0, nullptr, 50580, 0, 0};
    ASSERT_EQ(KWM_FACE_set_chamfer(m_corner, &vertex, nullptr), 0);
  }
  // The one record the toolkit's labels give for the face.
  ChamferDataUnit RecordOf(int32_t face) {
    // One face asked for within itself should give one chain with one record. The checks are
    // EXPECTs because the function returns a value, so the last line still has to guard the
    // indexing and falls back to an empty record.
    std::vector<std::vector<ChamferDataUnit>> chains;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_session->EntityIdentifyChamfers({face}, ZEM::ChamferIdentifyTypeWithinEntities, m_options,
                                      nullptr, &chains, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    EXPECT_EQ(chains.size(), 1u);
    return chains.empty() || chains[0].empty() ? ChamferDataUnit() : chains[0][0];
  }
  // Joins the face sets one after the other, so that a record's sets can be compared with a plain
  // list: three sets of one face each give three tags.
  static std::vector<int32_t> Sets(const KWM_chamfer_data_s& record) {
    std::vector<int32_t> flat;
    for (int i = 0; i < record.n_face_sets; ++i)
      flat.insert(flat.end(), record.face_sets[i].faces,
                  record.face_sets[i].faces + record.face_sets[i].n_faces);
    return flat;
  }
  // A cache keeps what it has learnt about a face, so a new one is made for each question;
  // otherwise an answer from before a label was set or removed could come back.
  bool Labelled(int32_t face) {
    ModelDataCache fresh(m_session);
    return fresh.EntityIsChamfer(face, m_options, nullptr);
  }

  // 0 until SetUp finds the face without a zero normal component.
  int32_t m_corner = 0;
};

TEST_F(ChamferLabelsTest, ChainsOfTheChamfersOnFacesAreAddedOnce) {
  // A block face at the corner carries two of the chamfers; two such faces share one.
  std::map<int32_t, int> carried;
  // The three chamfers have two unders each, six entries spread over the three block faces that
  // meet at the corner, hence a count of 2 for each face.
  for (const std::vector<int32_t>& unders : m_unders)
    for (int32_t under : unders) ++carried[under];
  std::set<int32_t> faces;
  for (const auto& [face, count] : carried) {
    EXPECT_EQ(count, 2);
    // Two faces are enough to reach all three chamfers: they carry two each, four hits in total,
    // and the one on the edge between them is hit twice. It must still be added once.
    if (faces.size() < 2) faces.insert(face);
  }
  ChamferChainArray array;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // The faces are given as unders, not as chamfers. The corner's own face sets hold chamfers only,
  // so no block face leads to it.
  EXPECT_TRUE(array.FindAndAddChains(*m_session, faces, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  std::vector<int32_t> found = Entities(array);
  // The order in which the chains were found is not part of what is tested.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, m_chamfers) << "the corner rests on no block face";
  for (const std::vector<ChamferDataUnit>& chain : array.GetAllChamferData())
    EXPECT_EQ(chain.size(), 1u);
}

TEST_F(ChamferLabelsTest, AVertexChamferIsLabelledWithTheChamfersAroundIt) {
  // The record names only the faces the corner rests on. The labels of those faces, checked below
  // as children, have to be looked up by the label data itself.
  const ChamferDataUnit vertex = RecordOf(m_corner);
  ASSERT_EQ(vertex.GetChamferType(), ZEM::ChamferTypeVertex);
  std::unique_ptr<TemporaryChamferLabelData> label(
      TemporaryChamferLabelData::CreateFromChamferDataUnit(*m_session, vertex));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetChamferFace(), m_corner);
  EXPECT_EQ(label->GetChamferRecord().chamfer_type, 50640);
  EXPECT_EQ(label->GetChamferRecord().word, 50580);
  EXPECT_EQ(label->GetChamferRecord().n_parameters, 0);
  EXPECT_EQ(label->GetChamferRecord().parameters, nullptr);
  EXPECT_EQ(Sets(label->GetChamferRecord()), m_chamfers);
  // An ASSERT, because the loop below indexes three children.
  ASSERT_EQ(label->GetChildren().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TemporaryChamferLabelData& child = *label->GetChildren()[i];
    EXPECT_EQ(child.GetChamferFace(), m_chamfers[i]) << "in the order of the face sets";
    EXPECT_EQ(child.GetChamferRecord().chamfer_type, 50641);
    // The child's unders come from the chamfer's own label, set by set, and not from the corner's
    // record.
    EXPECT_EQ(Sets(child.GetChamferRecord()), m_unders[i]);
    ASSERT_NE(child.GetChamferRecord().orientations, nullptr);
    EXPECT_EQ(child.GetChamferRecord().orientations[1], 50462);
    // An edge chamfer rests on block faces, so the tree ends one level down.
    EXPECT_TRUE(child.GetChildren().empty());
  }

  // With two face sets, or another type code, nothing is looked for around it.
  const TemporaryChamferLabelData two(*m_session, m_session->GetInterfaceVersion(), m_corner,
                                      {{m_chamfers[0]}, {m_chamfers[1]}}, 50640, {}, {});
  EXPECT_TRUE(two.GetChildren().empty());
  // Three face sets as on a real vertex chamfer, but with the other type code: the number of sets
  // alone must not bring in children.
  const TemporaryChamferLabelData other(*m_session, m_session->GetInterfaceVersion(), m_corner,
                                        {{m_chamfers[0]}, {m_chamfers[1]}, {m_chamfers[2]}}, 50641,
                                        {1.0}, {50461, 50461, 50461});
  EXPECT_TRUE(other.GetChildren().empty());
  EXPECT_EQ(other.GetChamferRecord().orientations, nullptr) << "three codes make no pair";
  ASSERT_EQ(other.GetChamferRecord().n_parameters, 1);
  EXPECT_EQ(other.GetChamferRecord().parameters[0], 1.0);

  // Copies own their arrays and their children.
  TemporaryChamferLabelData copy(*label);
  // With the original gone, an array or child that was shared instead of copied would now be
  // dangling.
  label.reset();
  EXPECT_EQ(Sets(copy.GetChamferRecord()), m_chamfers);
  ASSERT_EQ(copy.GetChildren().size(), 3u);
  EXPECT_EQ(Sets(copy.GetChildren()[2]->GetChamferRecord()), m_unders[2]);
  // The source is owned by the target: assigning must not free the old children before the child
  // has been read. Afterwards the object is a plain edge chamfer label without children.
  copy = *copy.GetChildren()[0];
  EXPECT_EQ(copy.GetChamferFace(), m_chamfers[0]);
  EXPECT_TRUE(copy.GetChildren().empty());
  EXPECT_EQ(Sets(copy.GetChamferRecord()), m_unders[0]);
}

TEST_F(ChamferLabelsTest, TheSecondOfAnOffsetPairLabelsItsPartnerToo) {
  // Two ordinary edge chamfers serve as the pair; only the configuration set on their records
  // makes them one.
  ChamferDataUnit first = RecordOf(m_chamfers[0]);
  ChamferDataUnit second = RecordOf(m_chamfers[1]);
  // The partner is passed both as a face and as a record.
  second.SetOffsetChamferConfiguration(ChamferDataUnit::OffsetChamferConfigurationSecond,
                                       first.GetChamferEntity(), &first);
  std::unique_ptr<TemporaryChamferLabelData> label(
      TemporaryChamferLabelData::CreateFromChamferDataUnit(*m_session, second));
  ASSERT_EQ(label->GetChildren().size(), 1u);
  EXPECT_EQ(label->GetChildren()[0]->GetChamferFace(), m_chamfers[0]);
  // Seen from the first of the pair there is no child, so the pair is expanded from one side only.
  first.SetOffsetChamferConfiguration(ChamferDataUnit::OffsetChamferConfigurationFirst,
                                      second.GetChamferEntity(), &second);
  label.reset(TemporaryChamferLabelData::CreateFromChamferDataUnit(*m_session, first));
  EXPECT_TRUE(label->GetChildren().empty());
}

TEST_F(ChamferLabelsTest, LabelsAlreadyThereDoNotStopTheTree) {
  std::unique_ptr<TemporaryChamferLabelData> label(
      TemporaryChamferLabelData::CreateFromChamferDataUnit(*m_session, RecordOf(m_corner)));
  ASSERT_EQ(label->GetChildren().size(), 3u);
  // The children's labels are on their faces: setting one again answers 137.
  for (const auto& child : label->GetChildren()) {
    // Starts as a failure, so that the 137 checked below must have been written by the call.
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    KWMUtils::FaceSetChamfer(child->GetVersion(), child->GetChamferFace(),
                             child->GetChamferRecord(), &result);
    EXPECT_EQ(static_cast<int>(result), 137);
  }
  // Only the corner loses its label. The children keep theirs, so the walk below meets three faces
  // that refuse a second label before it reaches the one that can take it.
  ASSERT_EQ(KWM_FACE_unset_chamfers(1, &m_corner, nullptr), 0);
  ASSERT_FALSE(Labelled(m_corner));

  // Has to start as success, because a failure passed in stops the walk, as the end of this test
  // shows.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(label->SetChamferLabels(result));
  // The refusals of the children must not leak into the result.
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(Labelled(m_corner)) << "the parent is labelled after its children";

  // Removing covers the whole tree too: the corner and its three chamfers.
  EXPECT_TRUE(label->UnsetChamferLabels(result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(Labelled(m_corner));
  for (int32_t chamfer : m_chamfers) EXPECT_FALSE(Labelled(chamfer)) << chamfer;

  // A failure already reported stops both walks.
  result = ZEM::ResultTypeFailure;
  EXPECT_FALSE(label->SetChamferLabels(result));
  // Checked on the face as well as through the return value: nothing may have been set before the
  // walk stopped.
  EXPECT_FALSE(Labelled(m_corner));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // The label is put back directly, past the tree, so that the stopped removal has something it
  // could have taken away.
  ASSERT_EQ(KWM_FACE_set_chamfer(m_corner, &label->GetChamferRecord(), nullptr), 0);
  EXPECT_FALSE(label->UnsetChamferLabels(result));
  EXPECT_TRUE(Labelled(m_corner));
}

// The labels kept by a label manager across a face change of the chamfered corner.
class ChamferLabelManagerTest : public ChamferLabelsTest {
 protected:
  void SetUp() override {
    ChamferLabelsTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked for
    // here before going on.
    if (HasFatalFailure()) return;
    m_tester = std::make_unique<ChamferLabelManagerTester>(m_session);
  }
  void TearDown() override {
    // The manager was built on the session and so goes before the session is torn down.
    m_tester.reset();
    ChamferLabelsTest::TearDown();
  }
  // The three edge chamfers and the corner, as the plain int set the manager takes.
  std::set<int> AllChamfers() const {
    std::set<int> faces(m_chamfers.begin(), m_chamfers.end());
    faces.insert(m_corner);
    return faces;
  }
  // A transferring record of the session from the old tags to the new.
  void Track(const std::vector<int32_t>& oldTags, const std::vector<int32_t>& newTags,
             ZEM::TrackingDataType type = ZEM::TrackingDataTypeTransferred) {
    // The record is created with the session's tracking manager, the same one handed to
    // TestProcessTrackingData, and is not deleted here; ClearData empties the manager between
    // cases.
    TrackingData* record = TrackingData::CreateZEMData(m_session->GetTrackingManager(), type);
    for (int32_t tag : oldTags) record->AddOldTag(tag);
    for (int32_t tag : newTags) record->AddNewTag(tag);
  }
  // Null when nothing is stored for the face. The record stays owned by the manager; the pointer
  // also serves to see whether a record was replaced.
  const ChamferDataUnit* Stored(int face) const {
    const auto& map = m_tester->GetLabelledChamfers();
    auto found = map.find(face);
    return found == map.end() ? nullptr : found->second.get();
  }
  // The faces with a stored record, in the order of the map; the tests compare them with a sorted
  // list.
  std::vector<int> Keys() const {
    std::vector<int> keys;
    for (const auto& entry : m_tester->GetLabelledChamfers()) keys.push_back(entry.first);
    return keys;
  }

  std::unique_ptr<ChamferLabelManagerTester> m_tester;
};

TEST_F(ChamferLabelManagerTest, LabelsAreReadOnceAndOnlyFromChamfers) {
  std::set<int> faces = AllChamfers();
  const int blockFace = m_unders[0][0];
  faces.insert(blockFace);
  m_tester->TestStoreChamferLabels(faces);
  const std::vector<int> once = Keys();
  std::vector<int> expected(m_chamfers.begin(), m_chamfers.end());
  expected.push_back(m_corner);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(once, expected) << "the block face carries no label";
  // The address is remembered, since a record read again with equal contents could not be told
  // from the old one by value.
  const ChamferDataUnit* first = Stored(m_chamfers[0]);
  m_tester->TestStoreChamferLabels(faces);
  EXPECT_EQ(Keys(), once);
  EXPECT_EQ(Stored(m_chamfers[0]), first) << "a face stored already keeps its record";

  for (size_t i = 0; i < m_chamfers.size(); ++i) {
    SCOPED_TRACE(i);
    const ChamferDataUnit& record = *Stored(m_chamfers[i]);
    EXPECT_EQ(record.GetChamferEntity(), m_chamfers[i]);
    EXPECT_EQ(record.GetChamferType(), ZEM::ChamferTypeFaceOffset);
    // The distance given to LabelChamfers, once for each under.
    EXPECT_EQ(record.GetParams(), (std::vector<double>{2.0, 2.0}));
    EXPECT_EQ(record.GetUnders(),
              (std::vector<std::vector<int32_t>>{{m_unders[i][0]}, {m_unders[i][1]}}));
    EXPECT_EQ(record.GetOrientations(),
              (std::vector<ZEM::ChamferOrientationType>{ZEM::ChamferOrientationTypeSide0,
                                                        ZEM::ChamferOrientationTypeSide0}));
  }
  const ChamferDataUnit& vertex = *Stored(m_corner);
  EXPECT_EQ(vertex.GetChamferType(), ZEM::ChamferTypeVertex) << "the none code on three lists";
  EXPECT_EQ(vertex.GetUnders().size(), 3u);
  EXPECT_TRUE(vertex.GetParams().empty());
}

// Tags past any the session made stand for the faces a face change makes.
TEST_F(ChamferLabelManagerTest, TrackingRecordsCarryTheLabelsToTheNewFaces) {
  const int chamfer = m_chamfers[0];
  // The unders of the second chamfer, while the tracked chamfer is the first, so that each case
  // shows its effect on the keys and on the under lists separately.
  const int under = m_unders[1][0];
  const int otherUnder = m_unders[1][1];
  struct Case {
    const char* name;
    std::vector<int32_t> oldTags, newTags;
    ZEM::TrackingDataType type;
    std::vector<int> keysAdded;    // besides the chamfers stored
    bool chamferKept;
    std::vector<int32_t> firstUnderList;  // of the second chamfer afterwards
  };
  const int n1 = 900001, n2 = 900002;
  // The rules the cases pin down: one old tag copies the record to each new tag and keeps the old
  // one, while several old tags with one new tag move it. Under lists follow suit: one to one
  // turns {under} into {under, n1}, and a merge turns both lists of the second chamfer into {n1}.
  // Records of another type, or with several tags on both sides, change nothing. In the merge,
  // 900100 is a tag without a stored record.
  const std::vector<Case> cases = {
      {"split", {chamfer}, {n1, n2}, ZEM::TrackingDataTypeTransferred, {n1, n2}, true,
       {under}},
      {"merge", {chamfer, 900100}, {n1}, ZEM::TrackingDataTypeTransferred, {n1}, false, {under}},
      {"one to one", {chamfer}, {n1}, ZEM::TrackingDataTypeTransferred, {n1}, true, {under}},
      {"under one to one", {under}, {n1}, ZEM::TrackingDataTypeTransferred, {}, true,
       {under, n1}},
      {"unders merged", {under, otherUnder}, {n1}, ZEM::TrackingDataTypeTransferred, {}, true,
       {n1}},
      {"not a transfer", {chamfer}, {n1, n2}, ZEM::TrackingDataTypeMapped, {}, true, {under}},
      {"many to many", {chamfer, under}, {n1, n2}, ZEM::TrackingDataTypeTransferred, {}, true,
       {under}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the records of the earlier cases would be processed again.
    m_session->GetTrackingManager()->ClearData();
    // Processing changes the stored records, so each case starts from a new tester that reads the
    // labels afresh.
    ChamferLabelManagerTester tester(m_session);
    // The corner is left out, so the expected keys start from the three edge chamfers.
    tester.TestStoreChamferLabels({m_chamfers.begin(), m_chamfers.end()});
    Track(c.oldTags, c.newTags, c.type);
    tester.TestProcessTrackingData(*m_session->GetTrackingManager());
    const auto& map = tester.GetLabelledChamfers();
    std::set<int> expected(m_chamfers.begin(), m_chamfers.end());
    if (!c.chamferKept) expected.erase(chamfer);
    expected.insert(c.keysAdded.begin(), c.keysAdded.end());
    std::set<int> keys;
    for (const auto& entry : map) keys.insert(entry.first);
    EXPECT_EQ(keys, expected);
    for (int added : c.keysAdded) {
      ASSERT_EQ(map.count(added), 1u);
      // The record under a new key must name the new face and not the one it was copied from.
      EXPECT_EQ(map.at(added)->GetChamferEntity(), added);
      EXPECT_EQ(map.at(added)->GetUnders()[0], std::vector<int32_t>{m_unders[0][0]});
    }
    EXPECT_EQ(map.at(m_chamfers[1])->GetUnders()[0], c.firstUnderList);
    // The second list changes only when otherUnder is itself among the old tags, which is the case
    // in "unders merged" alone.
    EXPECT_EQ(map.at(m_chamfers[1])->GetUnders()[1],
              std::vector<int32_t>{c.name == std::string("unders merged") ? n1 : otherUnder});
  }
}

TEST_F(ChamferLabelManagerTest, AStoredRecordMovedOntoAnotherIsMergedIntoIt) {
  m_tester->TestStoreChamferLabels(AllChamfers());
  ChamferLabelManager& manager = m_tester->GetManager();
  const size_t before = Keys().size();
  // Moving a record onto its own face must leave it alone.
  manager.ProcessTrackedEntity(m_chamfers[0], m_chamfers[0], false);
  // The last argument says whether the old tag is kept. Although it is false here, the first
  // record stays, because the target already has one: its unders are merged into that record
  // instead.
  manager.ProcessTrackedEntity(m_chamfers[0], m_chamfers[1], false);
  EXPECT_EQ(Keys().size(), before) << "both stay stored";
  EXPECT_EQ(Stored(m_chamfers[1])->GetChamferEntity(), m_chamfers[1]);
  EXPECT_EQ(Stored(m_chamfers[0])->GetChamferEntity(), m_chamfers[0]);
  // The two chamfers share a block face, so the second's lists take the first's unders.
  std::set<int32_t> merged;
  // The lists are thrown together, since what counts is that no under of either chamfer was lost
  // and not which list took it.
  for (const std::vector<int32_t>& list : Stored(m_chamfers[1])->GetUnders())
    merged.insert(list.begin(), list.end());
  for (int32_t under : m_unders[0]) EXPECT_EQ(merged.count(under), 1u) << under;
  for (int32_t under : m_unders[1]) EXPECT_EQ(merged.count(under), 1u) << under;
  EXPECT_EQ(Stored(m_chamfers[0])->GetUnders(),
            (std::vector<std::vector<int32_t>>{{m_unders[0][0]}, {m_unders[0][1]}}));

  // An under list that holds the new tag already is passed over, copied to or not.
  const int32_t under = m_unders[2][0], other = m_unders[2][1], made = 900200;
  // With the old tag kept, the new one is added behind it: {under} becomes {under, made}.
  manager.ProcessTrackedEntity(under, made, true);
  ASSERT_EQ(Stored(m_chamfers[2])->GetUnders(),
            (std::vector<std::vector<int32_t>>{{under, made}, {other}}));
  // Replacing under would now leave made in the list twice, so the list is left as it is; under is
  // not removed from it either. The second call checks the same for adding.
  manager.ProcessTrackedEntity(under, made, false);
  manager.ProcessTrackedEntity(under, made, true);
  EXPECT_EQ(Stored(m_chamfers[2])->GetUnders(),
            (std::vector<std::vector<int32_t>>{{under, made}, {other}}));
  // The second list does not hold made yet, so other is replaced there. The first list does not
  // contain other and stays unchanged: the check for a tag already present is made list by list.
  manager.ProcessTrackedEntity(other, made, false);
  EXPECT_EQ(Stored(m_chamfers[2])->GetUnders(),
            (std::vector<std::vector<int32_t>>{{under, made}, {made}}));
}

TEST_F(ChamferLabelManagerTest, ChamfersThatLostTheirLabelsAreLabelledAgain) {
  m_tester->TestStoreChamferLabels(AllChamfers());
  std::list<int> relabel;
  m_tester->TestGetChamfersToRelabel(relabel);
  EXPECT_TRUE(relabel.empty()) << "every face still carries its label";

  // Given in neither ascending nor descending order, so the order of the answer cannot simply
  // repeat it. m_chamfers[1] keeps its label and must not turn up.
  const std::vector<int32_t> lost = {m_corner, m_chamfers[2], m_chamfers[0]};
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWMUtils::FaceUnsetChamfers(m_session->GetVersion(), lost, &code);
  ASSERT_EQ(code, ZEM::ResultTypeSuccess);
  for (int32_t face : lost) ASSERT_FALSE(Labelled(face)) << face;
  m_tester->TestGetChamfersToRelabel(relabel);
  const int high = std::max(m_chamfers[0], m_chamfers[2]);
  const int low = std::min(m_chamfers[0], m_chamfers[2]);
  // The corner rests on the edge chamfers, so their labels have to be back before its own is set.
  EXPECT_EQ(relabel, (std::list<int>{high, low, m_corner}))
      << "descending faces, the vertex chamfer last";

  m_tester->GetManager().RelabelChamfers(*m_session->GetTrackingManager());
  for (int32_t face : AllChamfers()) EXPECT_TRUE(Labelled(face)) << face;
  std::list<int> after;
  m_tester->TestGetChamfersToRelabel(after);
  EXPECT_TRUE(after.empty());
  ChamferDataUnit corner = RecordOf(m_corner);
  EXPECT_EQ(corner.GetChamferType(), ZEM::ChamferTypeVertex);
  // The distances come from the stored record, as the face itself had lost its label.
  EXPECT_EQ(RecordOf(m_chamfers[0]).GetParams(), (std::vector<double>{2.0, 2.0}));

  // A stored face that is gone is not relabelled.
  ChamferLabelManagerTester gone(m_session);
  // Stored while the face still exists; the body is deleted only afterwards.
  gone.TestStoreChamferLabels({m_chamfers[1]});
  m_lx.EntityDelete(m_body);
  // Keeps TearDown from using the tag of the deleted body.
  m_body = 0;
  std::list<int> none;
  gone.TestGetChamfersToRelabel(none);
  EXPECT_TRUE(none.empty());
}

// The chamfer run round the fillet, each face labelled between the top face and the face it cuts
// into.
class ChamferChainTest : public LabelledChamfersTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_body = ChamferChainBlock();
    ASSERT_NE(m_body, 0);
    for (int32_t face : fx::Faces(m_body)) {
      const int onAxes = ZeroComponents(face);
      const int32_t surface = m_lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
      // The second condition keeps the block faces out: they have two zero components, whereas the
      // slanted chamfer faces have fewer.
      if (surface == 4003 || (surface == 4001 && onAxes < 2)) m_chamfers.push_back(face);
    }
    ASSERT_EQ(m_chamfers.size(), 3u);
    // Chamfers that follow each other along the chain lean partly the same way, so they are
    // skipped as unders of one another. What remains for each is the top face and one side face,
    // the fillet for the middle one.
    LabelChamfers(std::set<int32_t>(m_chamfers.begin(), m_chamfers.end()), 1.0);
  }
};

TEST_F(ChamferChainTest, TheArrayKeepsEveryChamferOnceInAChainOfItsOwn) {
  // A copy, so that the fixture's options stay as the session gave them.
  EntityIdentifyChamfersOptions chained = m_options;
  chained.m_keepChamferChains = true;
  std::vector<std::vector<ChamferDataUnit>> chains;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  // Only one face is asked for; the other two are reached along the chain.
  ASSERT_EQ(
      m_session->EntityIdentifyChamfers({m_chamfers[0]}, ZEM::ChamferIdentifyTypeInclusiveChains,
                                        chained, nullptr, &chains, &result),
      3u);
  ASSERT_EQ(chains.size(), 1u);
  const std::vector<ChamferDataUnit>& chain = chains[0];
  ASSERT_EQ(chain.size(), 3u);

  ChamferChainArray array;
  // An empty chain adds nothing, and -1 says that there is no last chamfer.
  EXPECT_EQ(array.AddChain({}), -1);
  // The list is optional; the count is returned without it.
  EXPECT_EQ(array.GetAllChamferEntities(nullptr), 0);
  // The answer is the index of the chain that holds the last chamfer: the three go into chains 0,
  // 1 and 2.
  EXPECT_EQ(array.AddChain(chain), 2);
  ASSERT_EQ(array.GetAllChamferData().size(), 3u);
  std::vector<int32_t> inOrder;
  for (size_t i = 0; i < chain.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(array.GetAllChamferData()[i].size(), 1u);
    EXPECT_EQ(array.GetAllChamferData()[i][0], chain[i]);
    EXPECT_TRUE(array.ContainsChamferEntity(chain[i].GetChamferEntity()));
    inOrder.push_back(chain[i].GetChamferEntity());
  }
  EXPECT_EQ(Entities(array), inOrder);
  // The top face is an under of all three, the faces cut into of one each.
  std::map<int32_t, std::vector<int>> unders;
  // Builds the index expected of the array: under face to the chains resting on it. The top face
  // gets {0, 1, 2} and each side face the one number of its chamfer, four entries in all.
  for (size_t i = 0; i < chain.size(); ++i) {
    std::vector<int32_t> flat;
    chain[i].GetFlatUnders(flat);
    for (int32_t under : flat) unders[under].push_back(static_cast<int>(i));
  }
  EXPECT_EQ(array.TestGetUnderIndex(), unders);
  EXPECT_EQ(unders.size(), 4u);
  // An under is indexed separately and does not count as a chamfer held.
  EXPECT_FALSE(array.ContainsChamferEntity(unders.begin()->first));

  // Chamfers already held are not added again; the answer is the chain of the last one.
  EXPECT_EQ(array.AddChain({chain[1], chain[0]}), 0);
  EXPECT_EQ(array.GetAllChamferData().size(), 3u);
  EXPECT_EQ(array.TestGetUnderIndex(), unders);

  const ChamferChainArray copy(array);
  EXPECT_EQ(copy.GetAllChamferData(), array.GetAllChamferData());
  EXPECT_EQ(copy.TestGetEntityIndex(), array.TestGetEntityIndex());
  EXPECT_EQ(copy.TestGetUnderIndex(), array.TestGetUnderIndex());
  // Starts with a chamfer of its own, so that the assignment has to replace its contents and both
  // indexes and not add to them.
  ChamferChainArray assigned({{chain[2]}});
  assigned = array;
  EXPECT_EQ(Entities(assigned), inOrder);
  EXPECT_EQ(assigned.TestGetUnderIndex(), unders);
  assigned.Clear();
  EXPECT_EQ(assigned.GetAllChamferEntities(nullptr), 0);
  EXPECT_FALSE(assigned.ContainsChamferEntity(inOrder[0]));
  // Clear has to empty the indexes along with the chains, or a later lookup would find chamfers
  // that are gone.
  EXPECT_TRUE(assigned.TestGetUnderIndex().empty());
}

TEST_F(ChamferChainTest, ChainsAreSplitUnlessTheOptionsKeepThem) {
  ModelDataCache cache(m_session);
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep);
    EntityIdentifyChamfersOptions options = m_options;
    options.m_keepChamferChains = keep;
    // Both identify types, cast from their numbers, must give the same three chamfers from the
    // middle of the run.
    for (int type : {2, 3}) {
      SCOPED_TRACE(type);
      std::vector<int32_t> chamfers;
      std::vector<std::vector<ChamferDataUnit>> chains;
      ZEM::ResultType result = ZEM::ResultTypeFailure;
      // The counter runs on over the whole loop, so each request is measured against its value
      // just before.
      const int calls = cache.GetKWMCalls();
      EXPECT_EQ(cache.EntityIdentifyChamfers({m_chamfers[1]}, ZEM::ChamferIdentifyType(type),
                                             options, &chamfers, &chains, &result),
                3u);
      EXPECT_EQ(result, ZEM::ResultTypeSuccess);
      EXPECT_EQ(cache.GetKWMCalls(), calls + 1) << "chains always reach the toolkit";
      std::sort(chamfers.begin(), chamfers.end());
      EXPECT_EQ(chamfers, m_chamfers);
      // The same three records either way: one chain of three when kept, three chains of one when
      // split.
      ASSERT_EQ(chains.size(), keep ? 1u : 3u);
      for (const std::vector<ChamferDataUnit>& chain : chains)
        EXPECT_EQ(chain.size(), keep ? 3u : 1u);
    }
  }
  EXPECT_EQ(cache.GetCacheSize(), 0u) << "chain requests write nothing into the cache";

  // Within the faces, with the cache's own options: every chamfer comes in a chain of its own,
  // and what was learnt is kept.
  std::vector<std::vector<ChamferDataUnit>> chains;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_EQ(cache.EntityIdentifyChamfers(m_chamfers, ZEM::ChamferIdentifyTypeWithinEntities,
                                         m_options, nullptr, &chains, &result),
            3u);
  EXPECT_EQ(chains.size(), 3u);
  // Asked with the same options as the request before, so the answer can come from what that
  // request stored; the count of 1 below shows that it did.
  EXPECT_TRUE(cache.EntityIsChamfer(m_chamfers[2], m_options, &result));
  EXPECT_EQ(cache.GetCacheFullyUsedCount(), 1);
}

}  // namespace
}  // namespace modeltest
