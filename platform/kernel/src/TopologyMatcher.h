// Finds, for the loops, fins, shells and regions of a new topology, the old ones
// they stand for, by the faces, edges and vertices they share: a loop by its
// face and fins, a fin by its edge and sense, a shell by its face sides, wire
// edges and acorn, a region by the face sides of its shells. Each old entity is
// given once; where the topology is the same every one maps one to one.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Body.h"
#include "ShapeImporter.h"

namespace lxk {

class TopologyMatcher : public ShapeImporter::TopologyChooser {
 public:
  // Takes the body's loops, fins, shells and solid regions as they stand. With
  // translate, the old faces, edges and vertices are seen as the tags it answers
  // (0: no counterpart), for matching against another body.
  explicit TopologyMatcher(const Body& body, std::function<Tag(Tag)> translate = nullptr);

  Tag Loop(Tag face, const std::vector<std::pair<Tag, bool>>& fins, Tag vertex,
           int type) override;
  Tag Fin(Tag face, Tag loop, Tag edge, bool positive) override;
  Tag Shell(const std::vector<FaceSide>& sides, const std::vector<Tag>& wireEdges,
            Tag acorn) override;
  Tag Region(const std::vector<FaceSide>& sides) override;

  // For the loops, fins, shells and solid regions of another body (with only,
  // just those listed): (old entity, the entity standing for it) pairs.
  std::vector<std::pair<Tag, Tag>> Counterparts(const Body& other, const std::set<Tag>* only = nullptr);

  // The old entities given out so far.
  const std::set<Tag>& Used() const { return m_used; }

 private:
  using FinKey = std::pair<Tag, bool>;   // edge, positive
  using SideKey = std::pair<Tag, bool>;  // face, front
  struct OldLoop {
    Tag tag, face, vertex;
    int type;
    std::set<FinKey> fins;
  };
  struct OldFin {
    Tag tag, face, loop, edge;
    bool positive;
  };
  struct OldShell {
    Tag tag;
    std::set<SideKey> sides;
    std::set<Tag> wire;
    Tag acorn;
  };
  struct OldRegion {
    Tag tag;
    std::set<SideKey> sides;
  };
  // The unused candidate with the highest positive score (the lowest tag among
  // equals), marked used; 0 when none scores.
  template <class T, class Score>
  Tag Best(const std::vector<T>& candidates, Score score);

  std::map<Tag, std::vector<OldLoop>> m_loops;  // by face
  std::map<Tag, std::vector<OldFin>> m_fins;    // by edge
  std::vector<OldShell> m_shells;
  std::vector<OldRegion> m_regions;
  std::set<Tag> m_used;
};

}  // namespace lxk
