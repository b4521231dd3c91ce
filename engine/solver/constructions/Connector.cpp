#include "solver/constructions/Connector.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

Connector* Connector::CreateConnector(int, Solver*, Interaction*, int, int) { ZEM_NOT_BUILT(); }

bool Connector::AddSupports(GNode*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
