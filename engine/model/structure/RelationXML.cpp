// The snapshot form of a relation: one "Relation" element, in full for the session and in a
// leaner unbound form for the non-persistent object manager.
#include <string>

#include "foundation/EnumTexts.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kDigits = 16;
// Recorded against the relation's own entity id when a nonzero reference id finds no Reference.
// SnapshotXMLErrorBadId, by contrast, is recorded against the id that could not be resolved.
constexpr int kUnresolvedReference = 4;

// Runs `body` inside the element and always leaves it again.
template <class Body>
bool InElement(SnapshotXMLIO& io, const char* name, Body body) {
  // If the element cannot be entered, nothing is open and EndElement must not run. Once inside, a
  // return in `body` leaves just the lambda, so the element is closed even after a failed step.
  if (!io.BeginElement(name, -1)) return false;
  const bool ok = body();
  io.EndElement(true, true);
  return ok;
}

// Null becomes id 0, which DoIOReferenceRef turns back into null on reading; the two must stay in
// step.
int IdOf(const TaggedEntity* object) { return object != nullptr ? object->GetEntityId() : 0; }

// Gives null both for an id that finds nothing and for one that belongs to another kind of entity,
// so callers need a single test.
Reference* ResolveReference(Interaction* session, int id) {
  TaggedEntity* found = SnapshotXMLIO::FindEntityById(session, id);
  if (found == nullptr || found->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(found);
}

}  // namespace

ZEM::RelationType Relation::GetTypeFromString(const char* text) {
  return TextToEnum<ZEM::RelationType>(text);
}
ZEM::RelationSubtype Relation::GetSubtypeFromString(const char* text) {
  return TextToEnum<ZEM::RelationSubtype>(text);
}
ZEM::AlignmentType Relation::GetAlignmentFromString(const char* text) {
  return TextToEnum<ZEM::AlignmentType>(text);
}
ZEM::RelationEndBehaviourType Relation::GetEndBehaviourFromString(const char* text) {
  return TextToEnum<ZEM::RelationEndBehaviourType>(text);
}
ZEM::ReferenceHelpDataType Relation::GetHelpDataTypeFromString(const char* text) {
  return TextToEnum<ZEM::ReferenceHelpDataType>(text);
}

// Fixed and 0.0 are starting values that the read replaces. Registration waits until the whole
// element has been read, so a relation that fails halfway is destroyed without being registered
// here.
Relation* Relation::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading() || session == nullptr) return nullptr;
  auto* relation = new Relation(session, ZEM::RelationTypeFixed, 0.0);
  if (!relation->Serialize(io)) {
    relation->Destroy();
    return nullptr;
  }
  relation->RegisterWithInteraction();
  return relation;
}

// The relation is built with a null session and is not registered. `session` serves to look up the
// ids in the element, which is why it is passed on instead of being taken from the relation.
Relation* Relation::CreateNonPersistentFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* relation = new Relation(nullptr, ZEM::RelationTypeFixed, 0.0);
  if (!relation->SerializeNonPersistent(session, io)) {
    relation->Destroy();
    return nullptr;
  }
  return relation;
}

bool Relation::Serialize(SnapshotXMLIO& io) { return SerializeAs(GetInteraction(), io, true); }

bool Relation::SerializeNonPersistent(Interaction* session, SnapshotXMLIO& io) {
  return SerializeAs(session, io, false);
}

// The same steps run for reading and writing, with `io` deciding the direction, and a step runs
// only if those before it succeeded. The persistent form carries help data and binds its
// references and binding objects; the other form carries the list of bound relations instead.
bool Relation::SerializeAs(Interaction* session, SnapshotXMLIO& io, bool persistent) {
  return InElement(io, "Relation", [&] {
    bool ok = RelationBindableObject::Serialize(io) && DoIOEnum(io, "relationType", m_type) &&
              io.DoIO("relationValue", m_value, kDigits) &&
              DoIOReferences(session, io, persistent) && DoIOEndData(session, io, persistent);
    if (ok && !persistent) ok = DoIOBoundRelations(session, io);
    // m_type must already have been read here, since it decides whether an alignment is expected.
    // For a type other than offset the step is skipped and m_alignment keeps its value.
    if (ok && m_type == ZEM::RelationTypeOffset) ok = DoIOEnum(io, "alignmentType", m_alignment);
    if (ok && persistent) ok = DoIOHelpData(session, io);
    return ok;
  });
}

// Writing passes the id on and leaves `reference` alone. Reading id 0 succeeds with null, while a
// nonzero id must resolve or the read fails. Null together with a true return is thus a valid
// outcome that callers have to handle.
bool Relation::DoIOReferenceRef(Interaction* session, SnapshotXMLIO& io,
                                const Reference*& reference) {
  int id = IdOf(reference);
  if (!io.DoIOIDReference("referenceRef", id)) return false;
  if (!io.IsReading() || id == 0) {
    if (io.IsReading()) reference = nullptr;
    return true;
  }
  reference = ResolveReference(session, id);
  if (reference != nullptr) return true;
  io.SetIdMapEntry(GetEntityId(), kUnresolvedReference);
  return false;
}

bool Relation::DoIOReferences(Interaction* session, SnapshotXMLIO& io, bool persistent) {
  if (!io.IsReading()) {
    for (Reference* reference : m_references) {
      const bool ok = InElement(io, "RelRef", [&] {
        const Reference* written = reference;
        ZEM::RelationSubtype subtype = GetRelationSubtype(reference);
        bool sense = GetReferenceSense(reference);
        return DoIOReferenceRef(session, io, written) && DoIOEnum(io, "subType", subtype) &&
               io.DoIO("referenceSense", sense, true);
      });
      if (!ok) return false;
    }
    return true;
  }
  const int count = io.GetChildElementCount("RelRef");
  for (int i = 0; i < count; ++i) {
    const bool ok = InElement(io, "RelRef", [&] {
      const Reference* read = nullptr;
      ZEM::RelationSubtype subtype = ZEM::RelationSubtypeBoundary;
      bool sense = true;
      if (!DoIOReferenceRef(session, io, read) || !DoIOEnum(io, "subType", subtype) ||
          !io.DoIO("referenceSense", sense, true))
        return false;
      auto* reference = const_cast<Reference*>(read);
      // A null read from id 0 is still pushed, so positions survive: ids 7, 0, 9 give three
      // entries with null in the middle. It gets no subtype or sense, as those are keyed by the
      // reference.
      m_references.push_back(reference);
      if (reference == nullptr) return true;
      m_subtypes[reference] = subtype;
      m_senses[reference] = sense;
      // Runs once the reference is in the list and its subtype and sense are stored. The
      // non-persistent form leaves it out and so stays unbound.
      if (persistent) SyncBinding(reference);
      return true;
    });
    if (!ok) return false;
  }
  return true;
}

bool Relation::DoIOEndData(Interaction* session, SnapshotXMLIO& io, bool persistent) {
  if (!io.IsReading()) {
    for (const auto& [key, data] : m_endData) {
      // The init-captures are needed because `key` and `data` are structured bindings, which a
      // C++17 lambda cannot capture by name.
      const bool ok = InElement(io, "EndData", [&, key = key, &data = data] {
        const Reference* written = key;
        if (!DoIOReferenceRef(session, io, written)) return false;
        for (RelationBindableObject* object : data.bindingObjects) {
          int id = IdOf(object);
          if (!InElement(io, "BindingObject", [&] { return io.DoIOIDReference("objectRef", id); }))
            return false;
        }
        for (const auto& entry : data.supportingBehaviours) {
          const Reference* support = entry.first;
          ZEM::RelationEndBehaviourType behaviour = entry.second;
          if (!InElement(io, "SupportingBehaviour", [&] {
                return DoIOReferenceRef(session, io, support) &&
                       DoIOEnum(io, "behaviour", behaviour);
              }))
            return false;
        }
        return true;
      });
      if (!ok) return false;
    }
    return true;
  }
  const int count = io.GetChildElementCount("EndData");
  for (int i = 0; i < count; ++i) {
    const bool ok = InElement(io, "EndData", [&] {
      const Reference* key = nullptr;
      if (!DoIOReferenceRef(session, io, key)) return false;
      // Creates the entry on first use; a second EndData element with the same key adds to the
      // same entry. A null key, from id 0, is accepted too.
      EndData& data = m_endData[key];
      const int binders = io.GetChildElementCount("BindingObject");
      for (int k = 0; k < binders; ++k) {
        const bool bound = InElement(io, "BindingObject", [&] {
          int id = 0;
          if (!io.DoIOIDReference("objectRef", id)) return false;
          auto* object =
              dynamic_cast<RelationBindableObject*>(SnapshotXMLIO::FindEntityById(session, id));
          // A binding object is not optional as a reference is: an id that finds no
          // RelationBindableObject fails the whole read. The object must therefore be in the
          // session before this element is read.
          if (object == nullptr) {
            io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
            return false;
          }
          data.bindingObjects.push_back(object);
          if (persistent) object->BindToRelation(this);
          return true;
        });
        if (!bound) return false;
      }
      const int supports = io.GetChildElementCount("SupportingBehaviour");
      for (int k = 0; k < supports; ++k) {
        const bool read = InElement(io, "SupportingBehaviour", [&] {
          const Reference* support = nullptr;
          ZEM::RelationEndBehaviourType behaviour = ZEM::RelationEndBehaviourTypeMoving;
          if (!DoIOReferenceRef(session, io, support) || !DoIOEnum(io, "behaviour", behaviour))
            return false;
          data.supportingBehaviours.emplace_back(const_cast<Reference*>(support), behaviour);
          return true;
        });
        if (!read) return false;
      }
      return true;
    });
    if (!ok) return false;
  }
  // Supports that are no reference of the relation are bound once.
  if (persistent)
    for (const auto& [key, data] : m_endData)
      for (const auto& entry : data.supportingBehaviours) SyncBinding(entry.first);
  return true;
}

// Used for the non-persistent form, in both directions through one list of ids. On reading, an id
// has to name a relation the session can already find, or the read stops there and fails.
bool Relation::DoIOBoundRelations(Interaction* session, SnapshotXMLIO& io) {
  std::vector<int> ids;
  if (!io.IsReading()) {
    for (Relation* relation : GetBoundRelations()) ids.push_back(IdOf(relation));
    return io.DoIOObjectReferences("BoundToObject", "objectRef", ids);
  }
  if (!io.DoIOObjectReferences("BoundToObject", "objectRef", ids)) return false;
  for (int id : ids) {
    TaggedEntity* found = SnapshotXMLIO::FindEntityById(session, id);
    auto* relation = found != nullptr && found->GetObjectType() == kObjectType
                         ? dynamic_cast<Relation*>(found)
                         : nullptr;
    if (relation == nullptr) {
      io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
      return false;
    }
    BindToRelation(relation);
  }
  return true;
}

bool Relation::DoIOHelpData(Interaction* session, SnapshotXMLIO& io) {
  // Shared by both directions. Reading appends one value per child, so the caller passes an empty
  // list. The array element is written even for an empty list, so reading can count on entering
  // it.
  const auto values = [&io](std::vector<double>& list) {
    return InElement(io, "ReferenceHelpDataValueArray", [&] {
      if (!io.IsReading()) {
        for (double value : list)
          if (!InElement(io, "ReferenceHelpDataValue",
                         [&] { return io.DoIO("element", value, kDigits); }))
            return false;
        return true;
      }
      const int count = io.GetChildElementCount("ReferenceHelpDataValue");
      for (int k = 0; k < count; ++k) {
        double value = 0.0;
        if (!InElement(io, "ReferenceHelpDataValue",
                       [&] { return io.DoIO("element", value, kDigits); }))
          return false;
        list.push_back(value);
      }
      return true;
    });
  };
  if (!io.IsReading()) {
    for (const auto& [key, help] : m_helpData) {
      const bool ok = InElement(io, "ReferenceHelpData", [&, key = key, &help = help] {
        const Reference* written = key;
        ZEM::ReferenceHelpDataType type = help.GetType();
        std::vector<double> list = help.GetValues();
        return DoIOReferenceRef(session, io, written) &&
               DoIOEnum(io, "ReferenceHelpDataType", type) && values(list);
      });
      if (!ok) return false;
    }
    return true;
  }
  const int count = io.GetChildElementCount("ReferenceHelpData");
  for (int i = 0; i < count; ++i) {
    const bool ok = InElement(io, "ReferenceHelpData", [&] {
      const Reference* key = nullptr;
      ZEM::ReferenceHelpDataType type = ZEM::ReferenceHelpDataTypeNone;
      std::vector<double> list;
      if (!DoIOReferenceRef(session, io, key) || !DoIOEnum(io, "ReferenceHelpDataType", type) ||
          !values(list))
        return false;
      // Reached only when key, type and values were all read, so a broken element adds no entry.
      m_helpData[key].SetTypeAndValues(type, list);
      return true;
    });
    if (!ok) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
