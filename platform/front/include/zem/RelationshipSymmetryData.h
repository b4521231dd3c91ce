// Two member groups of a found relationship that mirror each other about a plane: the plane as
// a reference tag and an instance tag (0 for none), and the group ids of the two sides, equal
// for a group symmetric to itself.
#pragma once

namespace ZEM {

class RelationshipSymmetryData {
 public:
  RelationshipSymmetryData() = default;
  RelationshipSymmetryData(int reference, int instance, int sideOne, int sideTwo)
      : m_reference(reference), m_instance(instance), m_sideOne(sideOne), m_sideTwo(sideTwo) {}

  void GetSymmetryPlane(int& reference, int& instance) const {
    reference = m_reference;
    instance = m_instance;
  }
  int GetMemberGroupIdSideOne() const { return m_sideOne; }
  int GetMemberGroupIdSideTwo() const { return m_sideTwo; }

  bool operator==(const RelationshipSymmetryData& o) const {
    return m_reference == o.m_reference && m_instance == o.m_instance &&
           m_sideOne == o.m_sideOne && m_sideTwo == o.m_sideTwo;
  }

 private:
  int m_reference = 0;
  int m_instance = 0;
  int m_sideOne = 0;
  int m_sideTwo = 0;
};

}  // namespace ZEM
