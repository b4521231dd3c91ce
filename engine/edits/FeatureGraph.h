// The dependency graph of toolkit features reached from given features: for each feature the
// features that own its unders (parents) and the features built on its fixed topology
// (children). The two sides are filled independently, so a parent need not list the feature
// among its children.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;

class FeatureGraph {
 public:
  struct Node {
    std::set<int> parents;
    std::set<int> children;
  };

  // Empties the set and fills it with the feature's direct children; 0 for a feature not in
  // the graph.
  size_t GetAllChildren(int feature, std::set<int>& children) const;
  // Every feature without parents, in ascending tag order; the vector is emptied first.
  void GetOrphans(std::vector<int>& orphans) const;
  bool IsFeaturePartOfGraph(int feature) const { return m_nodes.count(feature) != 0; }
  // The feature and everything connected to it through unders and fixed topology.
  void AddFeature(Interaction* session, int feature);
  // Takes the feature out of its children's parents; the children left without parents are
  // appended to the new orphans. The feature's own entry stays.
  void RemoveFeature(int feature, std::vector<int>& newOrphans);

  const std::map<int, Node>& GetNodes() const { return m_nodes; }

 private:
  std::map<int, Node> m_nodes;
};

}  // namespace ZEMUNIT015
