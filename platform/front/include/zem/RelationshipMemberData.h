// One member of a found relationship as the host sees it during the found-relationship
// callback: an entity tag (type entity) or the identifier of another found relationship (type
// found relationship), and the tag of the instance it is seen through, 0 for none.
#pragma once

#include <zem/Enums.h>

namespace ZEM {

class RelationshipMemberData {
 public:
  RelationshipMemberData() = default;
  RelationshipMemberData(int index, int instance, RelationshipMemberType type)
      : m_index(index), m_instance(instance), m_type(type) {}

  int GetIndex() const { return m_index; }
  int GetInstance() const { return m_instance; }
  RelationshipMemberType GetType() const { return m_type; }

  bool operator==(const RelationshipMemberData& o) const {
    return m_index == o.m_index && m_instance == o.m_instance && m_type == o.m_type;
  }

 private:
  int m_index = 0;
  int m_instance = 0;
  RelationshipMemberType m_type = RelationshipMemberTypeEntity;
};

}  // namespace ZEM
