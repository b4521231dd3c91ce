// Arc blends between tangent wire edges, written in the toolkit's result layout and released
// by the toolkit's own release call.
#include <cmath>
#include <numbers>

#include "ToolkitTestSupport.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;
using zem::fixtures::Vec;

struct Wire {
  int body = 0;
  std::vector<int> edges;  // first line, arc, second line (and a spur when asked)
};

int Line(LX_VECTOR_t from, LX_VECTOR_t direction) {
  LX_LINE_sf_t sf{{from, direction}};
  int line = 0;
  EXPECT_EQ(LX_LINE_create(&sf, &line), 0);
  return line;
}

// A line along +x into an arc of radius 2 about (0, 2) turning through the span, and a line
// leaving the arc along its tangent; with a spur, a third line from the arc's start.
Wire ArcBetweenLines(double span, bool spur = false) {
  const double r = 2.0;
  LX_CIRCLE_sf_t circle{{Vec(0, r, 0), Vec(0, 0, 1), Vec(0, -1, 0)}, r};
  int arc = 0;
  EXPECT_EQ(LX_CIRCLE_create(&circle, &arc), 0);
  const LX_VECTOR_t end = Vec(r * std::sin(span), r - r * std::cos(span), 0);
  const LX_VECTOR_t tangent = Vec(std::cos(span), std::sin(span), 0);
  std::vector<int> curves = {Line(Vec(-10, 0, 0), Vec(1, 0, 0)), arc, Line(end, tangent)};
  std::vector<LX_INTERVAL_t> intervals = {{{0, 10}}, {{0, span}}, {{0, 10}}};
  if (spur) {
    curves.push_back(Line(Vec(0, 0, 0), Vec(0, -1, 0)));
    intervals.push_back({{0, 5}});
  }
  LX_CURVE_make_wire_body_o_t options;
  options.want_edges = 1;
  Wire wire;
  int count = 0;
  int* edges = nullptr;
  EXPECT_EQ(LX_CURVE_make_wire_body_2(static_cast<int>(curves.size()), curves.data(),
                                      intervals.data(), &options, &wire.body, &count, &edges,
                                      nullptr),
            0);
  wire.edges = zem::fixtures::TakeValues(count, edges);
  LX_ENTITY_delete(static_cast<int>(curves.size()), curves.data());
  return wire;
}

class WireBlends : public ToolkitTest {};

TEST_F(WireBlends, MinorArcsBetweenTangentLinesOnly) {
  struct Case {
    double degrees;
    bool spur;
    bool blend;
  };
  for (const Case& c : {Case{90, false, true}, Case{179, false, true}, Case{180, false, false},
                        Case{90, true, false}}) {
    SCOPED_TRACE(c.degrees);
    const Wire wire = ArcBetweenLines(c.degrees * std::numbers::pi / 180.0, c.spur);
    ASSERT_GE(wire.edges.size(), 3u);
    std::vector<int32_t> neighbours;
    double radius = 0.0;
    EXPECT_EQ(KWMUtils::WireEdgeIsBlend(wire.edges[1], 1e-6, neighbours, radius), c.blend);
    if (c.blend) {
      EXPECT_EQ(neighbours, (std::vector<int32_t>{wire.edges[0], wire.edges[2]}));
      EXPECT_NEAR(radius, 2.0, 1e-9);
    }
    EXPECT_FALSE(KWMUtils::WireEdgeIsBlend(wire.edges[0], 1e-6, neighbours, radius));
    LX_ENTITY_delete(1, &wire.body);
  }
}

TEST_F(WireBlends, ResultInTheToolkitLayout) {
  const Wire wire = ArcBetweenLines(std::numbers::pi / 2);
  KWM_FACE_identify_blends_o_s options{4, 0, 50880, 1, 0, 0, 0, 1e-6, 51130};
  KWM_FACE_identify_blends_r_s result{};
  // Both lines reach the arc; it is reported once.
  const int lines[] = {wire.edges[0], wire.edges[2]};
  ASSERT_EQ(KWMUtils::IdentifyWireEdgeBlends(2, lines, 50604, &options, &result), 0);
  ASSERT_EQ(result.n_chains, 1);
  const KWM_face_list_s* faces = KWMUtils::BlendResultFacesAt(result, 0);
  ASSERT_NE(faces, nullptr);
  ASSERT_EQ(faces->n_faces, 1);
  EXPECT_EQ(faces->faces[0], wire.edges[1]);
  EXPECT_EQ(KWMUtils::BlendResultFacesAt(result, 1), nullptr);
  const KWM_blend_details_s* details = KWMUtils::BlendResultDetailsAt(result, 0);
  ASSERT_NE(details, nullptr);
  ASSERT_EQ(details->n_details, 1);
  const KWM_blend_data_s& d = details->details[0];
  ASSERT_EQ(d.n_face_sets, 2);
  EXPECT_EQ(d.face_sets[0].faces[0], wire.edges[0]);
  EXPECT_EQ(d.face_sets[1].faces[0], wire.edges[2]);
  EXPECT_EQ(d.orientations[0], 50462);
  EXPECT_EQ(d.orientations[1], 50462);
  EXPECT_EQ(d.parameter_type, 50641);
  ASSERT_EQ(d.n_parameters, 2);
  EXPECT_NEAR(d.parameters[0], 2.0, 1e-9);
  EXPECT_NEAR(d.parameters[1], 2.0, 1e-9);
  EXPECT_EQ(d.cross_section, 50621);
  EXPECT_EQ(d.convexity, 50881);
  EXPECT_EQ(KWM_FACE_identify_blends_r_f(&result), 0);

  // The arc asked about itself, with default options: no details array.
  const int arc[] = {wire.edges[1]};
  ASSERT_EQ(KWMUtils::IdentifyWireEdgeBlends(1, arc, 50600, nullptr, &result), 0);
  EXPECT_EQ(result.n_chains, 1);
  EXPECT_EQ(result.details, nullptr);
  EXPECT_EQ(KWMUtils::BlendResultDetailsAt(result, 0), nullptr);
  EXPECT_EQ(KWM_FACE_identify_blends_r_f(&result), 0);
}

TEST_F(WireBlends, RepeatedEdgeLeavesTheResultUntouched) {
  const Wire wire = ArcBetweenLines(std::numbers::pi / 2);
  KWM_FACE_identify_blends_r_s result{};
  const int twice[] = {wire.edges[1], wire.edges[1]};
  EXPECT_EQ(KWMUtils::IdentifyWireEdgeBlends(2, twice, 50600, nullptr, &result), 18508);
  EXPECT_EQ(result.n_chains, 0);
  EXPECT_EQ(result.chains, nullptr);
}

}  // namespace
}  // namespace toolkittest
