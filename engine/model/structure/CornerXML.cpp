// The corner as one element of the session snapshot.
#include <vector>

#include "kernel/LXUtils.h"
#include "model/base/DoIOEnum.h"
#include "model/base/Reference.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "xml/DoIOObjectReference.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

bool Corner::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("Corner")) return false;
  Interaction* session = GetInteraction();
  const bool reading = io.IsReading();
  bool ok = SerializableObject::Serialize(io) && DoIOEnum(io, "cornerType", m_cornerType) &&
            DoIOEntity(io, m_cpf, "CPF", "id", "class", "bodyId", false) &&
            io.DoIO("gapSize", m_gapSize, 16) && io.DoIO("overlapRatio", m_overlapRatio, 16);
  if (ok && reading) m_side1BasePlateLayerFace = m_side2BasePlateLayerFace = nullptr;
  ok = ok &&
       DoIOObjectReferenceById(session, io, "Side1BasePlateLayerFaceReference",
                               m_side1BasePlateLayerFace) &&
       DoIOObjectReferenceById(session, io, "Side2BasePlateLayerFaceReference",
                               m_side2BasePlateLayerFace);
  if (ok && reading) {
    BindReferences();
    // The attribute the bodies brought names the corner and session that wrote them.
    std::vector<int32_t> attributes;
    ok = m_cpf != 0 && session != nullptr &&
         session->GetLXUtils().EntityAskAttribs(m_cpf, session->GetCornerAttDefTag(),
                                                attributes) &&
         attributes.size() == 1;
    if (ok) WriteCornerAttribute(attributes.front());
  }
  io.EndElement();
  return ok;
}

SerializableObject* Corner::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  if (!io.IsReading()) return nullptr;
  auto* corner = new Corner(session);
  corner->ObjectCreated();
  corner->RegisterWithInteraction();
  if (!corner->Serialize(io)) {
    // The feature belongs to the bodies being read: a failed read must not delete it.
    corner->m_cpf = 0;
    corner->Destroy();
    return nullptr;
  }
  return corner;
}

}  // namespace ZEMUNIT015
