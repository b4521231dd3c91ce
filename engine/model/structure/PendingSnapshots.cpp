// Snapshot factories of classes other work builds; declared so that snapshots can name them.
#include "foundation/NotBuilt.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

SerializableObject* ContourFlange::CreateFromXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }
int ContourFlange::GetNumColumns() const { ZEM_NOT_BUILT(); }
int ContourFlange::GetNumRows() const { ZEM_NOT_BUILT(); }
void ContourFlange::InsertRowRDPs(int, std::vector<RefDefPair>&) const { ZEM_NOT_BUILT(); }
void ContourFlange::InsertBasePlateRDPs(std::vector<RefDefPair>&) const { ZEM_NOT_BUILT(); }
bool ContourFlange::CalculateContourFlangePlane(Vec&, Dir&) const { ZEM_NOT_BUILT(); }
bool ContourFlange::IsSingleBasePlateContourFlange() const { ZEM_NOT_BUILT(); }
void ContourFlange::InsertColumnRDPs(int, std::vector<RefDefPair>&, bool, bool) const {
  ZEM_NOT_BUILT();
}


}  // namespace ZEMUNIT015
