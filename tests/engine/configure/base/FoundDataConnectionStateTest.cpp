// Whether a found datum is left pure by the connection that stands for it, on a block: an
// identical class, an offset relation and an offset, each by the purity of its connection.
#include <gtest/gtest.h>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureConnectionIdenticalEC.h"
#include "configure/base/ConfigureConnectionOffsetRelation.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/OffsetData.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// The single test makes three found datums on one block (an equivalence class, an offset relation
// and an offset), puts a matching connection for each into a connection array, and asks the array
// about each datum. The connection's purity and its connected flag are the only things that vary
// between rows. The block is measured and never changed, so its faces stay valid for the whole
// test.
class FoundDataConnectionState : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block(100, 60, 40);
    ASSERT_NE(m_body, 0);
    Part::Create(m_session, {ZEMBody(m_body)});
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40);
    m_bottom = kwmtest::FaceNear(m_body, 50, 30, 0);
    ASSERT_TRUE(m_top != 0 && m_bottom != 0);
  }
  // The volume must still be 100 x 60 x 40 = 240000, which shows that neither the model objects
  // nor the queries altered the body. These checks have to come before the delete.
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    EXPECT_NEAR(kwmtest::Volume(m_body), 100.0 * 60 * 40, 1e-6);
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  Reference* RefOf(int32_t face) { return Reference::TestCreate(m_session, face, nullptr); }

  // (pure, connected) after the question, both preset to true and false.
  static std::pair<bool, bool> Ask(const ConfigureConnectionArray& array,
                                   const ConfigureFoundData& datum) {
    // The presets are part of the test: a query that finds no connection leaves both values alone,
    // so (true, false) reads as "nothing found" or "left pure".
    bool pure = true;
    bool connected = false;
    array.GetFoundDataConnectionState(datum, pure, connected);
    return {pure, connected};
  }
  static void SetPurity(const ConfigureConnection* connection,
                        ConfigureConnectionPurityStatus status) {
    // SetPurity takes a bool and can express only pure or impure. Undetermined is therefore
    // reached by not calling it, which works only on a newly made connection.
    if (status != ConfigureConnectionPurityStatusUndetermined)
      connection->SetPurity(status == ConfigureConnectionPurityStatusPure);
  }

  int32_t m_body = 0;
  int32_t m_top = 0;
  int32_t m_bottom = 0;
};

TEST_F(FoundDataConnectionState, EachKindIsJudgedByItsConnection) {
  std::vector<Reference*> members = {RefOf(m_top), RefOf(m_bottom)};
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, members);
  ASSERT_NE(cls, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<Reference*> ends = {RefOf(m_top), RefOf(m_bottom)};
  Relation* relation = Relation::Create(m_session, ZEM::RelationTypeOffset, ends, &result);
  ASSERT_NE(relation, nullptr) << static_cast<int>(result);
  const ConfigureFoundData classDatum(ConfigureFoundDataTypeEquivalenceClass, cls, false, false, 0);
  const ConfigureFoundData relationDatum(relation, false, 0, false, 0);
  // 40.0 is the block's height, the real distance from the bottom face at z = 0 to the top face at
  // z = 40.
  const OffsetData offset({m_top}, {m_bottom}, 40.0, 1);
  const ConfigureFoundData offsetDatum(ConfigureFoundDataTypeOffset, offset, false, 0, false);
  // Names the same top face that the offset uses, so a different answer for it must come from the
  // datum's type and not from the face.
  const ConfigureFoundData otherDatum(ConfigureFoundDataTypeFeature, m_top, false, 0);

  {
    ConfigureConnectionArray empty;
    for (const ConfigureFoundData* datum : {&classDatum, &relationDatum, &offsetDatum})
      EXPECT_EQ(Ask(empty, *datum), std::make_pair(true, false)) << "no connection: unchanged";
  }

  struct Row {
    ConfigureConnectionPurityStatus status;
    bool connectedFlag;
    std::pair<bool, bool> expected;
  };
  // Only an impure connection leaves the datum pure, and then the connected flag is not passed on:
  // (impure, true) gives (true, false). Pure and undetermined both clear the datum's purity and
  // report the flag as it was set.
  const Row rows[] = {
      {ConfigureConnectionPurityStatusPure, true, {false, true}},
      {ConfigureConnectionPurityStatusPure, false, {false, false}},
      {ConfigureConnectionPurityStatusUndetermined, true, {false, true}},
      {ConfigureConnectionPurityStatusImpure, true, {true, false}},
  };
  for (const Row& row : rows) {
    // A new array and new connections per row keep the purity and flag of one row from leaking
    // into the next; the class and the relation are shared by the rows.
    ConfigureConnectionArray array;
    auto* identical = new ConfigureConnectionIdenticalEC(cls);
    auto* offsetRelation = new ConfigureConnectionOffsetRelation(relation);
    array.AddConfigureConnectionIdenticalEquivalenceClass(identical, cls);
    array.AddConfigureConnectionOffsetRelation(offsetRelation, relation);
    array.AddOffsetData(offset);
    ConfigureConnectionArray::ConnectionList offsets;
    // AddOffsetData hands back no connection, so the one it made is looked up through the top
    // face. The assertion on the count also protects offsets[0] below.
    ASSERT_EQ(array.GetDependentObjectsOfType(m_top, ConfigureConnectionTypeOffset, &offsets), 1);
    for (const ConfigureConnection* connection :
         {static_cast<const ConfigureConnection*>(identical),
          static_cast<const ConfigureConnection*>(offsetRelation), offsets[0]}) {
      SetPurity(connection, row.status);
      connection->SetConnectedToAConfiguredEntity(row.connectedFlag);
    }
    for (const ConfigureFoundData* datum : {&classDatum, &relationDatum, &offsetDatum})
      EXPECT_EQ(Ask(array, *datum), row.expected)
          << "status " << row.status << " datum " << datum->GetType();
    EXPECT_EQ(Ask(array, otherDatum), std::make_pair(true, false)) << "another kind";
    // An offset of the other alignment has no connection here.
    const OffsetData opposed({m_top}, {m_bottom}, 40.0, 2);
    EXPECT_EQ(Ask(array, ConfigureFoundData(ConfigureFoundDataTypeOffset, opposed, false, 0, false)),
              std::make_pair(true, false));
  }
}

}  // namespace
}  // namespace modeltest
