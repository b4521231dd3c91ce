// Which face at each end of a directed-distance relation carries it: the face whose normal lies
// most nearly along the relation's direction, or whose axis lies most nearly across it. An end
// may be a vertex, a virtual vertex, a construction point tied to faces by coincident
// relations, or an end whose supporting references the relation's end data names. Nothing is
// reported: every failure answers false.
#pragma once

#include <map>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

// Two forward declarations are enough here: the class below takes both types by pointer or in
// vectors of pointers. Code that looks inside a Reference or a Relation has to include their
// headers itself.
class Reference;
class Relation;

// The same elements with the same multiplicities, in any order.
bool IntegerListsHaveSameElements(const std::vector<int>& a, const std::vector<int>& b);

// A set of static functions with no data members. Results travel through reference parameters and
// the bool tells whether there is an answer. GetMostNormalFaces is the public entry; the private
// functions take a single reference, or directions that have already been gathered.
class MostNormal {
 public:
  // There is nothing to construct, as the functions are all static; declaring an object of this
  // type is a compile error.
  MostNormal() = delete;

  using DirectionMap = std::map<RefDefPair, Dir, RefDefPairLessThan>;

  // Both ends must have a most-normal face; a most-normal output may be written by the end
  // that succeeded even when the answer is false.
  static bool GetMostNormalFaces(const Relation* relation, RefDefPair& face1,
                                 RefDefPair& mostNormal1, RefDefPair& face2,
                                 RefDefPair& mostNormal2);

 private:
  // MostNormalTester below reaches the private functions through this line. The name has to match
  // a class in this namespace, so renaming or moving the tester cuts its access.
  friend class MostNormalTester;

  // The direction arrives as a Reference, while MostNormalRDPToReferenceDir compares against a
  // Dir, so it has to be converted in between; RelationEndGetDefiningDirection has the signature
  // for that step.
  static bool GetMostNormalFaceForRelationEnd(const Relation* relation, const Reference* end,
                                              const Reference* direction, RefDefPair& out);
  static bool RelationEndDataPresentForEndReference(const Relation* relation,
                                                    const Reference* end);
  // The answer is two lists of references, not a face. They hold plain pointers, so destroying the
  // vectors does not destroy the references.
  static bool CanFindMostNormalBehaviourFromRelationEndData(const Relation* relation,
                                                            const Reference* end,
                                                            std::vector<Reference*>& moving,
                                                            std::vector<Reference*>& fixed);
  // Success is reported apart from the value, so test the bool before reading the direction.
  static bool RelationEndGetDefiningDirection(const Reference* reference, Dir& direction);
  static bool RelationEndIsVirtualVertex(const Reference* end);
  // The two overloads differ by the list: this one answers yes or no, the next also has a list of
  // coincident relations to fill.
  static bool RelationEndIsConstructionPoint(const Reference* end);
  static bool RelationEndIsConstructionPoint(const Reference* end,
                                             std::vector<Relation*>& coincident);
  static bool RelationEndIsVertex(const Reference* end);
  // The map holds one entry per face, as RefDefPairLessThan tells faces apart: a face met twice
  // appears once, while two different faces with equal normals keep an entry each.
  static bool RelationEndVertexGetDefiningFaces(const Reference* end, DirectionMap& normals);
  static bool RelationEndVirtualVertexGetDefiningFaces(const Reference* end,
                                                       DirectionMap& normals);
  // Normals and axes stay in separate maps because they are judged in opposite ways. For a
  // direction along z, a normal along z is the best fit but an axis along z is the worst, so an
  // axis filed among the normals would be ranked backwards.
  static bool RelationEndConstructionPointGetDefiningFaces(const Reference* end,
                                                           DirectionMap& normals,
                                                           DirectionMap& axes);
  // The coincident list is input here, so the relations must have been gathered before this call.
  static bool RelationEndConstructionPointIsCoiToBendGeom(const Reference* end,
                                                          const std::vector<Relation*>& coincident,
                                                          std::vector<RefDefPair>& bendFaces);
  // Both maps are read and neither is changed. An end that yields normals alone, such as a vertex,
  // can be served with an empty axes map.
  static bool MostNormalRDPToReferenceDir(const Dir& direction, const DirectionMap& normals,
                                          const DirectionMap& axes, RefDefPair& out);
  static double AbsoluteMinRadAngleBetweenDirs(const Dir& u, const Dir& v);
};

// Test hooks: each forwards its arguments unchanged.
class MostNormalTester {
 public:
  using DirectionMap = MostNormal::DirectionMap;

  static double TestAbsoluteMinRadAngleBetweenDirs(const Dir& u, const Dir& v) {
    return MostNormal::AbsoluteMinRadAngleBetweenDirs(u, v);
  }
  static bool TestCanFindMostNormalBehaviourFromRelationEndData(const Relation* relation,
                                                                const Reference* end,
                                                                std::vector<Reference*>& moving,
                                                                std::vector<Reference*>& fixed) {
    // The vectors are passed on by reference, so the test sees in its own lists what the private
    // function wrote.
    return MostNormal::CanFindMostNormalBehaviourFromRelationEndData(relation, end, moving, fixed);
  }
  static bool TestMostNormalRDPToReferenceDir(const Dir& direction, const DirectionMap& normals,
                                              const DirectionMap& axes, RefDefPair& out) {
    // Normals and axes share one type, so the compiler would accept them swapped; the order must
    // follow the declaration.
    return MostNormal::MostNormalRDPToReferenceDir(direction, normals, axes, out);
  }
  static bool TestRelationEndConstructionPointGetDefiningFaces(const Reference* end,
                                                               DirectionMap& normals,
                                                               DirectionMap& axes) {
    return MostNormal::RelationEndConstructionPointGetDefiningFaces(end, normals, axes);
  }
  static bool TestRelationEndConstructionPointIsCoiToBendGeom(
      const Reference* end, const std::vector<Relation*>& coincident,
      std::vector<RefDefPair>& bendFaces) {
    return MostNormal::RelationEndConstructionPointIsCoiToBendGeom(end, coincident, bendFaces);
  }
  static bool TestRelationEndDataPresentForEndReference(const Relation* relation,
                                                        const Reference* end) {
    return MostNormal::RelationEndDataPresentForEndReference(relation, end);
  }
  static bool TestRelationEndGetDefiningDirection(const Reference* reference, Dir& direction) {
    return MostNormal::RelationEndGetDefiningDirection(reference, direction);
  }
  // The number of arguments picks the overload, both for this pair of hooks and for the functions
  // behind them.
  static bool TestRelationEndIsConstructionPoint(const Reference* end) {
    return MostNormal::RelationEndIsConstructionPoint(end);
  }
  static bool TestRelationEndIsConstructionPoint(const Reference* end,
                                                 std::vector<Relation*>& coincident) {
    return MostNormal::RelationEndIsConstructionPoint(end, coincident);
  }
  static bool TestRelationEndIsVertex(const Reference* end) {
    return MostNormal::RelationEndIsVertex(end);
  }
  static bool TestRelationEndIsVirtualVertex(const Reference* end) {
    return MostNormal::RelationEndIsVirtualVertex(end);
  }
  static bool TestRelationEndVertexGetDefiningFaces(const Reference* end, DirectionMap& normals) {
    return MostNormal::RelationEndVertexGetDefiningFaces(end, normals);
  }
  static bool TestRelationEndVirtualVertexGetDefiningFaces(const Reference* end,
                                                           DirectionMap& normals) {
    return MostNormal::RelationEndVirtualVertexGetDefiningFaces(end, normals);
  }
};

}  // namespace ZEMUNIT015
