// Times of the geometric finder on one block of about 1,000 faces (a grid of 31 by 32 through
// holes): the first filtered listing of the body's candidates, the target collection of each
// face seed (median), and the pairwise tests of each seed against its targets for same plane
// and same axis (median and total over all seeds; nothing is processed, so no seed is marked
// complete and every pair is tested: the worst case of a find).
#include <fixtures/Fixtures.h>
#include <lithocore/lx.h>
#include <zem/InterfaceManager.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "../BenchmarkMedian.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "model/base/Part.h"
#include "session/Interaction.h"

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
  if (LX_SESSION_start(nullptr) != 0) return 1;
  auto* session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  const ZEMBody body(fx::BlockWithHoleGrid(31, 32));
  Part::Create(session, {body});
  GeometricFindOptions* options = session->GetGeometricFindOptions();
  options->SetUseAllVirtualGeoms(false);
  // Planes and cylinders, for the equivalence kinds only.
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g) {
      const bool on = r <= ZEM::GeometricFindRelationshipTypeSameShape &&
                      (g == ZEM::GeometricFindGeometryTypePlane ||
                       g == ZEM::GeometricFindGeometryTypeCylinder);
      options->SetFindLevel(static_cast<ZEM::GeometricFindRelationshipType>(r),
                            static_cast<ZEM::GeometricFindGeometryType>(g),
                            on ? ZEM::GeometricFindLevelAll : ZEM::GeometricFindLevelNone);
    }
  GeometricFinder finder(session, true, true);
  finder.Initialise(true, options);

  auto start = std::chrono::steady_clock::now();
  std::vector<int> candidates;
  finder.GetCandidateEntitiesOfBody(body, candidates, true);
  const double listing = Seconds(start);

  std::vector<double> collections;
  std::vector<RefDefPair> targets;
  for (int face : candidates) {
    start = std::chrono::steady_clock::now();
    finder.CollectTargetRefDefPairs({face, nullptr}, targets);
    collections.push_back(Seconds(start));
  }

  std::vector<double> tests;
  double total = 0;
  FoundDataMap found;
  const FindRelationshipTypes kinds = (1u << ZEM::GeometricFindRelationshipTypeSamePlane) |
                                      (1u << ZEM::GeometricFindRelationshipTypeSameAxis);
  for (int face : candidates) {
    start = std::chrono::steady_clock::now();
    finder.FindRelationshipsFromSeed({face, nullptr}, nullptr, kinds, found);
    tests.push_back(Seconds(start));
    total += tests.back();
  }

  std::printf("faces %zu, candidates %zu, targets per seed %zu\n",
              fx::Faces(body.GetTag()).size(), candidates.size(), targets.size());
  std::printf("first filtered listing      %8.3f ms\n", listing * 1e3);
  std::printf("target collection per seed  %8.3f ms (median)\n", Median(collections) * 1e3);
  std::printf("pairwise tests per seed     %8.3f ms (median), %8.1f ms all seeds\n",
              Median(tests) * 1e3, total * 1e3);
  session->Destroy();
  LX_SESSION_stop();
  return 0;
}
