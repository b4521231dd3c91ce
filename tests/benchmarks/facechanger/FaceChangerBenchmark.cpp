// Times of the face changer on one block of about 1,000 faces (a grid of 31 by 32 through
// holes): building the changes of one drag (the top moved, every hole in one coincident group
// moved with it, every other face held) and filtering the packet to one entry per face, the
// holes' identical transforms merged. Median of 21 runs each.
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../BenchmarkMedian.h"
#include "configure/base/CoincidentControlData.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

}  // namespace

int main() {
  if (LX_SESSION_start(nullptr) != 0) return 1;
  auto* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  LXUtils& lx = session->GetLXUtils();
  const LX_TAG_t body = fx::BlockWithHoleGrid(31, 32);
  const std::vector<LX_TAG_t> faces = fx::Faces(body);
  std::vector<int32_t> holes;
  int32_t top = 0;
  for (LX_TAG_t face : faces) {
    if (lx.TopolAskGeometryClass(face) == 4002) holes.push_back(face);
    const Vec centre = lx.PlaneAskLocationOfFace(face);
    if (lx.TopolAskGeometryClass(face) == 4001 && centre.z > 29.0) top = face;
  }
  const int32_t up = lx.TransfCreateTranslation(Vec(0, 0, 5));

  ConfigureConnectionArray connections;
  connections.GetCoincidentControlDataArray().AddCoincidentControlData(CoincidentControlData(holes),
                                                                       nullptr);
  LaminarEdgeControlDataUnitArray controls;
  std::vector<double> build, filter;
  size_t entries = 0;
  for (int run = 0; run < 21; ++run) {
    FaceChanger changer(session, {ZEMBody(body)}, false, nullptr, connections, controls,
                        ZEM::StepFaceOff, ZEM::StepFaceOff, true);
    auto start = std::chrono::steady_clock::now();
    changer.SetMarkNewOperationsAsFromOperation(true);
    changer.AddTransformOperation(top, up, ZEM::StepFaceOff);
    changer.AddTransformOperation(holes.front(), up, ZEM::StepFaceOff);
    changer.SetMarkNewOperationsAsFromOperation(false);
    for (LX_TAG_t face : faces) changer.AddUnchangedFaceOperation(face);
    build.push_back(Milliseconds(start));

    start = std::chrono::steady_clock::now();
    changer.FilterOperations();
    filter.push_back(Milliseconds(start));
    entries = changer.TestGetOperationPacket().faces.size();
  }
  std::printf("faces %zu, holes %zu, entries after filtering %zu\n", faces.size(), holes.size(),
              entries);
  std::printf("build the changes of one drag: %.3f ms\n", Median(build));
  std::printf("filter to one entry per face: %.3f ms\n", Median(filter));
  session->Destroy();
  return 0;
}
