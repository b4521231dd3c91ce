// An entity cut by a section through an instance. Declared ahead of its own subsystem with the
// three fields its order reads.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Instance;
class Section;

class SectionClusterData {
 public:
  SectionClusterData(int32_t entity, Section* section, Instance* cutInstance)
      : m_entity(entity), m_section(section), m_cutInstance(cutInstance) {}

  int32_t GetEntity() const { return m_entity; }
  Section* GetSection() const { return m_section; }
  Instance* GetCutInstance() const { return m_cutInstance; }

 private:
  int32_t m_entity;
  Section* m_section;
  Instance* m_cutInstance;
};

}  // namespace ZEMUNIT015
