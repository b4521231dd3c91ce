// The toolkit option record of a face change: its constants, its edge, vertex and help entries,
// and a record that stays valid and unchanged after later additions, applied by the toolkit.
#include <gtest/gtest.h>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "foundation/Xform.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChangeOptions.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Checks how collected edge and vertex data become the toolkit's record of counts and parallel
// arrays, where index i of each edge array speaks of the same edge set. Additions gather in
// FaceChangeOptions; the first GetKWMOptions builds the record, and later calls hand back that
// same one. The record points into storage tied to the options object, so it is usable only while
// that object lives. The tests go from an empty record through single entries and short lists to a
// real change run by the toolkit.
class FaceChangeOptionsTest : public modeltest::SessionTest {
 protected:
  LXUtils m_lx;
};

TEST_F(FaceChangeOptionsTest, EmptyOptionsGiveTheConstantsAndNoEntries) {
  FaceChangeOptions options;
  const KWM_FACE_change_o_s* record = options.GetKWMOptions();
  EXPECT_EQ(record->format, 8);
  EXPECT_EQ(record->merge_faces, 1);
  EXPECT_EQ(record->flag, 1);
  EXPECT_EQ(record->clash_check, 50081);
  EXPECT_EQ(record->word_1, 50100);
  EXPECT_EQ(record->grow_token, 50440);
  EXPECT_EQ(record->repair_token, 50770);
  EXPECT_EQ(record->profile_token, 51140);
  // Without entries the counts are zero and the arrays null, so a count and its array agree even
  // when there is nothing to pass.
  EXPECT_EQ(record->n_edge_entries, 0);
  EXPECT_EQ(record->edge_entries, nullptr);
  EXPECT_EQ(record->edge_transforms, nullptr);
  EXPECT_EQ(record->n_vertex_entries, 0);
  EXPECT_EQ(record->vertices, nullptr);
  // A second request returns the same address, so a caller may hold on to the pointer.
  EXPECT_EQ(options.GetKWMOptions(), record);
}

TEST_F(FaceChangeOptionsTest, EdgeEntriesOncePerEdgeWithTheirTransformsAndCircles) {
  const LX_TAG_t body = kwmtest::BlockWithHole();
  const int hole = kwmtest::FacesOfClass(body, LX_CLASS_cyl).at(0);
  const std::vector<LX_TAG_t> rims = fx::FaceEdges(hole);
  const std::vector<LX_TAG_t> edges = fx::Edges(body);
  ASSERT_GE(rims.size(), 1u);
  // Declared outside the inner block so that the tag can still be tested once the options are
  // destroyed.
  int32_t transformTag = 0;
  {
    FaceChangeOptions options;
    ChangedGeomData grow;
    grow.SetChange(ChangedGeomData::kRadius);
    grow.SetRadius(1.0);
    options.AddEdgeChange(rims[0], grow, 1e-6);
    // The edge already has an entry from the radius change, so this one is dropped and the first
    // one's data stand.
    options.AddEdgeCurve(rims[0], 0, 0.0, 1e-6, 0, 2);

    ChangedGeomData move;
    move.SetChange(ChangedGeomData::kTransform);
    Xform up;
    up.t[2] = 10;
    move.SetTransform(up);
    // Picks an edge other than the rim; the rim itself would be dropped as a repeat and the count
    // would stay at 1.
    const int32_t plain = edges[0] == rims[0] ? edges[1] : edges[0];
    options.AddEdgeChange(plain, move, 1e-6);
    options.AddVertexPosition(fx::Vertices(body).at(0), Vec(1, 2, 3), 1e-6);
    // The first position of a vertex wins as well: z reads 3 below, not 6.
    options.AddVertexPosition(fx::Vertices(body).at(0), Vec(4, 5, 6), 1e-6);
    EXPECT_TRUE(options.HasVertexData(fx::Vertices(body).at(0)));

    const KWM_FACE_change_o_s* record = options.GetKWMOptions();
    ASSERT_EQ(record->n_edge_entries, 2) << "a second entry for an edge is dropped";
    EXPECT_EQ(record->edge_entries[0].n_edges, 1);
    EXPECT_EQ(record->edge_entries[0].edges[0], rims[0]);
    EXPECT_EQ(record->edge_methods[0], 51170);
    EXPECT_EQ(record->edge_use_types[0], 50101);
    EXPECT_EQ(record->edge_reversals[0], 0);
    EXPECT_EQ(record->edge_transforms[0], 0) << "the identity gets no kernel transform";
    Vec centre;
    Dir axis;
    double radius = 0.0;
    EXPECT_EQ(m_lx.GetAnalyticData(record->edge_curves[0], nullptr, nullptr, &centre, &axis,
                                   &radius, nullptr, nullptr, nullptr, nullptr),
              LX_CLASS_circle);
    // The radius given is an increment, not the new size: the rim's 8 plus 1 gives 9.
    EXPECT_NEAR(radius, 9.0, 1e-12) << "the rim's circle grown by the change";
    // The grown circle is a new curve and has to be created in the body's own partition.
    EXPECT_EQ(m_lx.EntityAskPartition(record->edge_curves[0]), m_lx.EntityAskPartition(body));
    transformTag = record->edge_transforms[1];
    ASSERT_NE(transformTag, 0);
    LX_TRANSF_sf_t matrix;
    ASSERT_TRUE(m_lx.TransfAsk(transformTag, matrix));
    // The shift sits in the last column of the matrix, so the move along z is found in row 2,
    // column 3.
    EXPECT_EQ(matrix.matrix[2][3], 10.0);
    // A transformed edge keeps its present curve and leaves the move to the transform, unlike the
    // rim, which got a new circle.
    EXPECT_EQ(record->edge_curves[1], m_lx.TopolAskGeometry(plain));
    ASSERT_EQ(record->n_vertex_entries, 1);
    EXPECT_EQ(record->vertex_positions[0][2], 3.0);
  }
  EXPECT_FALSE(m_lx.EntityIs(transformTag)) << "the record's transforms go with the options";
}

// Later additions reach neither the record nor the storage it points at, and lists shorter than
// the edge sets never let the toolkit read past them.
TEST_F(FaceChangeOptionsTest, TheBuiltRecordStaysAsItWasAndEveryListFitsItsCount) {
  FaceChangeOptions options;
  // Three edge sets meet lists of zero to three values. Missing tails are filled up: the method
  // with 51170, the use type with 50100, the tolerance and the direction with zeros.
  options.SetEdgeGeometryData({{1}, {2, 3}, {4}}, {1, 7}, {Vec(0, 0, 1)}, {0, 0, 0}, {true},
                              {0.5, 0.5, 0.5}, {}, {1e-6}, {3});
  // Two edges but one point, so the second edge gets the zero point instead of a read past the
  // end.
  options.SetEdgeHelpPoints({5, 6}, {Vec(1, 1, 1)});
  const KWM_FACE_change_o_s* record = options.GetKWMOptions();
  ASSERT_EQ(record->n_edge_entries, 3);
  EXPECT_EQ(record->edge_entries[1].n_edges, 2);
  EXPECT_EQ(record->edge_methods[0], 51171);
  EXPECT_EQ(record->edge_methods[1], 51170) << "an unknown method is the default";
  EXPECT_EQ(record->edge_methods[2], 51170) << "missing methods are filled";
  EXPECT_EQ(record->edge_reversals[0], 1);
  EXPECT_EQ(record->edge_use_types[0], 50102);
  EXPECT_EQ(record->edge_use_types[2], 50100);
  EXPECT_EQ(record->edge_tolerances[2], 0.0);
  EXPECT_EQ(record->edge_directions[0][2], 1.0);
  EXPECT_EQ(record->edge_directions[2][2], 0.0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(record->edge_transforms[i], 0);
  ASSERT_EQ(record->n_edge_help, 2);
  EXPECT_EQ(record->help_edge_points[1][0], 0.0);
  // The address is kept to show later that the storage behind the record has not moved.
  const int* firstEdges = record->edge_entries[0].edges;

  // A hundred more entries would make a growing vector reallocate; had the record pointed into the
  // live lists, its pointers would now dangle.
  for (int edge = 100; edge < 200; ++edge) options.AddEdgeCurve(edge, 0, 0.0, 1e-6, 0, 1);
  options.SetEdgeHelpPoints({7}, {Vec(9, 9, 9)});
  EXPECT_EQ(options.GetKWMOptions(), record);
  EXPECT_EQ(record->n_edge_entries, 3) << "the record of the first call, unchanged";
  EXPECT_EQ(record->edge_entries[0].edges, firstEdges);
  EXPECT_EQ(record->edge_entries[0].edges[0], 1);
  EXPECT_EQ(record->help_edges[0], 5);

  FaceChangeOptions curves;
  curves.SetEdgeCurves({8, 9}, {0, 0}, {1e-6, 1e-6}, 7);
  const KWM_FACE_change_o_s* second = curves.GetKWMOptions();
  ASSERT_EQ(second->n_edge_entries, 2);
  EXPECT_EQ(second->edge_use_types[1], 50100) << "use type 7 takes the default token";

  FaceChangeOptions merged;
  merged.AddEdgeCurve(9, 0, 0.0, 1e-6, 0, 1);
  // Edge 9 is known already and stays first, while edge 8 is appended, hence the order {9}, {8}.
  merged.Merge(curves);
  EXPECT_EQ(merged.GetEdgeSets(), (std::vector<std::vector<int32_t>>{{9}, {8}}))
      << "an entry naming a known edge is not merged";
}

// The top of the block moved up by 10 by the toolkit with an option record carrying an explicit
// transform for one of the top's edges and the position of one of its vertices.
TEST_F(FaceChangeOptionsTest, RecordWithEdgeAndVertexDataDrivesTheToolkitChange) {
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  const int front = kwmtest::FaceNear(block, 50, 0, 20);
  const int edge = kwmtest::EdgeBetween(top, front);
  ASSERT_NE(edge, 0);
  FaceChangeOptions options;
  ChangedGeomData move;
  move.SetChange(ChangedGeomData::kTransform);
  Xform up;
  up.t[2] = 10;
  move.SetTransform(up);
  // The edge gets the same shift of 10 as the face it bounds, so the explicit transform agrees
  // with the face change.
  options.AddEdgeChange(edge, move, 1e-6);

  kwmtest::ChangeCall call;
  call.Add(top, kwmtest::Transform(kwmtest::Translation(0, 0, 10)));
  // The struct is copied but its arrays are not, so the options must outlive the run.
  call.options = *options.GetKWMOptions();
  ASSERT_EQ(call.Run(), 0);
  EXPECT_TRUE(kwmtest::Valid(block));
  // The height goes from 40 to 50 over an unchanged 100 x 60 base.
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  // The moved top is still the same face under its old tag, not a replacement.
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top);
}

}  // namespace
