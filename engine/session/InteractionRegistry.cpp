// Filing objects into the session's collections and taking destroyed ones out, and the test
// of whether a pointer is one the session knows.
#include <algorithm>

#include "foundation/NotBuilt.h"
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
#include "session/TrackingManager.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

void Interaction::AddObject(TaggedEntity*) { ZEM_NOT_BUILT(); }

template <class T>
bool Interaction::RemoveFromList(std::vector<T*>& list, TaggedEntity* object) {
  auto found = std::find_if(list.begin(), list.end(), [object](T* entry) {
    return static_cast<TaggedEntity*>(entry) == object;
  });
  if (found == list.end()) return false;
  ObjectModified(this);
  list.erase(found);
  return true;
}

void Interaction::RemoveObject(TaggedEntity* object) {
  if (m_beingDestroyed || object == nullptr) return;
  switch (object->GetObjectType()) {
    case ZEM::ObjectTypeInstance: RemoveFromList(m_instances, object); break;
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
    // Kinds whose removal also reaches the selection, the reference maps, the option objects,
    // the rigid groups or the finders come with those.
    case ZEM::ObjectTypeReference:
    case ZEM::ObjectTypeRelation:
    case ZEM::ObjectTypeUserDefinedPattern:
    case ZEM::ObjectTypeRectangularPattern:
    case ZEM::ObjectTypeCircularPattern:
    case ZEM::ObjectTypeSection:
    case ZEM::ObjectTypeVirtualVertex:
    case ZEM::ObjectTypeRule:
    case ZEM::ObjectTypeCoordinateSystem:
    case ZEM::ObjectTypeEquivalenceClassReference:
    case ZEM::ObjectTypeFoundRelationshipInformation:
    case ZEM::ObjectTypeMirror:
      ZEM_NOT_BUILT();
    default:
      break;
  }
  m_nonPersistentObjectManager.RemoveObject(object);
  auto registered = std::find(m_registeredOptions.begin(), m_registeredOptions.end(),
                              static_cast<void*>(object));
  if (registered != m_registeredOptions.end()) {
    ObjectModified(this);
    m_registeredOptions.erase(registered);
  }
}

bool Interaction::CheckIsKnownObject(const void* object) const {
  if (object == nullptr) return false;
  if (object == static_cast<const void*>(this)) return true;
  if (m_tagManager != nullptr && m_tagManager->ContainsEntity(object)) return true;
  if (m_rollbackManager != nullptr && m_rollbackManager->ContainsMark(object)) return true;
  return m_trackingManager != nullptr && m_trackingManager->ContainsRecord(object);
}

}  // namespace ZEMUNIT015
