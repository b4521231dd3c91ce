#include "solver/dimsys/Set.h"

#include <lithocore/lx.h>

#include <new>

#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

Set* Set::Create(DimSys* dimSys, bool addNow) {
  Set* set = new (std::nothrow) Set(dimSys);
  if (set != nullptr && addNow) set->AddToQSM();
  return set;
}

bool Set::AddToQSM() {
  if (CheckAndSetAddToQSMFlag() && !DoesQSMNodeExist()) {
    SetQSMNode(GetDimSys()->AddGNode(Owner()));
    if (DoesQSMNodeExist())
      for (GeometryBase* member : m_geometry) GetDimSys()->MoveToSet(member, this);
  }
  return DoesQSMNodeExist();
}

void Set::Insert(GeometryBase* geometry) {
  m_geometry.insert(geometry);
  if (DoesQSMNodeExist())
    Assertions::Check(GetDimSys()->MoveToSet(geometry, this), "a geometry not moved to its set");
  geometry->SetSet(this);
}

void Set::AddGeometry(GeometryBase* geometry) {
  if (geometry == nullptr) return;
  if (m_geometry.count(geometry) != 0) {
    Assertions::Check(false, "a geometry added twice to its set");
    return;
  }
  if (geometry->GetSet() != nullptr) geometry->GetSet()->RemoveGeometry(geometry);
  Insert(geometry);
}

void Set::RemoveGeometry(GeometryBase* geometry) {
  if (m_geometry.count(geometry) == 0) return;
  if (DoesQSMNodeExist())
    Assertions::Check(GetDimSys()->MoveToSet(geometry, nullptr),
                      "a geometry not taken out of its set");
  m_geometry.erase(geometry);
  geometry->SetSet(nullptr);
}

bool Set::AddingGeometryBreaksAddSupports(GeometryBase* geometry,
                                          std::vector<GeometryBase*>* processed) {
  std::vector<GeometryBase*> seen;
  for (GeometryBase* member : m_geometry)
    if (member->GetSupportsAdded()) seen.push_back(member);
  bool breaks = !seen.empty();
  if (m_geometry.count(geometry) == 0 && geometry->GetSupportsAdded()) {
    seen.push_back(geometry);
    breaks = true;
  }
  if (breaks && processed != nullptr) *processed = seen;
  return breaks;
}

bool Set::MakeOrientation(int lineEntity1, int lineEntity2,
                          std::pair<GeometryBase*, GeometryBase*>& lines) {
  int class1 = 0;
  int class2 = 0;
  int tag1 = 0;
  int tag2 = 0;
  Geometry::FindConstrainableGeomClassFromEntity(lineEntity1, &class1, &tag1);
  Geometry::FindConstrainableGeomClassFromEntity(lineEntity2, &class2, &tag2);
  if (class1 != LX_CLASS_line || class2 != LX_CLASS_line) return false;
  LXUtils lx;
  Dir direction1;
  Dir direction2;
  if (lx.GetAnalyticData(tag1, nullptr, nullptr, nullptr, &direction1, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_line ||
      lx.GetAnalyticData(tag2, nullptr, nullptr, nullptr, &direction2, nullptr, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_line)
    return false;
  if (Dir::IsParallel(direction1, direction2)) return false;
  Geometry* first =
      Geometry::Create(GetDimSys(), lineEntity1, nullptr, nullptr, false, false, nullptr);
  Geometry* second =
      Geometry::Create(GetDimSys(), lineEntity2, nullptr, nullptr, false, false, nullptr);
  if (first == nullptr || second == nullptr) return false;
  lines = {first, second};
  for (Geometry* line : {first, second}) {
    line->AddToQSM();
    Insert(line);
  }
  return true;
}

void Set::MakeOrientationLinesFromGeoms(GLine* line1, GLine* line2, Xform transform,
                                        std::pair<GLine*, GLine*>& lines) {
  GLine* made[2] = {nullptr, nullptr};
  GLine* given[2] = {line1, line2};
  for (int i = 0; i < 2; ++i) {
    Vec point;
    Dir direction;
    given[i]->GetLocation(point, false);
    given[i]->GetDirection(direction, false);
    made[i] = GLine::Create(GetDimSys(), Xform::TransformedPoint(transform, point),
                            Xform::RotateDir(transform, direction), nullptr, nullptr);
  }
  for (GLine* line : made)
    if (line != nullptr) line->AddToQSM();
  for (GLine* line : made)
    if (line != nullptr) AddGeometry(line);
  lines = {made[0], made[1]};
}

}  // namespace ZEMUNIT015
