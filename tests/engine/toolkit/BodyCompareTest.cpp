// The debug comparison of two bodies: verdicts on fault reports, retries with growing limits,
// construction bodies, and the report written when bodies differ; with toolkit data too.
#include <filesystem>

#include "PlateSupport.h"
#include "ToolkitTestSupport.h"
#include "foundation/BodyCompare.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;
using Differences = std::vector<std::pair<int32_t, int32_t>>;

// Checks body comparison at two levels: the verdict on hand-made fault reports, then whole
// comparisons of real bodies. A verdict is 0 for different, 1 for equal and 2 for a comparison to
// be repeated with a higher fault limit. Differences are listed as pairs of tags, the first body's
// tag first, with 0 where an entity has no partner. Blocks, wires and labelled plates go through
// their own entry points, and most of these fill such a list when given one.
class BodyCompare : public ToolkitTest {};

// The report points to the entry and the entry to the fault. The caller owns both, as locals of
// this function would be gone once the report is returned.
LX_DEBUG_BODY_compare_r_s OneFault(LX_compare_fault_t& fault, LX_compare_entry_t& entry) {
  entry = LX_compare_entry_t{11, 12, 1, &fault};
  return LX_DEBUG_BODY_compare_r_s{21921, 1, 21932, &entry};
}

TEST_F(BodyCompare, FaultVerdicts) {
  struct Case {
    int kind;
    double v1, v2, tolerance;
    int32_t verdict;
  };
  LXUtils lx;
  LX_DEBUG_BODY_compare_o_t options;
  // One fault stays well below a limit of 10, so the verdicts in the table are final and never ask
  // for a repeat.
  options.fault_limit = 10;
  // The kind decides how the values count. Kind 21950 with 0.001 passes under a tolerance of 0.01
  // and fails under 0; kind 21956 passes 1e-7 against 5e-7 but not against 1e-3, with tolerance 0
  // both times; kind 21953 fails even with equal values.
  for (const Case& c : {Case{21949, 5, 5, 0, 1}, Case{21950, 0.001, 0, 0.01, 1},
                        Case{21950, 0.001, 0, 0, 0}, Case{21956, 1e-7, 5e-7, 0, 1},
                        Case{21956, 1e-7, 1e-3, 0, 0}, Case{21951, 1e-7, 0, 0, 1},
                        Case{21953, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.kind);
    LX_compare_fault_t fault{c.kind, 21, c.v1, 22, c.v2};
    LX_compare_entry_t entry{};
    const LX_DEBUG_BODY_compare_r_s result = OneFault(fault, entry);
    Differences differences;
    EXPECT_EQ(lx.CheckBodyCompareResult(result, options, c.tolerance, &differences), c.verdict);
    if (c.verdict == 0) {
      // The pair named by the fault comes first, then the pair of the entry that holds it.
      EXPECT_EQ(differences, (Differences{{21, 22}, {11, 12}}));
    }
    // The list is optional and leaving it out must not change the verdict.
    EXPECT_EQ(lx.CheckBodyCompareResult(result, options, c.tolerance, nullptr), c.verdict);
  }
  // Tolerated entries that fill the limit ask for another comparison.
  LX_compare_fault_t fault{21949, 0, 0, 0, 0};
  LX_compare_entry_t entry{};
  const LX_DEBUG_BODY_compare_r_s full = OneFault(fault, entry);
  // With the limit at 1, the single tolerated fault fills it, so more faults may have been cut off
  // and the verdict is 2.
  options.fault_limit = 1;
  EXPECT_EQ(lx.CheckBodyCompareResult(full, options, 0, nullptr), 2);
  // A report of difference without entries has nothing to tolerate, so it stays different.
  const LX_DEBUG_BODY_compare_r_s none{21921, 0, 21932, nullptr};
  EXPECT_EQ(lx.CheckBodyCompareResult(none, options, 0, nullptr), 0);
  // Status 21931 gives equal although the entry with its fault is still attached and the limit is
  // still filled.
  const LX_DEBUG_BODY_compare_r_s same{21921, 1, 21931, &entry};
  EXPECT_EQ(lx.CheckBodyCompareResult(same, options, 0, nullptr), 1);
}

TEST_F(BodyCompare, EqualAndDifferentBlocks) {
  LXUtils lx;
  const int a = zem::fixtures::Block();
  const int b = zem::fixtures::Block();
  // The third block is 31 high and must differ from the first, while the second is a separate body
  // of the same default size.
  const int c = zem::fixtures::Block(10, 20, 31);
  Differences differences;
  EXPECT_TRUE(lx.BodiesAreEqual(kVersion, a, b, false, nullptr, 0, true, false, false,
                                &differences));
  EXPECT_TRUE(differences.empty());
  EXPECT_FALSE(lx.BodiesAreEqual(kVersion, a, c, false, nullptr, 0, false, false, false,
                                 &differences));
  EXPECT_FALSE(BodiesHaveComparableTypes(zem::fixtures::Sheet(false), a));
  LX_DEBUG_BODY_compare_r_s result{};
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  EXPECT_TRUE(CompareBodies(kVersion, a, b, LX_DEBUG_BODY_compare_o_t{}, result, &code));
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  // The result is filled by the comparison and has to be freed by the caller.
  LX_DEBUG_BODY_compare_r_f(&result);
}

TEST_F(BodyCompare, WiresMatchByTheirVerticesAndEdges) {
  LXUtils lx;
  const int a = zem::fixtures::LWire();
  const int b = zem::fixtures::LWire();
  Differences differences;
  EXPECT_TRUE(lx.CompareBodiesByVerticesAndEdges(kVersion, a, b, false, &differences));
  EXPECT_TRUE(differences.empty());
  EXPECT_TRUE(lx.BodiesAreEqual(kVersion, a, b, false, nullptr, 0, false, false, false,
                                &differences));
  EXPECT_TRUE(differences.empty());

  // The last corner moved: its vertex has no partner on either side; the corner before it is
  // left unresolved on both sides, so its unmatched edges pair up, followed by the two
  // vertices; and the moved edge is listed as unmatched on each side.
  LX_VECTOR_t p[] = {zem::fixtures::Vec(0, 0, 0), zem::fixtures::Vec(10, 0, 0),
                     zem::fixtures::Vec(10, 5, 0), zem::fixtures::Vec(10, 5, 4)};
  LX_TAG_t moved = 0;
  ASSERT_EQ(LXT_wire_polyline(4, p, 0, &moved), 0);
  EXPECT_FALSE(lx.CompareBodiesByVerticesAndEdges(kVersion, a, moved, false, &differences));
  int missingA = 0;
  int missingB = 0;
  int paired = 0;
  // Sorts the pairs by which side is 0: a missing second tag is an entity of the first wire
  // without a partner, and the reverse for the moved wire.
  for (const auto& [x, y] : differences) {
    if (y == 0) ++missingA;
    if (x == 0) ++missingB;
    if (x != 0 && y != 0) ++paired;
  }
  EXPECT_EQ(missingA, 3);
  EXPECT_EQ(missingB, 3);
  EXPECT_EQ(paired, 2);
  // A wire with fewer vertices is different with nothing listed.
  Differences none;
  EXPECT_FALSE(lx.CompareBodiesByVerticesAndEdges(kVersion, a, zem::fixtures::TriangleWire(),
                                                  false, &none));
  EXPECT_TRUE(none.empty());
}

TEST_F(BodyCompare, DifferentBodiesLeaveTheirReport) {
  const std::filesystem::path folder = TestFolder("compare");
  const std::string prefix = (folder / "j_").string();
  // The prefix is static state shared by the whole process, so it is cleared again below, before
  // the folder it points into is removed.
  ZEM::StaticData::SetLithocoreJournalPrefix(prefix.c_str());
  const std::string report = (folder / "report.xml").string();
  LXUtils lx;
  EXPECT_FALSE(lx.BodiesAreEqual(kVersion, zem::fixtures::Block(), zem::fixtures::Block(10, 20, 31),
                                 true, report.c_str(), 0, false, false, false, nullptr));
  // The prefix is joined to the file name as plain text, which gives j_DebugBodyCompare_bodies.q_t
  // inside the folder.
  EXPECT_TRUE(std::filesystem::exists(prefix + "DebugBodyCompare_bodies.q_t"));
  EXPECT_TRUE(std::filesystem::exists(report));
  ZEM::StaticData::SetLithocoreJournalPrefix("");
  std::filesystem::remove_all(folder);
}

TEST_F(BodyCompare, ToolkitDataTakesPart) {
  const LabelledPlate a = LabelBentPlate();
  const LabelledPlate b = LabelBentPlate();
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  EXPECT_TRUE(KWMUtils::BodiesAreEqualWithToolkitData(kVersion, a.body, b.body, &code, false,
                                                      nullptr, 0, false, false, false, nullptr));
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  // Changes the identifier on one plate and no geometry, so the difference found next can come
  // from the toolkit data alone.
  KWMUtils::PlateSetIdentifier(kVersion, b.upright, 4, nullptr);
  EXPECT_FALSE(KWMUtils::BodiesAreEqualWithToolkitData(kVersion, a.body, b.body, &code, false,
                                                       nullptr, 0, false, false, false, nullptr));
}

}  // namespace
}  // namespace toolkittest
