// Entity tag, then the section and the cut instance, each null first by tag.
#pragma once

namespace ZEMUNIT015 {

class SectionClusterData;

struct SectionClusterDataLessThan {
  bool operator()(const SectionClusterData& a, const SectionClusterData& b) const;
};

}  // namespace ZEMUNIT015
