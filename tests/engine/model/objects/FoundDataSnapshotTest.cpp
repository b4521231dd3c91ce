// Found data written with their session and read back into a new one.
#include <map>

#include "../../xml/SnapshotTestSupport.h"
#include "model/base/Reference.h"
#include "model/objects/FoundData.h"
#include "model/structure/Relation.h"

namespace snapshottest {
namespace {

namespace fx = zem::fixtures;

class FoundDataSnapshot : public LoadingSessionTest {};

TEST_F(FoundDataSnapshot, RecordsReadBackLinkedAndByContent) {
  const LX_TAG_t block = fx::Block();
  std::vector<Reference*> refs;
  for (int32_t face : fx::Faces(block)) refs.push_back(Reference::TestCreate(m_session, face, nullptr));
  auto* relation = new Relation(m_session, ZEM::RelationTypeParallel, {refs[0], refs[1]});
  relation->RegisterWithInteraction();
  FoundData* related = FoundData::Create(m_session, ZEM::FoundDataTypeRelation,
                                         ZEM::FoundDataStateRelax, relation, 3, true);
  related->SetIsImpure(false);
  // The toolkit knows no such entity: none is written and none comes back.
  FoundData* feature = FoundData::Create(m_session, ZEM::FoundDataTypeFeature,
                                         ZEM::FoundDataStateApply, 987654, 1, false);

  const std::string path = m_folder.File("session.xml");
  XMLData data;
  ASSERT_TRUE(data.SaveToFile(m_session, path.c_str()))
      << ::testing::PrintToString(data.GetErrors());
  Interaction* read = Load(path);
  ASSERT_NE(read, nullptr) << ::testing::PrintToString(m_errors);

  std::vector<Object*> records;
  read->GetAllFoundDataAndRules(records);
  std::map<int32_t, FoundData*> byId;
  for (Object* object : records)
    if (auto* record = dynamic_cast<FoundData*>(object)) byId[record->GetEntityId()] = record;
  ASSERT_EQ(byId.size(), 2u);
  FoundData* readRelated = byId[related->GetEntityId()];
  ASSERT_NE(readRelated, nullptr);
  EXPECT_EQ(related->Compare(readRelated, TaggedEntity::CompareModeByContent), 0);
  EXPECT_EQ(readRelated->GetFoundLevel(), 3);
  EXPECT_FALSE(readRelated->GetIsImpure());
  EXPECT_EQ(readRelated->GetState(), 1);
  auto* readRelation = dynamic_cast<Relation*>(readRelated->GetZEMObject());
  ASSERT_NE(readRelation, nullptr);
  EXPECT_EQ(readRelation->GetFoundData(), readRelated);

  FoundData* readFeature = byId[feature->GetEntityId()];
  ASSERT_NE(readFeature, nullptr);
  EXPECT_EQ(readFeature->GetType(), ZEM::FoundDataTypeFeature);
  EXPECT_EQ(readFeature->GetFoundEntity(), 0);
  EXPECT_EQ(readFeature->GetFoundLevel(), 1);
  EXPECT_FALSE(readFeature->GetFoundInLastConfigure());
}

}  // namespace
}  // namespace snapshottest
