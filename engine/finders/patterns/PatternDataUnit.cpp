/*
 * Lines up patterns of features so that their directions, occurrence order and clone orientation
 * indices agree. A pattern holds one index per position, negative where the occurrence is missing;
 * for a pattern of patterns the index selects another pattern. AlignPatterns drives the work: the
 * first present pattern of each outer pattern takes its directions from the face its features
 * share, and the outer pattern and its other occurrences are then aligned to it. Orientation
 * indices come after that, because they are laid out by position, and patterns belonging to no
 * outer pattern are treated last, on their own.
 */
#include "finders/patterns/PatternDataUnit.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/patterns/FeatureDataUnit.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// A clone's neighbour faces, any other feature's unders.
std::vector<int> ReferenceFaces(const FeatureDataUnit& feature) {
  // The type value is what makes the downcast valid, so it has to be tested first.
  if (feature.GetType() == ZEM::FindGeometricFeatureTypeCloneFeature)
    return static_cast<const CloneFeatureDataUnit&>(feature).GetNeighbourFaces();
  return feature.GetUnders();
}

}  // namespace

uint64_t PatternDataUnit::GetNumberOfMissingOccurrences() const {
  return static_cast<uint64_t>(std::count(m_indices.begin(), m_indices.end(), -1));
}

uint64_t PatternDataUnit::GetNumberOfNonMissingOccurrences() const {
  return m_indices.size() - GetNumberOfMissingOccurrences();
}

// For the indices {-1, 4, 7} this returns 4 and sets position to 1. The result selects a feature,
// while position counts places in the pattern; position may be null.
int PatternDataUnit::GetFirstNonMissingOccurrence(int* position) const {
  size_t p = 0;
  while (p < m_indices.size() && m_indices[p] < 0) ++p;
  // Every pattern has a present position; reading past the end throws.
  const int index = m_indices.at(p);
  if (position != nullptr) *position = static_cast<int>(p);
  return index;
}

bool PatternDataUnit::GetCommonUnderFace(const Features& features, int& face) const {
  const std::vector<int> first =
      ReferenceFaces(*features.at(GetFirstNonMissingOccurrence(nullptr)));
  if (first.empty()) return false;
  const int candidate = first.front();
  // Written before the other occurrences are compared, so face is set even when the answer is
  // false: reference faces {12}, {12, 15} give false with face 12. It stays untouched only when
  // the first occurrence has no reference face.
  face = candidate;
  for (int index : m_indices) {
    if (index < 0) continue;
    const std::vector<int> own = ReferenceFaces(*features.at(index));
    if (own.size() != 1 || own.front() != candidate) return false;
  }
  return true;
}

// Picks directions by the class of the reference face: in-plane directions on a plane, the axis on
// a cylinder. Without such a face, or on another surface, it returns true and changes nothing;
// false means the pattern's shape or feature type does not suit the face.
bool PatternDataUnit::DetermineAndSetPatternDirections(const Features& features) {
  int face = 0;
  GetCommonUnderFace(features, face);
  if (face == 0) return true;
  LXUtils lx;
  Vec position;
  Dir axis;
  double radius = 0.0;
  const int32_t surfaceClass = lx.GetAnalyticData(face, nullptr, nullptr, &position, &axis, &radius,
                                                  nullptr, nullptr, nullptr, nullptr);
  if (surfaceClass == LX_CLASS_plane) {
    if (m_shape == ZEM::PatternShapeCircularRadial) return false;
    Dir normal, d1, d2;
    lx.FaceEvalNormalAtPoint(face, position, &normal, &d1, &d2, nullptr, nullptr);
    bool sense = true;
    lx.TopolAskOrientedGeometry(face, sense);
    // Negating one of the two in-plane directions reverses their handedness, which negating both
    // would not do.
    if (!sense) d1 = Dir(-d1);
    AlignPatternWithDirections(d1, d2, normal, features, -1);
    return true;
  }
  if (surfaceClass != LX_CLASS_cyl) return true;
  if (m_shape == ZEM::PatternShapeLinear) {
    AlignPatternWithDirections(axis, axis, axis, features, -1);
    return true;
  }
  if (m_shape != ZEM::PatternShapeCircularRadial) return false;
  int firstPosition = 0;
  const FeatureDataUnit& first = *features.at(GetFirstNonMissingOccurrence(&firstPosition));
  if (first.GetType() == ZEM::FindGeometricFeatureTypeCloneFeature) return false;
  // The occurrence at the smallest first parameter of the cylinder starts the pattern.
  int winner = -1;
  double smallest = 0.0;
  for (size_t p = 0; p < m_indices.size(); ++p) {
    if (m_indices[p] < 0) continue;
    const Vec origin = features.at(m_indices[p])->GetOrigin();
    // Moves the origin radially onto the cylinder so that its parameter can be read. With the axis
    // along z through 0, radius 5 and origin (6, 0, 2), foot is (0, 0, 2) and onSurface is (5, 0,
    // 2). An origin on the axis would have no radial direction.
    const Vec foot = position + axis * Vec::Dot(origin - position, axis);
    const Vec onSurface = foot + Dir::FromVec(origin - foot) * radius;
    double u = 0.0;
    lx.FaceEvalNormalAtPoint(face, onSurface, nullptr, nullptr, nullptr, &u, nullptr);
    // The winner is a position, not a feature index, and on equal parameters the earlier position
    // stays.
    if (winner < 0 || u < smallest) {
      winner = static_cast<int>(p);
      smallest = u;
    }
  }
  AlignPatternWithDirections(axis, axis, axis, features, winner);
  return true;
}

void PatternDataUnit::ClearFrame(Dir& e1, Dir& e2, Dir& e3) {
  for (Dir* d : {&e1, &e2, &e3}) d->x = d->y = d->z = 0.0;
}

// Gives each present position an orientation index measured against d. A reference direction
// applies to position 0; without one, the first present clone's own first x direction is used and
// that clone gets 0. If the first present feature is no clone, the method returns before setting
// any indices.
void PatternDataUnit::FillOrientationIndices(const Features& features,
                                             const Dir* referenceDirection, bool turn) {
  int p = 0;
  const FeatureDataUnit* first = features.at(GetFirstNonMissingOccurrence(&p));
  if (first->GetType() != ZEM::FindGeometricFeatureTypeCloneFeature) return;
  const auto* firstClone = static_cast<const CloneFeatureDataUnit*>(first);
  Xform step;
  if (turn) GetOccurrenceStepRotation(step);
  Dir d;
  bool directed = true;
  if (referenceDirection != nullptr) {
    d = *referenceDirection;
    // Brings the direction from position 0 to the first present position p: with p = 2 and a step
    // of 30 degrees it turns by 60.
    for (int k = 0; turn && k < p; ++k) d = Xform::RotateDir(step, d);
  } else {
    const std::vector<Dir> xDirections = firstClone->GetXDirections();
    directed = !xDirections.empty();
    if (directed) d = xDirections.front();
  }
  std::vector<int> out(m_indices.size(), -1);
  for (size_t j = static_cast<size_t>(p); j < m_indices.size(); ++j) {
    const int index = m_indices[j];
    if (index >= 0) {
      const FeatureDataUnit* feature = features.at(index);
      if (static_cast<int>(j) == p && referenceDirection == nullptr) {
        out[j] = 0;
      } else if (directed && feature->GetType() == ZEM::FindGeometricFeatureTypeCloneFeature) {
        out[j] = static_cast<int>(
            static_cast<const CloneFeatureDataUnit*>(feature)->CalculateOrientationIndex(d));
      } else {
        out[j] = 0;
      }
    }
    // Missing positions turn the direction too. For {3, -1, 5} and a step of 30 degrees, feature 5
    // is compared with a direction turned by 60.
    if (turn) d = Xform::RotateDir(step, d);
  }
  SetOrientationIndices(out);
}

void PatternDataUnit::AlignPatterns(std::vector<PatternDataUnit*>& patternsOfPatterns,
                                    std::vector<PatternDataUnit*>& patterns,
                                    const Features& patternFeatures, const Features& features) {
  std::set<int> handled;
  // The helpers take features before patternFeatures, the reverse of this method's own order; both
  // have the same type, so a swap would still compile.
  AlignPatternOfPatternDirectionsAndOccurrenceOrders(patternsOfPatterns, patterns, handled,
                                                     features, patternFeatures);
  AlignPatternOfPatternCloneOrientations(patternsOfPatterns, patterns, features, patternFeatures);
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (handled.count(static_cast<int>(i)) != 0) continue;
    patterns[i]->DetermineAndSetPatternDirections(features);
    patterns[i]->CalculateAndSetOrientationIndexArray(features, nullptr);
  }
}

void PatternDataUnit::AlignPatternOfPatternDirectionsAndOccurrenceOrders(
    std::vector<PatternDataUnit*>& patternsOfPatterns, std::vector<PatternDataUnit*>& patterns,
    std::set<int>& handled, const Features& features, const Features& patternFeatures) {
  for (PatternDataUnit* outer : patternsOfPatterns) {
    int p = 0;
    const int k0 = outer->GetFirstNonMissingOccurrence(&p);
    PatternDataUnit* first = patterns.at(k0);
    // A pattern handled through an earlier outer pattern keeps that alignment unless this outer
    // pattern has its shape, so the order of patternsOfPatterns matters.
    if (handled.count(k0) == 0 || outer->m_shape == first->m_shape) {
      first->DetermineAndSetPatternDirections(features);
      outer->AlignWithPattern(first, patternFeatures, features);
    }
    handled.insert(k0);
    for (size_t j = 0; j < outer->m_indices.size(); ++j) {
      const int k = outer->m_indices[j];
      // Position p holds the leading pattern, which the others are aligned to, so it is not
      // aligned to itself.
      if (static_cast<int>(j) == p || k < 0) continue;
      PatternDataUnit* target = patterns.at(k);
      // A pattern already aligned by another pattern of patterns follows only one of its shape.
      if (handled.count(k) == 0 || outer->m_shape == target->m_shape)
        outer->AlignOccurrencePattern(p, static_cast<int>(j), first, target, features);
      handled.insert(k);
    }
  }
}

void PatternDataUnit::AlignPatternOfPatternCloneOrientations(
    std::vector<PatternDataUnit*>& patternsOfPatterns, std::vector<PatternDataUnit*>& patterns,
    const Features& features, const Features&) {
  for (PatternDataUnit* outer : patternsOfPatterns) {
    PatternDataUnit* first = patterns.at(outer->GetFirstNonMissingOccurrence(nullptr));
    const FeatureDataUnit* feature = features.at(first->GetFirstNonMissingOccurrence(nullptr));
    if (feature->GetType() != ZEM::FindGeometricFeatureTypeCloneFeature) continue;
    const std::vector<Dir> xDirections =
        static_cast<const CloneFeatureDataUnit*>(feature)->GetXDirections();
    if (xDirections.empty()) continue;
    // The direction as it stands for the first occurrence pattern's position 0, then for the
    // outer pattern's position 0 and on, a step per position.
    Xform toFirst, step;
    first->GetRotFromFirstNonMissingOccToFirstOcc(features, toFirst);
    outer->GetOccurrenceStepRotation(step);
    Dir d = Xform::RotateDir(toFirst, xDirections.front());
    size_t j = 0;
    while (j < outer->m_indices.size() && outer->m_indices[j] == -1) {
      d = Xform::RotateDir(step, d);
      ++j;
    }
    for (; j < outer->m_indices.size(); ++j) {
      const int k = outer->m_indices[j];
      if (k != -1) patterns.at(k)->CalculateAndSetOrientationIndexArray(features, &d);
      // The turn is made for a missing pattern as well, which keeps the direction in step with the
      // position.
      d = Xform::RotateDir(step, d);
    }
  }
}

}  // namespace ZEMUNIT015
