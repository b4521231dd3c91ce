// The star of one part: its centre stands for the part's own bodies, one element per body
// instance carries the instance's transform. A reference of the part gets its geometry in the
// part's space and in every instance, each instance's tied to the part's.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/objects/GeometrySubtype.h"
#include "solver/constructions/Star.h"

namespace ZEMUNIT015 {

class GeometryBase;
class Instance;
class RTNode;
class Set;
class StarElement;

class BodyStar : public Star {
 public:
  using ElementMap = std::map<Instance*, StarElement*, TaggedEntityPtrLessThan>;

  BodyStar(Solver* solver, const ZEMPart& part);
  ~BodyStar() override;
  StarElement* GetStarCentre() override;

  // The instance's element, made when it has none; null for an instance of another part.
  StarElement* GetOrMakeStarElement(Instance* instance, RTNode* rtNode);
  StarElement* GetStarElement(Instance* instance) const;
  RTNode* GetRTNode(Instance* instance) const;
  RTNode* GetOrMakeRTNode(Instance* instance, RTNode* rtNode);
  Set* GetMainSet(Instance* instance) const;
  void MakePositioning(Instance* instance);
  // False for tag 0, an entity of another part or an instance without an element.
  bool AddReference(const RefDefPair& pair, ZEM::ReferenceBehaviour behaviour,
                    GeometrySubtype subtype);
  bool AddSubtypeConstruction(const RefDefPair& pair, ZEM::ReferenceBehaviour behaviour,
                              GeometrySubtype subtype);
  GeometryBase* AddTemporaryConstructionForSectionPlane(const RefDefPair& plane,
                                                        Instance* cutInstance);

  const ZEMPart& GetPart() const { return m_part; }
  const ElementMap& GetElements() const { return m_elements; }
  const std::map<int32_t, ZEM::ReferenceBehaviour>& GetBehaviours() const { return m_behaviours; }

 private:
  ZEMPart m_part;
  ElementMap m_elements;
  std::map<int32_t, ZEM::ReferenceBehaviour> m_behaviours;
  std::set<std::pair<int32_t, GeometrySubtype>> m_subtypesDone;
};

}  // namespace ZEMUNIT015
