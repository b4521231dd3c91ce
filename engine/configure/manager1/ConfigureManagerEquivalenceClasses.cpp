// The equivalence-class and pattern handlers: the classes that hold a reached reference become
// found data, their members' fixedness decides whether the class is held and whether the
// propagation goes on to the classes above it, and a reached face of a pattern brings the pattern.
#include <lithocore/lx.h>

#include <algorithm>

#include "configure/manager1/ConfigureManager.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Each pair of the class's own walk, then the same entity seen through the instance.
void AppendSeenThrough(const std::vector<RefDefPair>& pairs, Instance* instance,
                       std::vector<RefDefPair>& out) {
  // The given instance replaces the pair's own in the second copy: (7, A) seen through B yields
  // (7, A) and then (7, B). With a null instance the pairs are copied unchanged.
  for (const RefDefPair& pair : pairs) {
    out.push_back(pair);
    if (instance != nullptr) out.emplace_back(pair.first, instance);
  }
}

}  // namespace

// Resolves the pair to its single reference and passes each class of that reference to
// AddEquivalenceClassData, which fills both lists. Nothing is appended when propagation is off,
// when no single reference is found, or when the reference's membership is relaxed.
void ConfigureManager::AddReferenceEquivalenceClasses(int level, const RefDefPair& pair,
                                                      std::vector<RefDefPair>& workList,
                                                      std::vector<RefDefPair>& relationSeeds,
                                                      bool purityFlag) {
  if (!m_propagationEnabled) return;
  Reference* reference = SingleReference(pair);
  if (reference == nullptr) return;
  if (IsEquivalenceClassMemberRelaxed(reference)) return;
  std::vector<EquivalenceClass*> classes;
  reference->GetEquivalenceClasses(classes);
  const bool classBased =
      GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased;
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  for (EquivalenceClass* equivalenceClass : classes) {
    if (equivalenceClass == nullptr) continue;
    // Under the class-based algorithm an unreached class gets no datum and adds no relation seeds;
    // its references go straight to the work list, and only when this reference is its head.
    if (classBased && !objects.IsFoundEquivalenceClass(equivalenceClass)) {
      // A class this configure's find has not reached is followed only from its head.
      if (equivalenceClass->GetHeadReference() == reference)
        equivalenceClass->GetAllReferences(workList, true);
      continue;
    }
    AddEquivalenceClassData(level, equivalenceClass, workList, relationSeeds, purityFlag);
  }
}

// The first visit records the datum and gathers fixedness from the head, the members and, by
// recursion, nested classes; later visits read the fixed sets instead. The result is then stored
// and decides whether the parents are handled too. The return value tells about the datum, not
// about fixedness: a repeated visit normally returns false even for a fixed class.
bool ConfigureManager::AddEquivalenceClassData(int level, EquivalenceClass* equivalenceClass,
                                               std::vector<RefDefPair>& workList,
                                               std::vector<RefDefPair>& relationSeeds,
                                               bool purityFlag) {
  Reference* head = equivalenceClass->GetHeadReference();
  bool fixed = false;
  bool axisFixed = false;
  bool added = false;
  bool evaluated = false;
  std::vector<Reference*> handOn;
  // The map's value tells whether the class had a head when it was handled.
  auto handled = m_handledClasses.find(equivalenceClass);
  bool firstVisit = handled == m_handledClasses.end();
  bool headOnly = false;
  if (firstVisit) {
    // The entry must exist before the members are walked: a class met again further down the
    // recursion then takes the repeated-visit branch instead of recursing without end.
    m_handledClasses.emplace(equivalenceClass, head != nullptr);
  } else if (!handled->second && head != nullptr) {
    // A class handled while it had no head gets one more full pass once it has one, with its new
    // datum marked by headOnly. Setting the value here keeps that pass from happening twice.
    handled->second = true;
    headOnly = true;
    const auto& index = m_foundData.GetObjectIndex();
    const auto entry = index.find(equivalenceClass->GetTag());
    // While the earlier datum has not yet been added to the solver, no second one is made. This
    // return also skips the parents and the hand-on below.
    if (entry != index.end() &&
        !m_foundData.GetDataVector()[static_cast<size_t>(entry->second)].WasAddedToSolver())
      return true;
    firstVisit = true;
  }

  if (firstVisit) {
    // An evaluated class still gets its datum and hands its references on, but its fixedness
    // neither enters the fixed sets nor stops the walk to its parents.
    evaluated = IsEvaluatedObject(equivalenceClass);
    added = TestAddFoundData(ConfigureFoundData(ConfigureFoundDataTypeEquivalenceClass,
                                                equivalenceClass, headOnly, false, level));
    NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
    if (objects.IsFoundEquivalenceClass(equivalenceClass))
      objects.SetFoundLevel(equivalenceClass, level);
    if (head != nullptr) {
      handOn.push_back(head);
      fixed = m_fixedReferences.IsFixed(head->GetRefDefPair());
      axisFixed = m_fixedAxisReferences.IsFixed(head->GetRefDefPair());
    }
    // The members may change as nested classes are handled: walk a copy.
    const std::vector<Object*> members = equivalenceClass->GetMembers();
    for (Object* member : members) {
      if (member == nullptr || IsEquivalenceClassMemberRelaxed(member)) continue;
      switch (member->GetObjectType()) {
        case ZEM::ObjectTypeReference: {
          auto* reference = static_cast<Reference*>(member);
          handOn.push_back(reference);
          if (evaluated) break;
          // One fixed member is enough to make the class fixed, so the lookups stop at the first
          // hit. Position and axis are tracked separately because a member may be fixed in its
          // axis alone.
          if (!fixed) fixed = m_fixedReferences.IsFixed(reference->GetRefDefPair());
          if (!axisFixed) axisFixed = m_fixedAxisReferences.IsFixed(reference->GetRefDefPair());
          break;
        }
        case ZEM::ObjectTypeEquivalenceClass: {
          auto* nested = static_cast<EquivalenceClass*>(member);
          // The recursion has to come before the lookups below, since it is what enters the nested
          // class in the fixed sets.
          AddEquivalenceClassData(level, nested, workList, relationSeeds, purityFlag);
          if (!fixed && !evaluated) {
            fixed = m_fixedEquivalenceClasses.count(nested) != 0;
            axisFixed = m_fixedAxisEquivalenceClasses.count(nested) != 0;
          }
          break;
        }
        case ZEM::ObjectTypeEquivalenceClassReference: {
          auto* seen = static_cast<EquivalenceClassReference*>(member);
          EquivalenceClass* referred = seen->GetEquivalenceClass();
          if (referred == nullptr) break;
          // The referred class fills a list of its own, because its pairs must also be repeated
          // through this reference's instance before they join the work list. Relation seeds are
          // passed straight on.
          std::vector<RefDefPair> below;
          AddEquivalenceClassData(level, referred, below, relationSeeds, purityFlag);
          AppendSeenThrough(below, seen->GetInstance(), workList);
          Instance* instance = seen->GetInstance();
          // The referred class's fixedness counts only if the instance's part is a modelling part;
          // its pairs have been handed on either way.
          if (evaluated || instance == nullptr || !IsModellingZEMPart(instance->GetZEMPart()))
            break;
          if (!fixed) fixed = m_fixedEquivalenceClasses.count(referred) != 0;
          if (!axisFixed) axisFixed = m_fixedAxisEquivalenceClasses.count(referred) != 0;
          break;
        }
        default:
          break;
      }
    }
  } else {
    // A repeated visit walks no members, so handOn stays empty and added stays false, but the
    // steps below may still reach parents that were not handled before.
    fixed = m_fixedEquivalenceClasses.count(equivalenceClass) != 0;
    axisFixed = m_fixedAxisEquivalenceClasses.count(equivalenceClass) != 0;
  }

  if (!IsEquivalenceClassMemberRelaxed(equivalenceClass)) {
    bool goOn = true;
    // A fixed class normally ends the upward walk here; the check on its ancestors below can start
    // it again.
    if (fixed && !evaluated) {
      m_fixedEquivalenceClasses.insert(equivalenceClass);
      goOn = false;
    }
    const ZEMPart owner = equivalenceClass->GetOwningPart();
    const bool modelled = IsModellingZEMPart(owner);
    const ZEM::EquivalenceClassType type = equivalenceClass->GetType();
    const bool identical = type == ZEM::EquivalenceClassTypeIdentical;
    const bool sameAxis = type == ZEM::EquivalenceClassTypeSameAxis;
    auto representative = [equivalenceClass](RefDefPair& out) {
      ZEM::ReferenceBehaviour behaviour{};
      GeometrySubtype subtype{};
      return equivalenceClass->GetRepresentativeRefDef(out, behaviour, subtype, false);
    };
    if (axisFixed && !evaluated) {
      // A fixed axis ends the walk only for a same-axis class. An identical class with just its
      // axis fixed goes on to its parents, though its representative is still recorded as
      // axis-fixed when its part is modelled.
      if (goOn && sameAxis) goOn = false;
      m_fixedAxisEquivalenceClasses.insert(equivalenceClass);
      RefDefPair pair;
      if (modelled && (identical || sameAxis) && representative(pair))
        m_fixedAxisReferences.AddFixedByConfigure(pair);
    }
    if (!goOn) {
      // For a class owned by a part that is not modelled, the walk resumes if some ancestor has no
      // owning part. For a modelled, fixed, identical class the representative becomes fixed by
      // the configure instead, so later IsFixed queries can see it.
      if (!owner.IsNull() && !modelled) {
        std::vector<EquivalenceClass*> above;
        equivalenceClass->GetAncestors(above);
        goOn = std::any_of(above.begin(), above.end(), [](EquivalenceClass* ancestor) {
          return ancestor != nullptr && ancestor->IsOwningPartNull();
        });
      } else if (modelled) {
        RefDefPair pair;
        if (identical && fixed && representative(pair)) m_fixedReferences.AddFixedByConfigure(pair);
      }
    }
    if (goOn) {
      const bool classBased =
          GetGeometricFindAlgorithm() == ZEM::GeometricFindAlgorithmEquivalenceClassBased;
      NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
      std::vector<EquivalenceClass*> parents;
      std::vector<Instance*> instances;
      equivalenceClass->GetParents(parents, instances);
      // Parents and instances are matched by index. Skipping handled parents also keeps a nested
      // class from climbing back into the parent whose member walk called it.
      for (size_t i = 0; i < parents.size(); ++i) {
        EquivalenceClass* parent = parents[i];
        if (parent == nullptr || (classBased && !objects.IsFoundEquivalenceClass(parent)) ||
            m_handledClasses.count(parent) != 0)
          continue;
        std::vector<RefDefPair> above;
        AddEquivalenceClassData(level, parent, above, relationSeeds, purityFlag);
        AppendSeenThrough(above, i < instances.size() ? instances[i] : nullptr, workList);
      }
    }
  }

  // This runs for relaxed and fixed classes too, since fixedness only holds back the parents.
  // Pairs from nested classes and parents are already in the work list before the class's own.
  for (Reference* reference : handOn) {
    AddReferenceToPropagation(reference, workList);
    AddEntityToRelationSeeds(reference->GetEntityTag(), reference->GetInstance(), relationSeeds);
  }
  return added;
}

// Handles the patterns of a reached face in two ways: a pattern with rigid occurrences is brought
// in whole and once, another one entity at a time. Fixed pairs, pairs without exactly one mapped
// reference and pure reblends bring nothing.
void ConfigureManager::AddPatternData(int level, const RefDefPair& pair,
                                      std::vector<RefDefPair>& workList,
                                      std::vector<RefDefPair>& relationSeeds, bool) {
  if (m_interaction->GetPatterns().empty()) return;
  if (m_fixedReferences.IsFixed(pair)) return;
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(pair.first, pair.second, references);
  if (references.size() != 1) return;
  Reference* reference = references.front();
  std::vector<Pattern*> patterns;
  reference->GetFilteredFacePatterns(patterns);
  if (patterns.empty()) return;
  const int32_t entity = reference->GetEntityTag();
  if (IsPureReblendChecked(entity, nullptr, true)) return;
  for (Pattern* pattern : patterns) {
    if (pattern == nullptr) continue;
    std::vector<Reference*> handOn;
    if (pattern->GetRigidOccurrences()) {
      // Whichever face arrives first adds the datum and hands on all filtered faces plus the
      // defining references; later faces find the pattern in m_processedObjects and add nothing.
      if (!m_processedObjects.insert(pattern).second) continue;
      m_foundData.AddData(
          ConfigureFoundData(ConfigureFoundDataTypePattern, pattern, -1, {}, false, level));
      std::vector<int32_t> faces;
      pattern->GetFilteredFaces(faces);
      for (int32_t face : faces) {
        Reference* faceReference = m_interaction->FindInReferenceMap(face, nullptr);
        if (faceReference != nullptr) handOn.push_back(faceReference);
      }
      pattern->AppendDefiningReferences(handOn);
    } else {
      std::set<int>& done = m_patternEntities[pattern];
      if (!done.insert(entity).second) continue;
      // An entity that is not a face gets a datum without an occurrence, and handOn stays empty
      // for it.
      if (m_interaction->GetLXUtils().EntityAskClass(entity) != LX_CLASS_face) {
        m_foundData.AddData(
            ConfigureFoundData(ConfigureFoundDataTypePattern, pattern, -1, {}, false, level));
      } else {
        const int occurrence = pattern->FindOccurrenceFromTag(entity, nullptr, false);
        int patternedPosition = -1;
        pattern->GetPatternedFaces(entity, patternedPosition, handOn, false);
        m_foundData.AddData(ConfigureFoundData(ConfigureFoundDataTypePattern, pattern, occurrence,
                                               handOn, false, level));
        // The counterparts are covered by this datum, so they are marked as done. If face 10 is
        // patterned with 11 and 12, the set becomes {10, 11, 12}, and reaching 11 later adds no
        // second datum.
        for (Reference* patterned : handOn)
          if (patterned != nullptr) done.insert(patterned->GetEntityTag());
      }
    }
    for (Reference* next : handOn) {
      if (next == nullptr) continue;
      AddReferenceToPropagation(next, workList);
      AddEntityToRelationSeeds(next->GetEntityTag(), next->GetInstance(), relationSeeds);
    }
  }
}

}  // namespace ZEMUNIT015
