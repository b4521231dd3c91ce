/*
 * Builds the star elements that relate a bent plate to its place in the flattened wrap cut. Build
 * takes the bend data from the owner's link for this plate, works out the unfolding transform,
 * chains it with that of the parent plate and hands it to the flattened element.
 * GetFlattenedTransform reads it back from that element's RT node, which is how a child plate
 * picks up its parent's unfolding. Owner and plate must therefore be set before Build, and a
 * parent plate's star built before its children's.
 */
#include "solver/constructions/SinglePlateStar.h"

#include <cmath>

#include "solver/constructions/Connector.h"
#include "solver/constructions/PlateStarLink.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/constructions/StarElement.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/RTNode.h"

namespace ZEMUNIT015 {

SinglePlateStar::~SinglePlateStar() {
  delete m_flattenedElement;
  delete m_centre;
  // Drops the pointers alone; the geometries are not owned here.
  m_flattenedGeometries.clear();
}

Xform SinglePlateStar::GetFlattenedTransform() const {
  RTNode* node = m_flattenedElement != nullptr ? m_flattenedElement->GetRTNode() : nullptr;
  if (node == nullptr) return Xform::Identity();
  double matrix[4][4];
  node->GetInitialXform(matrix);
  return Xform::FromMatrix4x4(&matrix[0][0]);
}

void SinglePlateStar::Build(ZEM::ResultType& result) {
  (void)result;
  PlateStarLink* link = m_owner != nullptr ? m_owner->GetPlateStarLink(m_plate) : nullptr;
  // Without an owner or link both elements stay null, and GetFlattenedTransform then answers the
  // identity.
  if (link == nullptr) return;
  const double angle = link->GetBendAngle();
  const double neutralFactor = link->GetNeutralFactor();
  const double thickness = link->GetThickness();
  const double radius = link->GetBendRadius();
  const Dir& x = link->GetParentFrame().xDirection;
  const Dir& y = link->GetParentFrame().yDirection;
  Vec p0;
  if (link->GetConnector() != nullptr && link->GetConnector()->GetPoint() != nullptr)
    link->GetConnector()->GetPoint()->GetLocation(p0, false);

  // U(v) = R (v - p0) + p0 + (k t + r) a y, R turning by -a about x.
  Xform unfold;
  Xform::SetRotationSinCos(unfold, x, std::sin(-angle), std::cos(-angle));
  const Vec turnedOrigin = Xform::RotateVec(unfold, p0);
  // The rotation is about an axis through p0, hence p0 minus its turned image, plus the bend's
  // developed length along y. With thickness 2, neutral factor 0.5, radius 3 and angle 1.5708,
  // that length is (1 + 3) * 1.5708, about 6.28.
  const Vec shift = p0 - turnedOrigin + (thickness * neutralFactor + radius) * angle * y;
  unfold.t[0] = shift.x;
  unfold.t[1] = shift.y;
  unfold.t[2] = shift.z;

  Xform initial = unfold;
  // A plate joined directly to the base needs its own bend alone; one further out also needs the
  // unfolding of its parent.
  if (link->GetParentPlate() != m_owner->GetBasePlate()) {
    SinglePlateStar* parent = m_owner->GetSinglePlateStar(link->GetParentPlate());
    if (parent != nullptr) Xform::Compose(initial, parent->GetFlattenedTransform(), unfold);
  }

  const LinkFrame& child = link->GetChildFrame();
  const LinkFrame& flattened = link->GetChildFlattenedFrame();
  m_centre = new StarElement(this, nullptr, child.set, dynamic_cast<GLine*>(child.xLine),
                             dynamic_cast<GLine*>(child.zLine));
  m_flattenedElement =
      new StarElement(this, &initial, flattened.set, dynamic_cast<GLine*>(flattened.xLine),
                      dynamic_cast<GLine*>(flattened.zLine));
}

}  // namespace ZEMUNIT015
