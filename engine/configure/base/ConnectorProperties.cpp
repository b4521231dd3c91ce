#include "configure/base/ConnectorProperties.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ConnectorProperties::ConnectorProperties(Interaction* session, int32_t connector)
    : m_interaction(session), m_connector(connector) {}

bool ConnectorProperties::GetConnectorNeutralFactor(double&) const { ZEM_NOT_BUILT(); }
bool ConnectorProperties::SetConnectorNeutralFactor(double) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
