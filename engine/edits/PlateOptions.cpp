#include "edits/PlateOptions.h"

#include <lithocore/lx.h>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/RunPartitionMarkedPair.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

// The toolkit's offset of the second side from the first, the first side dominant and the two
// sides opposed.
constexpr int32_t kFirstDominant = 50501;
constexpr int32_t kOpposed = 51120;

// Every face on no plate and of the class; false at the first that is not.
bool FreeOfClass(Interaction& session, LXUtils& lx, const std::vector<int32_t>& faces,
                 int32_t classCode) {
  for (int32_t face : faces)
    if (session.FaceGetPlate(face) != 0 || lx.TopolAskGeometryClass(face) != classCode)
      return false;
  return true;
}

// A cylindrical plate's border faces are planes across or along its axis.
bool BordersFitCylinder(LXUtils& lx, const std::vector<int32_t>& borders, const Vec& axisPoint,
                        const Dir& axis) {
  for (int32_t border : borders) {
    Vec point;
    Dir normal;
    if (lx.GetAnalyticData(border, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_plane)
      return false;
    if (!Dir::IsParallel(normal, axis) && !IsLineInPlane(axisPoint, axis, point, normal))
      return false;
  }
  return true;
}

}  // namespace

SerializableObject* PlateOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

bool PlateOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("PlateOptions", -1)) return false;
  const bool ok = SerializableObject::Serialize(io);
  io.EndElement(true, true);
  return ok;
}

int PlateOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  CompareFrame(other, mode, r);
  return r;
}

int32_t PlateOptions::DoPlate(Interaction* session, int32_t passThrough,
                              std::vector<int32_t>& sideOne, std::vector<int32_t>& sideTwo,
                              double thickness, std::vector<int32_t>& borders,
                              PlateOptions* options, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  if (session == nullptr || options == nullptr) {
    result = ZEM::ResultTypeFailure;
    return 0;
  }
  if (sideOne.empty() || sideTwo.empty()) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  LXUtils lx;
  Vec axisPoint;
  Dir axis;
  const int32_t classCode = lx.GetAnalyticData(sideOne.front(), nullptr, nullptr, &axisPoint,
                                               &axis, nullptr, nullptr, nullptr, nullptr, nullptr);
  const bool cylinder = classCode == LX_CLASS_cyl;
  if ((classCode != LX_CLASS_plane && !cylinder) ||
      !FreeOfClass(*session, lx, sideOne, classCode) ||
      !FreeOfClass(*session, lx, sideTwo, classCode) ||
      (cylinder && !BordersFitCylinder(lx, borders, axisPoint, axis))) {
    result = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  const ZEM::Version version = session->GetVersion();
  for (const std::vector<int32_t>* faces : {&sideOne, &sideTwo, &borders})
    for (int32_t face : *faces)
      if (KWMUtils::TopolIsVariationalInCornerFeatures(version, face)) {
        result = ZEM::ResultTypeFaceOfOtherStructure;
        return 0;
      }

  const double tolerance = session->GetModellingTolerance();
  if (!RunPartitionMarkedPair(session->EntityGetParentBody(sideOne.front()), version, {sideOne},
                              {sideTwo}, {thickness}, {kFirstDominant}, tolerance, tolerance,
                              {kOpposed}, result)) {
    result = ZEM::ResultTypeFailure;
    return 0;
  }
  KWM_options_s record = options->m_record;
  const int32_t plate =
      KWMUtils::FaceMakePlate(version, sideOne, sideTwo, passThrough, &record, &result);
  if (result == ZEM::ResultTypeSuccess && !borders.empty())
    KWMUtils::PlateAddBorderFaces(version, plate, borders, &result);
  return plate;
}

}  // namespace ZEMUNIT015
