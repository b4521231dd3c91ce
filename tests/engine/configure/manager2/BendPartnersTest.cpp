// The wrap-cut bend partners the manager gathers: lists handed in for a key already recorded
// are appended in order, and other keys start empty.
#include "../../toolkit/PlateSupport.h"
#include "ManagerTwoTest.h"

namespace modeltest {
namespace {

using namespace ZEMUNIT015;

TEST_F(ManagerTwoTest, WrapCutBendPartnersAppendPerKey) {
  toolkittest::LabelledPlate plate = toolkittest::LabelBentPlate();
  Start(plate.body, kwmtest::BentPlateVolume());
  const int a = plate.f.bendInner, b = plate.f.bendOuter, c = plate.f.top, d = plate.f.inner;
  m_manager->AddWrapCutBendPartnerData({{a, {b}}, {c, {}}});
  m_manager->AddWrapCutBendPartnerData({{a, {d, b}}, {b, {a}}});
  const std::map<int, std::vector<int>> expected = {{a, {b, d, b}}, {b, {a}}, {c, {}}};
  EXPECT_EQ(m_manager->GetWrapCutBendPartnerData(), expected);
  m_manager->AddWrapCutBendPartnerData({});
  EXPECT_EQ(m_manager->GetWrapCutBendPartnerData(), expected);
}

}  // namespace
}  // namespace modeltest
