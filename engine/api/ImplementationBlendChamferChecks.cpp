// Table-A checks of blend and chamfer records. Each finds the session of its interface object
// (none: 1 and nothing else), clears the result and lets the first refusal store its code;
// later records are not looked at.
#include "api/ImplementationBlendChamferChecks.h"

#include <zem/Interface.h>
#include <zem/InterfaceManager.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/TableAForms.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/EntityIdentifyChamfersOptions.h"
#include "finders/patterns/FeatureFinder.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

using tablea::Cleared;
using tablea::kAccepted;
using tablea::kRefused;

// The owning body, a toolkit construction body standing for the body it belongs to.
ZEMBody OwningBody(ZEM::Version version, int32_t entity) {
  // Both sides of the body comparisons below come through here, so a face on a construction body
  // matches one on the body it belongs to.
  return ZEMBody::FromEntityResolvingConstructions(version, entity, nullptr, nullptr);
}

// The negated comparison also refuses NaN, which a test for "less than or equal to zero" would let
// pass. An empty array is accepted.
bool ParametersPositive(const ZEM::Array<double>& parameters) {
  for (int i = 0; i < parameters.GetSize(); ++i)
    if (!(parameters[i] > 0.0)) return false;
  return true;
}

// Looks at the inner arrays only: an outer array of size 0 gives false, so a caller that wants at
// least one group must test that itself.
template <class T>
bool AnyEmpty(const ZEM::Array<ZEM::Array<T>>& arrays) {
  for (int i = 0; i < arrays.GetSize(); ++i)
    if (arrays[i].GetSize() == 0) return true;
  return false;
}

bool OrientationIsSide(ZEM::BlendOrientationType type) {
  return type == ZEM::BlendOrientationTypeInFront || type == ZEM::BlendOrientationTypeBehind;
}

// Which of the two strict rule sets runs: the usage one accepts 0 and edges as unders and asks
// the front for each under; the partition one wants faces and asks for their partitions.
enum class UnderCheck { EntityUsage, PartitionUsage };

// The strict rules of one record, against the body of the call's first blend face.
void CheckStrictBlend(ZEM::Interface* iface, Interaction& session, const ZEM::BlendData& blend,
                      const ZEMBody& callBody, UnderCheck mode, ZEM::ResultType& code) {
  LXUtils& lx = session.GetLXUtils();
  const ZEM::Version version = session.GetInterfaceVersion();
  const int32_t face = blend.GetBlendFace();
  // The kind test comes first, so the body is asked only for a tag known to be a face. Comparing
  // with the first record's body ties the whole call to one body.
  if (!lx.EntityIsFace(face) || !(OwningBody(version, face) == callBody)) {
    code = kRefused;
    return;
  }
  const ZEM::Array<ZEM::Array<int>>& unders = blend.GetBlendUnders();
  if (unders.GetSize() < 2 || unders.GetSize() > 3 || AnyEmpty(unders)) {
    code = kRefused;
    return;
  }
  for (int i = 0; i < unders.GetSize(); ++i)
    for (int j = 0; j < unders[i].GetSize(); ++j) {
      const int32_t under = unders[i][j];
      // A zero under skips the kind and body tests here and the front's check further down. In
      // partition mode it gets no exemption and meets the face test like any other tag.
      if (mode == UnderCheck::EntityUsage && under == 0) continue;
      const bool kindAccepted =
          lx.EntityIsFace(under) || (mode == UnderCheck::EntityUsage && lx.EntityIsEdge(under));
      if (!kindAccepted || !(OwningBody(version, under) == callBody)) {
        code = kRefused;
        return;
      }
    }
  // The front is asked only once kinds and bodies fit, so a wrong kind gives kRefused while a
  // usage problem keeps the front's own code.
  code = ZEM::InterfaceManager::CheckEntityForInteractionUsage(session.GetTag(), face);
  if (code != kAccepted) return;
  if (mode == UnderCheck::EntityUsage) {
    // Both loop conditions watch the code, so the first under the front turns down ends the walk
    // and its code is the one that stays.
    for (int i = 0; i < unders.GetSize() && code == kAccepted; ++i)
      for (int j = 0; j < unders[i].GetSize() && code == kAccepted; ++j)
        if (unders[i][j] != 0)
          code = ZEM::InterfaceManager::CheckEntityForInteractionUsage(session.GetTag(),
                                                                       unders[i][j]);
  } else {
    // The answer goes straight into the code, so the one test below serves both modes.
    Implementation::ValidateEntityArrayArrayPartitionUsage(iface, unders, &code);
  }
  if (code != kAccepted) return;
  if (blend.GetBlendCrossSectionType() != ZEM::BlendCrossSectionTypeConic) {
    code = kRefused;
    return;
  }
  const ZEM::Array<ZEM::BlendOrientationType>& orientations = blend.GetBlendOrientationTypes();
  // The orientation count follows from the under count: three under groups take none, two take
  // exactly two, each in front or behind. Two groups with one orientation, or three groups with
  // two, are refused.
  const bool orientationsFit =
      (orientations.GetSize() == 0 && unders.GetSize() == 3) ||
      (orientations.GetSize() == 2 && unders.GetSize() == 2 && OrientationIsSide(orientations[0]) &&
       OrientationIsSide(orientations[1]));
  if (!orientationsFit) {
    code = kRefused;
    return;
  }
  // A parameter type out of range refuses, but the later tests still run.
  const ZEM::BlendParameterType type = blend.GetBlendPararmeterType();
  if (type != ZEM::BlendParameterTypeFaceOffset && type != ZEM::BlendParameterTypeNone)
    code = kRefused;
  const ZEM::Array<double>& parameters = blend.GetBlendParameters();
  // Only an exact pair is compared: 2.0 and 2.0 pass, 2.0 and 2.5 are refused. One parameter, or
  // three, skip this test and need only be positive.
  if (parameters.GetSize() == 2 && !DoubleEqual(parameters[0], parameters[1], 1e-8)) {
    code = kRefused;
    return;
  }
  // This can add a refusal but never lifts one, so a refusal from the parameter type above
  // survives to the end.
  if (!ParametersPositive(parameters) || blend.GetBlendConvexityType() > 2) code = kRefused;
}

void CheckStrictBlends(ZEM::Interface* iface, Interaction& session,
                       const ZEM::Array<ZEM::BlendData>& blends, UnderCheck mode,
                       ZEM::ResultType& code) {
  // No records leaves the code as it was, and the first record is read just below, so this return
  // must come first. Entry points that refuse an empty array test for it before calling.
  if (blends.GetSize() == 0) return;
  const ZEMBody callBody = OwningBody(session.GetInterfaceVersion(), blends[0].GetBlendFace());
  for (int i = 0; i < blends.GetSize() && code == kAccepted; ++i)
    CheckStrictBlend(iface, session, blends[i], callBody, mode, code);
}

// What the front answers on the session's use of the face.
ZEM::ResultType FaceUsage(const Interaction& session, int32_t face) {
  return ZEM::InterfaceManager::CheckEntityForInteractionUsage(session.GetTag(), face);
}

// The chamfer rules of one record.
void CheckChamfer(Interaction& session, const ZEM::ChamferData& chamfer, ZEM::ResultType& code) {
  LXUtils& lx = session.GetLXUtils();
  const int32_t face = chamfer.GetChamferFace();
  // The order matters: the analytic question is put only to a tag already known to be a face.
  if (!lx.EntityIsFace(face) || !lx.FaceIsAnalytic(face)) {
    code = kRefused;
    return;
  }
  code = FaceUsage(session, face);
  if (code != kAccepted) return;
  const ZEM::ChamferType type = chamfer.GetChamferType();
  // The comparison takes the vertex type as the highest accepted value, so a type numbered above
  // it is refused here.
  if (type > ZEM::ChamferTypeVertex) {
    code = kRefused;
    return;
  }
  const ZEM::Array<ZEM::Array<int>>& unders = chamfer.GetUnders();
  const ZEM::Array<ZEM::ChamferOrientationType>& orientations = chamfer.GetOrientations();
  // A vertex chamfer carries no orientations, other types one per under group. With the parameter
  // rule at the end, a vertex chamfer with three unders needs 0 orientations and 0 parameters, and
  // another type with two unders needs 2 and 2.
  const int expectedOrientations = type == ZEM::ChamferTypeVertex ? 0 : unders.GetSize();
  if (unders.GetSize() < 1 || orientations.GetSize() != expectedOrientations) {
    code = kRefused;
    return;
  }
  for (int i = 0; i < unders.GetSize(); ++i) {
    // Each group must hold exactly one face: the groups {12} and {15} pass the size test, a single
    // group {12, 15} does not.
    if (unders[i].GetSize() != 1 || !lx.EntityIsFace(unders[i][0])) {
      code = kRefused;
      return;
    }
    // Usage is asked before the analytic test, so an under that fails both reports the front's
    // code. For the chamfer face above the order is the other way round, and kRefused wins.
    code = FaceUsage(session, unders[i][0]);
    if (code != kAccepted) return;
    if (!lx.FaceIsAnalytic(unders[i][0])) {
      code = kRefused;
      return;
    }
  }
  // Each orientation must be in range and equal to the first, so a record cannot mix sides. For a
  // vertex chamfer the array is empty and the loop does nothing.
  for (int i = 0; i < orientations.GetSize(); ++i)
    if (orientations[i] > ZEM::ChamferOrientationTypeSide1 || orientations[i] != orientations[0]) {
      code = kRefused;
      return;
    }
  // Only the number of parameters is tested; their values are not read.
  const int expectedParameters = type == ZEM::ChamferTypeVertex ? 0 : 2;
  if (chamfer.GetParams().GetSize() != expectedParameters) code = kRefused;
}

// Copies the groups in order into the vector form that CompareUndersAndOrientations takes, so a
// front record can be compared with an identified chamfer.
std::vector<std::vector<int>> UnderVectors(const ZEM::Array<ZEM::Array<int>>& unders) {
  std::vector<std::vector<int>> out;
  for (int i = 0; i < unders.GetSize(); ++i) out.push_back(FrontArrays::ToVector<int>(unders[i]));
  return out;
}

// A template because it serves both the front's array and a std::vector. They share indexing but
// not the call for their size, so the caller passes the size, which must not exceed the real one.
template <class Orientation>
std::vector<int> OrientationInts(const Orientation& orientations, int size) {
  std::vector<int> out;
  for (int i = 0; i < size; ++i) out.push_back(static_cast<int>(orientations[i]));
  return out;
}

// Every record agrees with the chamfer that the engine identifies for its face.
void CheckAgainstIdentification(Interaction& session,
                                const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& groups,
                                ZEM::ResultType& code) {
  // The faces of all groups go to the engine in one call. The grouping itself is not compared
  // afterwards, only each record with the chamfer found for its face.
  std::vector<int32_t> faces;
  for (int g = 0; g < groups.GetSize(); ++g)
    for (int i = 0; i < groups[g].GetSize(); ++i) faces.push_back(groups[g][i].GetChamferFace());
  EntityIdentifyChamfersOptions options = session.GetDefaultEntityIdentifyChamfersOptions();
  std::vector<std::vector<ChamferDataUnit>> chains;
  session.EntityIdentifyChamfers(faces, ZEM::ChamferIdentifyTypeWithinEntities, options, nullptr,
                                 &chains, &code);
  if (code != kAccepted) return;
  // Maps a chamfer face to its chain and its position there: face 40 at the start of the second
  // chain is stored as {1, 0}. If a face turned up twice, the later place would replace the
  // earlier one.
  std::map<int32_t, std::pair<std::size_t, std::size_t>> places;
  for (std::size_t c = 0; c < chains.size(); ++c)
    for (std::size_t p = 0; p < chains[c].size(); ++p)
      places[chains[c][p].GetChamferEntity()] = {c, p};
  for (int g = 0; g < groups.GetSize(); ++g)
    for (int i = 0; i < groups[g].GetSize(); ++i) {
      const ZEM::ChamferData& record = groups[g][i];
      const auto place = places.find(record.GetChamferFace());
      // The engine identified no chamfer for this face, so there is nothing the record could agree
      // with.
      if (place == places.end()) {
        code = kRefused;
        return;
      }
      const ChamferDataUnit& found = chains[place->second.first][place->second.second];
      const ZEM::Array<ZEM::ChamferOrientationType>& orientations = record.GetOrientations();
      const std::vector<ZEM::ChamferOrientationType>& foundOrientations = found.GetOrientations();
      // The counts are compared first, so the vectors for the full comparison are built only when
      // the sizes agree.
      if (static_cast<std::size_t>(record.GetUnders().GetSize()) != found.GetUnders().size() ||
          static_cast<std::size_t>(orientations.GetSize()) != foundOrientations.size() ||
          !Implementation::CompareUndersAndOrientations(
              UnderVectors(record.GetUnders()),
              OrientationInts(orientations, orientations.GetSize()), found.GetUnders(),
              OrientationInts(foundOrientations, static_cast<int>(foundOrientations.size())))) {
        code = kRefused;
        return;
      }
    }
}

// The two-under rules of one record.
void CheckTwoUnderChamfer(Interaction& session, const ZEM::ChamferData& chamfer,
                          ZEM::ResultType& code) {
  const ZEM::Array<ZEM::Array<int>>& unders = chamfer.GetUnders();
  // Exactly two groups of one tag each. The comparison at the end reads the first tag of both
  // groups and relies on this test.
  if (unders.GetSize() != 2 || unders[0].GetSize() != 1 || unders[1].GetSize() != 1) {
    code = kRefused;
    return;
  }
  const ZEM::Array<ZEM::ChamferOrientationType>& orientations = chamfer.GetOrientations();
  // The size test keeps both reads in range. Since the two orientations are equal, the first one
  // speaks for both below.
  if (orientations.GetSize() != 2 || orientations[0] != orientations[1]) {
    code = kRefused;
    return;
  }
  const int32_t face = chamfer.GetChamferFace();
  // A face that the session takes for a profile wire entity is accepted only with the profile edge
  // orientation; for other faces this test sets no condition.
  if (session.IsProfileWireEntity(face, nullptr) &&
      orientations[0] != ZEM::ChamferOrientationTypeProfileEdge) {
    code = kRefused;
    return;
  }
  if (chamfer.GetParams().GetSize() != 2) {
    code = kRefused;
    return;
  }
  FeatureFinder finder(session);
  FeatureFinder::ChamferChains chains;
  finder.IdentifyChamfers(session, {face}, ZEM::ChamferIdentifyTypeWithinEntities, {}, chains, code);
  // Counts across all chains, because the one face asked about must give exactly one chamfer. Two
  // units in one chain and one unit in each of two chains are both refused.
  std::size_t identified = 0;
  const ChamferDataUnit* found = nullptr;
  for (const std::vector<ChamferDataUnit*>& chain : chains)
    for (const ChamferDataUnit* unit : chain) {
      ++identified;
      found = unit;
    }
  // Tested before the count, so a failed identification keeps its own code instead of turning into
  // kRefused.
  if (code != kAccepted) return;
  if (identified != 1 || found == nullptr) {
    code = kRefused;
    return;
  }
  std::vector<int32_t> flat;
  found->GetFlatUnders(flat);
  // A set makes the order of the unders irrelevant: for given unders 7 and 9, identified unders 9,
  // 7 pass and 7, 8 are refused. Only the first two identified unders are looked at, and the size
  // test guards those reads.
  const std::set<int32_t> given{unders[0][0], unders[1][0]};
  if (flat.size() < 2 || given.count(flat[0]) == 0 || given.count(flat[1]) == 0) code = kRefused;
}

}  // namespace

// Accepts when each cap names a face as its blend, an edge or a vertex as its capping entity, and
// keep or delete as its type. The first cap that does not stores the inconsistent data code, not
// kRefused. An empty array leaves the cleared result.
void ImplementationBlendChamferChecks::ValidateBlendCaps(ZEM::Interface* iface,
                                                         const ZEM::Array<ZEM::BlendCapData>& caps,
                                                         ZEM::ResultType* result) {
  // Guarded must return a value, so this void entry point passes int with 0 as a filler; the
  // outcome travels through the result pointer alone.
  Guarded<int>("ValidateBlendCaps", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      LXUtils& lx = session.GetLXUtils();
      for (int i = 0; i < caps.GetSize(); ++i) {
        const ZEM::BlendCapData& cap = caps[i];
        const int32_t capping = cap.GetCappingEntityTag();
        if (!lx.EntityIsFace(cap.GetBlendTag()) ||
            !(lx.EntityIsEdge(capping) || lx.EntityIsVertex(capping)) ||
            (cap.GetDeleteType() != ZEM::BlendCapDeleteTypeKeep &&
             cap.GetDeleteType() != ZEM::BlendCapDeleteTypeDelete)) {
          code = ZEM::ResultTypeInconsistentFeatureData;
          return;
        }
      }
    });
    return 0;
  });
}

// The looser rule set, which returns its code instead of storing it. Unlike CheckStrictBlend it
// does not ask the front about usage, does not tie the orientation count to the under count and
// does not compare a pair of parameters with each other. Edges are refused as unders, and so is an
// empty array.
ZEM::ResultType ImplementationBlendChamferChecks::ValidateBlendDataArray(
    Interaction& session, const ZEM::Array<ZEM::BlendData>& blends) {
  if (blends.GetSize() == 0) return kRefused;
  LXUtils& lx = session.GetLXUtils();
  const ZEM::Version version = session.GetVersion();
  const ZEMBody callBody = OwningBody(version, blends[0].GetBlendFace());
  const auto onCallBody = [&](int32_t face) {
    return lx.EntityIsFace(face) && OwningBody(version, face) == callBody;
  };
  for (int b = 0; b < blends.GetSize(); ++b) {
    const ZEM::BlendData& blend = blends[b];
    if (!onCallBody(blend.GetBlendFace())) return kRefused;
    const ZEM::Array<ZEM::Array<int>>& unders = blend.GetBlendUnders();
    if (unders.GetSize() < 2 || unders.GetSize() > 3) return kRefused;
    // Zero unders are passed over, and an empty group passes too because the inner loop has
    // nothing to test.
    for (int i = 0; i < unders.GetSize(); ++i)
      for (int j = 0; j < unders[i].GetSize(); ++j)
        if (unders[i][j] != 0 && !onCallBody(unders[i][j])) return kRefused;
    const ZEM::Array<ZEM::BlendOrientationType>& orientations = blend.GetBlendOrientationTypes();
    // Only the kind of each orientation counts, not how many there are: two under groups with no
    // orientations pass here but fail the strict rules.
    for (int i = 0; i < orientations.GetSize(); ++i)
      if (!OrientationIsSide(orientations[i])) return kRefused;
    const ZEM::BlendParameterType type = blend.GetBlendPararmeterType();
    if (blend.GetBlendCrossSectionType() != ZEM::BlendCrossSectionTypeConic ||
        (type != ZEM::BlendParameterTypeFaceOffset && type != ZEM::BlendParameterTypeNone) ||
        !ParametersPositive(blend.GetBlendParameters()) || blend.GetBlendConvexityType() > 2)
      return kRefused;
  }
  return kAccepted;
}

// Has no guard of its own, so an exception goes on to the caller; ValidateDefinedBlends calls it
// from inside its guarded body.
void ImplementationBlendChamferChecks::ValidateBlendDataArrayPartitions(
    ZEM::Interface* iface, const ZEM::Array<ZEM::BlendData>& blends, ZEM::ResultType* result) {
  Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
    CheckStrictBlends(iface, session, blends, UnderCheck::PartitionUsage, code);
  });
}

// The strict rules in the mode that lets edges and 0 stand as unders. An empty array is accepted,
// unlike in the candidate and defined checks below.
void ImplementationBlendChamferChecks::ValidateBlendDataArrayUsage(
    ZEM::Interface* iface, const ZEM::Array<ZEM::BlendData>& blends, ZEM::ResultType* result) {
  Guarded<int>("ValidateBlendDataArrayUsage", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      CheckStrictBlends(iface, session, blends, UnderCheck::EntityUsage, code);
    });
    return 0;
  });
}

void ImplementationBlendChamferChecks::ValidateCandidateBlends(
    ZEM::Interface* iface, const ZEM::Array<ZEM::BlendData>& blends, int trailing,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateCandidateBlends", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (blends.GetSize() == 0) {
        code = kRefused;
        return;
      }
      code = ValidateBlendDataArray(session, blends);
      // A non-zero trailing value refuses even when the records were accepted.
      if (code == kAccepted && trailing != 0) code = kRefused;
    });
    return 0;
  });
}

void ImplementationBlendChamferChecks::ValidateDefinedBlends(
    ZEM::Interface* iface, const ZEM::Array<ZEM::BlendData>& blends, int trailing,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateDefinedBlends", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      // This test must stay ahead of the call below, because the partition check accepts an empty
      // array.
      if (blends.GetSize() == 0) {
        code = kRefused;
        return;
      }
      ValidateBlendDataArrayPartitions(iface, blends, &code);
      // The trailing value is looked at only after the records pass, so with a bad record and a
      // trailing 1 the record's code is the one reported.
      if (code == kAccepted && trailing != 0) code = kRefused;
    });
    return 0;
  });
}

void ImplementationBlendChamferChecks::ValidateEachBlendLabelledFace(ZEM::Interface* iface,
                                                                     const ZEM::Array<int>& faces,
                                                                     int trailing,
                                                                     ZEM::ResultType* result) {
  Guarded<int>("ValidateEachBlendLabelledFace", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      if (trailing != 0 || faces.GetSize() == 0) {
        code = kRefused;
        return;
      }
      LXUtils& lx = session.GetLXUtils();
      for (int i = 0; i < faces.GetSize(); ++i)
        if (!lx.EntityIsFace(faces[i]) || !session.EntityIsBlendLabelledOnly(faces[i])) {
          code = kRefused;
          return;
        }
    });
    return 0;
  });
}

void ImplementationBlendChamferChecks::ValidateChamferData(ZEM::Interface* iface,
                                                           const ZEM::ChamferData& chamfer,
                                                           ZEM::ResultType* result) {
  Guarded<int>("ValidateChamferData", result, 0, [&] {
    Cleared(iface, result,
            [&](Interaction& session, ZEM::ResultType& code) { CheckChamfer(session, chamfer, code); });
    return 0;
  });
}

void ImplementationBlendChamferChecks::ValidateChamferDataArray(
    ZEM::Interface* iface, const ZEM::Array<ZEM::ChamferData>& chamfers, ZEM::ResultType* result) {
  Guarded<int>("ValidateChamferDataArray", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      // The loop stops at the first refused record, so the next call cannot overwrite its code. An
      // empty array is accepted.
      for (int i = 0; i < chamfers.GetSize() && code == kAccepted; ++i)
        CheckChamfer(session, chamfers[i], code);
    });
    return 0;
  });
}

void ImplementationBlendChamferChecks::ValidateChamferDataGroups(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& groups,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateChamferDataGroups", result, 0, [&] {
    Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
      // Refuses a group without records, but a call with no groups passes this test and goes on.
      if (AnyEmpty(groups)) {
        code = kRefused;
        return;
      }
      // Each record must meet its own rules first, so identification runs only on analytic faces
      // that the front lets the session use.
      for (int g = 0; g < groups.GetSize() && code == kAccepted; ++g)
        for (int i = 0; i < groups[g].GetSize() && code == kAccepted; ++i)
          CheckChamfer(session, groups[g][i], code);
      if (code == kAccepted) CheckAgainstIdentification(session, groups, code);
    });
    return 0;
  });
}

void ImplementationBlendChamferChecks::ValidateChamferDataGroupsUnique(
    ZEM::Interface* iface, const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& groups,
    ZEM::ResultType* result) {
  Guarded<int>("ValidateChamferDataGroupsUnique", result, 0, [&] {
    Cleared(iface, result, [&](Interaction&, ZEM::ResultType& code) {
      if (groups.GetSize() == 0 || AnyEmpty(groups)) {
        code = kRefused;
        return;
      }
      // Each call clears the code it is given before checking, so the loop must end at the first
      // refusal or the next record would wipe it out.
      for (int g = 0; g < groups.GetSize() && code == kAccepted; ++g)
        for (int i = 0; i < groups[g].GetSize() && code == kAccepted; ++i)
          ValidateChamferDataTwoUnders(iface, groups[g][i], &code);
      if (code != kAccepted) return;
      // Repeats are looked for across all groups: face 40 in the first group and again in the
      // third gives the repeated entity code. This runs last, so a record that breaks its own
      // rules is reported ahead of a repeat.
      std::set<int32_t> faces;
      for (int g = 0; g < groups.GetSize(); ++g)
        for (int i = 0; i < groups[g].GetSize(); ++i)
          if (!faces.insert(groups[g][i].GetChamferFace()).second) {
            code = ZEM::ResultTypeRepeatedEntity;
            return;
          }
    });
    return 0;
  });
}

// Unguarded like the partition check: an exception passes to the caller, and
// ValidateChamferDataGroupsUnique makes this call under its own guard.
void ImplementationBlendChamferChecks::ValidateChamferDataTwoUnders(
    ZEM::Interface* iface, const ZEM::ChamferData& chamfer, ZEM::ResultType* result) {
  Cleared(iface, result, [&](Interaction& session, ZEM::ResultType& code) {
    CheckTwoUnderChamfer(session, chamfer, code);
  });
}

}  // namespace ZEMUNIT015
