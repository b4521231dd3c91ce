// The plate tool bodies: a solid cylinder along the solved bend axis in the target column,
// imprinted with the column's end planes and the solved heal planes, its bend face taken as a
// sheet and thickened across the sheet metal.
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double kParallelTolerance = 1e-11;
constexpr double kThickenTolerance = 1e-8;

// Where the line meets the plane; the origin when it runs along the plane.
Vec LineMeetsPlane(const Vec& linePoint, const Dir& lineDir, const Vec& planePoint,
                   const Dir& normal) {
  const double along = Vec::Dot(lineDir, normal);
  if (std::abs(along) < kParallelTolerance) return Vec();
  return linePoint + (Vec::Dot(planePoint - linePoint, normal) / along) * lineDir;
}

// The point of the line (point, d) at the plane, projected onto the axis line.
Vec AxisPointAtPlane(const Vec& point, const Vec& axisPoint, const Dir& d, const Vec& planePoint,
                     const Dir& normal) {
  Vec projected;
  ProjectPointOntoLine(projected, LineMeetsPlane(point, d, planePoint, normal), axisPoint, d);
  return projected;
}

LX_VECTOR_t ToKernel(const Vec& v) { return LX_VECTOR_t{{v.x, v.y, v.z}}; }

}  // namespace

bool ContourFlangeBendPositioner::MakeCylinderToolBody(GeometryBase* cylinder, ZEMBody& body,
                                                       Vec& start, Dir& axis, double& radius) {
  const MasterColumnBendData& data = m_masterColumnBendData;
  GeometryBase* inner =
      data.connector != nullptr ? data.connector->GetInnerCylinderGeometry() : nullptr;
  const int which = cylinder == inner ? 0 : 1;
  const Vec point = Xform::TransformedPoint(m_columnTransform, data.axisPointsAfter[which]);
  const Dir direction = Xform::RotateDir(m_columnTransform, data.axisDirectionsAfter[which]);
  const double r = data.radiiAfter[which];

  const Vec i0 =
      LineMeetsPlane(point, direction, m_symmetryPlanePoints[0], m_symmetryPlaneNormals[0]);
  const Vec i1 =
      LineMeetsPlane(point, direction, m_symmetryPlanePoints[1], m_symmetryPlaneNormals[1]);
  const Vec span = i1 - i0;
  const Dir d = Vec::IsZero(span) ? Dir::ZAxis() : Dir::FromVec(span);
  const Dir n = Dir::FromVec(Vec::Cross(d, m_bendPlaneDirectionAfter));
  const Vec sides[2] = {point + r * n, point - r * n};

  // The stretch of the axis covering both sides of the cylinder between the planes.
  Vec s = AxisPointAtPlane(sides[0], point, d, m_symmetryPlanePoints[0], m_symmetryPlaneNormals[0]);
  if (!(Vec::Dot(i0 - s, m_symmetryPlaneNormals[0]) > 0))
    s = AxisPointAtPlane(sides[1], point, d, m_symmetryPlanePoints[0], m_symmetryPlaneNormals[0]);
  Vec e = AxisPointAtPlane(sides[0], point, d, m_symmetryPlanePoints[1], m_symmetryPlaneNormals[1]);
  if (!(Vec::Dot(i1 - e, m_symmetryPlaneNormals[1]) < 0))
    e = AxisPointAtPlane(sides[1], point, d, m_symmetryPlanePoints[1], m_symmetryPlaneNormals[1]);
  const double length = Vec::Length(e - s);
  s = s - (length / 2) * d;

  const LX_AXIS2_sf_t basis{ToKernel(s), ToKernel(d), ToKernel(m_bendPlaneDirectionAfter)};
  LX_TAG_t made = 0;
  if (LX_BODY_create_solid_cyl(r, 2 * length, &basis, &made) != 0 || made == 0) return false;
  m_toolBodies.push_back(made);
  body = ZEMBody(made);
  start = s;
  axis = d;
  radius = r;
  return true;
}

bool ContourFlangeBendPositioner::MakeBendFaceSheetBody(const ZEMBody& cylinderBody,
                                                        const Vec& start, const Dir& axis,
                                                        int healPlane, ZEMBody& sheet) {
  LXUtils& lx = Lx();
  std::vector<int32_t> faces;
  cylinderBody.GetFaces(m_contourFlange->GetInteraction()->GetVersion(), &faces);
  // The disc ends and every piece that touches them.
  std::set<int32_t> dropped;
  for (int32_t face : faces) {
    if (lx.TopolAskGeometryClass(face) != LX_CLASS_plane) continue;
    dropped.insert(face);
    std::vector<int32_t> adjacent;
    lx.FaceAskAdjacentFaces(face, adjacent);
    dropped.insert(adjacent.begin(), adjacent.end());
  }
  int choices[2] = {0, 0};
  for (int32_t face : faces) {
    if (dropped.count(face) != 0 || lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) continue;
    Vec inside;
    if (!lx.FaceFindInteriorVec(face, inside)) continue;
    Vec foot;
    ProjectPointOntoLine(foot, inside, start, axis);
    if (Vec::IsZero(inside - foot)) continue;
    const Dir radial = Dir::FromVec(inside - foot);
    if (!(Vec::Dot(radial, m_healPlaneNormalsAfter[0]) > 0 &&
          Vec::Dot(radial, m_healPlaneNormalsAfter[1]) > 0))
      continue;
    if (choices[0] == 0)
      choices[0] = face;
    else
      choices[1] = face;
  }
  int chosen = 0;
  for (int face : choices) {
    if (face == 0) continue;
    std::vector<int32_t> lines;
    lx.FaceAskEdgesOfClass(face, LX_CLASS_line, lines);
    for (int32_t edge : lines) {
      Vec point;
      Dir direction;
      if (lx.GetAnalyticData(edge, nullptr, nullptr, &point, &direction, nullptr, nullptr,
                             nullptr, nullptr, nullptr) == LX_CLASS_line &&
          IsLineInPlane(point, direction, m_healPlanePointsAfter[healPlane],
                        m_healPlaneNormalsAfter[healPlane])) {
        chosen = face;
        break;
      }
    }
    if (chosen != 0) break;
  }
  if (chosen == 0) return false;
  const LX_TAG_t face = chosen;
  LX_FACE_make_sheet_bodies_o_t options;
  int count = 0;
  LX_TAG_t* bodies = nullptr;
  if (LX_FACE_make_sheet_bodies(1, &face, &options, nullptr, &count, &bodies) != 0) return false;
  for (int i = 0; i < count; ++i) m_toolBodies.push_back(bodies[i]);
  const bool one = count == 1;
  if (one) sheet = ZEMBody(bodies[0]);
  if (bodies != nullptr) LX_MEMORY_free(bodies);
  return one;
}

bool ContourFlangeBendPositioner::MakePlateToolBody(bool low, ZEMBody& result, Dir& axis) {
  const int u = low ? 0 : 1;
  GeometryBase* cylinder = m_faceCylinders[low ? 2 : 3];
  ZEMBody cylinderBody;
  Vec start;
  double radius = 0.0;
  if (!MakeCylinderToolBody(cylinder, cylinderBody, start, axis, radius)) return false;

  LXUtils& lx = Lx();
  auto imprint = [&](const Vec& point, const Dir& normal) {
    const int32_t plane = lx.CreatePlane(&point, &normal, nullptr, nullptr);
    if (plane == 0) return false;
    LX_BODY_imprint_plane_o_t options;
    const bool imprinted =
        LX_BODY_imprint_plane_2(cylinderBody.GetTag(), plane, &options, nullptr) == 0;
    // The plane is only a cutting tool; left free it would stay in the body's partition.
    lx.EntityDelete(plane);
    return imprinted;
  };
  for (int i = 0; i < 2; ++i)
    if (!imprint(m_endPlanePoints[i], m_symmetryPlaneNormals[i]) ||
        !imprint(m_healPlanePointsAfter[i], m_healPlaneNormalsAfter[i]))
      return false;
  const bool split = m_replacementType == ContourFlangeBendEndCapReplacementTypeWholeToSplit ||
                     m_replacementType == ContourFlangeBendEndCapReplacementTypeSplitToSplit;
  if (split) {
    // The tangent plane where the two half-bends meet.
    Dir n = m_bendPlaneDirectionAfter;
    if (Vec::Dot(n, m_healPlaneNormalsAfter[0]) < 0) n = -n;
    if (!imprint(m_bendPlanePointAfter + radius * n, n)) return false;
  }
  ZEMBody sheet;
  if (!MakeBendFaceSheetBody(cylinderBody, start, axis, u, sheet)) return false;

  const ZEM::Version version = m_contourFlange->GetInteraction()->GetVersion();
  const double thickness =
      KWMUtils::PlateAskThickness(version, m_contourFlange->GetColumnBasePlate(0), nullptr);
  Connector* connector = m_masterColumnBendData.connector;
  const bool outer = connector != nullptr && cylinder == connector->GetOuterCylinderGeometry();
  LX_BODY_thicken_o_t options;
  if (LX_BODY_thicken_3(sheet.GetTag(), outer ? 0.0 : thickness, outer ? thickness : 0.0,
                        kThickenTolerance, &options, nullptr, nullptr) != 0)
    return false;
  result = sheet;
  if (split) {
    (low ? m_lowPlateToolBody : m_highPlateToolBody) = sheet;
  } else {
    m_lowPlateToolBody = sheet;
    m_highPlateToolBody = sheet;
  }
  return true;
}

}  // namespace ZEMUNIT015
