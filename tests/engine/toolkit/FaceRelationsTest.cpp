// Coincidence, offset relations and plate membership of faces, on two touching blocks and on
// the labelled bent plate.
#include "PlateSupport.h"
#include "ToolkitTestSupport.h"
#include "toolkit/KWMOffsetData.h"
#include "toolkit/KWMUtils.h"

namespace toolkittest {
namespace {

using namespace ZEMUNIT015;

class FaceRelations : public ToolkitTest {};

TEST_F(FaceRelations, CoincidenceIsSetAskedAndRemoved) {
  // The second block is shifted by 10 along x so that the two touch. FaceSetCoincident is then
  // given one face of each block.
  const int a = zem::fixtures::Block();
  const int b = zem::fixtures::Block(10, 20, 30, zem::fixtures::Vec(10, 0, 0));
  const int fa = zem::fixtures::Faces(a)[0];
  const int fb = zem::fixtures::Faces(b)[1];
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWMUtils::FaceSetCoincident(kVersion, {fa, fb}, &code);
  ASSERT_EQ(code, ZEM::ResultTypeSuccess);
  // EntityAskRelationOfClass3 is asked about the body, not the face, although the relation was set
  // on faces. A tag the toolkit does not know gives false rather than an error.
  EXPECT_TRUE(KWMUtils::EntityAskRelationOfClass3(kVersion, a)) << "a coincidence control body";
  EXPECT_FALSE(KWMUtils::EntityAskRelationOfClass1(kVersion, a));
  EXPECT_FALSE(KWMUtils::EntityAskRelationOfClass3(kVersion, 987654)) << "unknown to the toolkit";

  // The list starts with -5 so that appending can be told from replacing: the old entry has to
  // stay at the front, with the coincident faces behind it.
  std::vector<int32_t> found{-5};
  const int32_t count = KWMUtils::FaceAskCoincident(kVersion, fa, &found, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  ASSERT_GT(count, 0);
  EXPECT_EQ(found.front(), -5) << "appended";
  EXPECT_NE(std::find(found.begin(), found.end(), fb), found.end());

  // The finder puts its faces in front of what the list held, the reverse of FaceAskCoincident.
  // The sort check therefore stops one short of the end, where -1 would break the order.
  std::vector<int32_t> out{-1};
  EXPECT_TRUE(KWMUtils::FaceFindCoincidentFaces(kVersion, fa, out, true, true));
  EXPECT_EQ(out.back(), -1) << "what the list held follows the found faces";
  EXPECT_TRUE(std::is_sorted(out.begin(), out.end() - 1));
  // With both flags false the answer depends on the starting content: a list holding 3 gives true
  // and stays as it was, while the same call on an empty list gives false.
  std::vector<int32_t> untouched{3};
  EXPECT_TRUE(KWMUtils::FaceFindCoincidentFaces(kVersion, fa, untouched, false, false));
  EXPECT_EQ(untouched, std::vector<int32_t>{3});
  std::vector<int32_t> none;
  EXPECT_FALSE(KWMUtils::FaceFindCoincidentFaces(kVersion, fa, none, false, false));

  KWMUtils::FaceRemoveCoiRelations(kVersion, {fa, fb}, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  std::vector<int32_t> after;
  // The list starts empty, so the returned count has to equal its size. Other coincident faces may
  // remain, hence only the absence of fb is checked. The result code is optional and may be null.
  EXPECT_EQ(KWMUtils::FaceAskCoincident(kVersion, fa, &after, nullptr),
            static_cast<int32_t>(after.size()));
  EXPECT_EQ(std::find(after.begin(), after.end(), fb), after.end());
}

TEST_F(FaceRelations, NoOffsetRelationLeavesTheDefaults) {
  const int a = zem::fixtures::Block();
  const int face = zem::fixtures::Faces(a)[0];
  // Each output starts with a value that differs from its default, so the checks below show that
  // the call writes all of them even when it finds nothing: both lists are emptied, 9.0 becomes
  // 0.0 and 0 becomes 50500.
  std::vector<int32_t> first{1};
  std::vector<int32_t> second{2};
  double offset = 9.0;
  int32_t type = 0;
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  EXPECT_FALSE(KWMUtils::FaceFindOffsetRelations(kVersion, face, 51120, &first, &second, &offset,
                                                 &type, &code));
  EXPECT_TRUE(first.empty() && second.empty());
  EXPECT_EQ(offset, 0.0);
  EXPECT_EQ(type, 50500);
  // Finding no relation is an ordinary answer: the method returns false, yet the code reports
  // success. Callers have to read the two separately.
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(KWMUtils::FaceFindOffsetFaces(kVersion, face, &first, &second, &code));
  // Two default records go in, and the call has to clear them as well as return 0.
  std::vector<KWMOffsetData> records(2);
  EXPECT_EQ(KWMUtils::FaceFindOffsetRelationRecords(kVersion, face, &records, &code), 0);
  EXPECT_TRUE(records.empty());
  std::vector<int32_t> group;
  KWMUtils::FindOffsetGroups(kVersion, face, group);
  EXPECT_EQ(group, std::vector<int32_t>{face}) << "the face alone";
}

TEST_F(FaceRelations, PlateFacesAndBorderGroups) {
  const LabelledPlate l = LabelBentPlate();
  // A flat of 0 would make the comparisons below meaningless, since 0 is also what FaceAskPlate
  // returns when it finds no plate.
  ASSERT_NE(l.flat, 0);
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  EXPECT_EQ(KWMUtils::FaceAskPlate(kVersion, l.f.top, &code), l.flat);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_EQ(KWMUtils::FaceAskPlate(kVersion, 0, &code), 0);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  EXPECT_TRUE(KWMUtils::FaceIsLayerFace(kVersion, l.f.bottom, &code));
  EXPECT_FALSE(KWMUtils::FaceIsLayerFace(kVersion, l.f.end1, &code));
  EXPECT_TRUE(KWMUtils::FaceIsBorderFace(kVersion, l.f.end1, &code));
  // The code still held ObjectNotFound from the lookup of face 0, so success here shows that the
  // layer and border queries write it themselves.
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(KWMUtils::PlateLayerFaceIsOnSide1(kVersion, l.f.top, l.flat));
  EXPECT_FALSE(KWMUtils::PlateLayerFaceIsOnSide1(kVersion, l.f.bottom, l.flat)) << "side 2";
  // The same top face that is on side 1 of its own plate gives false for plate 0.
  EXPECT_FALSE(KWMUtils::PlateLayerFaceIsOnSide1(kVersion, l.f.top, 0));

  const std::vector<int> edges = zem::fixtures::FaceEdges(l.f.top);
  ASSERT_FALSE(edges.empty());
  EXPECT_EQ(KWMUtils::EdgeAskFacePlate(kVersion, edges[0]), l.flat);

  std::vector<int32_t> adjacent;
  KWMUtils::FacesCollectAdjacentFaces({l.f.top, l.f.bottom}, adjacent);
  EXPECT_GE(adjacent.size(), 6u);

  // An empty face list is reported as ObjectNotFound, not as a success with nothing to do.
  KWMUtils::FaceRemoveFromPlate(kVersion, {}, &code);
  EXPECT_EQ(code, ZEM::ResultTypeObjectNotFound);
  KWMUtils::FaceRemoveFromPlate(kVersion, {l.f.end1}, &code);
  EXPECT_EQ(code, ZEM::ResultTypeSuccess);
  // The end face was a border face before the removal, so false here shows that its membership is
  // gone. Null is accepted for the code.
  EXPECT_FALSE(KWMUtils::FaceIsBorderFace(kVersion, l.f.end1, nullptr));
}

TEST_F(FaceRelations, BorderFaceGroupReachesAcrossTheBend) {
  const LabelledPlate l = LabelBentPlate();
  // The border end faces are not adjacent to the bend; the group of a border face is itself
  // plus the borders around the complex-feature faces next to it.
  std::vector<int32_t> group;
  // The group comes back in ascending tag order and includes the face it was asked for, so callers
  // can search it by bisection but must skip the start face themselves.
  KWMUtils::FindOffsetGroups(kVersion, l.f.end1, group);
  EXPECT_NE(std::find(group.begin(), group.end(), l.f.end1), group.end());
  EXPECT_TRUE(std::is_sorted(group.begin(), group.end()));
}

}  // namespace
}  // namespace toolkittest
