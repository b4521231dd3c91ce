/*
 * Reduces a reference to its entity tag; the reference must not be null and is not kept.
 */
#include "configure/base/SectionClusterData.h"

#include "model/base/Reference.h"

namespace ZEMUNIT015 {

SectionClusterData::SectionClusterData(Section* section, Instance* cutInstance,
                                       Reference* reference)
    : m_section(section), m_cutInstance(cutInstance), m_entity(reference->GetEntityTag()) {}

}  // namespace ZEMUNIT015
