/*
 * Decides whether a set of references may carry a given relation or rule. Each analyser
 * constructor here builds the list of ReferenceInfo records and then runs Analyse, which groups
 * the records by body, instance or neither and fills the counts, flags and index sets. The
 * validity tests are const and read those results, stopping at the first refusal. The index sets
 * hold positions in the record list, so its order matters, and records changed after Analyse would
 * no longer match them. Free predicates on single references close the code.
 */
#include "model/structure/ReferenceAnalyser.h"

#include <lithocore/lx.h>

#include <map>
#include <tuple>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

namespace {
// The geometry kind of a reference that heads no equivalence class.
constexpr int kNoKind = 500;
// Negative, so it equals no index in the loop of IndicesWithin, which starts at 0, and no
// reference is exempt.
constexpr int kNoExemptIndex = -1;
// The third reference of these types gives a direction, a plane or an axis.
constexpr int kThirdReference = 2;

// The number of references a relation type takes, and whether more are allowed.
struct Count {
  int references;
  bool atLeast;
};

Count RelationReferenceCount(ZEM::RelationType type) {
  switch (type) {
    case ZEM::RelationTypeDirectedDistance:
    case ZEM::RelationTypePlanarAngle:
    case ZEM::RelationTypeSymmetric:
    case ZEM::RelationTypeCoPlaxis:
    case ZEM::RelationTypeMidPoint:
      return {3, false};
    case ZEM::RelationTypeHalfAngle:
    case ZEM::RelationTypeRadius:
    case ZEM::RelationTypeMinorRadius:
      return {1, false};
    case ZEM::RelationTypeFixed:
    case ZEM::RelationTypeRigid:
      return {1, true};
    // Unlisted types, such as RelationTypePerpendicular, RelationTypeCoincident and
    // RelationTypeOffset, take exactly two.
    default:
      return {2, false};
  }
}

// The exempt reference need not lie in the same profile or sketch as the others.
// RelationTypeMidPoint also takes three references but exempts none, so all three are tested.
int RelationExemptIndex(ZEM::RelationType type) {
  switch (type) {
    case ZEM::RelationTypeDirectedDistance:
    case ZEM::RelationTypePlanarAngle:
    case ZEM::RelationTypeSymmetric:
    case ZEM::RelationTypeCoPlaxis:
      return kThirdReference;
    default:
      return kNoExemptIndex;
  }
}

// Relies on the order of the enumerators: a rule type inserted between these two would count as
// taking one reference.
bool IsOneReferenceRule(ZEM::RuleType type) {
  return type >= ZEM::RuleTypeDoNotMove && type <= ZEM::RuleTypeTreatAsBlend;
}

// The constrainable class of the entity, 0 when it has none.
int ConstrainableClass(int32_t entity) {
  int geomClass = 0;
  Geometry::FindConstrainableGeomClassFromEntity(entity, &geomClass, nullptr);
  return geomClass;
}

bool IsPoint(int geomClass) { return geomClass == LX_CLASS_point; }
bool IsLine(int geomClass) { return geomClass == LX_CLASS_line; }
bool IsPlane(int geomClass) { return geomClass == LX_CLASS_plane; }
bool IsCylinder(int geomClass) { return geomClass == LX_CLASS_cyl; }
bool IsPointLineOrPlane(int geomClass) {
  return IsPoint(geomClass) || IsLine(geomClass) || IsPlane(geomClass);
}

// Points and spheres fall to the default, so the parallel, perpendicular and planar angle rules
// refuse them.
bool HasDirection(int geomClass) {
  switch (geomClass) {
    case LX_CLASS_line:
    case LX_CLASS_circle:
    case LX_CLASS_plane:
    case LX_CLASS_cyl:
    case LX_CLASS_cone:
    case LX_CLASS_torus:
      return true;
    default:
      return false;
  }
}

// Circles and tori fit both centre and axis. Any other subtype passes here and is judged by
// SubtypeAllowsRule.
bool FitsSubtype(int subtype, int geomClass) {
  switch (subtype) {
    case ZEM::ReferenceSubtypeCentre:
      return geomClass == LX_CLASS_circle || geomClass == LX_CLASS_sphere ||
             geomClass == LX_CLASS_torus;
    case ZEM::ReferenceSubtypeAxis:
      return geomClass == LX_CLASS_circle || geomClass == LX_CLASS_cyl ||
             geomClass == LX_CLASS_cone || geomClass == LX_CLASS_torus;
    default:
      return true;
  }
}

bool SubtypeAllowsRule(int subtype, ZEM::RuleType type) {
  switch (subtype) {
    case ZEM::ReferenceSubtypeBoundary:
      return true;
    case ZEM::ReferenceSubtypeCentre:
      return type == ZEM::RuleTypeDoNotMove || type == ZEM::RuleTypeTranslateInDir ||
             type == ZEM::RuleTypeMinimiseTranslation;
    case ZEM::ReferenceSubtypeAxis:
      // A range over the enumerators, so their order decides which rules an axis may carry.
      return type >= ZEM::RuleTypeDoNotMove && type <= ZEM::RuleTypeMinimiseTranslation;
    default:
      Assertions::Check(false, "reference subtype out of range");
      return false;
  }
}

// Every index but the exempt one lies in each non-empty set (or, when allowed, in the
// alternative set).
bool IndicesWithin(size_t count, int exempt, const std::set<int>& profile,
                   const std::set<int>& sketch, const std::set<int>* alternative) {
  // An empty set demands nothing: it means that no reference was found to lie in a part with a
  // profile, or with a sketch.
  auto within = [alternative](const std::set<int>& set, int index) {
    return set.empty() || set.count(index) != 0 ||
           (alternative != nullptr && alternative->count(index) != 0);
  };
  // With three references, exempt 2 and profile {0, 1}, indices 0 and 1 pass and 2 is skipped.
  // With profile {0}, index 1 fails unless the alternative set holds it.
  for (int index = 0; index < static_cast<int>(count); ++index) {
    if (index == exempt) continue;
    if (!within(profile, index) || !within(sketch, index)) return false;
  }
  return true;
}

}  // namespace

// ---- Records ----

ReferenceAnalyser::ReferenceInfo::ReferenceInfo(Reference* from) : reference(from) {
  // A null reference still makes a record with the declared defaults, so it counts towards the
  // number of references.
  if (from == nullptr) return;
  entityTag = from->GetEntityTag();
  instance = from->GetInstance();
  behaviour = from->GetBehaviour();
}

ReferenceAnalyser::ReferenceInfo::ReferenceInfo(int32_t tag, Instance* seenThrough,
                                                ZEM::ReferenceBehaviour kind)
    : entityTag(tag), instance(seenThrough), behaviour(kind) {}

// The Reference pointer is left out: two Reference objects with the same entity, instance and
// behaviour are one key, which is how HasEqualRecords finds duplicates.
bool ReferenceAnalyser::ReferenceInfo::operator<(const ReferenceInfo& other) const {
  return std::make_tuple(entityTag, instance, behaviour) <
         std::make_tuple(other.entityTag, other.instance, other.behaviour);
}

// Compares the same three fields as operator<; change both together, or the set and this test
// would disagree on duplicates.
bool ReferenceAnalyser::ReferenceInfo::operator==(const ReferenceInfo& other) const {
  return entityTag == other.entityTag && instance == other.instance && behaviour == other.behaviour;
}

// ---- Analysis ----

ReferenceAnalyser::ReferenceAnalyser(Interaction* session, std::vector<Reference*>& given)
    : interaction(session) {
  references.reserve(given.size());
  for (Reference* reference : given) references.emplace_back(reference);
  Analyse();
}

ReferenceAnalyser::ReferenceAnalyser(Interaction* session, std::vector<Reference*>& given,
                                     Reference* extra)
    : interaction(session) {
  references.reserve(given.size() + 1);
  for (Reference* reference : given) references.emplace_back(reference);
  // The extra reference goes last: with two given it has index 2, the position that some relation
  // and rule types exempt.
  references.emplace_back(extra);
  Analyse();
}

// Records without a Reference take part in the counts and the geometry tests, but not in the
// coplaxis plane set or the equivalence class test.
ReferenceAnalyser::ReferenceAnalyser(Interaction* session, std::vector<ReferenceInfo> const& infos)
    : references(infos), interaction(session) {
  Analyse();
}

// Each record goes into one group, an instance winning over a body. Instances and bodies are
// counted once each, bodiless records one by one: two records through the same instance, one on a
// body and two free ones give instanceCount 1, bodyCount 1 and bodilessCount 2.
void ReferenceAnalyser::Analyse() {
  std::set<Instance*> instances;
  std::map<ZEMBody, std::vector<int>> bodies;
  std::vector<int> bodiless;
  for (int i = 0; i < static_cast<int>(references.size()); ++i) {
    const ReferenceInfo& info = references[static_cast<size_t>(i)];
    if (info.instance != nullptr) {
      instances.insert(info.instance);
    } else {
      const ZEMBody body = interaction != nullptr
                               ? interaction->EntityGetParentBody(info.entityTag, nullptr)
                               : ZEMBody();
      if (body.IsValid())
        bodies[body].push_back(i);
      else
        bodiless.push_back(i);
    }
    if (info.behaviour == ZEM::ReferenceBehaviourPositioning) ++positioningCount;
    if (info.reference != nullptr && info.reference->IsCoplaxisPlaneReference(nullptr))
      coplaxisPlaneReferences.insert(i);
  }
  bodyCount = static_cast<int32_t>(bodies.size());
  instanceCount = static_cast<int32_t>(instances.size());
  bodilessCount = static_cast<int32_t>(bodiless.size());

  // The profile and sketch sets are filled in this case alone. With any instance, bodiless or
  // positioning reference they stay empty, and IndicesWithin then lets every index pass.
  if (bodyCount >= 1 && positioningCount == 0 && instanceCount == 0 && bodilessCount == 0) {
    allInOnePart = true;
    bool first = true;
    ZEMPart firstPart;
    // A body's indices enter the sets before its part is compared, so the first body of a
    // different part still adds its own, while the bodies after it add none.
    for (const auto& [body, indices] : bodies) {
      const ZEMPart part(interaction, body, true);
      if (part.GetProfile() != nullptr) profileReferences.insert(indices.begin(), indices.end());
      if (part.GetSketch() != nullptr) sketchReferences.insert(indices.begin(), indices.end());
      if (first) {
        firstPart = part;
        first = false;
      } else if (part != firstPart) {
        allInOnePart = false;
        break;
      }
    }
  }
  // Bodiless references beside the instanced ones do not clear this flag.
  onlyInstanceReferences = bodyCount == 0 && instanceCount > 0;
  // bodilessCount counts references, not distinct things, so equality with the list size means
  // that every one is bodiless.
  allWithoutBody = !allInOnePart && !onlyInstanceReferences && bodilessCount > 0 &&
                   bodilessCount == static_cast<int32_t>(references.size());
  noDirectBodyReference = bodyCount == 0 && (instanceCount > 0 || bodilessCount > 0);
}

// ---- Relations ----

bool ReferenceAnalyser::WouldReferenceCombinationBeValid(ZEM::RelationType type, bool flag,
                                                         ZEM::ResultType* result) const {
  auto refuse = [result](ZEM::ResultType code) {
    if (result != nullptr) *result = code;
    return false;
  };
  if (result != nullptr) *result = ZEM::ResultTypeFailure;
  // A type past the table is a programming error; it only skips the count.
  if (Assertions::Check(type <= ZEM::RelationTypeOffset, "relation type past the table")) {
    const Count count = RelationReferenceCount(type);
    const int given = static_cast<int>(references.size());
    // RelationTypeFixed with four references passes, since its 1 is a minimum;
    // RelationTypeSymmetric with two is refused, since its 3 is exact.
    if (count.atLeast ? given < count.references : given != count.references)
      return refuse(ZEM::ResultTypeInconsistentOptions);
  }
  if (HasEqualRecords()) return refuse(ZEM::ResultTypeInconsistentOptions);
  if (!HasConstrainableGeometry(type)) return refuse(ZEM::ResultTypeInconsistentOptions);
  // The count of instances and bodiless references matters only when the caller sets the flag and
  // the references are not all in one part.
  if (flag && !allInOnePart && !PassesBodilessCount(type))
    return refuse(ZEM::ResultTypeInconsistentOptions);
  if (!IsPartConsistent(type)) return refuse(ZEM::ResultTypeInconsistentOptions);
  // Has a result code of its own, so a caller can tell a refusal by the equivalence classes from
  // the other refusals.
  if (!EquivalenceClassesAllow(type)) return refuse(ZEM::ResultTypeRefusedByClasses);
  return true;
}

bool ReferenceAnalyser::HasEqualRecords() const {
  // The set drops records equal under operator<, so a smaller size means a duplicate. The same
  // entity seen through two instances makes two distinct records.
  const std::set<ReferenceInfo> distinct(references.begin(), references.end());
  return distinct.size() != references.size();
}

bool ReferenceAnalyser::HasConstrainableGeometry(ZEM::RelationType type) const {
  if (type == ZEM::RelationTypeRigid) return true;
  std::vector<int> classes;
  bool allPassed = true;
  auto test = [&](int32_t entity) {
    const int geomClass = ConstrainableClass(entity);
    if (geomClass == 0) allPassed = false;
    classes.push_back(geomClass);
  };
  LXUtils lx;
  for (const ReferenceInfo& info : references) {
    test(info.entityTag);
    if (interaction == nullptr || !lx.EntityIsEdge(info.entityTag)) continue;
    // The entities an edge comes from must be constrainable too, so `classes` can grow longer than
    // the list of references.
    std::vector<int32_t> sources;
    interaction->GetSourceEntities(info.entityTag, sources);
    for (int32_t source : sources) test(source);
  }
  if (type != ZEM::RelationTypeOffset) return allPassed;
  // An offset needs one shape on both sides; anything the solver cannot constrain is left to
  // the offset finder.
  if (!allPassed) return true;
  // Shapes are compared when exactly two classes were collected: line with line passes, line with
  // circle is refused. If an edge added the class of a source, there are three and the offset
  // passes here.
  return classes.size() != 2 || classes[0] == classes[1];
}

bool ReferenceAnalyser::PassesBodilessCount(ZEM::RelationType type) const {
  if (!noDirectBodyReference) return false;
  // Adds distinct instances to bodiless references. Two references through one instance give 1,
  // which suffices for RelationTypeFixed alone; one bodiless reference also suffices for
  // RelationTypeRadius.
  const int32_t n = instanceCount + bodilessCount;
  if (n >= 2) return true;
  if (n == 1)
    return type == ZEM::RelationTypeFixed ||
           (type == ZEM::RelationTypeRadius && instanceCount == 0);
  return false;
}

bool ReferenceAnalyser::IsPartConsistent(ZEM::RelationType type) const {
  // For these two types a coplaxis plane reference may stand outside the profile and sketch sets.
  const bool coplaxisAllowed =
      type == ZEM::RelationTypePerpendicular || type == ZEM::RelationTypeCoincident;
  return IndicesWithin(references.size(), RelationExemptIndex(type), profileReferences,
                       sketchReferences, coplaxisAllowed ? &coplaxisPlaneReferences : nullptr);
}

bool ReferenceAnalyser::EquivalenceClassesAllow(ZEM::RelationType type) const {
  std::vector<ZEM::EquivalenceClassType> types(references.size());
  // The pointers in `heads` point into `types`, so `types` gets its full size first and must not
  // grow afterwards, or they would dangle.
  std::vector<ZEM::EquivalenceClassType const*> heads(references.size(), nullptr);
  std::vector<int> kinds(references.size(), kNoKind);
  for (size_t i = 0; i < references.size(); ++i) {
    EquivalenceClass* owner = nullptr;
    Reference* reference = references[i].reference;
    // A reference that heads no class keeps a null head and kNoKind, so the three lists stay
    // aligned by index.
    if (reference == nullptr || !EquivalenceClass::IsHeadReference(reference, &owner) ||
        owner == nullptr)
      continue;
    types[i] = owner->GetType();
    heads[i] = &types[i];
    kinds[i] = owner->GetGeometryDefinition(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr);
  }
  return EquivalenceClass::IsRelationAllowedOnHeadReferences(type, heads, kinds);
}

// ---- Rules ----

bool ReferenceAnalyser::WouldReferenceCombinationBeValid(ZEM::RuleType type, int subtype) const {
  int count = 0;
  int exempt = kNoExemptIndex;
  if (IsOneReferenceRule(type)) {
    count = 1;
  } else if (type == ZEM::RuleTypeKeepPlanarAngle) {
    count = 3;
    exempt = kThirdReference;
  } else if (type >= ZEM::RuleTypeKeepCoincident && type <= ZEM::RuleTypeKeepPerpendicular) {
    count = 2;
  } else {
    // Pattern spacing and sliding take no references here; anything else is out of range.
    Assertions::Check(type == ZEM::RuleTypeKeepPatternSpacing || type == ZEM::RuleTypeDoNotSlide,
                      "rule type out of range");
    // Both kinds of leftover type are refused; the check only reports those that are out of range.
    return false;
  }
  if (static_cast<int>(references.size()) != count) return false;
  if (HasEqualRecords()) return false;
  // Centre and axis subtypes go with one-reference rules alone.
  if (subtype != ZEM::ReferenceSubtypeBoundary && !IsOneReferenceRule(type)) return false;
  if (!RuleGeometryFits(type, subtype)) return false;
  if (!allInOnePart) {
    if (!noDirectBodyReference) return false;
    // A two-reference rule on two entities of one instance has n = 1 and is refused; on two
    // different instances n is 2 and it passes.
    const int32_t n = instanceCount + bodilessCount;
    return n > 1 || (n == 1 && IsOneReferenceRule(type));
  }
  return IndicesWithin(references.size(), exempt, profileReferences, sketchReferences, nullptr);
}

// The caller has already matched the number of references to the rule, which the fixed indices
// into `classes` below rely on.
bool ReferenceAnalyser::RuleGeometryFits(ZEM::RuleType type, int subtype) const {
  std::vector<int> classes;
  for (const ReferenceInfo& info : references) {
    const int geomClass = ConstrainableClass(info.entityTag);
    if (geomClass == 0 || !FitsSubtype(subtype, geomClass)) return false;
    classes.push_back(geomClass);
  }
  // Catches an unknown subtype, which FitsSubtype lets through.
  if (!SubtypeAllowsRule(subtype, type)) return false;
  switch (type) {
    case ZEM::RuleTypeKeepCoincident:
    case ZEM::RuleTypeKeepRigid: {
      const int a = classes[0];
      const int b = classes[1];
      // Accepts the two kinds in either order, so point with plane and plane with point both pass.
      // Point with line matches no pair below and is refused.
      auto either = [a, b](bool (*first)(int), bool (*second)(int)) {
        return (first(a) && second(b)) || (second(a) && first(b));
      };
      return either(IsPoint, IsPlane) || (IsPlane(a) && IsPlane(b)) ||
             (IsCylinder(a) && IsCylinder(b)) || (IsLine(a) && IsLine(b)) ||
             either(IsLine, IsPlane);
    }
    case ZEM::RuleTypeKeepParallel:
    case ZEM::RuleTypeKeepPlanarAngle:
    case ZEM::RuleTypeKeepPerpendicular:
      // For the planar angle this includes the third reference, which is exempt only from the
      // profile and sketch test.
      for (int geomClass : classes)
        if (!HasDirection(geomClass)) return false;
      return true;
    case ZEM::RuleTypeKeepDistance:
      return IsPointLineOrPlane(classes[0]) && IsPointLineOrPlane(classes[1]);
    default:
      return true;
  }
}

// ---- Reference predicates ----

bool IsRefDefPairBodyEntityWithoutInstance(std::pair<int, Instance*> const& pair) {
  LXUtils lx;
  // The entity test comes first, so that ZEMBody::FromEntity is not asked about a tag that is no
  // entity.
  return lx.EntityIs(pair.first) && ZEMBody::FromEntity(pair.first).IsValid() &&
         pair.second == nullptr;
}

bool ReferenceIsOnBody(Reference* reference, ZEMBody body) {
  if (reference == nullptr) return false;
  LXUtils lx;
  const int32_t entity = reference->GetEntityTag();
  // An entity seen through an instance does not count as on the body, even when the body is its
  // own.
  return lx.EntityIs(entity) && reference->GetInstance() == nullptr &&
         ZEMBody::FromEntity(entity) == body;
}

bool ReferenceIsFreeSimpleGeometry(Reference* reference) {
  if (reference == nullptr) return false;
  LXUtils lx;
  return lx.EntityIsSimpleGeom(reference->GetEntityTag(), true);
}

}  // namespace ZEMUNIT015
