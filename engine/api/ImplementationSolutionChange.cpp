// Entry points that let the host look into a session: whether its relations and objects are
// satisfied and valid, whether two sessions are equal, what the last solution changed, the
// overdefined regions of the solve, and the direct toolkit edits that remove blend, chamfer or
// coincidence data from faces or delete a bare body.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/OverdefinedRegion.h>
#include <zem/StaticData.h>

#include <map>
#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/OverdefinedGroupData.h"
#include "finders/identify/ZEMOffsetData.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/WrapCut.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/SolutionChangeData.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {
namespace {

// The face has opposed offset data of a thickness above the tolerance whose faces are live.
bool FacePassesOffsetCheck(Interaction& session, int32_t face) {
  // A face without opposed offset data fails instead of passing by default. Among several records
  // the first bad one decides, so true means that each record held.
  std::vector<ZEMOffsetData> data;
  if (!session.FaceGetOpposedOffsetData(face, data) || data.empty()) return false;
  LXUtils& lx = session.GetLXUtils();
  for (const ZEMOffsetData& offset : data) {
    // The limit itself fails: 1e-8 is refused and 2e-8 goes on to the face test. Zero and negative
    // thicknesses are refused as well.
    if (offset.GetThickness() <= 1e-8) return false;
    // The loop runs over the addresses of the two face lists, so both sides share one test without
    // being copied. An empty side has nothing that could fail.
    for (const std::vector<int32_t>* side : {&offset.GetSide1Faces(), &offset.GetSide2Faces()})
      for (int32_t other : *side)
        if (!lx.EntityIs(other)) return false;
  }
  return true;
}

// The copy of the session's last solution change, false (and 1 stored) without one.
bool CachedChange(ImplementationFrame& frame, SolutionChangeData& change) {
  // The caller owns the object that is filled, so its later questions are put to a copy and not to
  // the session's own record.
  if (frame.GetSession()->GetCopyOfCachedSolutionChangeData(change)) return true;
  frame.Result() = ZEM::ResultTypeObjectNotFound;
  return false;
}

// Serves both comparison entry points, which differ only in the tolerance they pass. Each early
// return leaves the caller's text pointer as it was.
bool Compare(ZEM::SessionHandle* handle, int second, ZEM::InteractionCompareType type,
             double tolerance, const char** text, ZEM::ResultType* result) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return false;
  // The second session is found by its tag through a static lookup, because it is a session of its
  // own and not an entity of the first one.
  Interaction* other = TagManager::FindInteractionFromTag(second);
  if (other == nullptr) {
    frame.Result() = ZEM::ResultTypeFailure;
    return false;
  }
  // The comparison writes its own status straight into the result, so false with a good result
  // means a difference and not a failed call.
  const bool equal = frame.GetSession()->Compare(other, type, &frame.Result(), tolerance);
  // The text is fetched after the comparison and whatever its answer. The host gets the pointer
  // itself; no copy is made here.
  if (text != nullptr) *text = ZEM::StaticData::GetComparisonError();
  return equal;
}

// The regions as the front's records, appended.
void AppendRegions(const std::vector<std::vector<OverdefinedGroupData>>& regions,
                   ZEM::Array<ZEM::OverdefinedRegion>& out) {
  // Turns three nested levels into host records: a region holds groups, and a group holds found
  // data tags and an iteration number. What the output already holds stays in front.
  for (const std::vector<OverdefinedGroupData>& region : regions) {
    ZEM::Array<ZEM::OverdefinedGroup> groups;
    for (const OverdefinedGroupData& group : region) {
      ZEM::Array<int> tags;
      // A missing found data is written as 0 instead of being dropped, so positions are kept: tags
      // 7, none and 9 become 7, 0, 9.
      for (const FoundData* data : group.GetFoundData())
        tags.Add(data != nullptr ? static_cast<int>(data->GetTag()) : 0);
      ZEM::OverdefinedGroup record;
      record.SetFoundDataArray(tags);
      record.SetIterationNumber(group.GetIterationNumber());
      groups.Add(record);
    }
    // A region is added even when it has no groups, so the number of records added equals the
    // number of regions given.
    out.Add(ZEM::OverdefinedRegion(groups));
  }
}

// The satisfaction of an engine object or toolkit item (the code in the result).
bool ObjectSatisfied(ImplementationFrame& frame, int tag) {
  // The tag is tried as an engine object, then as a plate, then as a complex feature. A tag that
  // is none of these answers false and leaves the result as it stood on entry.
  Interaction* session = frame.GetSession();
  const TagManager* tags = session->GetTagManager();
  // The cast gives null for a tagged entity that is not an Object, and a missing tag manager gives
  // null too. Both cases fall through to the toolkit questions below.
  auto* object =
      tags != nullptr ? dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
  if (object != nullptr) {
    bool satisfied = false;
    // The object type selects the static cast, so each case must name the class that really
    // carries that type.
    switch (object->GetObjectType()) {
      case ZEM::ObjectTypeRelation:
        // The call's return says whether the question could be answered, and the answer itself
        // comes back in the flag. A relation that cannot answer gives ResultTypeNotApplicable.
        frame.Result() = static_cast<Relation*>(object)->IsSatisfied(satisfied)
                             ? ZEM::ResultTypeSuccess
                             : ZEM::ResultTypeNotApplicable;
        return satisfied;
      case ZEM::ObjectTypeEquivalenceClass:
        // Equivalence classes follow the same two-part protocol as relations: the return decides
        // the result, the flag is the answer.
        frame.Result() = static_cast<EquivalenceClass*>(object)->IsSatisfied(satisfied)
                             ? ZEM::ResultTypeSuccess
                             : ZEM::ResultTypeNotApplicable;
        return satisfied;
      case ZEM::ObjectTypeCorner:
        // Success is stored first because the corner receives the result by reference and may
        // overwrite it. Setting it afterwards would wipe out the corner's own code.
        frame.Result() = ZEM::ResultTypeSuccess;
        return static_cast<Corner*>(object)->IsSatisfied(frame.Result(), nullptr, nullptr, nullptr);
      case ZEM::ObjectTypeWrapCut:
        // A wrap cut has no separate way here to say that it cannot answer, so its bool is taken
        // as it is and the result is success.
        frame.Result() = ZEM::ResultTypeSuccess;
        return static_cast<WrapCut*>(object)->IsSatisfied(session, nullptr, nullptr, nullptr);
      default:
        // The tag is a real engine object but of a type without a satisfaction test, which is told
        // apart from an unknown tag by this code.
        frame.Result() = ZEM::ResultTypeNotApplicable;
        return false;
    }
  }
  const ZEM::Version version = session->GetVersion();
  if (KWMUtils::ItemIsPlate(version, tag)) {
    // Only the number of invalidities matters, so the detail lists are passed as null. A count of
    // 0 means satisfied; a count of 2 answers false, still with a successful result.
    int count = 0;
    PlateConstruction::CheckPlateConstructionInvalidities(session, tag, &count, nullptr, nullptr);
    frame.Result() = ZEM::ResultTypeSuccess;
    return count == 0;
  }
  // The type is asked only of a tag already known to be a feature; the order of the two tests must
  // stay.
  if (KWMUtils::ItemIsFeature(version, tag) &&
      KWMUtils::FeatIsOfType(version, tag, KWM_feat_complex_c)) {
    FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(tag);
    // Without the parameters the bend check cannot run. The answer is false and the result is not
    // changed here.
    if (params == nullptr) return false;
    int count = 0;
    // The same rule as for plates: the check counts, the details are not wanted, and zero
    // invalidities means satisfied.
    CheckBendConstructionInvalidities(session, tag, params, &count, nullptr, nullptr, nullptr);
    frame.Result() = ZEM::ResultTypeSuccess;
    return count == 0;
  }
  return false;
}

// Removes toolkit data from faces through one of the toolkit's face calls.
template <class Call>
void FaceDataRemoval(ZEM::SessionHandle* handle, const std::vector<int32_t>& faces,
                     ZEM::ResultType* result, Call&& call) {
  // Shared path of the three removals below. They differ only in the toolkit call, which arrives
  // as a callable taking the version, the faces and the result.
  ImplementationFrame frame(handle, result);
  for (int32_t face : faces) frame.Inputs().ProcessInputLithocoreTags(face);
  if (frame.NoSession()) return;
  // A tag that is no live face is refused before the toolkit sees it.
  LXUtils& lx = frame.GetSession()->GetLXUtils();
  // The whole list is checked before the call, so the removal is all or nothing at this stage:
  // with one live face and one dead tag, neither is handed on. Liveness is tested first, because
  // the class is only asked of an entity that exists.
  for (int32_t face : faces)
    if (!lx.EntityIs(face) || lx.EntityAskClass(face) != LX_CLASS_face) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return;
    }
  // The result goes in by reference, so the toolkit's status reaches the host without another
  // step.
  call(frame.GetSession()->GetVersion(), faces, frame.Result());
}

}  // namespace

// Asks about the session's relations as a whole; DebugIsSatisfied answers for a single tag.
// Without a session the answer is false, so the result must be read with it.
bool ImplementationSessionQueries::DebugAreRelationsSatisfied(ZEM::SessionHandle* handle,
                                                              ZEM::ResultType* result) {
  return Guarded("DebugAreRelationsSatisfied", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    return frame.GetSession()->AreRelationsSatisfied();
  });
}

// Applies the face check to the faces of the body and stops at the first that fails. Since a face
// without offset data fails, one plain face is enough to make the body answer false.
bool ImplementationSessionQueries::DebugCheckBodyOffsetFaces(ZEM::SessionHandle* handle, int body,
                                                             ZEM::ResultType* result) {
  return Guarded("DebugCheckBodyOffsetFaces", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(body);
    if (frame.NoSession()) return false;
    std::vector<int32_t> faces;
    frame.GetSession()->GetLXUtils().TopolAskFaces(body, faces);
    // An empty face list never enters the loop and so answers true.
    for (int32_t face : faces)
      if (!FacePassesOffsetCheck(*frame.GetSession(), face)) return false;
    return true;
  });
}

// Runs the same check for one face, so it can name the face that made the body check fail.
bool ImplementationSessionQueries::DebugCheckFaceOffsetFaces(ZEM::SessionHandle* handle, int face,
                                                             ZEM::ResultType* result) {
  return Guarded("DebugCheckFaceOffsetFaces", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(face);
    if (frame.NoSession()) return false;
    return FacePassesOffsetCheck(*frame.GetSession(), face);
  });
}

// Takes two kinds of tag. The session or an entity in its tag manager checks itself, and any other
// tag is treated as a toolkit body. Findings are appended to the host's arrays, either of which
// may be null.
bool ImplementationSessionQueries::DebugCheckForInvalidities(ZEM::SessionHandle* handle, int tag,
                                                             ZEM::Array<int>* tags,
                                                             ZEM::Array<ZEM::InvalidityType>* kinds,
                                                             ZEM::ResultType* result) {
  return Guarded("DebugCheckForInvalidities", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    Interaction* session = frame.GetSession();
    // The session's own tag is compared directly before the tag manager is asked, so a host can
    // check the whole session with this call.
    TaggedEntity* object = tag == session->GetTag() ? session : nullptr;
    if (object == nullptr && session->GetTagManager() != nullptr)
      object = session->GetTagManager()->FindTaggedEntityFromTag(tag);
    if (object == nullptr) {
      std::vector<int32_t> invalid;
      std::vector<ZEM::InvalidityType> codes;
      // The body check returns the number of invalidities, and zero means valid. The lists are
      // collected locally and copied only into the arrays that were given.
      const int n = session->CheckForBodyInvalidities(ZEMBody(tag), &invalid, &codes);
      if (tags != nullptr)
        for (int32_t t : invalid) tags->Add(t);
      if (kinds != nullptr)
        for (ZEM::InvalidityType k : codes) kinds->Add(k);
      return n == 0;
    }
    std::vector<TaggedEntity*> invalid;
    std::vector<ZEM::InvalidityType> codes;
    const bool valid = object->CheckValidity(invalid, codes);
    // The host reads tags and kinds side by side, entry i of one with entry i of the other. Lists
    // of unequal length cannot be paired, so neither is copied and the result is a failure, while
    // the validity found is still returned.
    if (invalid.size() != codes.size()) {
      frame.Result() = ZEM::ResultTypeFailure;
      return valid;
    }
    if (tags != nullptr) {
      // Room is made on top of what the array already holds: 2 old entries and 3 new ones reserve
      // 5. An entity that is null is written as 0 to stay in step with its kind.
      tags->Reserve(tags->GetSize() + static_cast<int>(invalid.size()));
      for (const TaggedEntity* entity : invalid)
        tags->Add(entity != nullptr ? static_cast<int>(entity->GetTag()) : 0);
    }
    if (kinds != nullptr) {
      kinds->Reserve(kinds->GetSize() + static_cast<int>(codes.size()));
      for (ZEM::InvalidityType k : codes) kinds->Add(k);
    }
    return valid;
  });
}

bool ImplementationSessionQueries::DebugCompareInteractions(ZEM::SessionHandle* handle, int second,
                                                            ZEM::InteractionCompareType type,
                                                            const char** text,
                                                            ZEM::ResultType* result) {
  // A tolerance of 0.0 is passed, which is the only difference from the variant below.
  return Guarded("DebugCompareInteractions", result, false,
                 [&] { return Compare(handle, second, type, 0.0, text, result); });
}

// The host gives the tolerance before the type, while the shared helper takes the type first.
bool ImplementationSessionQueries::DebugCompareInteractionsWithTolerance(
    ZEM::SessionHandle* handle, int second, double tolerance, ZEM::InteractionCompareType type,
    const char** text, ZEM::ResultType* result) {
  return Guarded("DebugCompareInteractionsWithTolerance", result, false,
                 [&] { return Compare(handle, second, type, tolerance, text, result); });
}

// Answers from the last solution change. Without one the answer is false with
// ResultTypeObjectNotFound, which keeps it apart from an entity that did not change.
bool ImplementationSessionQueries::DebugEntityIsHalfAngleChanged(ZEM::SessionHandle* handle,
                                                                 int entity, double* change,
                                                                 ZEM::ResultType* result) {
  return Guarded("DebugEntityIsHalfAngleChanged", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    if (frame.NoSession()) return false;
    SolutionChangeData cached;
    // The second half runs only when the copy was made, so an empty record is not questioned after
    // a failed fetch.
    return CachedChange(frame, cached) && cached.IsEntityHalfAngleChanged(entity, change);
  });
}

bool ImplementationSessionQueries::DebugEntityIsRadiusChanged(ZEM::SessionHandle* handle,
                                                              int entity, bool* majorChanged,
                                                              double* major, bool* minorChanged,
                                                              double* minor,
                                                              ZEM::ResultType* result) {
  return Guarded("DebugEntityIsRadiusChanged", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    if (frame.NoSession()) return false;
    SolutionChangeData cached;
    if (!CachedChange(frame, cached)) return false;
    // Both radii are asked before the answers are joined. Put straight into the return, the or
    // would stop at a changed major radius, and the minor value and flag would not be filled.
    const bool a = cached.IsEntityMajorRadiusChanged(entity, major);
    const bool b = cached.IsEntityMinorRadiusChanged(entity, minor);
    // Each flag may be null on its own. After a failure above, neither flag has been written.
    if (majorChanged != nullptr) *majorChanged = a;
    if (minorChanged != nullptr) *minorChanged = b;
    return a || b;
  });
}

bool ImplementationSessionQueries::DebugEntityIsReblended(ZEM::SessionHandle* handle, int entity,
                                                          double* value, ZEM::ResultType* result) {
  return Guarded("DebugEntityIsReblended", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    if (frame.NoSession()) return false;
    SolutionChangeData cached;
    // The value pointer is handed through to the record, and it is only reached once a solution
    // change was found.
    return CachedChange(frame, cached) && cached.IsEntityReblended(entity, value);
  });
}

bool ImplementationSessionQueries::DebugEntityIsTransformed(ZEM::SessionHandle* handle, int tag,
                                                            double (*transform)[4],
                                                            ZEM::ResultType* result) {
  return Guarded("DebugEntityIsTransformed", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(tag);
    if (frame.NoSession()) return false;
    // The matrix is needed for the answer, so a null one is refused before the loops below write
    // to it.
    if (transform == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return false;
    }
    // The identity is written first, so after a false answer for want of a solution change the
    // host still holds a matrix that moves nothing.
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) transform[i][j] = i == j ? 1.0 : 0.0;
    SolutionChangeData cached;
    if (!CachedChange(frame, cached)) return false;
    // The tag is first tried as an entity of its own. Only if that gives nothing is it looked up
    // as a relation.
    if (cached.IsEntityTransformed(tag, transform)) return true;
    Relation* rigid = frame.GetSession()->GetTagManager()->FindRelationFromTag(tag);
    // Only a rigid relation may answer here. SolutionChangeDataIsEntityTransformed has the same
    // steps but accepts a relation of any type.
    return rigid != nullptr && rigid->GetType() == ZEM::RelationTypeRigid &&
           cached.IsObjectTransformed(rigid, transform);
  });
}

bool ImplementationObjectCreation::SolutionChangeDataIsEntityTransformed(ZEM::SessionHandle* handle,
                                                                         int tag,
                                                                         double (*matrix)[4],
                                                                         ZEM::ResultType* result) {
  return Guarded("SolutionChangeDataIsEntityTransformed", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(tag);
    if (frame.NoSession()) return false;
    // The same order as in DebugEntityIsTransformed: refuse a null matrix, write the identity,
    // then fetch the solution change.
    if (matrix == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return false;
    }
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) matrix[i][j] = i == j ? 1.0 : 0.0;
    SolutionChangeData cached;
    if (!CachedChange(frame, cached)) return false;
    if (cached.IsEntityTransformed(tag, matrix)) return true;
    // A relation that the solve moved as a whole answers for its objects.
    Relation* relation = frame.GetSession()->GetTagManager()->FindRelationFromTag(tag);
    return relation != nullptr && cached.IsObjectTransformed(relation, matrix);
  });
}

bool ImplementationSessionQueries::DebugGetChangedEntities(ZEM::SessionHandle* handle,
                                                           ZEM::Array<int>* tags,
                                                           ZEM::ResultType* result) {
  return Guarded("DebugGetChangedEntities", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    SolutionChangeData cached;
    // Two ways to answer false: no stored change leaves ResultTypeObjectNotFound, while a stored
    // but empty change sets no error here.
    if (!CachedChange(frame, cached) || cached.IsEmpty()) return false;
    // With a null array the call still answers whether anything changed. Otherwise the entity tags
    // are appended first and the object tags after them, in one list without a separator.
    if (tags != nullptr) {
      std::vector<int32_t> entities;
      cached.GetChangedEntities(entities);
      for (int32_t entity : entities) tags->Add(entity);
      std::vector<Object*> objects;
      cached.GetChangedObjects(objects);
      for (const Object* object : objects)
        tags->Add(object != nullptr ? static_cast<int>(object->GetTag()) : 0);
    }
    return true;
  });
}

// Reports references that are shared between procedural features. Found data is first grouped by
// reference, then the references with more than one kind of use are written out as rows.
int ImplementationSessionQueries::DebugGetReferencesForSharedCPFCheck(
    ZEM::SessionHandle* handle, ZEM::Array<ZEM::Array<int>>& out, ZEM::ResultType* result) {
  return Guarded("DebugGetReferencesForSharedCPFCheck", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The number of a found data is the procedural feature it was found for (0 for none).
    std::map<Reference*, std::set<int>, TaggedEntityPtrLessThan> numbered;
    // This set is only asked whether it holds a reference, so its pointer order does not show. The
    // map is walked for the output and therefore sorts with its own comparator.
    std::set<Reference*> unnumbered;
    for (const FoundData* data : frame.GetSession()->GetFoundDataRecords()) {
      std::vector<Reference*> references;
      // A null record, or one whose check returns false, adds nothing to either collection.
      if (data == nullptr || !data->DebugGetReferencesForSharedCPFCheck(references)) continue;
      const int number = data->GetCallbackFeature();
      for (Reference* reference : references) {
        if (reference == nullptr) continue;
        // Numbers from 1 up name a feature and are collected in a set, so the same feature counts
        // once per reference. Anything lower goes to the references without a number.
        if (number >= 1)
          numbered[reference].insert(number);
        else
          unnumbered.insert(reference);
      }
    }
    for (const auto& [reference, numbers] : numbered) {
      // A row needs two numbers, or one number and a use without any. Numbers {3} alone are
      // skipped, {3, 5} are reported, and {3} is reported when the reference is also unnumbered. A
      // reference with no number at all gets no row.
      if (numbers.size() <= 1 && unnumbered.count(reference) == 0) continue;
      ZEM::Array<int> row;
      // A row starts with the tag of the reference and goes on with its numbers in rising order,
      // as the set keeps them: tag 40 with {5, 3} gives 40, 3, 5.
      row.Add(static_cast<int>(reference->GetTag()));
      for (int number : numbers) row.Add(number);
      out.Add(row);
    }
    // The size covers the whole array, so rows that the host left in it are counted too.
    return out.GetSize();
  });
}

bool ImplementationSessionQueries::DebugIsSatisfied(ZEM::SessionHandle* handle, int tag,
                                                    ZEM::ResultType* result) {
  return Guarded("DebugIsSatisfied", result, false, [&] {
    // Failure is stored before the frame is built, since several ways through ObjectSatisfied
    // return false without storing a code.
    if (result != nullptr) *result = ZEM::ResultTypeFailure;
    ImplementationFrame frame(handle, result);
    // The session is tested directly instead of through NoSession, so this return stores no code
    // of its own. Tag 0 stands for no object and is turned away here as well.
    if (frame.GetSession() == nullptr || tag == 0) return false;
    return ObjectSatisfied(frame, tag);
  });
}

bool ImplementationSessionQueries::ObjectIsSatisfied(ZEM::SessionHandle* handle, int tag,
                                                     ZEM::ResultType* result) {
  // Forwards without a wrapper of its own, so a guarded failure runs under the name
  // DebugIsSatisfied.
  return DebugIsSatisfied(handle, tag, result);
}

// Hands out the regions that the update manager keeps, where DebugOverdefinedRegionsFromSolver
// asks the solver for them. The host's array is appended to, not cleared.
void ImplementationSessionQueries::DebugOverdefinedRegionsFromLastSolve(
    ZEM::SessionHandle* handle, ZEM::Array<ZEM::OverdefinedRegion>& regions,
    ZEM::ResultType* result) {
  Guarded<int>("DebugOverdefinedRegionsFromLastSolve", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // A session may not have an update manager yet, so one is created on demand, and only a failed
    // creation is an error. The lines below can then use it without another null test.
    if (session->GetUpdateManager() == nullptr && !session->CreateUpdateManager()) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Regions are appended only while the result is success; any other code leaves the host's
    // array alone.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    AppendRegions(session->GetUpdateManager()->GetOverdefinedRegions(), regions);
    return 0;
  });
}

void ImplementationSessionQueries::DebugOverdefinedRegionsFromSolver(
    ZEM::SessionHandle* handle, ZEM::Array<ZEM::OverdefinedRegion>& regions,
    ZEM::ResultType* result) {
  Guarded<int>("DebugOverdefinedRegionsFromSolver", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    if (session->GetUpdateManager() == nullptr && !session->CreateUpdateManager()) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Even with an update manager there may be no solver, and that is reported as a failure
    // instead of as an empty list.
    Solver* solver = session->GetUpdateManager()->GetSolver();
    if (solver == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // The solver fills a local list and writes its status into the result. The host's array is
    // touched only on success, so a partial list from a failed query does not reach it.
    std::vector<std::vector<OverdefinedGroupData>> found;
    solver->GetOverdefinedRegions(found, frame.Result());
    if (frame.Result() == ZEM::ResultTypeSuccess) AppendRegions(found, regions);
    return 0;
  });
}

bool ImplementationSessionQueries::DebugOverdefinedRegionsGetAutoRelax(ZEM::SessionHandle* handle,
                                                                       ZEM::ResultType* result) {
  // The fallback is true both here and without a session, so a failed call reads like a session
  // with the setting on. Only the result tells them apart.
  return Guarded("DebugOverdefinedRegionsGetAutoRelax", result, true, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return true;
    return frame.GetSession()->GetAutoRelaxOverdefined();
  });
}

void ImplementationSessionQueries::DebugOverdefinedRegionsSetAutoRelax(ZEM::SessionHandle* handle,
                                                                       bool on,
                                                                       ZEM::ResultType* result) {
  Guarded<int>("DebugOverdefinedRegionsSetAutoRelax", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The setting lives in the session, where DebugOverdefinedRegionsGetAutoRelax reads it back.
    frame.GetSession()->SetAutoRelaxOverdefined(on);
    return 0;
  });
}

void ImplementationSessionQueries::DeleteBlendData(ZEM::SessionHandle* handle,
                                                   const ZEM::Array<int>& faces, const void* unread,
                                                   ZEM::ResultType* result) {
  (void)unread;
  Guarded<int>("DeleteBlendData", result, 0, [&] {
    // The face checks and the session test are left to the shared helper; the lambda only fits the
    // toolkit call to it. This toolkit call takes the result by reference, the chamfer and
    // coincidence calls by pointer.
    FaceDataRemoval(handle, FrontArrays::ToVector<int32_t>(faces), result,
                    [](ZEM::Version v, const std::vector<int32_t>& f, ZEM::ResultType& r) {
                      KWMUtils::FaceUnsetBlends(v, f, r);
                    });
    return 0;
  });
}

void ImplementationSessionQueries::DeleteBody(ZEM::SessionHandle* handle, int body,
                                              const void* unread, ZEM::ResultType* result) {
  (void)unread;
  Guarded<int>("DeleteBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(body);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // Only a live body is deleted: any other tag is refused as a body that is not bare.
    ZEMBody target(body);
    // Three tests in order: the tag is not 0, the body found for the entity is the tag itself, and
    // the session regards it as bare. If the tag of a face, say 12, leads to body 5, then 5
    // differs from 12 and the call is refused.
    if (body == 0 || ZEMBody::FromEntity(body).GetTag() != body || !session->IsBareBody(target)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // Deletion comes last, after the refusals, and reports through the pointer to the frame's
    // result.
    target.Delete(session->GetVersion(), &frame.Result());
    return 0;
  });
}

void ImplementationSessionQueries::DeleteChamferData(ZEM::SessionHandle* handle, int face,
                                                     ZEM::ResultType* result) {
  Guarded<int>("DeleteChamferData", result, 0, [&] {
    // The single face is wrapped as a list of one, so it passes the same live face test as the
    // lists of the other two removals.
    FaceDataRemoval(handle, {face}, result,
                    [](ZEM::Version v, const std::vector<int32_t>& f, ZEM::ResultType& r) {
                      KWMUtils::FaceUnsetChamfers(v, f, &r);
                    });
    return 0;
  });
}

void ImplementationSessionQueries::DeleteCoiRelations(ZEM::SessionHandle* handle,
                                                      const ZEM::Array<int>& faces,
                                                      const void* unread, ZEM::ResultType* result) {
  (void)unread;
  Guarded<int>("DeleteCoiRelations", result, 0, [&] {
    // The list is checked as a whole first, so one tag that is no live face keeps the coincidence
    // data of all the others in place.
    FaceDataRemoval(handle, FrontArrays::ToVector<int32_t>(faces), result,
                    [](ZEM::Version v, const std::vector<int32_t>& f, ZEM::ResultType& r) {
                      KWMUtils::FaceRemoveCoiRelations(v, f, &r);
                    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
