/*
 * Keeps a table of find levels and two lists of references, and merges them into a
 * GeometricFindOptions that the caller passes in. The constructor gives the table its initial
 * levels, the setters change the fields, and ApplyToGeometricFindOptions reads them without
 * altering this object. Rollback, comparison and snapshots handle the same three fields, so a new
 * field has to be added to CopyToState, RestoreState, Compare and Serialize together.
 */
#include "finders/relationships/MissedRelationshipsOptions.h"

#include <algorithm>
#include <cstring>

#include "model/base/ObjectComparison.h"
#include "model/base/Reference.h"
#include "xml/DoIOObjectReference.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kRelationshipTypes = GeometricFindOptions::kRelationshipTypes;
constexpr int kGeometryTypes = GeometricFindOptions::kGeometryTypes;

bool InTable(int relationship, int geometry) {
  return relationship >= 0 && relationship < kRelationshipTypes && geometry >= 0 &&
         geometry < kGeometryTypes;
}

int CompareReferenceLists(const std::vector<Reference*>& a, const std::vector<Reference*>& b,
                          TaggedEntity::CompareMode mode) {
  // A vector of Reference pointers does not convert to one of TaggedEntity pointers, so both lists
  // are rebuilt with the base type.
  std::vector<TaggedEntity*> first(a.begin(), a.end());
  std::vector<TaggedEntity*> second(b.begin(), b.end());
  return CompareObjectVectors(first, second, mode);
}

// Snapshot lists must name references only.
bool SerializeReferences(Interaction* session, SnapshotXMLIO& io, const char* list,
                         std::vector<Reference*>& references) {
  if (!DoIOObjectReferenceVector(session, io, list, "referenceRef", references)) return false;
  // A null entry fails the list on reading only; on writing the entries are not checked.
  return !io.IsReading() ||
         std::find(references.begin(), references.end(), nullptr) == references.end();
}

}  // namespace

MissedRelationshipsOptions::MissedRelationshipsOptions(Interaction* session)
    : SerializableObject(session) {
  SetObjectType(kObjectType);
  GeometricFindOptions::InitialiseFindLevels(m_findLevels);
  // Without a session the object has its levels but is neither reported nor filed, which is what
  // RollbackCreateState relies on for its state objects.
  if (session == nullptr) return;
  ObjectCreated();
  RegisterWithInteraction();
}

int MissedRelationshipsOptions::GetFindLevel(int relationship, int geometry) const {
  return InTable(relationship, geometry) ? m_findLevels[relationship][geometry]
                                         : ZEM::GeometricFindLevelNotSupported;
}

bool MissedRelationshipsOptions::SetFindLevel(int relationship, int geometry,
                                              ZEM::GeometricFindLevel level) {
  if (!InTable(relationship, geometry)) return false;
  ZEM::GeometricFindLevel& cell = m_findLevels[relationship][geometry];
  // Tested before the requested level, so setting NotSupported on a NotSupported cell answers true
  // and reports no modification.
  if (cell == ZEM::GeometricFindLevelNotSupported) return true;
  if (level == ZEM::GeometricFindLevelNotSupported) return false;
  // Reported before the write, as in the other setters; setting the level a cell already has is
  // reported too.
  ObjectModified();
  cell = level;
  return true;
}

void MissedRelationshipsOptions::SetSymmetryPlaneRefs(const std::vector<Reference*>& references) {
  ObjectModified();
  m_symmetryPlaneRefs = references;
}

void MissedRelationshipsOptions::SetCoplaxisPlaneRefs(const std::vector<Reference*>& references) {
  ObjectModified();
  m_coplaxisPlaneRefs = references;
}

void MissedRelationshipsOptions::ApplyToGeometricFindOptions(GeometricFindOptions* options,
                                                             ZEM::ResultType* result) const {
  // Working on copies keeps this object's lists unchanged whatever the calls do to the vectors
  // they get.
  std::vector<Reference*> symmetry = m_symmetryPlaneRefs;
  std::vector<Reference*> coplaxis = m_coplaxisPlaneRefs;
  options->AddSymmetryPlanes(symmetry);
  options->AddCoplaxisReferences(coplaxis);
  // The result is read as well as written: it must hold Success on entry or no level is merged,
  // though the references above are added regardless. Cells set before a refusal keep their new
  // levels.
  for (int r = 0; r < kRelationshipTypes && *result == ZEM::ResultTypeSuccess; ++r) {
    for (int g = 0; g < kGeometryTypes && *result == ZEM::ResultTypeSuccess; ++g) {
      const auto relationship = static_cast<ZEM::GeometricFindRelationshipType>(r);
      const auto geometry = static_cast<ZEM::GeometricFindGeometryType>(g);
      const ZEM::GeometricFindLevel mine = m_findLevels[r][g];
      const ZEM::GeometricFindLevel theirs = options->GetFindLevel(relationship, geometry);
      ZEM::GeometricFindLevel level = mine;
      // With One here and All in the options, the cell is lowered to One; any other larger level
      // in the options stays as it is. With All here, the branch below also gives One.
      if (mine < theirs) {
        if (theirs != ZEM::GeometricFindLevelAll) continue;
        level = ZEM::GeometricFindLevelOne;
      } else if (mine == ZEM::GeometricFindLevelAll) {
        level = ZEM::GeometricFindLevelOne;
      }
      if (!options->SetFindLevel(relationship, geometry, level)) *result = ZEM::ResultTypeFailure;
    }
  }
}

// ---- Persistent slots ----

RollableEntity* MissedRelationshipsOptions::RollbackCreateState() {
  auto* state = new MissedRelationshipsOptions(nullptr);
  CopyToState(state);
  return state;
}

void MissedRelationshipsOptions::RollbackRestoreState(RollableEntity* state) {
  // A state of another type is ignored whole, base part included, whereas RestoreState alone would
  // still restore the base part.
  if (dynamic_cast<MissedRelationshipsOptions*>(state) != nullptr) RestoreState(state);
}

void MissedRelationshipsOptions::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<MissedRelationshipsOptions*>(state)) {
    // Copies the pointers, so the state and this object name the same references.
    copy->m_symmetryPlaneRefs = m_symmetryPlaneRefs;
    copy->m_coplaxisPlaneRefs = m_coplaxisPlaneRefs;
    std::memcpy(copy->m_findLevels, m_findLevels, sizeof(m_findLevels));
  }
}

void MissedRelationshipsOptions::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<MissedRelationshipsOptions*>(state)) {
    m_symmetryPlaneRefs = copy->m_symmetryPlaneRefs;
    m_coplaxisPlaneRefs = copy->m_coplaxisPlaneRefs;
    std::memcpy(m_findLevels, copy->m_findLevels, sizeof(m_findLevels));
  }
}

int MissedRelationshipsOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = TaggedEntity::Compare(other, mode);
  if (r != 0) return r;
  // An object of another type that the base comparison finds equal still compares as different,
  // with 1.
  auto* options = other->GetObjectType() == kObjectType
                      ? dynamic_cast<MissedRelationshipsOptions*>(other)
                      : nullptr;
  if (options == nullptr) return 1;
  r = CompareReferenceLists(m_symmetryPlaneRefs, options->m_symmetryPlaneRefs, mode);
  if (r != 0) return r;
  r = CompareReferenceLists(m_coplaxisPlaneRefs, options->m_coplaxisPlaneRefs, mode);
  if (r != 0) return r;
  static_assert(sizeof(FindLevelTable) == 600, "150 cells of four bytes");
  // The sign comes from the first differing byte, so it orders two tables consistently but does
  // not rank their levels. It is reduced to -1, 0 or 1.
  r = std::memcmp(m_findLevels, options->m_findLevels, sizeof(m_findLevels));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// ---- Snapshot XML ----

bool MissedRelationshipsOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("MissedRelationshipsOptions", -1)) return false;
  Interaction* session = GetInteraction();
  // The chain stops at the first failure, and its order is the order of the data in the snapshot
  // for both reading and writing. The result is kept so that the element is closed on failure too.
  const bool ok = SerializableObject::Serialize(io) &&
                  SerializeReferences(session, io, "SymmetryPlaneRefs", m_symmetryPlaneRefs) &&
                  SerializeReferences(session, io, "CoPlaxisPlaneRefs", m_coplaxisPlaneRefs) &&
                  GeometricFindOptions::SerializeFindLevels(io, m_findLevels);
  io.EndElement();
  return ok;
}

SerializableObject* MissedRelationshipsOptions::CreateFromXML(Interaction* session,
                                                              SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* options = new MissedRelationshipsOptions(session);
  if (!options->Serialize(io)) {
    // The constructor has already filed the object in the session, so a failed read ends with
    // Destroy, not a plain delete.
    options->Destroy();
    return nullptr;
  }
  return options;
}

}  // namespace ZEMUNIT015
