// The options of the body persistent-data requests: the extract record's tokens rebuilt in kind
// order, the kept kinds journalled only when they change, the snapshot form with its defaults,
// and the two-word records of the other three requests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../model/base/ModelTestSupport.h"
#include "OptionsXMLSupport.h"
#include "edits/BodyIsPasteToolOptions.h"
#include "edits/ExtractBodyPersistentDataOptions.h"
#include "edits/RemoveFaceShellPersistentDataOptions.h"
#include "edits/RestoreBodyPersistentDataOptions.h"
#include "model/base/RollbackAction.h"

namespace modeltest {
namespace {

using Extract = ZEMUNIT015::ExtractBodyPersistentDataOptions;

// These tests drive the option objects directly on a session, with no body involved. The extract
// options are checked through three views of the same kept kinds: the kernel record from
// GetOptions, the session's marks, and the written text read back into a second object. Changed
// and Tokens turn the mark and record views into values that can be compared. The other three
// option types share one templated check.
class BodyPersistentDataOptionsTest : public SessionTest {
 protected:
  // Asks the session for what changed since the mark and looks the object up by address, so it
  // must be called before the session is rolled back to that mark.
  bool Changed(int32_t mark, RollableEntity* object) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
  // Copies the tokens out, so the result no longer depends on the array the record points to. A
  // null array gives an empty list without n_types being used.
  static std::vector<int> Tokens(const KWM_BODY_extract_relations_o_s& record) {
    return record.types ? std::vector<int>(record.types, record.types + record.n_types)
                        : std::vector<int>{};
  }
};

TEST_F(BodyPersistentDataOptionsTest, TokensFollowTheKeptKindsInKindOrder) {
  auto* options = new Extract(m_session);
  KWM_BODY_extract_relations_o_s record = options->GetOptions();
  EXPECT_EQ(record.format, 4);
  EXPECT_EQ(record.store, 1);
  EXPECT_TRUE(options->GetStoreRelations());
  EXPECT_EQ(record.n_types, 0);
  EXPECT_EQ(record.types, nullptr);

  // Offset is kept before blend, yet the blend token is expected first: the order comes from the
  // kinds, not from the calls.
  options->SetRetainDataType(ZEM::BodyPersistentDataTypeOffset, true);
  options->SetRetainDataType(ZEM::BodyPersistentDataTypeBlend, true);
  record = options->GetOptions();
  EXPECT_EQ(Tokens(record), (std::vector<int>{KWM_relation_blend_c, KWM_relation_blend_c + 3}));
  EXPECT_TRUE(options->GetRetainDataType(ZEM::BodyPersistentDataTypeOffset));
  EXPECT_FALSE(options->GetRetainDataType(ZEM::BodyPersistentDataTypePaste));

  // A kind outside the enumeration gives the blend token.
  options->SetRetainDataType(static_cast<ZEM::BodyPersistentDataType>(9), true);
  // Kind 9 comes last, after the offset kind, and repeats the blend token, so the list can hold
  // the same token twice.
  EXPECT_EQ(Tokens(options->GetOptions()),
            (std::vector<int>{KWM_relation_blend_c, KWM_relation_blend_c + 3, KWM_relation_blend_c}));
  // Dropping kind 9 and then the blend kind takes away both blend tokens and leaves the one for
  // offset.
  options->SetRetainDataType(static_cast<ZEM::BodyPersistentDataType>(9), false);
  options->SetRetainDataType(ZEM::BodyPersistentDataTypeBlend, false);
  EXPECT_EQ(Tokens(options->GetOptions()), (std::vector<int>{KWM_relation_blend_c + 3}));
  options->Destroy();
}

TEST_F(BodyPersistentDataOptionsTest, OnlyAChangeOfTheKeptKindsIsJournalled) {
  auto* options = new Extract(m_session);
  options->SetRetainDataType(ZEM::BodyPersistentDataTypeChamfer, true);
  // The mark is set after chamfer is kept, so that first change does not count and the roll back
  // further down must leave chamfer kept.
  int32_t mark = m_session->CreateMark();
  options->SetRetainDataType(ZEM::BodyPersistentDataTypeChamfer, true);
  options->SetRetainDataType(ZEM::BodyPersistentDataTypePaste, false);
  EXPECT_FALSE(Changed(mark, options)) << "keeping a kept kind or dropping a dropped one";
  options->SetRetainDataType(ZEM::BodyPersistentDataTypePaste, true);
  EXPECT_TRUE(Changed(mark, options));
  m_session->RollToMark(mark);
  EXPECT_FALSE(options->GetRetainDataType(ZEM::BodyPersistentDataTypePaste));
  EXPECT_TRUE(options->GetRetainDataType(ZEM::BodyPersistentDataTypeChamfer));
  m_session->DeleteMark(mark);

  // The store flag is not journalled: a roll back leaves the new value.
  mark = m_session->CreateMark();
  options->SetStoreRelations(false);
  EXPECT_FALSE(Changed(mark, options));
  m_session->RollToMark(mark);
  EXPECT_FALSE(options->GetStoreRelations());
  m_session->DeleteMark(mark);
  options->Destroy();
}

TEST_F(BodyPersistentDataOptionsTest, TheSnapshotKeepsFlagAndKindsWithTheirDefaults) {
  auto* options = new Extract(m_session);
  // False is the opposite of the default, so reading it back shows that the flag came from the
  // text.
  options->SetStoreRelations(false);
  options->SetRetainDataType(ZEM::BodyPersistentDataTypePaste, true);
  options->SetRetainDataType(ZEM::BodyPersistentDataTypeCoincident, true);
  const std::string text = editstest::WriteOptions(*options);
  ASSERT_NE(text.find("dataType=\"BodyPersistentDataTypeCoincident\""), std::string::npos) << text;
  Extract* read = editstest::ReadOptions<Extract>(m_session, text);
  ASSERT_NE(read, nullptr) << text;
  EXPECT_FALSE(read->GetStoreRelations());
  // The kinds were added with paste first; the whole retained collection must match, not just its
  // size.
  EXPECT_EQ(read->GetRetainedTypes(), options->GetRetainedTypes());
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->Destroy();

  // Without the flag and the kinds: relations stored, nothing kept, no tokens.
  auto* plain = new Extract(m_session);
  std::string bare = editstest::WriteOptions(*plain);
  const size_t at = bare.find(" storeRelations");
  // The erased span runs from the leading space to the closing quote: the inner find gives the
  // opening quote, the outer one the closing quote. For storeRelations="1" with the space at
  // offset 0, the quotes are at 16 and 18, so 19 characters go. The guard matters because erasing
  // at npos would throw.
  if (at != std::string::npos) bare.erase(at, bare.find('"', bare.find('"', at) + 1) + 1 - at);
  Extract* fresh = editstest::ReadOptions<Extract>(m_session, bare);
  ASSERT_NE(fresh, nullptr) << bare;
  EXPECT_TRUE(fresh->GetStoreRelations());
  EXPECT_TRUE(fresh->GetRetainedTypes().empty());
  EXPECT_EQ(fresh->GetOptions().types, nullptr);
  fresh->Destroy();
  plain->Destroy();
  options->Destroy();
}

// T needs a constructor from a session, a kObjectType constant and a record with format and
// version. The helper returns void because ASSERT_NE needs that; a failed read leaves only this
// helper, and the calling test goes on to its next type.
template <class T>
void ExpectTwoWordRecord(ZEMUNIT015::Interaction* session, const char* element) {
  auto* options = new T(session);
  EXPECT_EQ(options->GetObjectType(), T::kObjectType);
  EXPECT_EQ(options->GetOptions().format, 2);
  EXPECT_EQ(options->GetOptions().version, 0);
  const std::string text = editstest::WriteOptions(*options);
  EXPECT_NE(text.find(element), std::string::npos) << text;
  T* read = editstest::ReadOptions<T>(session, text);
  ASSERT_NE(read, nullptr) << text;
  EXPECT_EQ(read->GetOptions().format, 2);
  read->Destroy();
  options->Destroy();
}

TEST_F(BodyPersistentDataOptionsTest, TheOtherRequestsHoldTheirTwoWordRecord) {
  ExpectTwoWordRecord<ZEMUNIT015::BodyIsPasteToolOptions>(m_session, "BodyIsPasteToolOptions");
  ExpectTwoWordRecord<ZEMUNIT015::RestoreBodyPersistentDataOptions>(
      m_session, "RestoreBodyPersistentDataOptions");
  ExpectTwoWordRecord<ZEMUNIT015::RemoveFaceShellPersistentDataOptions>(
      m_session, "RemoveFaceShellPersistentDataOptions");
}

}  // namespace
}  // namespace modeltest
