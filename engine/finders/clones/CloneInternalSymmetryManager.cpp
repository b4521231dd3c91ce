#include "finders/clones/CloneInternalSymmetryManager.h"

#include <algorithm>
#include <cmath>

#include "finders/clones/CloneSampleFeature.h"
#include "finders/clones/CloneSampleFeatureCsysManager.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

std::map<EntityReference, int> NumberEntities(const std::vector<EntityReference>& entities) {
  std::map<EntityReference, int> index;
  for (size_t i = 0; i < entities.size(); ++i) index.emplace(entities[i], static_cast<int>(i));
  return index;
}

std::vector<int> IdentityMapping(size_t count) {
  std::vector<int> mapping(count);
  for (size_t i = 0; i < count; ++i) mapping[i] = static_cast<int>(i);
  return mapping;
}

bool MovedBy(const Vec& a, const Vec& b) {
  return std::fabs(a.x - b.x) >= LooseTolerance || std::fabs(a.y - b.y) >= LooseTolerance ||
         std::fabs(a.z - b.z) >= LooseTolerance;
}

}  // namespace

void CloneInternalSymmetryManager::Initialise(CloneSampleFeature& sample,
                                              CloneSampleFeatureCsysManager& csysManager,
                                              const std::vector<FaceMap>& selfFaceMaps,
                                              const std::vector<Xform>& selfTransforms,
                                              ZEM::ResultType& result) {
  Vec origin;
  Dir z, x;
  if (!csysManager.GetSampleCoordinateSystem(origin, z, x)) {
    result = ZEM::ResultTypeObjectNotFound;
    return;
  }
  m_selfFaceMaps = selfFaceMaps;
  m_selfTransforms = selfTransforms;
  if (sample.GetIsCloneSingleFace())
    InitialiseForSingleFaceSample(sample, origin, z, x);
  else
    InitialiseForMultiFaceSample(sample, origin, z, x);
  if (!m_initCompleted) result = ZEM::ResultTypeNotApplicable;
}

std::vector<CloneInternalSymmetryManager::AxisRow> CloneInternalSymmetryManager::AnalyseSelfSymmetries(
    const std::vector<Xform>& selfTransforms) {
  std::vector<AxisRow> rows;
  for (size_t i = 0; i < selfTransforms.size(); ++i) {
    Vec point, slide;
    Dir direction;
    double angle = 0.0;
    if (!Xform::GetRotationAxis(selfTransforms[i], point, direction, angle, slide)) continue;
    auto row = std::find_if(rows.begin(), rows.end(), [&](const AxisRow& r) {
      return Dir::IsParallel(r.direction, direction) && IsPointOnLine(point, r.point, r.direction);
    });
    if (row != rows.end()) {
      ++row->count;
      row->transformIndices.push_back(i);
    } else {
      rows.push_back({direction, point, 1, {i}});
    }
  }
  return rows;
}

bool CloneInternalSymmetryManager::FindCommonAxisPoint(const std::vector<AxisRow>& rows,
                                                       int excluded,
                                                       const std::vector<Xform>& selfTransforms,
                                                       Vec& point) {
  if (excluded < 0 && rows.size() == 1) {
    const uint64_t k = rows[0].transformIndices.front();
    point = 0.5 * (point + Xform::TransformedPoint(selfTransforms[k], point));
    return true;
  }
  bool haveLine = false;
  int compared = 0;
  Vec linePoint;
  Dir lineDir;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<int>(i) == excluded) continue;
    if (!haveLine) {
      linePoint = rows[i].point;
      lineDir = rows[i].direction;
      haveLine = true;
      continue;
    }
    Vec onCurrent, onRow;
    if (!ClosestPointsOfLines(linePoint, lineDir, rows[i].point, rows[i].direction, &onCurrent,
                              &onRow) ||
        !Vec::IsEqual(onCurrent, onRow))
      return false;
    linePoint = onCurrent;
    ++compared;
  }
  if (compared < 1) return false;
  point = linePoint;
  return true;
}

std::vector<int> CloneInternalSymmetryManager::GetSymmetryFaceMapping(
    const std::map<EntityReference, int>& index, const FaceMap& faceMap) {
  std::vector<int> mapping(faceMap.size(), 0);
  for (const auto& [a, b] : faceMap) {
    const auto ia = index.find(a);
    const auto ib = index.find(b);
    if (ia == index.end() || ib == index.end()) continue;
    if (ia->second >= 0 && static_cast<size_t>(ia->second) < mapping.size())
      mapping[ia->second] = ib->second;
  }
  return mapping;
}

bool CloneInternalSymmetryManager::FindReversalSymmetry(const std::map<EntityReference, int>& index,
                                                        const std::vector<AxisRow>& rows,
                                                        const Dir& preferredZ) {
  for (const AxisRow& row : rows) {
    if (row.count != 1 || !Dir::IsPerpendicular(row.direction, preferredZ)) continue;
    const uint64_t k = row.transformIndices.front();
    m_normalisation.reversible = true;
    m_normalisation.reversalTransform = Xform::GeneralInverse(m_selfTransforms[k]);
    m_normalisation.reversalMapping =
        k < m_selfFaceMaps.size() ? GetSymmetryFaceMapping(index, m_selfFaceMaps[k])
                                  : std::vector<int>();
    return true;
  }
  return false;
}

bool CloneInternalSymmetryManager::SelectSymmetryTransforms(const std::vector<AxisRow>& rows,
                                                            const Dir& preferredZ, Vec& origin,
                                                            std::vector<uint64_t>& indices) {
  const size_t before = indices.size();
  int chosen = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!Dir::IsParallel(rows[i].direction, preferredZ)) continue;
    chosen = static_cast<int>(i);
    indices.insert(indices.end(), rows[i].transformIndices.begin(), rows[i].transformIndices.end());
    Vec projected;
    ProjectPointOntoLine(projected, origin, rows[i].point, preferredZ);
    origin = projected;
    break;
  }
  if (m_type == CloneInternalSymmetryTypeUse) {
    Vec common = origin;
    if (FindCommonAxisPoint(rows, chosen, m_selfTransforms, common)) {
      for (size_t i = 0; i < rows.size(); ++i)
        if (static_cast<int>(i) != chosen)
          indices.insert(indices.end(), rows[i].transformIndices.begin(),
                         rows[i].transformIndices.end());
      origin = common;
      m_normalisation.originNormalisable = false;
    }
  }
  return indices.size() > before;
}

void CloneInternalSymmetryManager::InitialiseForMultiFaceSample(CloneSampleFeature& sample,
                                                                const Vec& origin, const Dir& z,
                                                                const Dir& x) {
  const std::vector<EntityReference> entities = sample.GetFlattenedFilteredSampleEntities();
  const std::map<EntityReference, int> index = NumberEntities(entities);
  const std::vector<int> identity = IdentityMapping(entities.size());
  Dir zp = z;
  Dir xp = x;
  Vec op = origin;
  const std::vector<AxisRow> rows = AnalyseSelfSymmetries(m_selfTransforms);

  const bool axial = sample.GetIsCloneAxial();
  const bool swept = sample.GetIsSwept();
  bool axisChosen = axial || swept;
  if (swept && !axial) zp = sample.GetSweepDir();
  if (!axisChosen) {
    const AxisRow* best = nullptr;
    for (const AxisRow& row : rows)
      if (best == nullptr || row.count > best->count) best = &row;
    if (best != nullptr) {
      zp = best->direction;
      axisChosen = true;
    }
  }
  if (axial || swept) FindReversalSymmetry(index, rows, zp);

  std::vector<uint64_t> indices;
  bool nonRotational = !axisChosen;
  if (axisChosen) {
    const bool selected = SelectSymmetryTransforms(rows, zp, op, indices);
    if (!axial) {
      if (!selected && !swept) {
        nonRotational = true;
      } else {
        // The x axis follows the origin's move, else the old x or the sample's z made
        // perpendicular to the preferred z.
        bool fixed = false;
        if (MovedBy(op, origin)) {
          const Dir u = Dir::FromVec(op - origin);
          if (Dir::IsPerpendicular(u, zp)) {
            xp = u;
            fixed = true;
          }
        }
        if (!fixed && !Dir::IsParallel(zp, xp)) {
          const Dir candidate = Dir::FromVec(Vec::Cross(Vec::Cross(xp, zp), zp));
          if (Dir::IsPerpendicular(candidate, zp)) {
            xp = candidate;
            fixed = true;
          }
        }
        if (!fixed && !Dir::IsParallel(z, xp)) {
          const Dir candidate = Dir::FromVec(Vec::Cross(Vec::Cross(z, zp), zp));
          if (Dir::IsPerpendicular(candidate, zp)) xp = candidate;
        }
      }
    }
  }
  if (nonRotational) CalculateCoordSystemForNonRotationalSample(entities, xp, zp);

  // The identity first, then the selected self-transforms.
  const uint64_t n = m_selfTransforms.size();
  indices.insert(indices.begin(), n);
  for (uint64_t k : indices) {
    if (k == n) {
      preferredTransforms.push_back(Xform::Identity());
      preferredFaceMappings.push_back(identity);
      preferredZDirections.push_back(zp);
      preferredXDirections.push_back(xp);
      continue;
    }
    const Xform& t = m_selfTransforms[k];
    const Xform inverse = Xform::GeneralInverse(t);
    preferredTransforms.push_back(t);
    preferredFaceMappings.push_back(k < m_selfFaceMaps.size()
                                        ? GetSymmetryFaceMapping(index, m_selfFaceMaps[k])
                                        : identity);
    preferredZDirections.push_back(Xform::RotateDir(inverse, zp));
    preferredXDirections.push_back(Xform::RotateDir(inverse, xp));
  }
  preferredOrigin = op;
  preferredZAxis = zp;
  preferredXAxis = xp;
  sampleEntities = entities;
  if (axial) preferredXDirections.clear();
  if (m_type == CloneInternalSymmetryTypeIgnore) preferredZDirections.clear();
  m_initCompleted = true;
}

void CloneInternalSymmetryManager::InitialiseForSingleFaceSample(CloneSampleFeature& sample,
                                                                 const Vec& origin, const Dir& z,
                                                                 const Dir& x) {
  const std::vector<EntityReference> entities = sample.GetFlattenedFilteredSampleEntities();
  if (!entities.empty()) {
    const int surfaceClass = LXUtils().EntityAskGeometryClass(entities.front().first);
    if (surfaceClass == LX_CLASS_cyl || surfaceClass == LX_CLASS_sphere ||
        surfaceClass == LX_CLASS_torus) {
      // The half turn about x through the origin.
      Xform half;
      Xform::SetRotationSinCos(half, x, 0.0, -1.0);
      const Vec image = Xform::RotateVec(half, origin);
      half.t[0] = origin.x - image.x;
      half.t[1] = origin.y - image.y;
      half.t[2] = origin.z - image.z;
      m_normalisation.reversible = true;
      m_normalisation.reversalTransform = half;
      m_normalisation.reversalMapping = {0};
    }
  }
  if (!sample.GetIsCloneAxial()) return;
  if (m_type != CloneInternalSymmetryTypeIgnore && m_type != CloneInternalSymmetryTypeUse) return;

  const std::vector<int> identity = IdentityMapping(entities.size());
  sampleEntities = entities;
  preferredXAxis = x;
  preferredZAxis = z;
  preferredTransforms = {Xform::Identity()};
  preferredFaceMappings = {identity};
  preferredOrigin = origin;
  if (m_type == CloneInternalSymmetryTypeUse) {
    preferredZDirections = {z};
    if (m_normalisation.reversible) {
      const Vec image = Xform::TransformedPoint(m_normalisation.reversalTransform, origin);
      preferredOrigin = 0.5 * (origin + image);
      m_normalisation.originNormalisable = false;
      preferredTransforms.push_back(m_normalisation.reversalTransform);
      preferredFaceMappings.push_back(m_normalisation.reversalMapping);
      preferredZDirections.push_back(-z);
    }
  }
  m_initCompleted = true;
}

bool CloneInternalSymmetryManager::CalculateCoordSystemForNonRotationalSample(
    const std::vector<EntityReference>& entities, Dir& xAxis, Dir& zAxis) {
  LXUtils lx;
  std::vector<int32_t> faces;
  for (const EntityReference& entity : entities) faces.push_back(entity.first);
  std::vector<int32_t> adjacentInOrder, adjacentSorted;
  lx.FaceHandlesAskAdjacentFaceList(faces, adjacentInOrder);
  lx.FacesAddAdjacentFaces(faces, adjacentSorted);
  // The first neighbour, when planar, turns the axis to its outward side.
  const bool orientByPlane =
      !adjacentInOrder.empty() && lx.TopolAskGeometryClass(adjacentInOrder.front()) == LX_CLASS_plane;
  const Dir n0 = orientByPlane ? lx.PlaneAskOrientedNormal(adjacentInOrder.front()) : Dir();

  auto normalOf = [&lx](int32_t face, Dir& out) {
    return lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &out, nullptr, nullptr, nullptr,
                              nullptr, nullptr) == LX_CLASS_plane;
  };
  // From two planes that are not parallel, all later planes running along their crossing.
  {
    bool haveFirst = false;
    bool haveSecond = false;
    bool failed = false;
    Dir n1, z;
    for (int32_t face : adjacentSorted) {
      Dir n;
      if (lx.TopolAskGeometryClass(face) != LX_CLASS_plane || !normalOf(face, n)) continue;
      if (!haveFirst) {
        n1 = n;
        haveFirst = true;
        continue;
      }
      if (!haveSecond) {
        if (Dir::IsParallel(n, n1)) continue;
        z = Dir::FromVec(Vec::Cross(n1, n));
        haveSecond = true;
      }
      if (!Dir::IsPerpendicular(n, z)) {
        failed = true;
        break;
      }
    }
    if (haveSecond && !failed) {
      if (orientByPlane && !DoubleIsPositive(Vec::Dot(z, n0))) z = -z;
      zAxis = z;
      xAxis = n1;
      return true;
    }
  }
  // From cylinders that all share one axis direction.
  bool haveAxis = false;
  Dir a;
  for (int32_t face : adjacentSorted) {
    if (lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) continue;
    Dir axis;
    lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &axis, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
    if (!haveAxis) {
      a = axis;
      haveAxis = true;
    } else if (!Dir::IsParallel(axis, a)) {
      return false;
    }
  }
  if (!haveAxis) return false;
  if (orientByPlane && !DoubleIsPositive(Vec::Dot(a, n0))) a = -a;
  const Dir r = Dir::IsParallel(a, Dir::XAxis()) ? Dir::YAxis() : Dir::XAxis();
  zAxis = a;
  xAxis = Dir::FromVec(Vec::Cross(a, r));
  return true;
}

}  // namespace ZEMUNIT015
