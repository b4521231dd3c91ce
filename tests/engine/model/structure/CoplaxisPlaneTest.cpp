// Coplaxis planes on a real block: validation codes, the owned kernel plane and its reference,
// members through Coincident relations, merging, finding again, rollback and snapshot text.
#include <cmath>

#include "RelationTestSupport.h"
#include "foundation/Dir.h"
#include "model/objects/FoundData.h"
#include "model/objects/Instance.h"
#include "model/structure/CoplaxisPlane.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

// Together with kNormal this gives the plane z = 3. Any other point with z = 3 describes the same
// plane.
const Vec kPoint(1, 2, 3);
const Dir kNormal = Dir::FromVec(Vec(0, 0, 1));

// MakePlane builds planes without the analysis of the references, while Bound and Related wrap the
// two overloads of the search: by direction references and by members.
class CoplaxisPlanes : public RelationSessionTest {
 protected:
  // TestCreate skips the check of where the references lie, so arbitrary faces of the block can
  // serve as directions. Create, used in the later tests, does run it.
  CoplaxisPlane* MakePlane(std::vector<Reference*> references, const Vec& point = kPoint) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // Where the references lie is not analysed here.
    CoplaxisPlane* plane =
        CoplaxisPlane::TestCreate(m_session, references, point, kNormal, &result);
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    return plane;
  }
  // Point and normal are taken by value, so the search works on copies and a caller's constants
  // stay as they are.
  std::vector<CoplaxisPlane*> Bound(std::vector<Reference*> references, Vec point, Dir normal) {
    std::vector<CoplaxisPlane*> found;
    CoplaxisPlane::FindExistingCoplaxisPlanes(references, point, normal, found);
    return found;
  }
  // Searches by the references tied to the plane through Coincident relations. The empty second
  // list adds no further condition in these tests.
  std::vector<CoplaxisPlane*> Related(std::vector<Reference*> references, const Vec& point,
                                      const Dir& normal) {
    std::vector<CoplaxisPlane*> found;
    std::vector<Reference*> none;
    CoplaxisPlane::FindExistingCoplaxisPlanes(references, none, point, normal, found);
    return found;
  }
};

TEST_F(CoplaxisPlanes, InvalidDirectionReferencesGiveTheirCodes) {
  const int32_t gone = fx::Block(1, 1, 1, fx::Vec(-50, 0, 0));
  // The reference has to be made while the face exists; deleting the body afterwards is what
  // leaves it dangling.
  Reference* dangling = Reference::TestCreate(m_session, fx::Faces(gone).front(), nullptr);
  m_lx.EntityDelete(gone);
  struct Case {
    const char* name;
    std::vector<Reference*> references;
    int code;
  };
  const Case cases[] = {
      {"twice", {m_refs[0], m_refs[1], m_refs[0]}, 8},
      {"dangling", {m_refs[0], dangling}, 8},
      {"none", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both calls work on a copy, so the table of cases stays constant.
    std::vector<Reference*> references = c.references;
    // Starts at -1, which is none of the expected codes, so a call that leaves it unset is
    // noticed.
    int code = -1;
    EXPECT_FALSE(CoplaxisPlane::ValidateDirectionReferences(m_session, references, &code));
    EXPECT_EQ(code, c.code);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    // Create has to fail with the same number that the validation gave, here passed on as a
    // ResultType.
    EXPECT_EQ(CoplaxisPlane::Create(m_session, references, kPoint, kNormal, &result), nullptr);
    EXPECT_EQ(static_cast<int>(result), c.code);
  }
}

TEST_F(CoplaxisPlanes, CreateOwnsAPlaneAndDestroyDeletesIt) {
  CoplaxisPlane* plane = MakePlane({m_refs[0], m_refs[1]});
  ASSERT_NE(plane, nullptr);
  Reference* planeReference = plane->GetPlaneReference();
  ASSERT_NE(planeReference, nullptr);
  // Kept as a plain tag, because the reference that knows it is gone after Destroy.
  const int32_t entity = planeReference->GetEntityTag();
  EXPECT_TRUE(m_lx.EntityIs(entity));
  CoplaxisPlane* recognised = nullptr;
  EXPECT_TRUE(planeReference->IsCoplaxisPlaneReference(&recognised));
  EXPECT_EQ(recognised, plane);
  EXPECT_EQ(plane->GetDirectionReferences(), (std::vector<Reference*>{m_refs[0], m_refs[1]}));
  // Each reference is bound to the plane exactly once. These bindings are how a reference tells
  // the plane about its own end.
  EXPECT_EQ(Bindings(m_refs[0], plane), 1);
  EXPECT_EQ(Bindings(planeReference, plane), 1);
  std::vector<TaggedEntity*> bad;
  std::vector<ZEM::InvalidityType> types;
  EXPECT_TRUE(plane->CheckValidity(bad, types));

  // The record points at the plane, so Destroy has to clear that pointer as well.
  FoundData* record = FoundData::Create(m_session, ZEM::FoundDataTypeCoplaxisPlane,
                                        ZEM::FoundDataStateApply, plane, 0, true);
  plane->Destroy();
  EXPECT_EQ(record->GetZEMObject(), nullptr) << "its record forgets it";
  EXPECT_FALSE(m_lx.EntityIs(entity));
  // Destroy removes the kernel plane together with the reference to it, so a search by the old tag
  // finds nothing.
  EXPECT_TRUE(Found(m_session, entity).empty());
  std::vector<CoplaxisPlane*> left;
  m_refs[0]->GetCoplaxisPlanes(left);
  EXPECT_TRUE(left.empty());
}

TEST_F(CoplaxisPlanes, FoundAgainOnlyInTheSamePlane) {
  CoplaxisPlane* plane = MakePlane({m_refs[0], m_refs[1]});
  ASSERT_NE(plane, nullptr);
  Reference* member = m_refs[2];
  // Makes m_refs[2] a member without making it a direction reference. The lookups below depend on
  // that difference.
  Make(ZEM::RelationTypeCoincident, {member, plane->GetPlaneReference()});
  const Dir opposite = Dir::FromVec(Vec(0, 0, -1));
  // Moved by 1e-6 along the normal, which is already enough for another plane.
  const Vec off(1, 2, 3 + 1e-6);
  // The difference to kPoint is (-8, 37, 0). Its product with the normal (0, 0, 1) is 0, so the
  // point lies in the same plane however far away it is.
  const Vec inPlane(-7, 40, 3);
  const std::vector<CoplaxisPlane*> one{plane};
  const std::vector<CoplaxisPlane*> none;
  // The references may come in another order, may be only some of the plane's own, and the normal
  // may point the other way.
  EXPECT_EQ(Bound({m_refs[1], m_refs[0]}, Vec(inPlane), Dir(kNormal)), one);
  EXPECT_EQ(Bound({m_refs[0]}, Vec(inPlane), Dir(opposite)), one);
  EXPECT_EQ(Bound({m_refs[0]}, Vec(off), Dir(kNormal)), none);
  // Here the member is looked up as a direction reference and must not be found. The last check
  // does the reverse with m_refs[0].
  EXPECT_EQ(Bound({member}, Vec(inPlane), Dir(kNormal)), none);
  // A member given twice still yields the plane a single time.
  EXPECT_EQ(Related({member, member}, inPlane, opposite), one);
  EXPECT_EQ(Related({member}, off, kNormal), none);
  EXPECT_EQ(Related({m_refs[0]}, inPlane, kNormal), none);
}

TEST_F(CoplaxisPlanes, MembersAreTheCoincidentPartnersOfThePlaneReference) {
  CoplaxisPlane* plane = MakePlane({m_refs[0]});
  ASSERT_NE(plane, nullptr);
  // Filled beforehand to show that GetMemberReferences clears the list, unlike the Append methods
  // of the coordinate systems.
  std::vector<Reference*> members{m_refs[5]};
  EXPECT_EQ(plane->GetMemberReferences(members), 0);
  EXPECT_TRUE(members.empty());
  Reference* planeReference = plane->GetPlaneReference();
  Make(ZEM::RelationTypeCoincident, {planeReference, m_refs[2]});
  Make(ZEM::RelationTypeParallel, {planeReference, m_refs[3]});
  // The plane's reference stands second in this relation and first in the other Coincident one;
  // the partner is found in both. The Parallel relation adds no member, so 2 are left of 3.
  Make(ZEM::RelationTypeCoincident, {m_refs[4], planeReference});
  EXPECT_EQ(plane->GetMemberReferences(members), 2);
  EXPECT_EQ(members, (std::vector<Reference*>{m_refs[2], m_refs[4]}));
}

TEST_F(CoplaxisPlanes, MergeAddsAndBindsOnlyNewDirectionReferences) {
  CoplaxisPlane* keep = MakePlane({m_refs[0], m_refs[1]});
  // Shares m_refs[1] with the first plane, so the merge meets a reference that is already there.
  CoplaxisPlane* absorbed = MakePlane({m_refs[1], m_refs[2]});
  ASSERT_NE(keep, nullptr);
  ASSERT_NE(absorbed, nullptr);
  const int32_t absorbedEntity = absorbed->GetPlaneReference()->GetEntityTag();
  const int32_t mark = m_session->CreateMark();
  // From {0, 1} and {1, 2} comes {0, 1, 2}. The shared reference is neither listed nor bound a
  // second time.
  EXPECT_TRUE(keep->Merge(absorbed));
  EXPECT_EQ(keep->GetDirectionReferences(),
            (std::vector<Reference*>{m_refs[0], m_refs[1], m_refs[2]}));
  EXPECT_EQ(Bindings(m_refs[1], keep), 1);
  EXPECT_EQ(Bindings(m_refs[2], keep), 1);
  // The change has to be recorded after the mark, or a rollback would miss the added directions.
  EXPECT_TRUE(Journalled(keep, mark));
  // Merge leaves the absorbed plane alive, so the caller destroys it. That takes its own kernel
  // plane, while the reference it shared stays bound to the plane that is kept.
  absorbed->Destroy();
  EXPECT_FALSE(m_lx.EntityIs(absorbedEntity));
  EXPECT_EQ(Bindings(m_refs[2], keep), 1);
  m_session->DeleteMark(mark);
}

TEST_F(CoplaxisPlanes, RemovingReferencesUnbindsAndDropsThePlaneEntity) {
  CoplaxisPlane* plane = MakePlane({m_refs[0], m_refs[1]});
  ASSERT_NE(plane, nullptr);
  // This reference does not belong to the plane, and removing it changes nothing.
  plane->RemoveReference(m_refs[3]);
  plane->RemoveReference(m_refs[0]);
  EXPECT_EQ(plane->GetDirectionReferences(), (std::vector<Reference*>{m_refs[1]}));
  EXPECT_EQ(Bindings(m_refs[0], plane), 0);
  const int32_t entity = plane->GetPlaneReference()->GetEntityTag();
  // The same method takes the plane's own reference, but then the kernel entity goes too. The
  // object lives on without a plane, and Destroy has to cope with that.
  plane->RemoveReference(plane->GetPlaneReference());
  EXPECT_EQ(plane->GetPlaneReference(), nullptr);
  EXPECT_FALSE(m_lx.EntityIs(entity));
  plane->Destroy();
}

TEST_F(CoplaxisPlanes, RollbackUndoesCreationAndDirectionChanges) {
  int32_t mark = m_session->CreateMark();
  CoplaxisPlane* plane = MakePlane({m_refs[0]});
  ASSERT_NE(plane, nullptr);
  // After the rollback the pointer can't be used any more, so the object is looked up by its tag.
  const int32_t tag = plane->GetTag();
  m_session->RollToMark(mark);
  EXPECT_EQ(m_session->GetTagManager()->FindTaggedEntityFromTag(tag), nullptr);
  m_session->DeleteMark(mark);

  // Made before the second mark, so that this rollback takes back the added direction and not the
  // plane.
  plane = MakePlane({m_refs[0]});
  ASSERT_NE(plane, nullptr);
  mark = m_session->CreateMark();
  plane->AddDirectionReference(m_session, m_refs[1]);
  m_session->RollToMark(mark);
  EXPECT_EQ(plane->GetDirectionReferences(), (std::vector<Reference*>{m_refs[0]}));
  m_session->DeleteMark(mark);
  plane->Destroy();
}

TEST_F(CoplaxisPlanes, SnapshotTextReadsBackEqualAndBound) {
  CoplaxisPlane* plane = MakePlane({m_refs[0], m_refs[1]});
  ASSERT_NE(plane, nullptr);
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(out.BeginElement("Objects", -1));
  ASSERT_TRUE(plane->Serialize(out));
  // The element is closed before the text is read, because the reader below needs complete XML.
  out.EndElement(true, true);
  std::string text;
  out.GetXMLString(text);
  EXPECT_NE(text.find("CoplaxisDirectionRef"), std::string::npos);

  // Each call parses the text afresh, since the tests feed it altered copies. persistent chooses
  // between an object that is filed and bound in the session and a loose one.
  auto read = [&](const std::string& xml, bool persistent) -> CoplaxisPlane* {
    SnapshotXMLIO in("ZEMXML", true, false);
    EXPECT_TRUE(in.LoadNodeFromString(xml.c_str(), "ZEMXML"));
    EXPECT_TRUE(in.BeginElement("ZEMXML", -1));
    EXPECT_TRUE(in.BeginElement("Objects", -1));
    if (!persistent) return CoplaxisPlane::CreateNonPersistentFromXML(m_session, in);
    return static_cast<CoplaxisPlane*>(CoplaxisPlane::CreateFromXML(m_session, in));
  };
  const int32_t entity = plane->GetPlaneReference()->GetEntityTag();
  const std::string planeId =
      "planeRef=\"id" + std::to_string(plane->GetPlaneReference()->GetEntityId()) + "\"";
  std::string noPlane = text;
  // A plane without its plane reference can't be used, so reading has to give null.
  noPlane.replace(noPlane.find(planeId), planeId.size(), "planeRef=\"null\"");
  EXPECT_EQ(read(noPlane, true), nullptr);
  // A direction reference that names nothing fails after the plane reference was read: the
  // failed object leaves the plane entity and no binding behind.
  const std::string directionId =
      "referenceRef=\"id" + std::to_string(m_refs[1]->GetEntityId()) + "\"";
  std::string unknown = text;
  unknown.replace(unknown.find(directionId), directionId.size(), "referenceRef=\"id999999\"");
  EXPECT_EQ(read(unknown, true), nullptr);
  // The failed read must take back only its own binding; the original plane's single binding
  // stays.
  EXPECT_EQ(Bindings(plane->GetPlaneReference(), plane), 1);
  std::vector<CoplaxisPlane*> bound;
  plane->GetPlaneReference()->GetCoplaxisPlanes(bound);
  EXPECT_EQ(bound, std::vector<CoplaxisPlane*>{plane});
  // Cuts from the first direction element to the end of the last one. The 2 added is the length of
  // the closing characters, so both elements disappear and the rest stays well-formed.
  std::string noDirections = text;
  noDirections.erase(noDirections.find("<CoplaxisDirectionRef"),
                     noDirections.rfind("/>") + 2 - noDirections.find("<CoplaxisDirectionRef"));
  EXPECT_EQ(read(noDirections, false), nullptr);
  // The failed reads named the plane's entity or came close to using it. None of them may delete
  // it, since the first plane still needs it.
  EXPECT_TRUE(m_lx.EntityIs(entity));

  CoplaxisPlane* loose = read(text, false);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->GetDirectionReferences(), plane->GetDirectionReferences());
  // A loose object holds the references without being bound to them, so it is let go with Release
  // and not with Destroy.
  EXPECT_EQ(Bindings(m_refs[0], loose), 0);
  loose->Release();

  CoplaxisPlane* copy = read(text, true);
  ASSERT_NE(copy, nullptr);
  // Read in the same session, the copy uses the existing references, so two objects now share one
  // kernel plane.
  EXPECT_EQ(copy->GetPlaneReference(), plane->GetPlaneReference());
  EXPECT_EQ(copy->GetDirectionReferences(), plane->GetDirectionReferences());
  EXPECT_EQ(Bindings(m_refs[1], copy), 1);
  EXPECT_EQ(copy->Compare(plane, TaggedEntity::CompareModeByContent), 0);
  // Both share the plane: the one destroyed takes it, and the other is told without a second
  // destruction of the reference.
  copy->Destroy();
  EXPECT_FALSE(m_lx.EntityIs(entity));
  // The other plane has been told through its binding and holds null now. Its own Destroy below
  // therefore has no plane entity left to delete.
  EXPECT_EQ(plane->GetPlaneReference(), nullptr);
  plane->Destroy();
}

}  // namespace
}  // namespace modeltest

namespace modeltest {
namespace {

// Creation through the analysis of where the direction references lie.
TEST_F(CoplaxisPlanes, CreateNeedsDirectionReferencesOnOnePartOrOffBodies) {
  const int32_t other = fx::Block(5, 5, 5, fx::Vec(40, 0, 0));
  Reference* elsewhere = Reference::TestCreate(m_session, fx::Faces(other)[0], nullptr);
  Instance* instance = Instance::Create(m_session, ZEMBody(other), nullptr);
  // Uses the same body as elsewhere but goes through an instance. The table shows that this counts
  // as a place of its own, not as the body of m_refs[0].
  Reference* throughInstance = Reference::TestCreate(m_session, fx::Faces(other)[1], instance);
  struct Row {
    const char* name;
    std::vector<Reference*> references;
    int code;  // 0: made
  };
  // References that share one place are accepted, while a mix of places gives 103, whether the
  // second face is on another body or comes through an instance.
  const Row rows[] = {
      {"faces of one body", {m_refs[0], m_refs[1]}, 0},
      {"faces of two bodies", {m_refs[0], elsewhere}, 103},
      {"a face through an instance", {throughInstance}, 0},
      {"a body face and an instance face", {m_refs[0], throughInstance}, 103},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Reference*> references = row.references;
    // Starts at a value outside the table, so a successful Create has to write its 0.
    ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
    CoplaxisPlane* plane = CoplaxisPlane::Create(m_session, references, kPoint, kNormal, &result);
    EXPECT_EQ(static_cast<int>(result), row.code);
    // The pointer and the code must agree. The ASSERT stops the test before a null plane could be
    // used.
    ASSERT_EQ(plane != nullptr, row.code == 0);
    if (plane == nullptr) continue;
    EXPECT_EQ(plane->GetDirectionReferences(), row.references);
    ASSERT_NE(plane->GetPlaneReference(), nullptr);
    const int32_t entity = plane->GetPlaneReference()->GetEntityTag();
    EXPECT_EQ(m_lx.EntityAskClass(entity), 4001);
    std::vector<TaggedEntity*> bad;
    std::vector<ZEM::InvalidityType> types;
    EXPECT_TRUE(plane->CheckValidity(bad, types));
    plane->Destroy();
    EXPECT_FALSE(m_lx.EntityIs(entity));
  }
  m_lx.EntityDelete(other);
}

TEST_F(CoplaxisPlanes, APlaneThroughOneRowOfHoleAxes) {
  const int32_t grid = fx::BlockWithHoleGrid(3, 2);
  std::vector<Reference*> row, other;
  // Flat faces are skipped by their class. For a hole the position lies on its axis, so y alone
  // tells the rows apart: 5 is below 10 and 15 is not.
  for (int32_t face : fx::Faces(grid)) {
    Vec position;
    Dir direction;
    if (m_lx.GetAnalyticData(face, nullptr, nullptr, &position, &direction, nullptr, nullptr,
                             nullptr, nullptr, nullptr) != 4002)
      continue;
    (position.y < 10 ? row : other).push_back(Reference::TestCreate(m_session, face, nullptr));
  }
  ASSERT_EQ(row.size(), 3u);
  // The axes x = 5, 15, 25 at y = 5, along z: the plane y = 5.
  const Vec point(0, 5, 0);
  const Dir normal = Dir::FromVec(Vec(0, 1, 0));
  // Two axes are enough to create the plane. The third is kept back to be a member only, and later
  // to be the direction of the second plane.
  std::vector<Reference*> first = {row[0], row[1]};
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  CoplaxisPlane* plane = CoplaxisPlane::Create(m_session, first, point, normal, &result);
  ASSERT_NE(plane, nullptr) << result;
  for (Reference* hole : row) Make(ZEM::RelationTypeCoincident, {hole, plane->GetPlaneReference()});
  std::vector<Reference*> members;
  EXPECT_EQ(plane->GetMemberReferences(members), 3);
  // The offset from (0, 5, 0) is (30, 0, -4), which has no part along y, so the point is in the
  // plane. The point of the next check is 10 away from it.
  EXPECT_EQ(Related({row[2]}, Vec(30, 5, -4), normal), std::vector<CoplaxisPlane*>{plane});
  EXPECT_TRUE(Related({row[2]}, Vec(5, 15, 0), normal).empty()) << "the other row's plane";

  // A second plane on the same axes merges into the first: its members and directions move.
  std::vector<Reference*> second = {row[2]};
  // The point (7, 5, 1) also lies in y = 5. Create does not look for an existing plane and makes a
  // second one; finding and merging are left to the caller.
  CoplaxisPlane* twin = CoplaxisPlane::Create(m_session, second, Vec(7, 5, 1), normal, &result);
  ASSERT_NE(twin, nullptr);
  // This hole belongs to the row at y = 15. Membership follows the relation and not the geometry,
  // so it counts as a member all the same.
  Make(ZEM::RelationTypeCoincident, {other[0], twin->GetPlaneReference()});
  EXPECT_TRUE(plane->Merge(twin));
  // The three holes of the row plus the one taken over from the twin make 4.
  EXPECT_EQ(plane->GetMemberReferences(members), 4);
  // The twin's only direction, row[2], is added behind row[0] and row[1], which gives the row in
  // its original order.
  EXPECT_EQ(plane->GetDirectionReferences(), row);
  twin->Destroy();

  // Without its plane reference the plane's entity and every reference to it go.
  const int32_t entity = plane->GetPlaneReference()->GetEntityTag();
  plane->RemoveReference(plane->GetPlaneReference());
  EXPECT_FALSE(m_lx.EntityIs(entity));
  EXPECT_TRUE(Found(m_session, entity).empty());
  plane->Destroy();
  double volume = 0;
  LX_TOPOL_eval_mass_props(1, &grid, 1.0, nullptr, &volume, nullptr, nullptr, nullptr, nullptr);
  // The block has 30 * 20 * 30 = 18000 and the six holes take about 2261.95, so about 15738.05 is
  // left. The planes and relations must not have changed the body.
  EXPECT_NEAR(volume, 30 * 20 * 30 - 6 * M_PI * 4 * 30, 1e-6);
  m_lx.EntityDelete(grid);
}

}  // namespace
}  // namespace modeltest
