// An entity of a section with its section and the instance that cuts it: the payload of
// section-cluster found data, keying ordered sets through SectionClusterDataLessThan.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Instance;
class Reference;
class Section;

class SectionClusterData {
 public:
  SectionClusterData() = default;
  SectionClusterData(Section* section, Instance* cutInstance, Reference* reference);
  SectionClusterData(Section* section, Instance* cutInstance, int32_t entity)
      : m_section(section), m_cutInstance(cutInstance), m_entity(entity) {}

  Section* GetSection() const { return m_section; }
  Instance* GetCutInstance() const { return m_cutInstance; }
  int32_t GetEntity() const { return m_entity; }

 private:
  Section* m_section = nullptr;
  Instance* m_cutInstance = nullptr;
  int32_t m_entity = 0;
};

}  // namespace ZEMUNIT015
