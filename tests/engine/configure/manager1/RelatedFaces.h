// One reference per face of a test session, made on first use, and relations of two faces
// through those references.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace modeltest {

class RelatedFaces {
 public:
  void SetSession(ZEMUNIT015::Interaction* session) {
    m_session = session;
    m_references.clear();
  }
  ZEMUNIT015::Reference* Ref(int32_t face) {
    ZEMUNIT015::Reference*& reference = m_references[face];
    if (reference == nullptr)
      reference = ZEMUNIT015::Reference::TestCreate(m_session, face, nullptr);
    return reference;
  }
  ZEMUNIT015::Relation* Relate(ZEM::RelationType type, int32_t a, int32_t b) {
    ZEMUNIT015::Relation* relation =
        ZEMUNIT015::Relation::CreateBinary(m_session, type, Ref(a), Ref(b));
    EXPECT_NE(relation, nullptr);
    return relation;
  }

 private:
  ZEMUNIT015::Interaction* m_session = nullptr;
  std::map<int32_t, ZEMUNIT015::Reference*> m_references;
};

}  // namespace modeltest
