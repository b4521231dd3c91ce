// The session's consistency checks. They only report, as (item, code) pairs appended to the
// caller's vectors, and visit every entry even after a finding. An entry the session does not
// know is reported as the session and never dereferenced.
#include "edits/Section.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/objects/WrapCut.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

void CountAndAppendPair(int* count, std::vector<int32_t>* tags,
                        std::vector<ZEM::InvalidityType>* codes, int32_t tag,
                        ZEM::InvalidityType code) {
  if (count != nullptr) ++*count;
  if (tags != nullptr) tags->push_back(tag);
  if (codes != nullptr) codes->push_back(code);
}

template <class Kind, class T>
void Interaction::CheckList(const std::vector<T*>& list, std::vector<TaggedEntity*>& objects,
                            std::vector<ZEM::InvalidityType>& codes) {
  for (T* entry : list) {
    // Known first: only then may the entry be asked for its class.
    if (entry == nullptr || !CheckIsKnownObject(entry) ||
        dynamic_cast<Kind*>(static_cast<Entity*>(entry)) == nullptr) {
      objects.push_back(this);
      codes.push_back(ZEM::InvalidityTypeUnknownReference);
      continue;
    }
    entry->CheckValidity(objects, codes);
  }
}

void Interaction::CheckReferenceAttributes(std::vector<TaggedEntity*>& objects,
                                           std::vector<ZEM::InvalidityType>& codes) {
  std::vector<ZEMBody> bodies;
  for (const ZEMBody& body : m_seenBodies)
    if (m_lxUtils.EntityIsBody(body.GetTag()) && !body.IsConstruction(m_version))
      bodies.push_back(body);
  if (bodies.empty()) return;
  const int32_t attDef = GetReferenceAttDefTag();
  const std::set<Reference*> references = GetAllReferences();
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> attributes;
    body.GetAttribsOfDefIncludingConstructions(m_version, attDef, attributes);
    for (int32_t attribute : attributes) {
      // Another live session's anchoring on a shared body is that session's to check.
      if (Reference::IsClaimedByOtherSession(this, attribute)) continue;
      int claims = 0;
      for (Reference* reference : references)
        if (reference != nullptr && reference->GetAttTag() == attribute) ++claims;
      if (claims != 1) {
        objects.push_back(this);
        codes.push_back(static_cast<ZEM::InvalidityType>(3));
      }
    }
  }
  for (const ZEMBody& body : bodies) {
    std::vector<int32_t> groups;
    body.GetGroups(groups);
    for (int32_t group : groups) {
      std::vector<int32_t> attributes;
      m_lxUtils.EntityAskAttribs(group, attDef, attributes);
      if (attributes.size() > 1) {
        objects.push_back(this);
        codes.push_back(static_cast<ZEM::InvalidityType>(4));
      }
    }
  }
}

bool Interaction::CheckValidity(std::vector<TaggedEntity*>& objects,
                                std::vector<ZEM::InvalidityType>& codes) {
  // The tag part of the object check only: the session is its own session.
  const int32_t tag = GetTag();
  if (tag == 0 || !m_lxUtils.AppitemIs(tag) || m_lxUtils.AppitemAsk(tag) != static_cast<void*>(this)) {
    objects.push_back(this);
    codes.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  CheckList<Instance>(m_instances, objects, codes);
  // In tag order, so that the findings come out the same way in every run.
  std::set<Reference*, TaggedEntityPtrLessThan> references;
  GetAllReferences(references);
  CheckList<Reference>(std::vector<Reference*>(references.begin(), references.end()), objects,
                       codes);
  CheckList<Relation>(m_relations, objects, codes);
  CheckReferenceAttributes(objects, codes);
  CheckList<Pattern>(m_patterns, objects, codes);
  CheckList<Section>(m_sections, objects, codes);
  CheckList<CoordinateSystem>(m_coordinateSystems, objects, codes);
  if (m_settings.connectorAxisType == ZEM::ConnectorAxisTypeDefault) {
    objects.push_back(this);
    codes.push_back(ZEM::InvalidityTypeInvalidObject);
  }
  CheckList<Part>(m_parts, objects, codes);
  CheckList<BendConstruction>(m_bendConstructions, objects, codes);
  CheckList<PlateConstruction>(m_plateConstructions, objects, codes);
  CheckList<ContourFlange>(m_contourFlanges, objects, codes);
  CheckList<Corner>(m_corners, objects, codes);
  return objects.empty();
}

size_t Interaction::CheckItems(
    const std::map<ZEM::CheckItemType, std::vector<int32_t>>& tagItems,
    const std::map<ZEM::CheckItemType, std::vector<Object*>>& objectItems,
    std::vector<int32_t>& tags, std::vector<ZEM::InvalidityType>& codes) {
  tags.clear();
  codes.clear();
  // The per-item counts and results of the checks are not wanted here: the codes tell it all.
  for (const auto& [kind, items] : tagItems) {
    const int key = static_cast<int>(kind);
    for (int32_t item : items) {
      int count = 0;
      if (key == 0) {
        PlateConstruction::CheckPlateConstructionInvalidities(this, item, &count, &tags, &codes);
      } else if (key == 1) {
        FeatureMultipleBodyParameters& params =
            *GetFeatureMultipleBodyParameters(EntityGetParentBody(item));
        CheckBendConstructionInvalidities(this, item, &params, &count, &tags, &codes, nullptr);
      }
    }
  }
  for (const auto& [kind, objects] : objectItems) {
    const int key = static_cast<int>(kind);
    if (key < 2 || key > 5) continue;
    for (Object* object : objects) {
      // The maps come from the caller: an object this session does not hold is never touched.
      if (object == nullptr || m_tagManager == nullptr || !m_tagManager->ContainsEntity(object))
        continue;
      int count = 0;
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      if (key == 2) {
        if (auto* corner = dynamic_cast<Corner*>(object))
          corner->IsSatisfied(result, &count, &tags, &codes);
      } else if (key == 3) {
        if (auto* wrapCut = dynamic_cast<WrapCut*>(object))
          wrapCut->IsSatisfied(this, &count, &tags, &codes);
      } else if (key == 4) {
        if (auto* relation = dynamic_cast<Relation*>(object))
          relation->IsValidAndSatisfied(result, &count, &tags, &codes);
      } else if (auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(object)) {
        equivalenceClass->IsValidAndSatisfied(result, &count, &tags, &codes);
      }
    }
  }
  return codes.size();
}

}  // namespace ZEMUNIT015
