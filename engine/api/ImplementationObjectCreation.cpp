// Entry points that create the session's model objects and hand back their tags.
#include <zem/APISupport.h>

#include "api/ConfigureStageTimer.h"
#include "api/ConnectorConstruction.h"
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureOptions.h"
#include "edits/Section.h"
#include "foundation/Dir.h"
#include "foundation/Timer.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Corner.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {
namespace {

// Made from a host callback during configure, a reference and a plate construction are timed
// under configure's stages.
constexpr int kCreateReferenceInConfigureStage = 175;
constexpr int kCreatePlateConstructionInConfigureStage = 179;

// Nothing made becomes tag 0, which the callers return as their failure value.
int TagOf(const TaggedEntity* made) {
  return made != nullptr ? static_cast<int>(made->GetTag()) : 0;
}

// The wire or other bodies of the tags, in order.
std::vector<ZEMBody> BodiesOfTags(const ZEM::Array<int>& tags) {
  // Each tag is wrapped without a test of what it names, and duplicates are kept, so entry i of
  // the result belongs to tag i.
  std::vector<ZEMBody> bodies;
  bodies.reserve(static_cast<size_t>(tags.GetSize()));
  for (int i = 0; i < tags.GetSize(); ++i) bodies.emplace_back(tags[i]);
  return bodies;
}

}  // namespace

// The result is as long as tags. A tag that names nothing and a tag that names something other
// than an Object both give null in their place: tags 21, 99, 23 with 99 unknown give an object,
// null and an object. No error is recorded, so what null entries mean is left to the code that
// receives the list.
std::vector<Object*> ImplementationObjectCreation::ObjectsOfTags(const Interaction& session,
                                                                 const ZEM::Array<int>& tags) {
  std::vector<Object*> objects;
  objects.reserve(static_cast<size_t>(tags.GetSize()));
  // Without a tag manager the list still has its full length, filled with nulls.
  const TagManager* manager = session.GetTagManager();
  for (int i = 0; i < tags.GetSize(); ++i)
    objects.push_back(manager != nullptr
                          ? dynamic_cast<Object*>(manager->FindTaggedEntityFromTag(tags[i]))
                          : nullptr);
  return objects;
}

namespace {

// The axis or direction reference of a pattern: none for tag 0; false, with 1 stored, for a
// tag that names no reference.
bool OptionalReference(ImplementationFrame& frame, int tag, Reference*& reference) {
  // Cleared first, so the caller never sees an old pointer. True with a null reference means that
  // none was asked for, which is why callers must test the return value and not the pointer.
  reference = nullptr;
  if (tag == 0) return true;
  reference = frame.Lookup(&TagManager::FindReferenceFromTag, tag);
  return reference != nullptr;
}

// A pattern whose occurrences could not all be set is not left behind in the session.
int TagOrUndo(ImplementationFrame& frame, Pattern* pattern) {
  // Used as the last step of both pattern calls. A tag goes out only when the result is still a
  // success, so a caller never holds the tag of a half-filled pattern.
  if (pattern == nullptr) return 0;
  if (frame.Result() == ZEM::ResultTypeSuccess) return static_cast<int>(pattern->GetTag());
  // The result is left alone, so the error that stopped the filling is the one the caller sees.
  pattern->Destroy();
  return 0;
}

}  // namespace

// The first inner array is the seed and the others are the occurrences, in order. With four inner
// arrays the count is 4, the seed is taken from index 0, and indices 1 to 3 are set one by one on
// the finished pattern.
int ImplementationObjectCreation::CreateCircularPattern(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& occurrences, const void*,
    bool closed, double angle, int axis, ZEM::ResultType* result) {
  return Guarded("CreateCircularPattern", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // A call that failed before, or an occurrence list without its seed, makes nothing.
    if (frame.Result() != ZEM::ResultTypeSuccess || occurrences.GetSize() == 0) {
      // Whatever error was there before is replaced by the general failure.
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Interaction* session = frame.GetSession();
    Reference* axisReference = nullptr;
    // The angle must be usable even for a closed pattern, which does not use it. The axis is
    // looked up last, so an unusable angle is reported first.
    if (frame.UnusableValues({angle}) || !OptionalReference(frame, axis, axisReference)) return 0;
    std::vector<Object*> seed = ObjectsOfTags(*session, occurrences[0]);
    const int count = occurrences.GetSize();
    // A closed pattern is made from the count and the axis alone, while an open one takes the
    // angle as well.
    CircularPattern* pattern =
        closed ? CircularPattern::CreateClosed(session, seed, count, axisReference)
               : CircularPattern::CreateOpen(session, seed, count, angle, axisReference);
    if (pattern == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Starts at 1 because the seed at 0 was handed over on creation. The first occurrence that
    // cannot be set ends the loop, and TagOrUndo then destroys the pattern.
    for (int i = 1; i < count && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
      std::vector<Object*> objects = ObjectsOfTags(*session, occurrences[i]);
      if (!pattern->SetOccurrence(objects, i)) frame.Result() = ZEM::ResultTypeFailure;
    }
    return TagOrUndo(frame, pattern);
  });
}

// Works like CreateCircularPattern, but the occurrences form a grid, and the pattern itself tells
// which inner array belongs to which grid position.
int ImplementationObjectCreation::CreateRectangularPattern(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& occurrences, int count1,
    int count2, double spacing1, double spacing2, int direction1, int direction2,
    ZEM::ResultType* result) {
  return Guarded("CreateRectangularPattern", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The grid is read from the occurrence list, one inner array per grid position: a list
    // shorter than the grid (or without its seed) is refused before any pattern is made, which
    // also keeps a hostile count from sizing the pattern.
    const int64_t columns = count1 > 1 ? count1 : 1;
    // A count of 1 or less, negative ones included, is read as a single row or column. The 64-bit
    // type keeps the product below exact: 50000 by 50000 is 2,500,000,000, which a 32-bit int
    // cannot hold, and a wrapped product could slip under the size of the list.
    const int64_t rows = count2 > 1 ? count2 : 1;
    // A grid of 3 by 4 needs at least 12 inner arrays. The test for an empty list is covered by
    // the product too, as that is never below 1, but it states the need for a seed outright.
    if (frame.Result() != ZEM::ResultTypeSuccess || occurrences.GetSize() == 0 ||
        columns * rows > occurrences.GetSize()) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Interaction* session = frame.GetSession();
    Reference* first = nullptr;
    Reference* second = nullptr;
    // The order decides which error is reported: the spacings first, then the first direction,
    // then the second. Either direction may be 0 for none.
    if (frame.UnusableValues({spacing1, spacing2}) ||
        !OptionalReference(frame, direction1, first) ||
        !OptionalReference(frame, direction2, second))
      return 0;
    std::vector<Object*> seed = ObjectsOfTags(*session, occurrences[0]);
    // The pattern gets the counts as the caller gave them; the values raised to 1 serve the size
    // test and the loops.
    RectangularPattern* pattern = RectangularPattern::Create(session, seed, count1, count2,
                                                             spacing1, spacing2, first, second);
    if (pattern == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // Both loops test the result, since leaving just the inner one would let the next row begin
    // after a failure.
    for (int j = 0; j < rows && frame.Result() == ZEM::ResultTypeSuccess; ++j)
      for (int i = 0; i < columns && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
        // The pattern numbers its own grid positions, and that number is the index into the
        // occurrence list. A number of 0 or less is skipped: 0 is the index of the seed, which the
        // pattern already has, and a negative one would index outside the list.
        const int k = pattern->GetOccurrenceNum(i, j);
        if (k <= 0) continue;
        std::vector<Object*> objects = ObjectsOfTags(*session, occurrences[k]);
        // The position is given by column and row, while the objects come from the running number
        // k; the two must stay in step.
        if (!pattern->SetOccurrence(objects, i, j)) frame.Result() = ZEM::ResultTypeFailure;
      }
    return TagOrUndo(frame, pattern);
  });
}

// Refuses the wrong kinds of entity and instance first, then makes the reference and returns its
// tag, or 0 when none was made.
int ImplementationSession::CreateReference(ZEM::SessionHandle* handle, int entity, int instance,
                                           ZEM::ResultType* result) {
  return Guarded("CreateReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // A reference stands on topology or geometry: a live tag of anything else (the partition, an
    // attribute or group, the session's own application item) is refused, not referenced.
    LXUtils& lx = session->GetLXUtils();
    // The first test limits the refusal to live tags. A tag that names no live entity is not
    // stopped here but goes on to Reference::Create, which is given the result to report through.
    if (lx.EntityIs(entity) && !lx.EntityIsTopol(entity) && !lx.EntityIsGeom(entity)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // An instance tag naming nothing, or another kind of object, is refused rather than cast.
    Instance* through = nullptr;
    // An instance of 0 means that the reference does not go through an instance, and through stays
    // null. Any other tag must be found, so a null pointer below can only mean that none was asked
    // for.
    if (instance != 0) {
      through = frame.Lookup(&TagManager::FindInstanceFromTag, instance);
      if (through == nullptr) return 0;
    }
    // Declared after the checks, so a refused call starts no timer and the lookup above is not
    // part of the timed stretch.
    ConfigureStageTimer timer(*session, kCreateReferenceInConfigureStage);
    // The creation reports straight into the frame's result, and no general failure is added for a
    // null answer.
    Reference* made = Reference::Create(session, entity, through, &frame.Result(), nullptr);
    return made != nullptr ? static_cast<int>(made->GetTag()) : 0;
  });
}

// ---- Sheet-metal constructions ----

int ImplementationObjectCreation::CreateBendConstruction(ZEM::SessionHandle* handle, int joint,
                                                         ZEM::ResultType* result) {
  // Passes three gates before it creates anything: the call must be allowed at this moment, the
  // joint must have an inner and an outer face, and connectorConstructionAllowed must agree. Each
  // refusal returns 0 with a result of its own.
  return Guarded("CreateBendConstruction", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    // Names the result for a missing session itself, as CreatePlateConstruction does, while the
    // other calls take the default.
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(joint);
    Interaction* session = frame.GetSession();
    // At API level 1 always; above it only from the host's construction callback in configure,
    // under the second algorithm, when the session allows callback bend constructions.
    bool allowed = ZEM::APISupport::GetApiLevel() == 1;
    // Becomes true only if the API level did not settle the matter. At level 1 it stays false even
    // when the call comes from within the callback, and connectorConstructionAllowed is told so.
    bool inCallback = false;
    if (!allowed && ConfigureInConstructionCallback(*session) != nullptr) {
      inCallback = true;
      const ConfigureOptions* options = session->GetConfigureOptions();
      // The three conditions must hold together; missing configure options, a different algorithm
      // or a session that does not allow such constructions each refuse the call.
      allowed = options != nullptr &&
                options->GetConfigureAlgorithm() == ZEM::ConfigureAlgorithm2 &&
                session->GetAllowCallbackBendConstructions();
    }
    if (!allowed) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    int32_t inner = 0, outer = 0;
    std::vector<int32_t> edges;
    // Both faces start at 0, so a query that finds nothing leaves the value that the test below
    // refuses.
    KWMUtils::JointAskInnerAndOuterFaces(session->GetVersion(), joint, inner, outer, edges);
    // connectorConstructionAllowed is asked last, so it sees just joints for which both faces were
    // found.
    if (inner == 0 || outer == 0 || !connectorConstructionAllowed(*session, joint, inCallback)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // An error that input processing left in the frame is looked at here for the first time and
    // goes out under its own code; the refusals above would have replaced it.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    BendConstruction* made = BendConstruction::Create(session, joint);
    if (made == nullptr) frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(made);
  });
}

// Needs no permission from the API level or the callback, unlike CreateBendConstruction; a missing
// session, a failed input and a failed creation are its ways to end without a plate construction.
int ImplementationObjectCreation::CreatePlateConstruction(ZEM::SessionHandle* handle, int plate,
                                                          ZEM::ResultType* result) {
  return Guarded("CreatePlateConstruction", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(plate);
    // Any error found so far, such as one from processing the tag, is reported as the general
    // failure.
    if (frame.Result() != ZEM::ResultTypeSuccess) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Interaction* session = frame.GetSession();
    // Declared outside the block that follows, since the pointer has to outlive the timer.
    PlateConstruction* made = nullptr;
    {
      // The inner block ends the timer's life as soon as the construction has been tried, so what
      // follows is not timed.
      ConfigureStageTimer timer(*session, kCreatePlateConstructionInConfigureStage);
      made = PlateConstruction::Create(session, plate);
    }
    if (made == nullptr) frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(made);
  });
}

namespace {

// The references of the tags, in order; a tag that names no reference gives null, kept in place.
std::vector<Reference*> ReferencesOrNull(const Interaction& session, const ZEM::Array<int>& tags) {
  // Null entries keep the later references at their own index: tags 4, 9, 6 with 9 unknown give
  // three entries with null in the middle. ReferencesOfTags, used by other calls, can refuse the
  // call instead, so the two must not be exchanged.
  std::vector<Reference*> references;
  references.reserve(static_cast<size_t>(tags.GetSize()));
  const TagManager* manager = session.GetTagManager();
  for (int i = 0; i < tags.GetSize(); ++i)
    references.push_back(manager != nullptr ? manager->FindReferenceFromTag(tags[i]) : nullptr);
  return references;
}

// Keeps the shape of the input: an empty inner array becomes an empty inner list and is not
// dropped.
std::vector<std::vector<Reference*>> ReferenceListsOrNull(
    const Interaction& session, const ZEM::Array<ZEM::Array<int>>& lists) {
  std::vector<std::vector<Reference*>> out;
  out.reserve(static_cast<size_t>(lists.GetSize()));
  for (int i = 0; i < lists.GetSize(); ++i) out.push_back(ReferencesOrNull(session, lists[i]));
  return out;
}

// Copies the tags as plain numbers, without looking up what they name; CreateCorner uses it
// because Corner::Create takes tags where the contour flange takes references.
std::vector<std::vector<int>> IntegerLists(const ZEM::Array<ZEM::Array<int>>& lists) {
  std::vector<std::vector<int>> out;
  out.reserve(static_cast<size_t>(lists.GetSize()));
  for (int i = 0; i < lists.GetSize(); ++i) out.push_back(FrontArrays::ToVector<int>(lists[i]));
  return out;
}

}  // namespace

// Turns the two nested arrays and the flat one into references and leaves their judgement to
// ContourFlange::Create, nulls included. An unknown tag is thus not refused by this method itself.
int ImplementationObjectCreation::CreateContourFlange(ZEM::SessionHandle* handle,
                                                      const ZEM::Array<ZEM::Array<int>>& first,
                                                      const ZEM::Array<ZEM::Array<int>>& second,
                                                      const ZEM::Array<int>& references, bool flag,
                                                      ZEM::ResultType* result) {
  return Guarded("CreateContourFlange", result, 0, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    ContourFlange* made = ContourFlange::Create(
        session, ReferenceListsOrNull(*session, first), ReferenceListsOrNull(*session, second),
        ReferencesOrNull(*session, references), flag, &frame.Result());
    // A reason given by the creation is kept. The general code is set only when nothing was made
    // and the result still claims success, so tag 0 never goes out with a success.
    if (made == nullptr && frame.Result() == ZEM::ResultTypeSuccess)
      frame.Result() = ZEM::ResultTypeObjectNotFound;
    return TagOf(made);
  });
}

// Looks through the session's contour flanges before it makes a system, but just for an entity
// that is a connector; other entities go straight to the creation.
int ImplementationObjectCreation::CreateCoordinateSystem(ZEM::SessionHandle* handle, int entity,
                                                         ZEM::ResultType* result) {
  return Guarded("CreateCoordinateSystem", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // A connector that a contour flange holds beyond its first column gets no system of its own.
    if (KWMUtils::ItemIsConnector(session->GetVersion(), entity))
      for (const ContourFlange* flange : session->GetContourFlanges())
        if (flange != nullptr && flange->GetColumnForRowConnector(entity) > 0) {
          // A column of 0 or less lets the connector through, so with 0 the call goes on and with
          // 1 it is refused. One flange that holds the connector further along is enough.
          frame.Result() = ZEM::ResultTypeObjectNotFound;
          return 0;
        }
    // Stops on an error from before, such as one from input processing, and passes it on
    // unchanged.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    CoordinateSystem* made = CoordinateSystem::Create(session, entity);
    if (made == nullptr) frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(made);
  });
}

// Hands the connector tags on as plain lists and the two references as pointers, and lets
// Corner::Create judge them.
int ImplementationObjectCreation::CreateCorner(ZEM::SessionHandle* handle,
                                               const ZEM::Array<ZEM::Array<int>>& first,
                                               const ZEM::Array<ZEM::Array<int>>& second,
                                               int reference1, int reference2, ZEM::CornerType type,
                                               ZEM::ResultType* result) {
  return Guarded("CreateCorner", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(first);
    frame.Inputs().ProcessInputLithocoreTags(second);
    if (frame.NoSession()) return 0;
    // The reset comes after the input processing, so an error recorded up to this point does not
    // stop the corner. Moved above the processing, it would no longer have that effect.
    frame.Result() = ZEM::ResultTypeSuccess;
    Interaction* session = frame.GetSession();
    // No corner is made from inside the host's construction callback.
    if (ZEM::APISupport::GetApiLevel() > 1 &&
        ConfigureInConstructionCallback(*session) != nullptr) {
      // At API level 1 the callback is not even asked about, so this refusal belongs to higher
      // levels alone.
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    TagManager* tags = session->GetTagManager();
    // The two references are looked up straight from the tag manager and not through the frame, so
    // an unknown tag records no error and reaches the creation as null.
    Reference* one = tags != nullptr ? tags->FindReferenceFromTag(reference1) : nullptr;
    Reference* two = tags != nullptr ? tags->FindReferenceFromTag(reference2) : nullptr;
    Corner* made = Corner::Create(session, IntegerLists(first), IntegerLists(second), one, two,
                                  type, &frame.Result());
    // Only a silent failure gets the general code; an error set by the creation stays.
    if (made == nullptr && frame.Result() == ZEM::ResultTypeSuccess)
      frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(made);
  });
}

// ---- Structure and relation objects ----

int ImplementationObjectCreation::CreateCoplaxisPlane(ZEM::SessionHandle* handle,
                                                      const ZEM::Array<int>& objects,
                                                      const ZEM::Position& point,
                                                      const ZEM::Direction& direction,
                                                      ZEM::ResultType* result) {
  return Guarded("CreateCoplaxisPlane", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    std::vector<Reference*> references;
    // The references are resolved before the numbers are checked, so when both are wrong the
    // caller hears of the reference. Point and direction go in separate lists because
    // UnusableInputs takes the two kinds apart.
    if (!ReferencesOfTags(frame, objects, references) ||
        frame.UnusableInputs({point.GetData()}, {direction.GetData()}))
      return 0;
    const Vec at(point.GetX(), point.GetY(), point.GetZ());
    // The direction must have passed UnusableInputs before it is turned into a Dir, so this line
    // may not move above that test.
    const Dir normal = Dir::FromVec(Vec(direction.GetX(), direction.GetY(), direction.GetZ()));
    return TagOf(
        CoplaxisPlane::Create(frame.GetSession(), references, at, normal, &frame.Result()));
  });
}

// Builds the member list in the caller's order. One member that cannot be resolved ends the call,
// so a class is never made from a part of its list.
int ImplementationObjectCreation::CreateEquivalenceClass(ZEM::SessionHandle* handle,
                                                         ZEM::EquivalenceClassType type,
                                                         const ZEM::Array<int>& members,
                                                         const ZEM::Array<int>* instances,
                                                         ZEM::ResultType* result) {
  return Guarded("CreateEquivalenceClass", result, 0, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    TagManager* tags = session->GetTagManager();
    std::vector<Object*> objects;
    for (int i = 0; i < members.GetSize() && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
      Object* member = tags != nullptr
                           ? dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(members[i]))
                           : nullptr;
      // A class seen through an instance stands in the class as a class reference.
      if (instances != nullptr && i < instances->GetSize() && (*instances)[i] != 0) {
        // With members 30 and 31 and instances 0 and 8, object 30 is taken as it is, while 31 must
        // be an equivalence class and is replaced by a reference to it through instance 8. An
        // instance array that is null or shorter than the members leaves the remaining members as
        // they are.
        auto* inner = dynamic_cast<EquivalenceClass*>(member);
        Instance* through = tags != nullptr ? tags->FindInstanceFromTag((*instances)[i]) : nullptr;
        member = inner != nullptr && through != nullptr
                     ? EquivalenceClassReference::Create(session, inner, through, &frame.Result())
                     : nullptr;
      }
      // An unknown tag, an object that is not a class but was given an instance, an unknown
      // instance and a reference that could not be made all end here with the same failure.
      if (member == nullptr) {
        frame.Result() = ZEM::ResultTypeFailure;
        return 0;
      }
      objects.push_back(member);
    }
    // The loop also ends when an error stands in the result, possibly before all members were
    // read, so the result is tested again before the class is made.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    return TagOf(EquivalenceClass::Create(session, type, objects, &frame.Result()));
  });
}

// Pairs the two sides by index: source i is mirrored to image i.
int ImplementationObjectCreation::CreateMirror(ZEM::SessionHandle* handle, int plane,
                                               const ZEM::Array<int>& sources,
                                               const ZEM::Array<int>& images,
                                               ZEM::ResultType* result) {
  return Guarded("CreateMirror", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // Lists of different length cannot be paired and are refused. An error from before is reported
    // as the same general failure.
    if (frame.Result() != ZEM::ResultTypeSuccess || sources.GetSize() != images.GetSize()) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Interaction* session = frame.GetSession();
    // The plane is required, unlike the axis of a pattern: a tag that finds no reference ends the
    // call.
    Reference* mirror = frame.Lookup(&TagManager::FindReferenceFromTag, plane);
    if (mirror == nullptr) return 0;
    // Unknown tags give null in place on either side, so the later pairs stay matched.
    std::vector<Object*> side1 = ObjectsOfTags(*session, sources);
    std::vector<Object*> side2 = ObjectsOfTags(*session, images);
    Mirror* made = Mirror::Create(session, mirror, side1, side2, &frame.Result());
    // Even if an object came back, its tag is withheld when the result is an error, so a nonzero
    // tag always comes with a success.
    return frame.Result() == ZEM::ResultTypeSuccess ? TagOf(made) : 0;
  });
}

// Sorts the tags by kind into bodies, profiles and sketches, each list in the order given, and
// makes the part from the three.
int ImplementationObjectCreation::CreatePart(ZEM::SessionHandle* handle,
                                             const ZEM::Array<int>& tags, ZEM::ResultType* result) {
  return Guarded("CreatePart", result, 0, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    std::vector<ZEMBody> bodies;
    std::vector<Profile*> profiles;
    std::vector<ThreeDSketch*> sketches;
    for (int i = 0; i < tags.GetSize(); ++i) {
      // Body tags are recognised by the toolkit and not by the object lookup, so they have to be
      // tested first. Without the continue below, a body would go on to that lookup.
      if (session->GetLXUtils().EntityIsBody(tags[i])) {
        bodies.emplace_back(tags[i]);
        continue;
      }
      // A tag that is neither a body nor an object of the session refuses the whole call before
      // any part is made.
      auto* object = frame.LookupAs<Object>(tags[i], ZEM::ResultTypeFailure);
      if (object == nullptr) return 0;
      // An object of any other kind is passed over without an error, so the part is made from the
      // rest.
      if (auto* profile = dynamic_cast<Profile*>(object))
        profiles.push_back(profile);
      else if (auto* sketch = dynamic_cast<ThreeDSketch*>(object))
        sketches.push_back(sketch);
    }
    // The three lists may be empty, also all at once, as for an empty tags array; whether a part
    // can be made from them is for the creation to say.
    Part* made = Part::Create(session, bodies, profiles, sketches);
    if (made == nullptr) frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(made);
  });
}

int ImplementationObjectCreation::CreateProfile(
    ZEM::SessionHandle* handle, const ZEM::Array<int>& wires, const ZEM::Position& position,
    const ZEM::Direction& normal, const ZEM::Direction& xDirection, ZEM::ResultType* result) {
  return Guarded("CreateProfile", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(wires);
    // The session test comes first in the condition, so the numbers are checked only when there is
    // a session. The position goes in the first list, and the normal and x direction together in
    // the second.
    if (frame.NoSession() ||
        frame.UnusableInputs({position.GetData()}, {normal.GetData(), xDirection.GetData()}))
      return 0;
    const Vec at(position.GetX(), position.GetY(), position.GetZ());
    const Dir up = Dir::FromVec(Vec(normal.GetX(), normal.GetY(), normal.GetZ()));
    const Dir x = Dir::FromVec(Vec(xDirection.GetX(), xDirection.GetY(), xDirection.GetZ()));
    // The wire tags are wrapped as bodies without a check of their kind, so the creation has to
    // report a wrong one through the result.
    return TagOf(
        Profile::Create(frame.GetSession(), BodiesOfTags(wires), at, up, x, &frame.Result()));
  });
}

int ImplementationObjectCreation::CreateSection(ZEM::SessionHandle* handle, int plane,
                                                ZEM::ResultType* result) {
  return Guarded("CreateSection", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The plane must name a reference; if it names none, the frame's lookup sets the result and no
    // section is tried.
    Reference* reference = frame.Lookup(&TagManager::FindReferenceFromTag, plane);
    if (reference == nullptr) return 0;
    Section* made = Section::Create(frame.GetSession(), reference);
    // A section that cannot be made is reported as not found, whereas most creations here report a
    // failure.
    if (made == nullptr) frame.Result() = ZEM::ResultTypeObjectNotFound;
    return TagOf(made);
  });
}

int ImplementationObjectCreation::CreateThreeDSketch(ZEM::SessionHandle* handle,
                                                     const ZEM::Array<int>& wires,
                                                     ZEM::ResultType* result) {
  return Guarded("CreateThreeDSketch", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(wires);
    if (frame.NoSession()) return 0;
    // A null answer gives tag 0 and no code of its own, so the reason has to come from the
    // creation.
    return TagOf(ThreeDSketch::Create(frame.GetSession(), BodiesOfTags(wires), &frame.Result()));
  });
}

// Resolves the references, checks the position, and tells from a change of the result whether the
// creation gave a reason for failing.
int ImplementationObjectCreation::CreateVirtualVertex(ZEM::SessionHandle* handle,
                                                      const ZEM::Array<int>& references,
                                                      const double* position,
                                                      ZEM::ResultType* result) {
  return Guarded("CreateVirtualVertex", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    std::vector<Reference*> held;
    if (!ReferencesOfTags(frame, references, held) || frame.UnusableInputs({position})) return 0;
    // The result before the creation is remembered because it need not be a success at this point;
    // a comparison with success would not tell an older error from a new one.
    const ZEM::ResultType before = frame.Result();
    VirtualVertex* made = VirtualVertex::Create(frame.GetSession(), held, position, frame.Result());
    // If the result was a success and the creation returns null without changing it, the general
    // failure is set; if the creation wrote a different code, that code stays.
    if (made == nullptr && frame.Result() == before) frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(made);
  });
}

// Makes nothing when an error already stands, and returns a tag only if the result is still a
// success after the creation.
int ImplementationObjectCreation::CreateWrapCut(ZEM::SessionHandle* handle,
                                                const ZEM::Array<int>& references,
                                                ZEM::ResultType* result) {
  return Guarded("CreateWrapCut", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // An earlier error goes out as the general failure, whatever its own code was.
    if (frame.Result() != ZEM::ResultTypeSuccess) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    std::vector<Reference*> held;
    if (!ReferencesOfTags(frame, references, held)) return 0;
    WrapCut* made = WrapCut::Create(frame.GetSession(), held, &frame.Result());
    // The object alone is not enough: when the creation set an error, 0 is returned even if a
    // pointer came back.
    return frame.Result() == ZEM::ResultTypeSuccess ? TagOf(made) : 0;
  });
}

// ---- Rules ----

namespace {

// A missing direction becomes the zero vector. A given one goes through Dir first, so callers
// check its numbers with UnusableInputs before they come here.
Vec DirectionOrZero(const ZEM::Direction* direction) {
  if (direction == nullptr) return Vec(0, 0, 0);
  return Dir::FromVec(Vec(direction->GetX(), direction->GetY(), direction->GetZ()));
}

// A late rule is made between configure and start, on references none of whose entities the
// configured edit replaces (1 otherwise).
int MakeLateRule(ImplementationFrame& frame, ZEM::RuleType type,
                 std::vector<Reference*>& references, const ZEM::Position* point) {
  Interaction* session = frame.GetSession();
  // The loop does not stop at the first replaced entity, but one is enough: the result, once set,
  // refuses the rule after the loop.
  for (const Reference* reference : references)
    if (session->HasEntityReplacement(reference->GetEntityTag()))
      frame.Result() = ZEM::ResultTypeObjectNotFound;
  // This also stops on an error that stood in the frame before the loop, which then goes out
  // unchanged.
  if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
  // A missing point is handed on as the origin, so the rule cannot tell it from a point given as
  // 0, 0, 0.
  const Vec at = point != nullptr ? Vec(point->GetX(), point->GetY(), point->GetZ()) : Vec(0, 0, 0);
  return TagOf(Rule::CreateLateRule(session, references, type, at, frame.Result()));
}

// The shared last step of both rule calls, so a rule on one reference and a rule on a list are
// made with the same fixed state and flags. The creation reports into the frame's result, and a
// null answer becomes tag 0.
int MakeRule(ImplementationFrame& frame, ZEM::RuleType type, std::vector<Reference*>& references,
             const ZEM::Direction* direction) {
  return TagOf(Rule::Create(frame.GetSession(), references, type, ZEM::RuleStateApply,
                            DirectionOrZero(direction), false, true, frame.Result()));
}

}  // namespace

// Sets the result to success at the start, while CreateLateRuleOnReference does not, so there an
// error still in the frame stops MakeLateRule.
int ImplementationObjectCreation::CreateLateRule(ZEM::SessionHandle* handle, ZEM::RuleType type,
                                                 const ZEM::Array<int>& references,
                                                 const ZEM::Position* point,
                                                 ZEM::ResultType* result) {
  return Guarded("CreateLateRule", result, 0, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    std::vector<Reference*> held;
    // The point is optional, and its data is read only when a pointer was given. Both checks must
    // pass before MakeLateRule, which reads the entity tag of each reference.
    if (!ReferencesOfTags(frame, references, held) ||
        (point != nullptr && frame.UnusableInputs({point->GetData()})))
      return 0;
    return MakeLateRule(frame, type, held, point);
  });
}

int ImplementationObjectCreation::CreateLateRuleOnReference(ZEM::SessionHandle* handle,
                                                            ZEM::RuleType type, int reference,
                                                            const ZEM::Position* point,
                                                            ZEM::ResultType* result) {
  return Guarded("CreateLateRuleOnReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Reference* held = frame.Lookup(&TagManager::FindReferenceFromTag, reference);
    // A reference that was not found is tested first, so the point is not checked for a call that
    // is already refused.
    if (held == nullptr || (point != nullptr && frame.UnusableInputs({point->GetData()}))) return 0;
    // Wrapped in a list of one, so the replacement test and the creation are the same as for
    // CreateLateRule.
    std::vector<Reference*> references{held};
    return MakeLateRule(frame, type, references, point);
  });
}

int ImplementationObjectCreation::CreateRule(ZEM::SessionHandle* handle, ZEM::RuleType type,
                                             const ZEM::Array<int>& references,
                                             const ZEM::Direction* direction,
                                             ZEM::ResultType* result) {
  return Guarded("CreateRule", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // A session whose profile solver type is 0 takes no rules. The test stands before the
    // references are looked at, so such a session answers not applicable even for an empty list.
    if (frame.GetSession()->GetProfileSolverType() == 0) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    // A rule needs at least one reference. CreateLateRule has no such test of its own and passes
    // an empty list on.
    if (references.GetSize() == 0) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<Reference*> held;
    // The direction goes in the second list of UnusableInputs, the one for directions, and the
    // first list stays empty. Null is allowed and later becomes the zero vector in
    // DirectionOrZero.
    if (!ReferencesOfTags(frame, references, held) ||
        (direction != nullptr && frame.UnusableInputs({}, {direction->GetData()})))
      return 0;
    return MakeRule(frame, type, held, direction);
  });
}

int ImplementationObjectCreation::CreateRuleOnReference(ZEM::SessionHandle* handle,
                                                        ZEM::RuleType type, int reference,
                                                        const ZEM::Direction* direction,
                                                        ZEM::ResultType* result) {
  return Guarded("CreateRuleOnReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The same solver gate as in CreateRule; the two must be changed together, or a rule could be
    // made through one call and refused through the other.
    if (frame.GetSession()->GetProfileSolverType() == 0) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    Reference* held = frame.Lookup(&TagManager::FindReferenceFromTag, reference);
    // The null test guards MakeRule, which would otherwise get a list holding a null reference;
    // the direction is read only when one was given.
    if (held == nullptr ||
        (direction != nullptr && frame.UnusableInputs({}, {direction->GetData()})))
      return 0;
    std::vector<Reference*> references{held};
    return MakeRule(frame, type, references, direction);
  });
}

}  // namespace ZEMUNIT015
