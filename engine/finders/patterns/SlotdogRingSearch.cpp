/*
 * Collects rings of four faces by crossing tangent straight edges from a seed face, depth first.
 * GetNextFins lists the fins through which the last face can be left, and AddFin tries each on a
 * copy of the state, so a refused branch leaves its parent unchanged. The fourth crossing must
 * land on the seed, which bounds the recursion. The starting state needs the seed in path and the
 * finder set, because surface classes, axes and edge tests come from the finder.
 */
#include "finders/patterns/SlotdogRingSearch.h"

#include <lithocore/lx.h>

#include "finders/patterns/SlotdogFinder.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {
// A face with this many loops is never part of a ring.
constexpr int kTooManyLoops = 6;
constexpr int kRingSize = 4;

}  // namespace

void SlotdogRingSearch::CompleteRings(const SlotdogRingSearch& state,
                                      std::vector<SlotdogRingSearch>& rings) {
  for (int32_t fin : state.GetNextFins()) {
    SlotdogRingSearch next = state;
    if (!AddFin(next, fin)) continue;
    if (next.complete)
      rings.push_back(std::move(next));
    else
      CompleteRings(next, rings);
  }
}

std::vector<int32_t> SlotdogRingSearch::GetNextFins() const {
  if (path.size() == 1) return GetFirstFins();
  std::vector<int32_t> candidates;
  LXUtils lx;
  const int32_t stop = lx.FinAskPreviousInLoop(entryFin);
  // With four fins, e0 (the entry) to e3, the walk starts at e2 and stops at e3, so e2 is the one
  // candidate; five fins give e2 and e3.
  int32_t fin = lx.FinAskNextInLoop(lx.FinAskNextInLoop(entryFin));
  // The entry fin and its two neighbours never lead on.
  while (fin != 0 && fin != stop && fin != entryFin) {
    const int32_t across = FinAcross(fin);
    if (across != 0) candidates.push_back(across);
    fin = lx.FinAskNextInLoop(fin);
  }
  return candidates;
}

std::vector<int32_t> SlotdogRingSearch::GetFirstFins() const {
  std::vector<int32_t> candidates;
  LXUtils lx;
  const int32_t seed = path.front();
  std::vector<int32_t> loops;
  if (lx.FaceAskLoops(seed, &loops) >= kTooManyLoops) return candidates;
  const bool planar = finder->SurfaceClass(seed) == LX_CLASS_plane;
  for (int32_t loop : loops) {
    // A planar seed is left through its outer loop alone; a curved seed may be left through any
    // loop.
    if (planar && lx.LoopAskType(loop) != LX_LOOP_type_outer_c) continue;
    std::vector<int32_t> fins;
    lx.LoopAskFins(loop, &fins);
    for (int32_t fin : fins) {
      const int32_t across = FinAcross(fin);
      if (across != 0) candidates.push_back(across);
    }
  }
  return candidates;
}

int32_t SlotdogRingSearch::FinAcross(int32_t fin) const {
  LXUtils lx;
  const int32_t edge = lx.FinAskEdge(fin);
  if (!finder->EdgeIsTangentLine(edge)) return 0;
  std::vector<int32_t> fins;
  if (lx.EdgeAskFins(edge, fins) != 2 || fins.size() != 2) return 0;
  return fins[0] != fin ? fins[0] : fins[1];
}

bool SlotdogRingSearch::AddFin(SlotdogRingSearch& state, int32_t fin) {
  LXUtils lx;
  const int32_t face = lx.FinAskFace(fin);
  // Four faces are the limit: the fin now closes the ring on the seed or ends the branch. This
  // comes before the pathSet test, which refuses faces already visited.
  if (state.path.size() == kRingSize) {
    state.complete = face == state.path.front();
    return state.complete;
  }
  if (state.pathSet.count(face) != 0) return false;
  if (lx.FaceAskLoops(face, nullptr) >= kTooManyLoops) return false;
  const int surface = state.finder->SurfaceClass(face);
  if (surface != LX_CLASS_plane) {
    if (surface != LX_CLASS_cyl && surface != LX_CLASS_cone) return false;
    if (state.curvedClass != 0) {
      if (surface != state.curvedClass) return false;
      // The axis is asked for when a second curved face turns up, and deeper copies inherit it.
      if (!state.axisKnown) {
        state.axis = state.finder->FaceAxis(state.firstCurvedFace);
        state.axisKnown = true;
      }
      if (!Dir::IsParallel(state.finder->FaceAxis(face), state.axis)) return false;
    } else {
      state.curvedClass = surface;
      state.firstCurvedFace = face;
    }
  } else if (state.finder->SurfaceClass(state.path.back()) == LX_CLASS_plane) {
    return false;
  }
  const int32_t loop = lx.FinAskLoop(fin);
  if (surface == LX_CLASS_plane && lx.LoopAskType(loop) != LX_LOOP_type_outer_c) return false;
  // A loop of three edges would offer no way on, since GetNextFins skips the entry fin and both
  // neighbours.
  if (lx.LoopAskEdges(loop, nullptr) < 4) return false;
  state.path.push_back(face);
  state.pathSet.insert(face);
  state.entryFin = fin;
  return true;
}

}  // namespace ZEMUNIT015
