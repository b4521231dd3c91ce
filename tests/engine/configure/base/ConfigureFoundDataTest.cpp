// Configure found data over the faces of a real block: what the array indexes and what it leaves
// out, the kinds some constructors force, and the solver questions a datum answers without a
// solver behind it.
#include "ConfigureTestSupport.h"
#include "configure/base/CoincidentControlData.h"
#include "configure/base/ConfigureFoundDataArray.h"
#include "foundation/ProcessUtilities.h"
#include "model/objects/EquivalenceClass.h"
#include "solver/core/Solver.h"

namespace modeltest {
namespace {

// The tests here work on face tags and on the references the base fixture made for the same faces,
// so F(i) and m_refs[i] speak of the same face.
class FoundDataArray : public InstancedFaceTest {
 protected:
  int32_t F(int i) const { return m_faces[i].first; }
  // Sets just the chamfer's own face, which is what the chamfer index is keyed by.
  ChamferDataUnit Chamfer(int32_t face) const {
    ChamferDataUnit chamfer;
    chamfer.SetChamferEntity(face);
    return chamfer;
  }
};

// AddData returns the position of the new datum. The 13 additions are therefore expected to answer
// 0 to 12 in turn, and the index maps checked afterwards refer back to those positions.
TEST_F(FoundDataArray, AddDataAppendsEveryDatumAndIndexesOnlyPureOffsetsAndControls) {
  ConfigureFoundDataArray array(m_session);
  const OffsetData wall({F(0), F(1)}, {F(2)}, 2.0, KWM_alignment_aligned_c);
  const OffsetData other({F(3)}, {F(4)}, 1.0, KWM_alignment_opposed_c);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {m_refs[2], m_refs[3]});
  ASSERT_NE(cls, nullptr);

  EXPECT_EQ(array.AddData(ConfigureFoundData(ConfigureFoundDataTypeOffset, wall, true, 1, true)),
            0);
  // The last argument is false, which makes this shell impure: it takes position 1, but its faces
  // 3 and 4 stay out of the offset index.
  EXPECT_EQ(array.AddData(ConfigureFoundData(ConfigureFoundDataTypeShell, other, true, 1, false)),
            1);
  // The same offset as position 0 under another kind and level. It is appended again, so faces 0,
  // 1 and 2 each list the positions 0 and 2.
  EXPECT_EQ(array.AddData(ConfigureFoundData(ConfigureFoundDataTypeShell, wall, false, 2, true)),
            2);
  EXPECT_EQ(array.AddData(ConfigureFoundData(ConfigureFoundDataTypeCoincidentControl,
                                             CoincidentControlData({F(1), F(5)}), false, 0, true)),
            3);
  // An impure control, again stored but not indexed: face 4 is missing from the control index
  // below.
  EXPECT_EQ(array.AddData(ConfigureFoundData(ConfigureFoundDataTypeCoincidentControl,
                                             CoincidentControlData({F(4)}), false, 0, false)),
            4);
  // Two identical data at positions 5 and 6. This index keeps a single position per face, so 6
  // replaces 5, unlike the offset index, which keeps a list.
  for (int p : {5, 6})
    EXPECT_EQ(array.AddData(ConfigureFoundData(ConfigureFoundDataTypeCoincidentFeatureUnders,
                                               std::vector<int>{F(2), F(3)}, false, 0)),
              p);
  // The reblend names faces 0 and 4 as well, but the index files it under its first face, 3,
  // alone.
  EXPECT_EQ(array.AddData(ConfigureFoundData(ConfigureFoundDataTypeReblend,
                                             ReblendData(F(3), {F(0), F(4)}, 5.0, true), false, 0)),
            7);
  EXPECT_EQ(array.AddData(ConfigureFoundData(
                ConfigureFoundDataTypeChamferChain,
                std::vector<ChamferDataUnit>{Chamfer(F(4)), Chamfer(F(5))}, false, 0, true, false)),
            8);
  EXPECT_EQ(array.AddData(
                ConfigureFoundData(ConfigureFoundDataTypeVirtualVertex, m_refs[0], false, 0, 0)),
            9);
  // The first flag after the class marks a head-reference-only datum. Positions 10 and 12 carry it
  // and 11 does not. With one of them before and one after, the index must neither start from 10
  // nor be overwritten by 12.
  EXPECT_EQ(array.AddData(
                ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, true, false, 0)),
            10);
  EXPECT_EQ(array.AddData(
                ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 0)),
            11);
  EXPECT_EQ(array.AddData(
                ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, cls, true, false, 0)),
            12);
  EXPECT_EQ(array.GetDataVector().size(), 13u) << "nothing merged, nothing refused";

  using Positions = std::map<int32_t, std::vector<int>>;
  EXPECT_EQ(array.GetOffsetFaceIndex(), (Positions{{F(0), {0, 2}}, {F(1), {0, 2}}, {F(2), {0, 2}}}))
      << "the impure shell is not indexed; a repeated offset keeps both positions";
  using Single = std::map<int32_t, int>;
  EXPECT_EQ(array.GetCoincidentControlIndex(), (Single{{F(1), 3}, {F(5), 3}}));
  EXPECT_EQ(array.GetCoincidentUnderIndex(), (Single{{F(2), 6}, {F(3), 6}})) << "the last wins";
  EXPECT_EQ(array.GetReblendIndex(), (Single{{F(3), 7}}));
  EXPECT_EQ(array.GetChamferIndex(), (Single{{F(4), 8}, {F(5), 8}}));
  EXPECT_EQ(array.GetObjectIndex(), (Single{{m_refs[0]->GetTag(), 9}, {cls->GetTag(), 11}}))
      << "head-reference-only classes stay out";

  // Records stay where they are while the array grows, as the solver's callbacks need.
  const ConfigureFoundData& first = array.GetDataVector().front();
  // Two hundred appends are enough to make a contiguous vector move its elements. The records sit
  // in a deque, whose references survive push_back, so the address taken before must still match.
  for (int i = 0; i < 200; ++i)
    array.AddData(ConfigureFoundData(ConfigureFoundDataTypeFixedEntity, F(i % 6), false, 0));
  EXPECT_EQ(&first, &array.GetDataVector().front());
  EXPECT_EQ(first.GetOffsetData().GetSide1Faces(), (std::vector<int32_t>{F(0), F(1)}));
}

// The rows are read again by number after the loop, so their order is part of the test: 2 is the
// reference pair, 3 the mirror, 4 the bend-construction link and 6 the heal planes.
TEST_F(FoundDataArray, ConstructorsSetTheirKindAndPayloadAndCopiesAreIndependent) {
  struct Row {
    const char* what;
    ConfigureFoundData datum;
    ConfigureFoundDataType type;
  };
  const Slotdog slotdog;
  // The first two rows pass a kind that does not belong to the payload, offset and feature, and
  // the constructor must replace it. The other rows pass no kind at all.
  const Row rows[] = {
      {"pattern position, any kind passed",
       ConfigureFoundData(ConfigureFoundDataTypeOffset, PatternPosition()),
       ConfigureFoundDataTypePatternPosition},
      {"slot-dog, any kind passed", ConfigureFoundData(ConfigureFoundDataTypeFeature, slotdog),
       ConfigureFoundDataTypeSlotdog},
      {"reference pair", ConfigureFoundData(m_seen, ZEM::ReferenceBehaviourModelling),
       ConfigureFoundDataTypeBodyStarReference},
      {"mirror lists", ConfigureFoundData(true, 3, nullptr, nullptr, nullptr),
       ConfigureFoundDataTypeMirror},
      {"bend-construction link", ConfigureFoundData(m_refs[1], F(0), F(1), 2),
       ConfigureFoundDataTypeContourFlangeMasterDependency},
      {"corner face pairs",
       ConfigureFoundData(m_refs[1], std::vector<std::pair<int, int>>{{F(0), 1}}),
       ConfigureFoundDataTypeCorner},
      {"heal planes", ConfigureFoundData(std::vector<HealPlane*>{}, F(2)),
       ConfigureFoundDataTypeBendEndCapIntersectionEdge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(row.datum.GetType(), row.type);
    EXPECT_EQ(row.datum.GetPatternIndex(), -1);
    EXPECT_EQ(row.datum.GetBehaviour(), ZEM::ReferenceBehaviourModelling);
  }
  EXPECT_EQ(rows[2].datum.GetEntityTag(), m_seen.first);
  EXPECT_EQ(rows[2].datum.GetInstance(), m_instance);
  EXPECT_TRUE(rows[3].datum.WasAddedToSolver());
  EXPECT_EQ(rows[3].datum.GetFoundLevel(), 3);
  EXPECT_EQ(rows[4].datum.GetEntityData(), (std::vector<int32_t>{F(0), F(1)}));
  EXPECT_EQ(rows[4].datum.GetContourFlangeIndex(), 2);
  // This constructor takes a flange index but no row, so the row keeps its default of -1.
  EXPECT_EQ(rows[4].datum.GetContourFlangeRow(), -1);
  EXPECT_EQ(rows[6].datum.GetEntityTag(), F(2));

  const ConfigureFoundData fromReference(ConfigureFoundDataTypeFixedEntity, m_refs[4], true, 2);
  EXPECT_EQ(fromReference.GetZEMObject(), m_refs[4]);
  // The tag is taken from the reference itself, so a datum made from a reference can be looked up
  // by object and by entity.
  EXPECT_EQ(fromReference.GetEntityTag(), F(4));
  EXPECT_EQ(fromReference.GetInstance(), nullptr);
  const ConfigureFoundData row(ConfigureFoundDataTypeGeneralCornerRowConnectors, {m_refs[1], 4},
                               F(0), F(1));
  EXPECT_EQ(row.GetContourFlangeRow(), 4);
  EXPECT_EQ(row.GetConnectorPair(), std::make_pair(F(0), F(1)));

  EquationDataForRelation equation({}, 4.5);
  const ConfigureFoundData equationDatum(ConfigureFoundDataTypeEquation, equation, true, 2, 7);
  // A term without a variable changes the constant of the local equation. The change comes after
  // the datum was built, so the datum must still answer 4.5.
  equation.AddTerm(nullptr, 1.5);
  EXPECT_EQ(equationDatum.GetType(), ConfigureFoundDataTypeEquation);
  EXPECT_EQ(equationDatum.GetCallbackFeature(), 7);
  EXPECT_TRUE(equationDatum.WasAddedToSolver());
  EXPECT_EQ(equationDatum.GetEquationData().GetConstant(), 4.5);  // copied, not shared
  EXPECT_NE(equation.GetConstant(), 4.5);

  ConfigureFoundData original(ConfigureFoundDataTypeFeature, F(0), false, 1);
  original.GetEntitiesUsedInFeatureCallback().insert(m_faces[1]);
  ConfigureFoundData copy(original);
  // The copy's set grows to two entities while the original stays at one. Assigning the copy back
  // then brings the original to two entities and one symmetric pair.
  copy.GetEntitiesUsedInFeatureCallback().insert(m_faces[2]);
  copy.AddAdditionalSymmetricEntityPair(m_faces[0], m_seen);
  EXPECT_EQ(original.GetEntitiesUsedInFeatureCallback().size(), 1u);
  EXPECT_TRUE(original.GetAdditionalSymmetricEntityPairs().empty());
  original = copy;
  EXPECT_EQ(original.GetEntitiesUsedInFeatureCallback().size(), 2u);
  EXPECT_EQ(original.GetAdditionalSymmetricEntityPairs().size(), 1u);
}

// IsConfigured returns whether the question could be answered and writes the answer to its second
// argument. Here it must return true and write false.
TEST_F(FoundDataArray, ADatumNeverAddedAnswersUnconfiguredWithoutAskingTheSolver) {
  Solver solver(m_session, nullptr, true, GetSolverLibraryVersion(1500, 1500));
  const OffsetData empty;
  struct Row {
    const char* what;
    ConfigureFoundData datum;
  };
  // The rows reach the same answer by two ways: the first three are not marked as added, while the
  // last three are marked as added but have no chamfer, no plane or no test for their kind to ask
  // the solver about.
  const Row rows[] = {
      {"relation not added",
       ConfigureFoundData(ConfigureFoundDataTypeRelation, m_refs[0], false, 0, 0)},
      {"equivalence class not added",
       ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass, m_refs[0], false, 0, 0)},
      {"offset without faces",
       ConfigureFoundData(ConfigureFoundDataTypeOffset, empty, false, 0, true)},
      {"chamfer chain without chamfers",
       ConfigureFoundData(ConfigureFoundDataTypeChamferChain, std::vector<ChamferDataUnit>{}, true,
                          0, false, true)},
      {"coplaxis plane without a plane",
       ConfigureFoundData(ConfigureFoundDataTypeCoplaxisPlane, static_cast<Object*>(nullptr), true,
                          0, 0)},
      {"a kind with no test",
       ConfigureFoundData(ConfigureFoundDataTypeTopological, std::vector<int>{F(0)}, true, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_FALSE(row.datum.IsEffectivelyInSolver(&solver));
    // Starts as true, so the expectation below fails if the call does not write it.
    bool configured = true;
    EXPECT_TRUE(row.datum.IsConfigured(solver, configured));
    EXPECT_FALSE(configured);
  }
  // The null solver shows that this kind is answered from the added flag alone.
  EXPECT_TRUE(ConfigureFoundData(ConfigureFoundDataTypeRPFUnder, F(0), true, 0)
                  .IsEffectivelyInSolver(nullptr))
      << "an added feature under counts as in the solver";
}

}  // namespace
}  // namespace modeltest
