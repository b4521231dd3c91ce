// Filing objects into the session's collections and taking destroyed ones out, and the test
// of whether a pointer is one the session knows.
#include <algorithm>

#include "configure/base/ConfigureOptions.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/structure/Rule.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/RollbackManager.h"
#include "model/base/TagManager.h"
#include "model/base/ThreeDSketch.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Instance.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "xml/TestAttributeCollector.h"
#include "edits/Section.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Relation.h"
#include "session/TrackingManager.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

namespace {

// Leaves the value "true" under the name, and only when the session has a tag and a collector is
// present.
void SetModelTestAttribute(const Interaction& session, const char* name) {
  if (session.GetTag() == 0) return;
  if (TestAttributeCollector* collector = TestAttributeCollector::GetCollector())
    collector->InsertTestAttribute(name, std::string("true"));
}

// The downcast is unchecked, so the list's element type has to fit the object type tested in the
// calling switch. No duplicate test is made either: an object filed twice has two entries, and one
// RemoveFromList takes out the first only.
template <class T>
void Append(std::vector<T*>& list, TaggedEntity* object) {
  list.push_back(static_cast<T*>(object));
}

}  // namespace

// Chooses the collection from the object's run-time type. The lists take the bare pointer, so the
// object has to leave through RemoveObject before its memory goes. In the list cases
// ObjectModified comes ahead of Append, so that the journal hears of the change while the session
// still has its former contents.
void Interaction::AddObject(TaggedEntity* object) {
  if (object == nullptr) return;
  switch (object->GetObjectType()) {
    case ZEM::ObjectTypeInstance: ObjectModified(this); Append(m_instances, object); break;
    case ZEM::ObjectTypeRelation: ObjectModified(this); Append(m_relations, object); break;
    // Three kinds of pattern share one list; a further kind needs a case here and in RemoveObject.
    case ZEM::ObjectTypeUserDefinedPattern:
    case ZEM::ObjectTypeRectangularPattern:
    case ZEM::ObjectTypeCircularPattern:
      ObjectModified(this);
      Append(m_patterns, object);
      SetModelTestAttribute(*this, "ModelHasPatterns");
      break;
    case ZEM::ObjectTypeSection: ObjectModified(this); Append(m_sections, object); break;
    case ZEM::ObjectTypeVirtualVertex:
      ObjectModified(this);
      Append(m_virtualVertices, object);
      break;
    case ZEM::ObjectTypeFoundData: ObjectModified(this); Append(m_foundData, object); break;
    case ZEM::ObjectTypeCoordinateSystem:
      ObjectModified(this);
      Append(m_coordinateSystems, object);
      break;
    case ZEM::ObjectTypeEquivalenceClass:
      ObjectModified(this);
      Append(m_equivalenceClasses, object);
      break;
    case ZEM::ObjectTypeFoundDataMember:
      ObjectModified(this);
      Append(m_foundDataMembers, object);
      break;
    case ZEM::ObjectTypeCoplaxisPlane: ObjectModified(this); Append(m_coplaxisPlanes, object); break;
    case ZEM::ObjectTypePart: ObjectModified(this); Append(m_parts, object); break;
    case ZEM::ObjectTypeBendConstruction:
      ObjectModified(this);
      Append(m_bendConstructions, object);
      break;
    case ZEM::ObjectTypePlateConstruction:
      ObjectModified(this);
      Append(m_plateConstructions, object);
      break;
    case ZEM::ObjectTypeProfile:
      ObjectModified(this);
      Append(m_profiles, object);
      SetModelTestAttribute(*this, "ModelHasProfiles");
      break;
    case ZEM::ObjectTypeContourFlange:
      ObjectModified(this);
      Append(m_contourFlanges, object);
      break;
    case ZEM::ObjectTypeCorner: ObjectModified(this); Append(m_corners, object); break;
    case ZEM::ObjectTypeMirror:
      ObjectModified(this);
      Append(m_mirrors, object);
      SetModelTestAttribute(*this, "ModelHasMirrors");
      break;
    case ZEM::ObjectTypeThreeDSketch:
      ObjectModified(this);
      Append(m_sketches, object);
      SetModelTestAttribute(*this, "ModelHas3DSketch");
      break;
    case ZEM::ObjectTypeWrapCut: ObjectModified(this); Append(m_wrapCuts, object); break;
    case ZEM::ObjectTypeReference: {
      auto* reference = static_cast<Reference*>(object);
      // RemoveReferenceObject builds its key from the same tag and instance, so neither may change
      // while the reference is filed.
      AddToReferenceMap(reference->GetEntityTag(), reference->GetInstance(), reference);
      break;
    }
    case ZEM::ObjectTypeRule: {
      auto* rule = static_cast<Rule*>(object);
      ObjectModified(this);
      // The flag decides only at this moment. RemoveObject does not read it and searches both
      // lists, so a rule whose flag has changed since is still found.
      Append(rule->GetLateRule() ? m_lateRules : m_rules, object);
      break;
    }
    case ZEM::ObjectTypeEquivalenceClassReference: {
      auto* reference = static_cast<EquivalenceClassReference*>(object);
      const RefDefPair key = reference->GetRefDefPair();
      auto range = m_equivalenceClassReferenceMap.equal_range(key);
      // Entries under the key are compared by pointer. With references A and B filed under one
      // key, adding A again ends here without a journal report.
      if (std::none_of(range.first, range.second,
                       [reference](const auto& entry) { return entry.second == reference; })) {
        ObjectModified(this);
        m_equivalenceClassReferenceMap.emplace(key, reference);
      }
      break;
    }
    // Types without a case, such as features and found relationship information, are ignored.
    default:
      break;
  }
}

namespace {

// Every occurrence, without a journal report.
template <class T>
void EraseAll(std::vector<T*>& list, TaggedEntity* object) {
  // The comparison is between TaggedEntity pointers, because a derived object and its base part
  // can have different addresses under multiple inheritance.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [object](T* entry) { return static_cast<TaggedEntity*>(entry) == object; }),
             list.end());
}

}  // namespace

// Takes out the first match. An absent object gives false and no journal report, which lets
// RemoveObject try a list without knowing whether the object is in it.
template <class T>
bool Interaction::RemoveFromList(std::vector<T*>& list, TaggedEntity* object) {
  auto found = std::find_if(list.begin(), list.end(), [object](T* entry) {
    return static_cast<TaggedEntity*>(entry) == object;
  });
  if (found == list.end()) return false;
  // Reported between the search and the erase, so a journal copy made now still holds the entry.
  // The iterator stays usable only as long as ObjectModified does not change this list.
  ObjectModified(this);
  list.erase(found);
  return true;
}

// Undoes AddObject and also clears places that AddObject does not fill. The type, and for some
// kinds the key, is read from the object itself, so the call must come while the object is still
// whole.
void Interaction::RemoveObject(TaggedEntity* object) {
  // Once the session is being destroyed, the collections are left as they are and nothing goes to
  // the journal.
  if (m_beingDestroyed || object == nullptr) return;
  switch (object->GetObjectType()) {
    case ZEM::ObjectTypeInstance: RemoveFromList(m_instances, object); break;
    // A feature has no list in this switch, but the searches after it still run.
    case ZEM::ObjectTypeFeature: break;
    case ZEM::ObjectTypeFoundData: RemoveFromList(m_foundData, object); break;
    case ZEM::ObjectTypeEquivalenceClass: RemoveFromList(m_equivalenceClasses, object); break;
    case ZEM::ObjectTypeFoundDataMember: RemoveFromList(m_foundDataMembers, object); break;
    case ZEM::ObjectTypeCoplaxisPlane: RemoveFromList(m_coplaxisPlanes, object); break;
    case ZEM::ObjectTypePart: RemoveFromList(m_parts, object); break;
    case ZEM::ObjectTypeBendConstruction: RemoveFromList(m_bendConstructions, object); break;
    case ZEM::ObjectTypePlateConstruction: RemoveFromList(m_plateConstructions, object); break;
    case ZEM::ObjectTypeProfile: RemoveFromList(m_profiles, object); break;
    case ZEM::ObjectTypeContourFlange: RemoveFromList(m_contourFlanges, object); break;
    case ZEM::ObjectTypeCorner: RemoveFromList(m_corners, object); break;
    case ZEM::ObjectTypeThreeDSketch: RemoveFromList(m_sketches, object); break;
    case ZEM::ObjectTypeWrapCut: RemoveFromList(m_wrapCuts, object); break;
    case ZEM::ObjectTypeSection: RemoveFromList(m_sections, object); break;
    case ZEM::ObjectTypeUserDefinedPattern:
    case ZEM::ObjectTypeRectangularPattern:
    case ZEM::ObjectTypeCircularPattern:
      RemoveFromList(m_patterns, object);
      RemoveRigidObjectGroupsOfObject(static_cast<Object*>(object));
      break;
    case ZEM::ObjectTypeMirror:
      RemoveRigidObjectGroupsOfObject(static_cast<Object*>(object));
      RemoveFromList(m_mirrors, object);
      break;
    case ZEM::ObjectTypeCoordinateSystem:
      RemoveFromList(m_coordinateSystems, object);
      EraseAll(m_callbackCreatedObjects, object);
      break;
    case ZEM::ObjectTypeFoundRelationshipInformation:
      // One pointer is held instead of a list, so it is cleared only if it is this very object.
      if (static_cast<TaggedEntity*>(m_foundRelationshipInformation) == object)
        m_foundRelationshipInformation = nullptr;
      break;
    // These also reach the reference maps, the selection, the option objects and the finders,
    // through operations that come with those classes.
    case ZEM::ObjectTypeRelation:
      RemoveFromList(m_relations, object);
      EraseAll(m_callbackCreatedObjects, object);
      m_relationFinder.RemoveRelation(static_cast<Relation*>(object));
      break;
    case ZEM::ObjectTypeVirtualVertex:
      RemoveFromList(m_virtualVertices, object);
      m_relationFinder.RemoveVirtualVertex(static_cast<VirtualVertex*>(object));
      break;
    case ZEM::ObjectTypeReference: RemoveReferenceObject(static_cast<Reference*>(object)); break;
    case ZEM::ObjectTypeRule:
      RemoveFromList(m_lateRules, object);
      RemoveFromList(m_rules, object);
      EraseAll(m_callbackCreatedObjects, object);
      break;
    case ZEM::ObjectTypeEquivalenceClassReference: {
      ObjectModified(this);
      auto* reference = static_cast<EquivalenceClassReference*>(object);
      // The key comes from the reference as it is now and has to equal the key used at filing, or
      // the wrong range is searched.
      auto range = m_equivalenceClassReferenceMap.equal_range(reference->GetRefDefPair());
      for (auto it = range.first; it != range.second; ++it) {
        if (it->second != reference) continue;
        ObjectModified(this);
        m_equivalenceClassReferenceMap.erase(it);
        // Erasing invalidates the iterator, so the loop must end before its increment. One entry
        // is enough because AddObject does not file the same pointer twice under a key.
        break;
      }
      break;
    }
    default:
      break;
  }
  // Reached from every case, the empty ones included, so the three searches below do not depend on
  // the object's type or on whether a list held it.
  m_nonPersistentObjectManager.RemoveObject(object);
  // Options are registered as untyped pointers, so a match needs the address of the object's
  // TaggedEntity part.
  auto registered = std::find(m_registeredOptions.begin(), m_registeredOptions.end(),
                              static_cast<void*>(object));
  if (registered != m_registeredOptions.end()) {
    ObjectModified(this);
    m_registeredOptions.erase(registered);
  }
  auto made = std::find(m_featureObjects.begin(), m_featureObjects.end(), object);
  if (made != m_featureObjects.end()) {
    ObjectModified(this);
    m_featureObjects.erase(made);
  }
}

// Takes the reference out of the selection, the option objects and the rigid object groups as well
// as its map. The report at the top precedes all these steps and is made whether or not any of
// them finds the reference.
void Interaction::RemoveReferenceObject(Reference* reference) {
  ObjectModified(this);
  // Removing from an empty selection changes nothing; the selection is not asked then.
  if (!m_selectionManager.IsSelectionEmpty())
    m_selectionManager.RemoveSelectedReference(reference, nullptr);
  RemoveFromReferenceMap(reference->GetEntityTag(), reference->GetInstance(), reference);
  if (m_geometricFindOptions != nullptr) m_geometricFindOptions->RemoveReference(reference);
  if (m_configureOptions != nullptr) m_configureOptions->RemovePrinciplePlane(reference);
  RemoveRigidObjectGroupsOfObject(reference);
}

// The pointer is compared or passed on as const void* and is not dereferenced here, so the caller
// need not know its type. A null manager counts as not knowing the object.
bool Interaction::CheckIsKnownObject(const void* object) const {
  if (object == nullptr) return false;
  if (object == static_cast<const void*>(this)) return true;
  if (m_tagManager != nullptr && m_tagManager->ContainsEntity(object)) return true;
  if (m_rollbackManager != nullptr && m_rollbackManager->ContainsMark(object)) return true;
  return m_trackingManager != nullptr && m_trackingManager->ContainsRecord(object);
}

}  // namespace ZEMUNIT015
