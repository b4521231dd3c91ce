// References on real bodies: finding or making one per (entity, instance), free geometry found
// through the session's map only, sessions kept apart by the front's interface pointer, what an
// edit did to a reference's group, the breakage modes against the checks, bindings, removal and
// undo.
#include <lithocore/lx_edit.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <map>

#include "ModelTestSupport.h"
#include "edits/ReferenceChangeRecord.h"
#include "edits/Section.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/RollbackAction.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// A user of a reference that records being asked to drop it, and unbinds itself meanwhile.
class User : public TestObject {
 public:
  // The user is bound to a session through TestObject but starts unbound from references; a test
  // has to call AddObject on the reference before RemoveReference can reach it.
  explicit User(Interaction* session) : TestObject(session) {}
  void RemoveReference(Reference* reference) override {
    ++dropped;
    // Unbinding from inside the callback shortens the reference's list of objects while its
    // Destroy is still asking users. With two users bound, a walk by index over the live list
    // would step past the second one once the first has gone.
    reference->RemoveObject(this);
  }
  // Counts calls instead of holding a flag, so a user that is asked twice fails the test just as
  // one that is missed does.
  int dropped = 0;
};

class References : public ReferenceSessionTest {
 protected:
  // Tells whether the session recorded a change to the object after the mark. Just the presence of
  // a key counts; the rollback action stored with it is not looked at. The mark must still exist,
  // so the tests call this before DeleteMark.
  bool Journalled(RollableEntity* object, int32_t mark) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
};

TEST_F(References, FreeGeometryIsFoundThroughTheMapOnlyAndMadeOnce) {
  const Vec origin(0, 0, 0);
  const Dir normal(0, 0, 1);
  const int32_t plane = m_lx.CreatePlane(&origin, &normal, nullptr, nullptr);
  ASSERT_NE(plane, 0);
  // Both out values start at the opposite of what is expected, so the checks below pass only if
  // Create writes them.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  bool existed = true;
  Reference* reference = Reference::Create(m_session, plane, nullptr, &result, &existed);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(existed);
  // A zero attribute tag is how a reference without anchoring shows itself. With no attribute
  // there is no group on the plane, so the session's map is the one way back from the plane to the
  // reference.
  EXPECT_EQ(reference->GetAttTag(), 0) << "free geometry carries no anchoring";
  EXPECT_TRUE(OwningGroups(plane).empty());
  EXPECT_EQ(Found(m_session, plane), std::vector<Reference*>{reference});
  EXPECT_EQ(m_session->FindInReferenceMap(plane, nullptr), reference);

  // The pair (plane, null instance) is already filed, so Create hands back the same object and
  // sets existed to true. The count of one below rules out a second reference having been filed on
  // the way.
  EXPECT_EQ(Reference::Create(m_session, plane, nullptr, &result, &existed), reference);
  EXPECT_TRUE(existed);
  EXPECT_EQ(m_session->GetAllReferences().size(), 1u);

  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  // The check returns true when it finds nothing wrong. A reference with attribute tag 0 passes
  // here because its entity is free geometry; the same lack on a face would leave the face with no
  // way back to it.
  EXPECT_TRUE(reference->CheckValidity(objects, codes)) << "free geometry is exempt";
  // The plane lies in no body, so no body deletion takes it along and the test has to delete it
  // itself.
  m_lx.EntityDelete(plane);
}

TEST_F(References, AFaceReferenceIsAnchoredOnceAndFoundAgainByEntityAndBody) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  // TestCreate makes a new reference without looking for a filed one, whereas Create returns the
  // one that exists. Calling TestCreate twice on a pair gives twins, which is used on purpose in
  // the test of pair lookups.
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);
  ASSERT_NE(reference->GetAttTag(), 0);
  bool existed = false;
  // The result pointer may be null when the caller has no use for the code; existed is still
  // written.
  EXPECT_EQ(Reference::Create(m_session, face, nullptr, nullptr, &existed), reference);
  EXPECT_TRUE(existed);
  EXPECT_EQ(OwningGroups(face).size(), 1u) << "no second group";
  EXPECT_EQ(Found(m_session, face), std::vector<Reference*>{reference});
  std::vector<Reference*> onBody;
  Reference::FindInteractionReferencesForBody(m_session, ZEMBody(body), onBody);
  EXPECT_EQ(onBody, std::vector<Reference*>{reference});
  // Anchoring a reference also enters the owning body among those the session has seen, and the
  // set holds it once.
  EXPECT_EQ(m_session->TestGetSeenBodies().count(ZEMBody(body)), 1u);

  std::vector<void*> pointers;
  EXPECT_TRUE(reference->ReadZEMPointers(pointers));
  // The second pointer read from the anchoring is the session's interface. It is what tells one
  // session's group from another's when several of them anchor references on the same face.
  EXPECT_EQ(pointers[1], static_cast<void*>(m_iface));
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(reference->CheckValidity(objects, codes));

  reference->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  // Starts at the other behaviour, so the lookup has to write the value that was set through the
  // reference.
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  EXPECT_TRUE(Reference::FindBehaviourForEntity(m_session, face, behaviour));
  EXPECT_EQ(behaviour, ZEM::ReferenceBehaviourPositioning);
  m_lx.EntityDelete(body);
}

// Builds one entity or instance for each reason that Create refuses, then runs them through one
// table. The setups share a few bodies, so a face used for one reason must not be used for
// another: faces 0 to 3 of the first block serve the instance rows, the listed face, the complex
// feature and the plain section source.
TEST_F(References, EntitiesThatCannotBeReferencedGiveTheirCodes) {
  const int32_t body = fx::Block();
  const int32_t wire = fx::LWire();
  // The toolkit calls return 0 on success. After this the wire is a construction of the block, and
  // the two wire rows depend on that.
  ASSERT_EQ(KWMUtils::BodyAddConstruction(m_session->GetVersion(), body, wire, nullptr), 0);
  const int32_t gone = fx::Block();
  // The face tag is taken while the body lives and the body is deleted next, which leaves a tag
  // that names nothing any more.
  const int32_t deadFace = fx::Faces(gone)[0];
  m_lx.EntityDelete(gone);
  const int32_t listed = fx::Faces(body)[1];
  m_session->AddToUnreferenceableEntityList(listed);
  // A complex feature of the toolkit on one face, with no sibling: not variational.
  const int32_t complexFace = fx::Faces(body)[2];
  const int label = 0;
  KWM_TOPOL_make_feat_o_s featureOptions{
      4, 0, 0, nullptr, nullptr, 0, KWM_feat_complex_c, 0, nullptr, nullptr};
  int feature = 0;
  ASSERT_EQ(KWM_TOPOL_make_feat(1, &complexFace, &label, 0, 0, &featureOptions, &feature), 0);
  // Instances that cannot carry a reference to a face of the block: one of another session's,
  // and one of another body.
  Interaction* other = NewSession();
  // The instance is of the right body but belongs to the other session, so a refusal of it can
  // come from the session alone. The next instance is the reverse: right session, other body.
  Instance* foreign = Instance::Create(other, ZEMBody(body), nullptr);
  const int32_t elsewhere = fx::Block(2, 2, 2, fx::Vec(30, 0, 0));
  Instance* ofOtherPart = Instance::Create(m_session, ZEMBody(elsewhere), nullptr);
  ASSERT_NE(foreign, nullptr);
  ASSERT_NE(ofOtherPart, nullptr);
  // A laminar-edge control on one edge of an ordinary body bars the edge and its vertices; a
  // vertex away from the edge stays referenceable.
  const int32_t laminarBody = fx::Block(4, 4, 4, fx::Vec(0, 30, 0));
  const int32_t laminarFace = fx::Faces(laminarBody)[0];
  const int32_t laminarEdge = fx::FaceEdges(laminarFace)[0];
  ASSERT_EQ(KWM_EDGE_set_edge_offset(laminarEdge, laminarFace, 0.5, nullptr), 0);
  std::vector<int32_t> laminarEnds;
  m_lx.EdgeAskVertices(laminarEdge, laminarEnds);
  ASSERT_FALSE(laminarEnds.empty());
  int32_t freeVertex = 0;
  // Looks for a vertex that is neither an end of the controlled edge nor has that edge among its
  // own. There is no break, so the last match is kept: of a block's 8 vertices 2 are ends of the
  // edge, and the last of the other 6 is used.
  for (int32_t vertex : fx::Vertices(laminarBody)) {
    if (std::find(laminarEnds.begin(), laminarEnds.end(), vertex) != laminarEnds.end()) continue;
    std::vector<int32_t> edges;
    m_lx.VertexAskEdges(vertex, edges, nullptr);
    if (std::find(edges.begin(), edges.end(), laminarEdge) == edges.end()) freeVertex = vertex;
  }
  ASSERT_NE(freeVertex, 0);
  // An edge of a section body whose source face has the complex feature: barred through the
  // section; one made from a plain face is not.
  const int32_t sectionBody = fx::Block(4, 4, 4, fx::Vec(0, -30, 0));
  const std::vector<int32_t> sectionEdges = fx::Edges(sectionBody);
  Instance* cut = Instance::Create(m_session, ZEMBody(body), nullptr);
  Instance* sectionInstance = Instance::Create(m_session, ZEMBody(sectionBody), nullptr);
  ASSERT_NE(cut, nullptr);
  ASSERT_NE(sectionInstance, nullptr);
  Section* section = Section::Create(m_session, nullptr);
  // Source faces and section edges are matched by position: edge 0 comes from the face with the
  // complex feature and edge 1 from the plain face 3. Edge 0 is therefore expected to be refused
  // with the same code as the face itself, while edge 1 can be referenced.
  ASSERT_TRUE(section->AddSectionGeometry(cut, sectionInstance,
                                          {complexFace, fx::Faces(body)[3]},
                                          {sectionEdges[0], sectionEdges[1]}));

  // One refused request: the entity and instance handed to Create and the number its result must
  // have. Code 1 is shared by the dead tag, the listed face and both wrong instances, so the name
  // is needed to tell a failing row.
  struct Row {
    const char* name;
    int32_t entity;
    Instance* instance;
    int code;
  } rows[] = {
      {"dead tag", deadFace, nullptr, 1},
      {"unreferenceable", listed, nullptr, 1},
      {"wire edge of a construction body", fx::Edges(wire)[0], nullptr, 47},
      {"wire vertex of a construction body", fx::Vertices(wire)[0], nullptr, 47},
      {"face of a complex feature", complexFace, nullptr, 41},
      {"edge under a laminar-edge control", laminarEdge, nullptr, 47},
      {"vertex of an edge under a laminar-edge control", laminarEnds.front(), nullptr, 47},
      {"section edge made from a face of a complex feature", sectionEdges[0], nullptr, 41},
      {"instance of another session", fx::Faces(body)[0], foreign, 1},
      {"instance of another part", fx::Faces(body)[0], ofOtherPart, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starts as success, so a Create that returns null without setting a code fails the row.
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Reference::Create(m_session, row.entity, row.instance, &result, nullptr), nullptr);
    EXPECT_EQ(static_cast<int>(result), row.code);
  }
  // Checked before the two creations that succeed, since those file references of their own. A
  // reference half made by a refused request would show up here.
  EXPECT_TRUE(m_session->GetAllReferences().empty());
  ZEM::ResultType freeResult = ZEM::ResultTypeFailure;
  // The counterpart to the laminar rows: a vertex of the same body but away from the edge is
  // accepted, so the control bars its own edge and ends and not the whole body.
  EXPECT_NE(Reference::Create(m_session, freeVertex, nullptr, &freeResult, nullptr), nullptr);
  EXPECT_EQ(freeResult, ZEM::ResultTypeSuccess);
  EXPECT_NE(Reference::Create(m_session, sectionEdges[1], nullptr, &freeResult, nullptr), nullptr);
  EXPECT_EQ(freeResult, ZEM::ResultTypeSuccess) << "a section edge of a plain face";
  // The feature goes first, while the face it was made on still exists; the bodies follow.
  KWM_FEAT_delete(feature);
  m_lx.EntityDelete(laminarBody);
  m_lx.EntityDelete(sectionBody);
  m_lx.EntityDelete(body);
  m_lx.EntityDelete(wire);
  m_lx.EntityDelete(elsewhere);
}

// Shows where the behaviour lives: on the entity while that carries the reference, and on the
// reference itself once the entity is gone. A change made through one reference must therefore
// show in, and be recorded for, the others on the same entity.
TEST_F(References, BehaviourBelongsToTheEntityAndEveryReferenceOnItIsReported) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  Instance* instance = Instance::Create(m_session, ZEMBody(body), nullptr);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  Reference* through = Reference::Create(m_session, face, instance, &result, nullptr);
  ASSERT_NE(through, nullptr) << result;
  // The null instance makes this a different key from the pair above, so Create makes a second
  // reference on the face instead of returning the first.
  Reference* direct = Reference::Create(m_session, face, nullptr, &result, nullptr);
  ASSERT_NE(direct, nullptr) << result;
  EXPECT_NE(through, direct) << "two pairs, two references";

  // Set after both references exist, so that rolling back undoes the behaviour and leaves the
  // references themselves in place.
  const int32_t mark = m_session->CreateMark();
  through->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  EXPECT_EQ(direct->GetBehaviour(), ZEM::ReferenceBehaviourPositioning);
  EXPECT_EQ(through->GetBehaviour(), ZEM::ReferenceBehaviourPositioning);
  // Rolling back does not remove the mark. It stays usable for the two Journalled checks below and
  // is deleted at the end of the test.
  m_session->RollToMark(mark);
  EXPECT_EQ(direct->GetBehaviour(), ZEM::ReferenceBehaviourModelling);

  // Setting the behaviour they hold still reports both.
  direct->SetBehaviour(ZEM::ReferenceBehaviourModelling);
  // The value does not change, yet both references are recorded. Code that skips the call when the
  // new value equals the old would break this, unlike the feature identifiers, where setting an
  // equal list records nothing.
  EXPECT_TRUE(Journalled(direct, mark));
  EXPECT_TRUE(Journalled(through, mark));

  // A reference its entity no longer carries still takes the behaviour itself.
  Reference* dangling = Reference::TestCreate(m_session, fx::Faces(body)[1], nullptr);
  m_lx.EntityDelete(body);
  ASSERT_TRUE(dangling->GetIsDangling());
  dangling->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  // With the face gone there is no entity to hold the value, so it is read back from the
  // reference.
  EXPECT_EQ(dangling->GetBehaviour(), ZEM::ReferenceBehaviourPositioning);
  m_session->DeleteMark(mark);
}

// Two references share one face, each in a group of its own, and lookups sort them by the
// interface pointer in the anchoring. The test then takes one session apart in two steps,
// interface first and session second, to show what each step changes.
TEST_F(References, TwoSessionsOnOneFaceEachFindOnlyTheirOwn) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  Interaction* other = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  // The interface is made by hand and its pointer kept, because the test has to destroy it while
  // the session is still alive.
  ZEM::Interface* otherIface =
      ZEM::InterfaceManager::CreateInterface(other->GetTag(), other->GetVersion());
  Reference* mine = Reference::TestCreate(m_session, face, nullptr);
  Reference* theirs = Reference::TestCreate(other, face, nullptr);
  // Both groups hold the same face. The total of two is what makes the next checks telling: each
  // session has to pass over a group that is really there.
  EXPECT_EQ(OwningGroups(face).size(), 2u);
  EXPECT_EQ(Found(m_session, face), std::vector<Reference*>{mine});
  EXPECT_EQ(Found(other, face), std::vector<Reference*>{theirs});

  for (Interaction* session : {m_session, other}) {
    std::vector<TaggedEntity*> objects;
    std::vector<ZEM::InvalidityType> codes;
    EXPECT_TRUE(session->CheckValidity(objects, codes)) << "the other's anchoring is not ours";
  }
  std::vector<int32_t> groups;
  Reference::FindInteractionReferencesGroupsForParentBodyOnly(m_session, ZEMBody(body), groups);
  EXPECT_EQ(groups.size(), 1u) << "the other live session's group is left alone";
  ZEM::InterfaceManager::DestroyInterface(otherIface);
  // Emptied so that the size below counts the second call alone, whether or not the call appends.
  groups.clear();
  // Nothing on the face has changed since the first call; only the interface is gone. The count
  // still goes from 1 to 2, because the other group's pointer no longer leads to a live interface.
  Reference::FindInteractionReferencesGroupsForParentBodyOnly(m_session, ZEMBody(body), groups);
  EXPECT_EQ(groups.size(), 2u) << "a group whose session is gone may be claimed";
  EXPECT_TRUE(Found(other, face).empty()) << "without its interface a session finds nothing";

  // Even without its interface the session removes its own group when it is destroyed, which takes
  // the face from two groups to one. The remaining group is that of this test's session.
  other->Destroy();
  EXPECT_EQ(OwningGroups(face).size(), 1u) << "a destroyed session leaves no group of its own";
  m_lx.EntityDelete(body);
}

// Splits a face across its u range; the new face and the new edge.
std::pair<int32_t, int32_t> SplitFace(LXUtils& lx, int32_t face) {
  LX_UVBOX_t box{};
  EXPECT_TRUE(lx.FaceFindUVBox(face, box));
  std::vector<int32_t> faces, edges;
  // Splits at the middle of the u range, whose ends are entries 0 and 2 of the box: for a range
  // from 0 to 10 the parameter is 5. The original tag stays on one half, and the other half gets a
  // new tag.
  EXPECT_TRUE(lx.FaceSplitAtParam(face, 0.5 * (box.param[0] + box.param[2]), LX_PARAM_direction_u_c,
                                  &faces, &edges));
  EXPECT_EQ(faces.size(), 1u);
  EXPECT_EQ(edges.size(), 1u);
  // A failed split gives 0 for the missing tag, so the test goes on to report its failures instead
  // of reading from an empty vector.
  return {faces.empty() ? 0 : faces[0], edges.empty() ? 0 : edges[0]};
}

// The reference remembers its own entity, while the kernel updates its group when the face is
// split, merged or deleted. FillTrackingChange compares the two and sorts the difference into a
// kind: here 0 for no change, 4 for a split, 2 for a merge and 1 for a deletion.
TEST_F(References, FillTrackingChangeTellsWhatAnEditDidToTheGroup) {
  // Unchanged, then split in two.
  const int32_t block = fx::Block();
  const int32_t top = fx::Faces(block)[0];
  Reference* split = Reference::TestCreate(m_session, top, nullptr);
  ReferenceChangeRecord unchanged;
  split->FillTrackingChange(unchanged);
  EXPECT_EQ(unchanged.GetKind(), 0);
  // The first name is the new face and the second the edge between the halves. The face top keeps
  // its tag, so the record below lists top as old and just the new half as new.
  const auto [half, edge] = SplitFace(m_lx, top);
  ReferenceChangeRecord afterSplit;
  split->FillTrackingChange(afterSplit);
  EXPECT_EQ(afterSplit.GetKind(), 4);
  EXPECT_EQ(afterSplit.GetOldEntities(), std::vector<int32_t>{top});
  EXPECT_EQ(afterSplit.GetNewEntities(), std::vector<int32_t>{half});

  // The two halves referenced apart, then merged again by deleting the edge between them.
  split->ResetGroup();
  // Made after the group of the first reference was reset. Without that reset the half would still
  // be in the first group as well, and the merge below would not be one of two separately
  // referenced faces.
  Reference* second = Reference::TestCreate(m_session, half, nullptr);
  ASSERT_EQ(LX_EDGE_delete(1, &edge, nullptr, nullptr, nullptr), 0);
  // The face with the lower tag survives a merge; with tags 40 and 57 it would be 40. Both records
  // must name it as the new entity, including that of the reference whose own face disappeared.
  const int32_t survivor = std::min(top, half);
  ReferenceChangeRecord first, other;
  split->FillTrackingChange(first);
  second->FillTrackingChange(other);
  EXPECT_EQ(first.GetKind(), 2);
  EXPECT_EQ(other.GetKind(), 2);
  std::vector<int32_t> both{top, half};
  for (const ReferenceChangeRecord* record : {&first, &other}) {
    // The old faces are sorted because their order in the record is not what matters here. The
    // list they are compared with is written as top, then half, which is ascending as long as the
    // later face has the higher tag.
    std::vector<int32_t> old = record->GetOldEntities();
    std::sort(old.begin(), old.end());
    EXPECT_EQ(old, both) << "both old faces";
    EXPECT_EQ(record->GetNewEntities(), std::vector<int32_t>{survivor});
  }

  // A filleted block's blend deleted by the toolkit.
  const int32_t filleted = fx::FilletedBlock();
  const int32_t blend = fx::FaceOfClass(filleted, LX_CLASS_cyl);
  ASSERT_NE(blend, 0);
  Reference* deleted = Reference::TestCreate(m_session, blend, nullptr);
  const int faceList[] = {blend};
  ASSERT_EQ(KWMUtils::FaceDelete(m_session->GetVersion(), 1, faceList, nullptr, nullptr), 0);
  ReferenceChangeRecord gone;
  deleted->FillTrackingChange(gone);
  EXPECT_EQ(gone.GetKind(), 1);
  // The tag of the deleted face is still reported, although it names nothing in the kernel any
  // more; the record gets it from what the reference held before the edit.
  EXPECT_EQ(gone.GetOldEntities(), std::vector<int32_t>{blend});
  m_lx.EntityDelete(block);
  m_lx.EntityDelete(filleted);
}

TEST_F(References, AMergeIntoAFaceWhoseOtherGroupHoldsMoreIsAnyOtherChange) {
  // A split into A and A2; A2, referenced apart, split again into A2 and A3; then A2 merges
  // back into A. The other reference's group now holds A and A3.
  const int32_t block = fx::Block();
  const int32_t a = fx::Faces(block)[0];
  Reference* onA = Reference::TestCreate(m_session, a, nullptr);
  const auto [a2, first] = SplitFace(m_lx, a);
  // Reduces the group of the first reference to A alone, so that A2 can be referenced apart from
  // it.
  onA->ResetGroup();
  Reference* onA2 = Reference::TestCreate(m_session, a2, nullptr);
  // The third face is not needed by tag, so the result is dropped. What counts is that the kernel
  // adds it to the group of the reference on A2.
  SplitFace(m_lx, a2);
  ASSERT_EQ(LX_EDGE_delete(1, &first, nullptr, nullptr, nullptr), 0);
  ASSERT_TRUE(m_lx.EntityIs(a)) << "the older face survives";
  std::vector<int32_t> members;
  m_lx.GroupAskEntities(m_lx.AttribAskOwner(onA2->GetAttTag()), members);
  // Confirms the setup before the record is examined: the other group must hold two faces, A and
  // A3. With A alone this would be the plain merge of the previous test.
  ASSERT_EQ(members.size(), 2u);

  ReferenceChangeRecord record;
  onA->FillTrackingChange(record);
  // A merge is reported as such only if the two groups account for it fully. Here the other group
  // also holds A3, so the record falls back to kind 5, lists the old faces and names no new ones.
  EXPECT_EQ(record.GetKind(), 5);
  EXPECT_EQ(record.GetOldEntities(), (std::vector<int32_t>{a2, a}));
  EXPECT_TRUE(record.GetNewEntities().empty());
  m_lx.EntityDelete(block);
}

// For each mode a reference is broken in one particular way, checked and taken down again. All
// modes use the same two faces, so every round has to leave them clean for the next.
TEST_F(References, EachBreakageModeIsReportedWithItsCode) {
  const int32_t body = fx::Block();
  const std::vector<LX_TAG_t> faces = fx::Faces(body);
  // Mode number to the codes the check must give, in order. Mode 4 expects none, so for it the
  // check has to return true and report no object.
  const std::map<int, std::vector<int>> expected = {
      {1, {2}}, {2, {4}}, {3, {4}}, {4, {}},  {5, {1}},
      {6, {1}}, {7, {3}}, {8, {4}}, {9, {4}}, {10, {2}},
  };
  for (const auto& [mode, codes] : expected) {
    SCOPED_TRACE(mode);
    Reference* reference =
        Reference::TestCreateInvalid(mode, m_session, faces[0], faces[1], nullptr);
    std::vector<TaggedEntity*> objects;
    std::vector<ZEM::InvalidityType> kinds;
    EXPECT_EQ(reference->CheckValidity(objects, kinds), codes.empty());
    std::vector<int> got(kinds.begin(), kinds.end());
    EXPECT_EQ(got, codes);
    // Each reported object must be the broken reference and not one of its users or its session.
    // For mode 4 the list is empty and the condition holds trivially.
    EXPECT_TRUE(std::all_of(objects.begin(), objects.end(),
                            [reference](TaggedEntity* o) { return o == reference; }));
    // The mode is passed again because what has to be undone depends on how the reference was
    // broken.
    reference->TestDestroyInvalid(mode);
    EXPECT_TRUE(OwningGroups(faces[0]).empty()) << "no group stays behind";
  }
  m_lx.EntityDelete(body);
}

TEST_F(References, BindingsKeepRepeatsRemoveTheFirstAndRecordOnlyChanges) {
  const int32_t body = fx::Block();
  Reference* reference = Reference::TestCreate(m_session, fx::Faces(body)[0], nullptr);
  auto* relation = new Relation(m_session, ZEM::RelationTypeParallel, 0.0);
  relation->RegisterWithInteraction();
  auto* equivalence = new Filed<EquivalenceClass>(m_session);
  reference->AddObject(relation);
  reference->AddObject(equivalence);
  reference->AddObject(relation);
  // Repeats count: relation, equivalence class and relation again make 3 objects, 2 of them
  // relations.
  EXPECT_EQ(reference->GetObjectCount(), 3);
  EXPECT_EQ(reference->GetRelationCount(), 2);
  // The index runs over equivalence classes alone, so 0 finds the class although it is second
  // among the objects. An index past the end or below zero gives null.
  EXPECT_EQ(reference->GetEquivalenceClass(0), equivalence);
  EXPECT_EQ(reference->GetEquivalenceClass(1), nullptr);
  EXPECT_EQ(reference->GetEquivalenceClass(-1), nullptr);
  reference->RemoveObject(relation);
  std::vector<Object*> users;
  reference->GetObjects(users);
  EXPECT_EQ(users, (std::vector<Object*>{equivalence, relation})) << "only the first goes";

  Reference* unbound = Reference::TestCreate(m_session, fx::Faces(body)[1], nullptr);
  // Filled beforehand, so that the empty list afterwards proves the call cleared it. The collector
  // of equivalence classes below works the other way and keeps what it is given, so its callers
  // must empty the list themselves.
  std::vector<Relation*> relations{relation};
  EXPECT_EQ(unbound->GetRelationsOfType(ZEM::RelationTypeDistance, relations), 0);
  EXPECT_TRUE(relations.empty()) << "emptied even when nothing matches";
  std::vector<EquivalenceClass*> classes{equivalence};
  unbound->GetEquivalenceClasses(classes);
  EXPECT_EQ(classes.size(), 1u) << "the collectors append";

  const int32_t mark = m_session->CreateMark();
  auto* stranger = new TestObject(m_session);
  // Removing an object that was never bound and setting an empty list over an empty list both
  // leave the reference as it was, so neither may add it to the changes after the mark.
  reference->RemoveObject(stranger);
  reference->SetUsingFeaturesKWMIdentifiers({});
  EXPECT_FALSE(Journalled(reference, mark)) << "nothing changed, nothing recorded";
  reference->SetUsingFeaturesKWMIdentifiers({4, 5});
  EXPECT_TRUE(Journalled(reference, mark));
  // Undoes the identifiers 4 and 5; the list is empty again, as it was at the mark.
  m_session->RollToMark(mark);
  EXPECT_TRUE(reference->GetUsingFeaturesKWMIdentifiers().empty());
  m_session->DeleteMark(mark);
  m_lx.EntityDelete(body);
}

TEST_F(References, DestroyDropsUsersGroupAndFilingAndUndoBringsThemBack) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);
  auto* first = new User(m_session);
  auto* second = new User(m_session);
  reference->AddObject(first);
  reference->AddObject(second);

  const int32_t mark = m_session->CreateMark();
  // Takes the reference down in full: its users are asked to let go, its group leaves the face,
  // and its entry leaves the session's map. Each of the three is checked separately below.
  reference->Destroy();
  EXPECT_EQ(first->dropped, 1);
  EXPECT_EQ(second->dropped, 1) << "every user is asked though each unbinds itself";
  EXPECT_TRUE(OwningGroups(face).empty());
  EXPECT_EQ(m_session->FindInReferenceMap(face, nullptr), nullptr);
  EXPECT_TRUE(Found(m_session, face).empty());

  m_session->RollToMark(mark);
  // The same object comes back, not a copy at another address, so pointers held from before the
  // mark are good again after the undo.
  ASSERT_EQ(m_session->FindInReferenceMap(face, nullptr), reference);
  EXPECT_EQ(Found(m_session, face), std::vector<Reference*>{reference});
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  // Finding the reference proves the map and group are there; the check adds that the restored
  // anchoring agrees with the reference.
  EXPECT_TRUE(reference->CheckValidity(objects, codes));
  m_session->DeleteMark(mark);
  m_lx.EntityDelete(body);
}

TEST_F(References, ReplacingTheEntityByOneOfAnotherBodyMovesTheAnchoring) {
  const int32_t from = fx::Block();
  const int32_t to = fx::Block(5, 5, 5, fx::Vec(40, 0, 0));
  const int32_t face = fx::Faces(from)[0];
  const int32_t target = fx::Faces(to)[0];
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);
  // The new face is in another body, so the old group cannot simply take it in. The anchoring is
  // removed from the old face and made on the new one, and the map entry moves along with it.
  reference->ReplaceEntityTag(target);
  EXPECT_TRUE(OwningGroups(face).empty());
  EXPECT_EQ(OwningGroups(target).size(), 1u);
  std::vector<void*> pointers;
  // The new anchoring must carry the pointers as well; without them the target face would have a
  // group that leads to no reference.
  EXPECT_TRUE(reference->ReadZEMPointers(pointers));
  EXPECT_EQ(m_session->FindInReferenceMap(target, nullptr), reference);
  EXPECT_EQ(m_session->FindInReferenceMap(face, nullptr), nullptr);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(reference->CheckValidity(objects, codes));

  // Within one body the group follows: the old face leaves it, the new one joins.
  const int32_t sibling = fx::Faces(to)[1];
  reference->ReplaceEntityTag(sibling);
  EXPECT_TRUE(OwningGroups(target).empty());
  EXPECT_EQ(OwningGroups(sibling).size(), 1u);
  m_lx.EntityDelete(from);
  m_lx.EntityDelete(to);
}

// Free geometry has no anchoring to copy the pointers from; moved onto a face, the reference
// gets its own pair, else its entity could never lead back to it.
TEST_F(References, FreeGeometryMovedOntoAFaceIsFoundThroughTheFace) {
  const Vec origin(0, 0, 0);
  const Dir normal(0, 0, 1);
  const int32_t plane = m_lx.CreatePlane(&origin, &normal, nullptr, nullptr);
  Reference* reference = Reference::Create(m_session, plane, nullptr, nullptr, nullptr);
  ASSERT_NE(reference, nullptr);
  ASSERT_EQ(reference->GetAttTag(), 0);
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  reference->ReplaceEntityTag(face);
  // The reference had attribute tag 0 before the move, so this group must have been made by
  // ReplaceEntityTag.
  EXPECT_EQ(OwningGroups(face).size(), 1u);
  EXPECT_EQ(Found(m_session, face), std::vector<Reference*>{reference});
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  EXPECT_TRUE(reference->CheckValidity(objects, codes));
  m_lx.EntityDelete(plane);
  m_lx.EntityDelete(body);
}

// The two forms of the lookup treat duplicates differently: the one that returns a pointer gives
// null unless there is a single match, and the one that fills a list gives them all. Null from the
// first form therefore does not prove that nothing is filed.
TEST_F(References, PairLookupsAnswerOneOnlyWhenExactlyOneIsFiled) {
  const int32_t body = fx::Block();
  const int32_t face = fx::Faces(body)[0];
  Reference* reference = Reference::TestCreate(m_session, face, nullptr);
  Reference* twin = Reference::TestCreate(m_session, face, nullptr);
  EXPECT_EQ(m_session->FindInReferenceMap(face, nullptr), nullptr);
  std::vector<Reference*> both;
  m_session->FindInReferenceMap(face, nullptr, both);
  EXPECT_EQ(both.size(), 2u);
  std::vector<TaggedEntity*> objects;
  std::vector<ZEM::InvalidityType> codes;
  reference->CheckValidity(objects, codes);
  // Searches for code 6 among those reported instead of comparing the whole list, so other
  // findings on the twins do not matter.
  EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<ZEM::InvalidityType>(6)),
            codes.end());
  twin->Destroy();
  EXPECT_EQ(m_session->FindInReferenceMap(face, nullptr), reference);
  m_lx.EntityDelete(body);
}

TEST_F(References, ComparisonIsByIdThenByWhatTheReferencesHold) {
  const int32_t body = fx::Block();
  const std::vector<LX_TAG_t> faces = fx::Faces(body);
  Reference* first = Reference::TestCreate(m_session, faces[0], nullptr);
  Reference* second = Reference::TestCreate(m_session, faces[1], nullptr);
  for (auto mode : {TaggedEntity::CompareModeById, TaggedEntity::CompareModeByContent})
    EXPECT_EQ(first->Compare(first, mode), 0);
  // The first reference was made earlier and has the lower id, hence the negative result; the
  // reversed call must give a positive one.
  EXPECT_LT(first->Compare(second, TaggedEntity::CompareModeById), 0) << "by entity id first";
  EXPECT_GT(second->Compare(first, TaggedEntity::CompareModeById), 0);
  auto* relation = new Relation(m_session, ZEM::RelationTypeParallel, 0.0);
  relation->RegisterWithInteraction();
  EXPECT_NE(first->Compare(relation, TaggedEntity::CompareModeById), 0);
  EXPECT_NE(first->Compare(relation, TaggedEntity::CompareModeByContent), 0);

  second->SetBehaviour(ZEM::ReferenceBehaviourPositioning);
  EXPECT_LT(first->Compare(second, TaggedEntity::CompareModeByContent), 0) << "behaviour";
  second->SetBehaviour(ZEM::ReferenceBehaviourModelling);
  // The behaviours are equal again at this point, so the identifiers are what is left to differ.
  first->SetUsingFeaturesKWMIdentifiers({7});
  // The result is 1 in both directions. Content comparison can thus tell that two references
  // differ, but it cannot serve as an ordering for a sort or an ordered container.
  EXPECT_EQ(first->Compare(second, TaggedEntity::CompareModeByContent), 1);
  EXPECT_EQ(second->Compare(first, TaggedEntity::CompareModeByContent), 1)
      << "identifiers give inequality, no order";
  m_lx.EntityDelete(body);
}

TEST_F(References, GeometryReferencesAreFoundOnTheirBodyOrInTheSessionsPartitions) {
  const ZEMBody carrier(fx::MinimumBody());
  std::vector<int32_t> lines;
  ASSERT_TRUE(carrier.GetGeoms(m_session->GetVersion(), lines));
  ASSERT_FALSE(lines.empty());
  Reference* carried = Reference::TestCreate(m_session, lines.front(), nullptr);
  const Vec origin(0, 0, 0);
  const Dir normal(0, 0, 1);
  const int32_t plane = m_lx.CreatePlane(&origin, &normal, nullptr, nullptr);
  Reference* free = Reference::Create(m_session, plane, nullptr, nullptr, nullptr);
  ASSERT_NE(free, nullptr);

  // Starts with the wrong reference in the list, so the comparison fails if the call appends
  // instead of clearing first.
  std::vector<Reference*> found{free};
  m_session->GetGeometryReferencesOfBody(&carrier, found);
  EXPECT_EQ(found, std::vector<Reference*>{carried}) << "emptied, then the body's own";
  found.clear();
  // With no body given, the answer is the free geometry and leaves out the line carried by the
  // body.
  m_session->GetGeometryReferencesOfBody(nullptr, found);
  EXPECT_EQ(found, std::vector<Reference*>{free}) << "free geometry of the rolling partitions";
  m_lx.EntityDelete(plane);
  m_lx.EntityDelete(carrier.GetTag());
}

}  // namespace
}  // namespace modeltest
