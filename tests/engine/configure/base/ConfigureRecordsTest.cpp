// Offset connections between faces of a real block and the bookkeeping every connection keeps,
// and the small plate and group records algorithm 1 keeps.
#include "ConfigureTestSupport.h"
#include "configure/base/EntityGroupRecord.h"
#include "configure/base/OffsetData.h"
#include "configure/base/PlateFoundData.h"
#include "configure/base/PotentialFixedPlateList.h"
#include "finders/support/OffsetEntityPair.h"

namespace modeltest {
namespace {

// Exercises the connection and plate records on face tags from the fixture and checks what each
// one keeps through comparison, copying, assignment and removal. The tags serve as distinct
// identifiers. Each test builds its own records, but the checks inside a test run in sequence:
// later expectations rely on the state earlier calls left.
class ConfigureRecords : public InstancedFaceTest {
 protected:
  int32_t F(int i) const { return m_faces[i].first; }
};

TEST_F(ConfigureRecords, OffsetsCompareAsTheSameWallFromEitherSide) {
  const OffsetData wall({F(0), F(1)}, {F(2)}, 2.0, KWM_alignment_aligned_c);
  struct Row {
    const char* what;
    OffsetData other;
    bool equal;
  };
  // The unequal rows each change one thing. A thickness of 2.0 + 5e-9 is inside the tolerance, 2.0
  // + 2e-8 is not. The repeated-face row keeps both side sizes at 2 and 1, so comparing sizes
  // alone would accept it.
  const Row rows[] = {
      {"sides swapped", OffsetData({F(2)}, {F(1), F(0)}, 2.0, KWM_alignment_aligned_c), true},
      {"thickness within 1e-8", OffsetData({F(1), F(0)}, {F(2)}, 2.0 + 5e-9, 51121), true},
      {"thickness 2e-8 away", OffsetData({F(0), F(1)}, {F(2)}, 2.0 + 2e-8, 51121), false},
      {"other alignment", OffsetData({F(0), F(1)}, {F(2)}, 2.0, KWM_alignment_opposed_c), false},
      {"a face repeated instead", OffsetData({F(0), F(0)}, {F(2)}, 2.0, 51121), false},
      {"one side only", OffsetData({F(0), F(1)}, {F(3)}, 2.0, 51121), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(wall.IsEqual(row.other), row.equal);
    // The reverse question matters for the repeated face: {F(0), F(0)} lies wholly within wall's
    // side, yet wall's F(1) is missing from it, so a one-way lookup would answer differently per
    // direction.
    EXPECT_EQ(row.other.IsEqual(wall), row.equal);
  }

  // F(5) is put in beforehand to tell appending from overwriting. The starting face F(1) is left
  // out of its own next steps.
  std::vector<int32_t> next{F(5)};
  EXPECT_TRUE(wall.ConfigureConnectionGetNextSteps(F(1), next, nullptr));
  EXPECT_EQ(next, (std::vector<int32_t>{F(5), F(0), F(2)})) << "appended, side 1 first";
  OffsetData swapped(wall);
  swapped.SwapSides();
  swapped.ClearFixDominantSide();
  EXPECT_EQ(swapped.GetSide1Faces(), std::vector<int32_t>{F(2)});
  EXPECT_FALSE(swapped.FixDominantSide());
  EXPECT_TRUE(wall.FixDominantSide());
  const OffsetData fresh;
  EXPECT_EQ(fresh.GetAlignment(), KWM_alignment_opposed_c);
  EXPECT_EQ(fresh.GetThickness(), 0.0);

  OffsetEntityPair pair(F(0), F(2), 2.0, 0.5);
  EXPECT_TRUE(pair == OffsetEntityPair(std::make_pair(F(2), F(0)), 3.0, 0.0))
      << "crosswise, whatever the values";
  EXPECT_FALSE(pair == OffsetEntityPair(F(0), F(3), 2.0, 0.5));
  EXPECT_EQ(pair.GetPartnerEntity(F(2)), F(0));
  // An entity on neither side yields 0, so a caller has to test for that before using the result
  // as a tag.
  EXPECT_EQ(pair.GetPartnerEntity(F(4)), 0);
  pair.SwapSides();
  EXPECT_EQ(std::make_pair(pair.GetFirstEntity(), pair.GetSecondEntity()),
            std::make_pair(F(2), F(0)));
  EXPECT_EQ(pair.GetOffsetValue(), 2.0);
}

TEST_F(ConfigureRecords, ConnectionBookkeepingSurvivesCopiesOnlyWhereTheKindSays) {
  OffsetData wall({F(0)}, {F(1)}, 1.0, KWM_alignment_opposed_c);
  EXPECT_EQ(wall.GetConfigureConnectionType(), ConfigureConnectionTypeOffset);
  EXPECT_EQ(wall.GetDebugString(), "ConfigureConnectionTypeOffset");
  EXPECT_EQ(wall.GetPurity(), ConfigureConnectionPurityStatusUndetermined);
  // False here covers both impure and undetermined; only GetPurity tells the two apart.
  EXPECT_FALSE(wall.IsPure()) << "asked before it is known";
  EXPECT_FALSE(wall.IsRedundant() || wall.IsRigid() || wall.IsConnectedToAConfiguredEntity() ||
               wall.IsUsedInConfigurePropagation() || wall.IsUsedInKWMPropagation());
  std::vector<int32_t> masters;
  wall.GetAllMasterFaces(masters);
  EXPECT_EQ(masters, (std::vector<int32_t>{F(0), F(1)}));

  const OffsetData& held = wall;  // the array hands connections out as const
  // The setters work through a const reference, so constness does not protect this bookkeeping.
  // The changes show in wall because held is the same object.
  held.SetPurity(true);
  held.SetRedundancy(true);
  held.SetUsedInKWMPropagationFlag(true);
  EXPECT_EQ(wall.GetPurity(), ConfigureConnectionPurityStatusPure);
  EXPECT_TRUE(wall.IsPure());

  const OffsetData copy(wall);
  EXPECT_EQ(copy.GetPurity(), ConfigureConnectionPurityStatusUndetermined) << "a new connection";
  EXPECT_FALSE(copy.IsRedundant());
  EXPECT_EQ(copy.GetSide2Faces(), std::vector<int32_t>{F(1)});

  OffsetData target({F(3)}, {F(4)}, 7.0, KWM_alignment_aligned_c);
  // Rigid is set on target but not on wall, and redundant on wall but not on target, so a plain
  // memberwise assignment would fail both checks below.
  target.SetIsRigid(true);
  target = wall;
  EXPECT_EQ(target.GetPurity(), ConfigureConnectionPurityStatusPure) << "purity is taken over";
  EXPECT_TRUE(target.IsRigid()) << "the other flags stay";
  EXPECT_FALSE(target.IsRedundant());
  EXPECT_TRUE(target.IsEqual(wall));

  // Starting at -1 shows that an empty list still writes the counters; untouched, they would sum
  // to -3.
  int impure = -1, pure = -1, undetermined = -1;
  ConfigureConnection::CountConfigureConnectionStatuses({}, impure, pure, undetermined);
  EXPECT_EQ(impure + pure + undetermined, 0);
  // Copies start undetermined although wall is pure, so d, left alone, supplies the single
  // undetermined count.
  OffsetData a(wall), b(wall), c(wall), d(wall);
  a.SetPurity(false);
  b.SetPurity(true);
  c.SetPurity(true);
  ConfigureConnection::CountConfigureConnectionStatuses({&a, &b, &c, &d}, impure, pure,
                                                        undetermined);
  EXPECT_EQ(std::make_tuple(impure, pure, undetermined), std::make_tuple(1, 2, 1));
}

TEST_F(ConfigureRecords, PlateListsKeepPositionsUntilTheyEmpty) {
  const int p = F(0), q = F(1), r = F(2);
  PotentialFixedPlateList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.AddPlate(p, 10));
  EXPECT_TRUE(list.AddPlate(q, 20));
  EXPECT_FALSE(list.AddPlate(p, 30)) << "listed already";
  // Removal leaves a hole instead of shifting: q stays at position 1, position 0 reads (0, -1),
  // and p added again goes to 2.
  EXPECT_TRUE(list.RemovePlate(p));
  EXPECT_FALSE(list.RemovePlate(p));
  std::pair<int, int> entry{5, 5};
  EXPECT_FALSE(list.GetEntry(0, &entry));
  EXPECT_EQ(entry, std::make_pair(0, -1)) << "the removed plate's place";
  EXPECT_TRUE(list.AddPlate(p, 40));
  int position = -2;
  EXPECT_TRUE(list.FindPlate(p, &position));
  EXPECT_EQ(position, 2) << "a new place at the end";
  EXPECT_FALSE(list.FindPlate(r, &position));
  EXPECT_EQ(position, -1);
  EXPECT_FALSE(list.GetEntry(7, &entry));
  std::vector<std::pair<int, int>> plates{{1, 1}};
  // The count skips the hole, giving 2 for three used positions, and the preset {1, 1} is
  // replaced.
  EXPECT_EQ(list.GetPlates(plates), 2);
  EXPECT_EQ(plates, (std::vector<std::pair<int, int>>{{q, 20}, {p, 40}}));
  // Once the last plate goes, the holes go too, so positions remembered from before no longer
  // apply.
  EXPECT_TRUE(list.RemovePlate(q));
  EXPECT_TRUE(list.RemovePlate(p));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.AddPlate(r, 1));
  EXPECT_TRUE(list.FindPlate(r, &position));
  EXPECT_EQ(position, 0) << "the emptied list starts again at 0";

  PlateFoundData data;
  std::vector<int> out{r};
  EXPECT_EQ(data.GetRigidPlateThicknessFaces(&out), 0);
  EXPECT_EQ(out, std::vector<int>{r}) << "an empty list leaves the output alone";
  data.AddRigidPlateThicknessFace(p);
  data.AddRigidPlateThicknessFace(q);
  data.AddNonRigidPlateThicknessFace(r);
  // A filled list replaces the output, dropping r, unlike the empty case above. A caller reusing a
  // vector must therefore look at the returned count.
  EXPECT_EQ(data.GetRigidPlateThicknessFaces(&out), 2);
  EXPECT_EQ(out, (std::vector<int>{p, q}));
  // Null is accepted when only the count is wanted.
  EXPECT_EQ(data.GetNonRigidPlateThicknessFaces(nullptr), 1);

  EntityGroupRecord group;
  group.Set({p, q}, 3, 4);
  EXPECT_FALSE(group.IsMarked()) << "setting entities does not mark";
  EXPECT_TRUE(group.Contains(q));
  group.Set(5, 6);
  EXPECT_TRUE(group.IsMarked());
  EXPECT_EQ(std::make_pair(group.GetFirstValue(), group.GetSecondValue()), std::make_pair(5, 6));
}

}  // namespace
}  // namespace modeltest
