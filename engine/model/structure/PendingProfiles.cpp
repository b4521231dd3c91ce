/*
 * Defines the ReferenceAnalyser constructor taking a const list and one further reference, and two
 * of its queries, with ZEM_NOT_BUILT as the whole body of each.
 */
#include "foundation/NotBuilt.h"
#include "model/structure/CoordinateSystem.h"

namespace ZEMUNIT015 {

}  // namespace ZEMUNIT015

#include "model/structure/ReferenceAnalyser.h"

namespace ZEMUNIT015 {

ReferenceAnalyser::ReferenceAnalyser(Interaction*, const std::vector<Reference*>&, Reference*) {
  ZEM_NOT_BUILT();
}
bool ReferenceAnalyser::AllOnOneZEMPart() const { ZEM_NOT_BUILT(); }
bool ReferenceAnalyser::NoneDirectlyOnABody() const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
