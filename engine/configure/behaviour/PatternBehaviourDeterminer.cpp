/*
 * Chooses one behaviour (change spacing, all rigid or change leaf shape) for a group of linked
 * rectangular patterns and writes it to them or to their parents. Reset copies the selection and
 * forgets earlier groups, so it belongs before the seeds are passed in one by one. From each
 * seed's face the group grows through symmetry, equivalence classes, parents and mirrors, while
 * indicator members collect what the selection suggests. The operations acting on the seeds found
 * then settle the choice together with those indicators. A finished group is remembered as
 * processed and is not grown into again.
 */
#include "configure/behaviour/PatternBehaviourDeterminer.h"

#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "finders/support/MirrorManager.h"
#include "foundation/Assertions.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Mirror.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/StructureObject.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditPatternSpacing.h"
#include "solver/operations/SolverOperation.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

bool OwnSpacingChanges(const Pattern* pattern) {
  return pattern->GetSpacingBehaviour(nullptr) == ZEM::FacePatternSpacingBehaviourTypeChange;
}

// Gives null for an object that is no relation as well as for a relation of another type, so
// callers need a single test.
Relation* AsSymmetricRelation(Object* object) {
  Relation* relation = ObjectAs<Relation>(object);
  return relation != nullptr && relation->GetType() == ZEM::RelationTypeSymmetric ? relation
                                                                                  : nullptr;
}

}  // namespace

// The manager is borrowed, not deleted here, and is used without a null test, so it must stay
// valid for as long as this object is in use.
PatternBehaviourDeterminer::PatternBehaviourDeterminer(ConfigureManager2* manager)
    : m_manager(manager) {}

PatternBehaviourDeterminer::~PatternBehaviourDeterminer() = default;

// Occurrence states are read from this copy of the selected tags, not from the manager, so a
// changed selection has no effect until the next call. Instances are dropped: two selected pairs
// with tag 12 and different instances leave the single entry 12.
void PatternBehaviourDeterminer::Reset() {
  m_processedStructureObjects.clear();
  m_cachedSelection.clear();
  ConfigureManagerBase::RefDefPairSet selection;
  m_manager->GetSelection(selection);
  for (const RefDefPair& pair : selection) m_cachedSelection.insert(pair.first);
}

void PatternBehaviourDeterminer::DeterminePatternBehaviour(const RefDefPair& pair) {
  Reference* reference = m_manager->GetInteraction()->FindInReferenceMap(pair.first, nullptr);
  if (reference == nullptr) return;
  std::vector<Pattern*> patterns;
  reference->GetFilteredFacePatterns(patterns);
  PatternSet set;
  for (Pattern* pattern : patterns)
    if (ObjectAs<RectangularPattern>(pattern) != nullptr && pattern->GetMemberObjectType() == 0)
      set.insert(pattern);
  // The test looks at the first pattern of the ordered set; a group already handled through an
  // earlier seed stops here, as does a face without a suitable pattern.
  if (set.empty() || m_processedStructureObjects.count(*set.begin()) != 0) return;
  const bool found = AnalysePatterns(set);
  // Marking comes after the analysis because only then does the set hold the linked patterns too.
  // The group is marked even when no driving seed was found, so it is not analysed again before
  // the next Reset.
  m_processedStructureObjects.insert(set.begin(), set.end());
  if (!found) return;
  // DecideBehaviour assigns a value on each path that returns true, so this initial one never
  // reaches the patterns by itself.
  ZEM::StructureObjectBehaviourType behaviour = ZEM::StructureObjectBehaviourTypeChangeSpacing;
  if (DecideBehaviour(behaviour)) ApplyBehaviour(set, behaviour);
}

// Walks the linked patterns breadth first. The indicators and counters describe one group, so they
// are cleared first. The walk goes on after the result has turned true, because the remaining
// patterns still add seeds for DecideBehaviour to match against the operations.
bool PatternBehaviourDeterminer::AnalysePatterns(PatternSet& patterns) {
  m_seedRelatedPatterns.clear();
  m_patternSeedEntities.clear();
  m_changeSpacingIndicated = false;
  m_allRigidIndicated = false;
  m_changeLeafShapeIndicated = false;
  m_childPatternCount = 0;
  m_fullySelectedChildPatternCount = 0;
  bool result = false;
  Interaction* session = m_manager->GetInteraction();

  std::vector<Pattern*> work(patterns.begin(), patterns.end());
  work.reserve(work.size() + static_cast<size_t>(session->CountRectangularPatterns()));
  // Indexing is needed here: work grows inside the loop, and push_back may move its storage and
  // invalidate iterators. Starting with patterns A and B, a pattern C related to A is appended and
  // visited third.
  for (size_t w = 0; w < work.size(); ++w) {
    Pattern* pattern = work[w];
    std::vector<RefDefPair> faces;
    pattern->AppendFilteredFaces(faces);
    if (pattern->GetStructureObjectParents().empty()) {
      m_manager->FindEquivalenceClassesAndRelations(faces);
      bool fullySelected = false;
      // One present occurrence that is wholly selected is enough, and the scan stops there.
      // Several parentless patterns can set both indicators between them; DecideBehaviour tests
      // the spacing one first, so that one wins.
      for (int i = 0; i < pattern->GetOccurrenceCount() && !fullySelected; ++i)
        fullySelected =
            !pattern->IsOccurrenceMissing(i) && GetOccurrenceSelectionState(pattern, i) == 2;
      if (fullySelected) {
        if (OwnSpacingChanges(pattern))
          m_changeSpacingIndicated = true;
        else
          m_allRigidIndicated = true;
      }
    } else {
      AnalyseChildPattern(pattern);
    }

    // Whether the occurrence of the first face lies wholly in that face's rigid feature.
    bool allInFeature = false;
    // The first face stands for the whole pattern. Feature 0 leaves allInFeature false. If the
    // feature has no parameters, the topology list stays empty and an occurrence with a face fails
    // the test.
    const int32_t feature = faces.empty() ? 0 : session->TopolGetRigidFeature(faces.front().first);
    if (feature != 0) {
      std::vector<int32_t> topols;
      if (FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(feature))
        KWMUtils::FeatAskTopolList(feature, *params, topols);
      const std::set<int32_t> inFeature(topols.begin(), topols.end());
      std::vector<Reference*> occurrenceFaces;
      pattern->GetFilteredFacesFromOccurrence(
          pattern->FindOccurrenceFromTag(faces.front().first, nullptr, false), occurrenceFaces);
      allInFeature = true;
      for (Reference* face : occurrenceFaces)
        if (face != nullptr && inFeature.count(face->GetEntityTag()) == 0) allInFeature = false;
    }

    // The size of the first occurrence that has members stands for the pattern. It stays 0 when
    // none has, and 0 then counts like 2 or more in the leaf shape test below.
    size_t memberCount = 0;
    for (const std::vector<Object*>& occurrence : pattern->GetStructureMembers())
      if (!occurrence.empty()) {
        memberCount = occurrence.size();
        break;
      }

    PatternSet found;
    for (const RefDefPair& face : faces) {
      RefDefPair seed(0, nullptr);
      if (FindDrivingSeed(face, seed)) {
        m_patternSeedEntities.insert(seed.first);
        // A pattern with one member per occurrence, or whose sampled occurrence lies in the rigid
        // feature, gives no hint to change the leaf shape. This runs after AnalyseChildPattern, so
        // it can set the indicator again just after the selection has cleared it.
        if (memberCount != 1 && !allInFeature) m_changeLeafShapeIndicated = true;
        result = true;
      }
      if (CollectRelatedPatterns(face, found)) {
        result = true;
        m_seedRelatedPatterns.insert(pattern);
      }
    }
    // The insert reports false for a pattern the group already holds, so each one is queued once
    // and the walk ends even when patterns refer to each other.
    for (Pattern* related : found)
      if (patterns.insert(related).second) work.push_back(related);
  }
  return result;
}

// Turns the selection on a pattern with parents into indicators. Most branches overwrite what
// earlier patterns left, and the two counters carry over within a group, so the order in which
// child patterns are visited matters. A pattern without a selected occurrence changes nothing.
void PatternBehaviourDeterminer::AnalyseChildPattern(Pattern* pattern) {
  std::vector<RefDefPair> faces;
  pattern->AppendFilteredFaces(faces);
  m_manager->FindEquivalenceClassesAndRelations(faces);
  const int n = pattern->GetOccurrenceCount();
  int partial = 0;
  int full = 0;
  bool firstSelectedIsFull = false;
  for (int i = 0; i < n; ++i) {
    if (pattern->IsOccurrenceMissing(i)) continue;
    const int state = GetOccurrenceSelectionState(pattern, i);
    if (state == 1) ++partial;
    // The increment runs only for state 2; the rest asks whether this is the first full occurrence
    // with no partial one before it. States 0, 2, 1 give true, while 1, 2, 0 give false because
    // partial is already 1.
    if (state == 2 && ++full == 1 && partial == 0) firstSelectedIsFull = true;
  }
  if (partial == 0 && full == 0) return;
  const int before = m_childPatternCount;
  const int count = ++m_childPatternCount;
  // An earlier child pattern of the group was fully selected, so a selection on this one, even a
  // partial one, turns the group rigid.
  if (m_fullySelectedChildPatternCount > 0) {
    m_changeSpacingIndicated = false;
    m_allRigidIndicated = true;
    m_changeLeafShapeIndicated = false;
  } else if (full == n) {
    // n includes missing occurrences: with 4 of which 1 is missing, full reaches at most 3 and
    // this branch is not taken. With both indicators set, the spacing one decides, since
    // DecideBehaviour tests it first; a second selected child pattern then clears it and leaves
    // all rigid.
    ++m_fullySelectedChildPatternCount;
    m_childPatternCount = before;
    m_changeSpacingIndicated = true;
    m_allRigidIndicated = true;
    m_changeSpacingParameterTwo = true;
    m_changeLeafShapeIndicated = false;
  } else if (firstSelectedIsFull) {
    // The position of the full occurrence picks the spacing parameter. States 0, 2, 1, 0 come here
    // and give parameter 1; states 1, 2, 0, 0 go to the next branch and give parameter 2.
    m_changeSpacingIndicated = true;
    m_allRigidIndicated = false;
    m_changeSpacingParameterTwo = false;
  } else if (full > 0) {
    m_changeSpacingIndicated = true;
    m_allRigidIndicated = false;
    m_changeSpacingParameterTwo = true;
  } else if (count > 1) {
    // No occurrence is full here, and another child pattern with a selection was counted before
    // this one.
    m_changeSpacingIndicated = false;
    m_allRigidIndicated = true;
    m_changeLeafShapeIndicated = false;
  } else {
    m_allRigidIndicated = false;
    // What remains is the group's first child pattern with a selection, and it has only partial
    // occurrences. States 1, 0, 0 hint at the leaf shape; states 1, 1, 0 hint at spacing with
    // parameter 2.
    if (partial == 1) {
      m_changeSpacingIndicated = false;
      m_changeLeafShapeIndicated = true;
    } else {
      m_changeSpacingIndicated = true;
      m_changeLeafShapeIndicated = false;
      m_changeSpacingParameterTwo = true;
    }
  }
}

// The test for an empty selection must come first, since an occurrence without faces counts as
// fully selected further down. A null reference adds to the total but not to the selected count,
// so an occurrence holding one cannot reach state 2: with 3 entries of which 1 is null, at most 2
// are selected and the state is 1.
int PatternBehaviourDeterminer::GetOccurrenceSelectionState(Pattern* pattern, int occurrence) {
  if (m_cachedSelection.empty()) return 0;
  std::vector<Reference*> references;
  Assertions::Check(pattern->GetFilteredFacesFromOccurrence(occurrence, references),
                    "PatternBehaviourDeterminer::GetOccurrenceSelectionState",
                    "an occurrence without filtered faces");
  if (references.empty()) return 2;
  size_t selected = 0;
  for (Reference* reference : references)
    if (reference != nullptr && m_cachedSelection.count(reference->GetEntityTag()) != 0)
      ++selected;
  if (selected == references.size()) return 2;
  return selected > 0 ? 1 : 0;
}

// The seed is the face itself when that is an initial seed, otherwise a reference of an
// operation's relation whose end data lists the face as moving. When false is returned, seed is
// left untouched.
bool PatternBehaviourDeterminer::FindDrivingSeed(const RefDefPair& face, RefDefPair& seed) {
  if (m_manager->IsInitialSeedEntity(face.first)) {
    seed = face;
    return true;
  }
  OperationsManager* operations = m_manager->GetOperationsManager();
  if (operations == nullptr) return false;
  std::vector<Object*> objects;
  operations->GetOperationEntities(objects);
  bool found = false;
  for (Object* object : objects) {
    Relation* relation = ObjectAs<Relation>(object);
    if (relation == nullptr) continue;
    for (Reference* reference : relation->GetReferences()) {
      if (reference == nullptr || !relation->HasEndData(reference)) continue;
      const Relation::EndData* data = relation->GetEndData(reference);
      if (data == nullptr) continue;
      for (const auto& [listed, kind] : data->supportingBehaviours)
        if (kind == ZEM::RelationEndBehaviourTypeMoving && listed != nullptr &&
            listed->GetEntityTag() == face.first) {
          // A later match overwrites the seed.
          seed = reference->GetRefDefPair();
          found = true;
          // Leaves only the list of this end; the other ends and relations are still searched.
          break;
        }
    }
  }
  return found;
}

// Looks at the objects that own the face's reference. Patterns go straight into found, while other
// faces are gathered in related and resolved to patterns at the end. The result tells only whether
// a related face is driven by a seed, so found can be filled although false is returned.
bool PatternBehaviourDeterminer::CollectRelatedPatterns(const RefDefPair& face, PatternSet& found) {
  Interaction* session = m_manager->GetInteraction();
  Reference* reference = session->FindInReferenceMap(face.first, face.second);
  if (reference == nullptr) return false;

  std::vector<Reference*> related;
  const auto appendPair = [session, &related](const RefDefPair& pair) {
    Reference* other = session->FindInReferenceMap(pair.first, pair.second);
    if (other != nullptr && !ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(other))
      related.push_back(other);
  };
  std::vector<Object*> owners;
  reference->GetObjects(owners);
  for (Object* owner : owners) {
    if (owner == nullptr) continue;
    switch (owner->GetObjectType()) {
      case ZEM::ObjectTypeRelation: {
        Relation* relation = AsSymmetricRelation(owner);
        if (relation == nullptr || relation->IsRelaxed()) break;
        for (Reference* other : relation->GetReferences())
          if (other != reference) related.push_back(other);
        break;
      }
      case ZEM::ObjectTypeRectangularPattern: {
        auto* pattern = dynamic_cast<Pattern*>(owner);
        if (pattern == nullptr) break;
        if (m_processedStructureObjects.count(pattern) == 0) found.insert(pattern);
        for (StructureObject* parent : pattern->GetStructureObjectParents()) {
          // Inserting the parent doubles as the visited test: its occurrences are expanded for the
          // first face that reaches it and not again until Reset.
          if (parent == nullptr || !m_processedStructureObjects.insert(parent).second) continue;
          for (const std::vector<Object*>& occurrence : parent->GetStructureMembers()) {
            // Sibling patterns are taken only from occurrences that consist of exactly one member;
            // an occurrence with several is passed over even if one of them is a pattern.
            if (occurrence.size() != 1) continue;
            auto* child = dynamic_cast<Pattern*>(occurrence.front());
            if (child != nullptr && m_processedStructureObjects.count(child) == 0)
              found.insert(child);
          }
        }
        break;
      }
      case ZEM::ObjectTypeEquivalenceClass: {
        auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(owner);
        if (equivalenceClass == nullptr ||
            ConfigureManagerBase::IsEquivalenceClassMemberRelaxed(reference) ||
            equivalenceClass->GetType() != ZEM::EquivalenceClassTypeIdentical)
          break;
        std::vector<RefDefPair> pairs;
        equivalenceClass->GetAllReferences(pairs, false);
        if (Reference* head = equivalenceClass->GetHeadReference()) {
          pairs.push_back(head->GetRefDefPair());
          std::vector<Object*> headOwners;
          head->GetObjects(headOwners);
          // The link also runs from head to head. If this head H1 is symmetric to H2 and H2 heads
          // another class, a face under H1 is related to the faces under H2 as well.
          for (Object* headOwner : headOwners) {
            Relation* symmetric = AsSymmetricRelation(headOwner);
            if (symmetric == nullptr) continue;
            for (Reference* other : symmetric->GetReferences()) {
              EquivalenceClass* otherClass = nullptr;
              if (other == nullptr || other == head ||
                  !other->IsEquivalenceClassHeadReference(&otherClass) || otherClass == nullptr)
                continue;
              otherClass->GetAllReferences(pairs, false);
            }
          }
        }
        for (const RefDefPair& pair : pairs) appendPair(pair);
        break;
      }
      case ZEM::ObjectTypeMirror: {
        MirrorManager* mirrors = m_manager->GetMirrorManager();
        if (mirrors == nullptr) break;
        std::vector<Mirror*> holding;
        // Mirrors add no faces to related; only the patterns that are their parents join the
        // group.
        mirrors->GetMirrorsOfReference(reference, holding);
        for (Mirror* mirror : holding) {
          if (mirror == nullptr) continue;
          for (StructureObject* parent : mirror->GetStructureObjectParents()) {
            auto* pattern = dynamic_cast<Pattern*>(parent);
            if (pattern != nullptr && m_processedStructureObjects.count(pattern) == 0)
              found.insert(pattern);
          }
        }
        break;
      }
      default:
        break;
    }
  }

  bool result = false;
  // Below Version_15_01 a related face counts only when it is itself an initial seed. From that
  // version on it also counts when an operation's relation lists it as moving.
  const bool older = session->GetVersion() < ZEM::Version_15_01;
  for (Reference* other : related) {
    if (other == nullptr) continue;
    std::vector<Pattern*> facePatterns;
    other->GetFilteredFacePatterns(facePatterns);
    for (Pattern* pattern : facePatterns)
      if (ObjectAs<RectangularPattern>(pattern) != nullptr &&
          m_processedStructureObjects.count(pattern) == 0)
        found.insert(pattern);
    if (older) {
      if (m_manager->IsInitialSeedEntity(other->GetEntityTag())) {
        result = true;
        m_patternSeedEntities.insert(other->GetEntityTag());
      }
      continue;
    }
    RefDefPair seed(0, nullptr);
    if (FindDrivingSeed(other->GetRefDefPair(), seed)) {
      result = true;
      m_patternSeedEntities.insert(seed.first);
    }
  }
  return result;
}

// An edit of the pattern spacing outranks the indicators from the selection, and these outrank the
// kind of the remaining operations. Only operations with a seed in m_patternSeedEntities are
// weighed. On false the caller leaves the patterns as they are.
bool PatternBehaviourDeterminer::DecideBehaviour(ZEM::StructureObjectBehaviourType& behaviour) {
  bool patternEdit = false;
  bool sizeChange = false;
  bool otherChange = false;
  OperationsManager* operations = m_manager->GetOperationsManager();
  const int count = operations != nullptr ? operations->Count() : 0;
  for (int index = 0; index < count; ++index) {
    SolverOperation* operation = operations->GetOperation(index);
    if (operation == nullptr) continue;
    std::vector<RefDefPair> seeds;
    operation->GetSeedData(seeds);
    for (const RefDefPair& seed : seeds) {
      if (m_patternSeedEntities.count(seed.first) == 0) continue;
      switch (operation->GetType()) {
        case ZEM::OperationTypeEditPattern:
        case ZEM::OperationTypeCircularPatternSpacing:
        case ZEM::OperationTypeRectangularPatternXSpacing:
        case ZEM::OperationTypeRectangularPatternYSpacing: {
          auto* edit = dynamic_cast<SolverEditPatternSpacing*>(operation);
          // A spacing operation that yields no pattern sets none of the flags. When several
          // spacing edits match, the last one decides the behaviour.
          Pattern* pattern = edit != nullptr ? edit->GetPattern() : nullptr;
          if (pattern == nullptr) break;
          // The order of these tests matters: a pattern of member type 1 that also has parents
          // gets parameter 2, not 1.
          if (pattern->GetMemberObjectType() == 1) {
            m_changeSpacingParameterTwo = true;
            behaviour = ZEM::StructureObjectBehaviourTypeChangeSpacing;
          } else if (!pattern->GetStructureObjectParents().empty()) {
            m_changeSpacingParameterTwo = false;
            behaviour = ZEM::StructureObjectBehaviourTypeChangeSpacing;
          } else if (pattern->GetRigidOccurrences()) {
            behaviour = OwnSpacingChanges(pattern) ? ZEM::StructureObjectBehaviourTypeChangeSpacing
                                                   : ZEM::StructureObjectBehaviourTypeAllRigid;
          } else {
            behaviour = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
          }
          patternEdit = true;
          break;
        }
        case ZEM::OperationTypeBlendRadius:
        case ZEM::OperationTypeOffsetFaces:
        case ZEM::OperationTypeOffsetFacesShellThickness:
        case ZEM::OperationTypeOffsetFacesPlateThickness:
          sizeChange = true;
          break;
        case ZEM::OperationTypeEvaluate: {
          std::vector<Object*> objects;
          operations->GetOperationEntities(objects);
          // The relations come from the operations manager as a whole, not from this operation, so
          // one half angle, radius, minor radius or offset relation among them makes the
          // evaluation a size change.
          bool sized = false;
          for (Object* object : objects) {
            const Relation* relation = ObjectAs<Relation>(object);
            if (relation == nullptr) continue;
            const ZEM::RelationType type = relation->GetType();
            if (type == ZEM::RelationTypeHalfAngle || type == ZEM::RelationTypeRadius ||
                type == ZEM::RelationTypeMinorRadius || type == ZEM::RelationTypeOffset)
              sized = true;
          }
          (sized ? sizeChange : otherChange) = true;
          break;
        }
        default:
          otherChange = true;
          break;
      }
    }
  }
  if (patternEdit) return true;
  // A size change mixed with another kind of operation gives no decision, even if the selection
  // has set indicators.
  if (sizeChange && otherChange) return false;
  if (m_changeSpacingIndicated) {
    behaviour = ZEM::StructureObjectBehaviourTypeChangeSpacing;
    return true;
  }
  if (m_allRigidIndicated) {
    behaviour = ZEM::StructureObjectBehaviourTypeAllRigid;
    return true;
  }
  if (sizeChange) {
    behaviour = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
    return true;
  }
  if (otherChange) {
    if (m_changeLeafShapeIndicated) {
      behaviour = ZEM::StructureObjectBehaviourTypeChangeLeafShape;
      return true;
    }
    behaviour = ZEM::StructureObjectBehaviourTypeAllRigid;
    // The group stays rigid unless a pattern tied to a seed through a related face already changes
    // its own spacing; one such pattern switches the whole group to change spacing.
    if (m_seedRelatedPatterns.empty()) return false;
    for (Pattern* pattern : m_seedRelatedPatterns)
      if (OwnSpacingChanges(pattern)) {
        behaviour = ZEM::StructureObjectBehaviourTypeChangeSpacing;
        break;
      }
    return true;
  }
  // Reached when no operation set a flag and the selection gave neither a spacing nor a rigid
  // indicator.
  Assertions::Check(false, "PatternBehaviourDeterminer::DecideBehaviour",
                    "no operation reaches the pattern seeds");
  return false;
}

// Patterns without parents receive the behaviour themselves; for the others their parents receive
// it instead. Collecting the parents in a set keeps one shared by several patterns from being
// written twice.
void PatternBehaviourDeterminer::ApplyBehaviour(PatternSet patterns,
                                                ZEM::StructureObjectBehaviourType behaviour) {
  std::set<RectangularPattern*, TaggedEntityPtrLessThan> parentless;
  std::set<StructureObject*, TaggedEntityPtrLessThan> parents;
  for (Pattern* pattern : patterns) {
    auto* rectangular = ObjectAs<RectangularPattern>(pattern);
    if (rectangular == nullptr) continue;
    if (rectangular->GetStructureObjectParents().empty()) {
      parentless.insert(rectangular);
      continue;
    }
    for (StructureObject* parent : rectangular->GetStructureObjectParents())
      if (parent != nullptr) parents.insert(parent);
  }
  if (parentless.empty()) {
    Assertions::Check(false, "PatternBehaviourDeterminer::ApplyBehaviour",
                      "no rectangular pattern without parents");
    if (parents.empty()) return;
  } else if (!parents.empty() && behaviour != ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
    // A group that mixes patterns with and without parents is left unchanged unless the leaf shape
    // is to change.
    return;
  }
  const bool changeSpacing = behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing;
  const ZEM::FacePatternSpacingBehaviourType spacing =
      changeSpacing ? ZEM::FacePatternSpacingBehaviourTypeChange
                    : ZEM::FacePatternSpacingBehaviourTypeFixed;
  // The parameter is 1 or 2 for change spacing only; all rigid and change leaf shape pass -1 and
  // also set the spacing to fixed.
  const int parameter = changeSpacing ? (m_changeSpacingParameterTwo ? 2 : 1) : -1;
  for (RectangularPattern* pattern : parentless) {
    pattern->SetSpacingBehaviour(spacing);
    pattern->SetStructureObjectBehaviourType(behaviour, parameter);
  }
  for (StructureObject* parent : parents) {
    parent->SetStructureObjectBehaviourType(behaviour, parameter);
    // A parent may be another kind of structure object, so the spacing is set only where the
    // parent is itself a rectangular pattern.
    if (auto* rectangular = ObjectAs<RectangularPattern>(parent))
      rectangular->SetSpacingBehaviour(spacing);
  }
}

}  // namespace ZEMUNIT015
