#include "finders/relations/RelationQuery.h"

#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

RelationQuery::RelationQuery(Interaction* session)
    : m_interaction(session), m_ratioTolerance(LooseTolerance / TightTolerance) {}

}  // namespace ZEMUNIT015
