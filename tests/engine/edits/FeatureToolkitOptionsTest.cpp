// The options of the feature toolkit edits: their snapshot forms written with a block and read
// back onto its copy (entities by where they stand, compared by kernel identifier), their
// journal (the topology and unders setters are journalled, the make-feature ones are not), the
// make-feature type rules and the records they hand the toolkit.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "OptionsXMLSupport.h"
#include "edits/FeatureRemoveTopolsOptions.h"
#include "edits/FeatureRestoreTopolsOptions.h"
#include "edits/FeatureSetUndersOptions.h"
#include "edits/MakeFeatureOptions.h"

namespace modeltest {
namespace {

using kwmtest::FaceNear;

// Options are filled with faces and edges of a block, written together with that block and read
// back onto a copy of it. Since the copy has other tags, results are checked by finding its faces
// at the same points, or by Compare, which matches entities by kernel identifier. RoundTrip keeps
// the copy in the fixture, where TearDown deletes it. A test that makes a second round trip must
// delete the first copy itself.
class FeatureToolkitOptionsTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_block = zem::fixtures::Block(10, 20, 30);
    m_top = FaceNear(m_block, 5, 10, 30);
    m_side = FaceNear(m_block, 10, 10, 15);
    m_edges = zem::fixtures::FaceEdges(m_top);
  }
  void TearDown() override {
    // Bodies that a test has already deleted, or never made, are skipped. This has to happen
    // before the base class takes the session down.
    for (int32_t body : {m_block, m_copy})
      if (body != 0 && m_lx.EntityIs(body)) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  template <class T>
  T* RoundTrip(T& options, std::string* text = nullptr) {
    ZEMBody block(m_block);
    ZEMBody copy;
    const std::string written = editstest::WriteOptions(options, &block);
    if (text != nullptr) *text = written;
    T* read = editstest::ReadOptions<T>(m_session, written, &copy);
    // There is room for one copy: another call overwrites the tag, and TearDown could then no
    // longer find the earlier body.
    m_copy = copy.GetTag();
    return read;
  }

  int32_t m_block = 0, m_copy = 0, m_top = 0, m_side = 0;
  std::vector<int32_t> m_edges;
};

TEST_F(FeatureToolkitOptionsTest, TopologyOptionsKeepTheirEdgesThroughRollbackAndASnapshot) {
  auto* remove = new FeatureRemoveTopolsOptions(m_session);
  auto* restore = new FeatureRestoreTopolsOptions(m_session);
  // The mark comes after both objects were created, so the roll back empties their edge lists and
  // keeps the objects.
  const int32_t mark = m_session->CreateMark();
  remove->SetBoundaryEdges(m_edges);
  restore->SetNonBoundaryEdges({m_edges[0]});
  m_session->RollToMark(mark);
  EXPECT_TRUE(remove->GetBoundaryEdges().empty()) << "journalled";
  EXPECT_TRUE(restore->GetNonBoundaryEdges().empty());
  m_session->DeleteMark(mark);

  remove->SetBoundaryEdges(m_edges);
  restore->SetNonBoundaryEdges({m_edges[1], m_edges[0]});
  std::string text;
  auto* readRemove = RoundTrip(*remove, &text);
  ASSERT_NE(readRemove, nullptr);
  EXPECT_NE(text.find("<BoundaryEdges BoundaryEdges="), std::string::npos) << text;
  EXPECT_EQ(readRemove->GetBoundaryEdges().size(), m_edges.size());
  for (int32_t edge : readRemove->GetBoundaryEdges()) EXPECT_TRUE(m_lx.EntityIs(edge));
  EXPECT_EQ(readRemove->Compare(remove, TaggedEntity::CompareModeByContent), 0)
      << "the copy's edges carry the block's identifiers";
  readRemove->Destroy();
  // Deleted after the comparison, which still needs the copy's edges to be alive.
  m_lx.EntityDelete(m_copy);
  m_copy = 0;

  auto* readRestore = RoundTrip(*restore);
  ASSERT_NE(readRestore, nullptr);
  EXPECT_EQ(readRestore->GetNonBoundaryEdges().size(), 2u);
  EXPECT_EQ(readRestore->Compare(restore, TaggedEntity::CompareModeByContent), 0);
  // The same two edges as before, but swapped, which is enough for the comparison to report a
  // difference.
  restore->SetNonBoundaryEdges({m_edges[0], m_edges[1]});
  EXPECT_NE(readRestore->Compare(restore, TaggedEntity::CompareModeByContent), 0) << "in order";
  readRestore->Destroy();
  EXPECT_EQ(remove->GetOptions().n_edges, static_cast<int>(m_edges.size()));
  remove->Destroy();
  restore->Destroy();
}

TEST_F(FeatureToolkitOptionsTest, SetUndersOptionsRollBackAndReadBackTheirLists) {
  auto* options = new FeatureSetUndersOptions(m_session);
  options->SetDeleteUnders({m_top});
  options->SetDeleteLabels({4});
  // Unders and labels pair up by position: the side face with 7 and tag 0 with 8. Leaving the zero
  // out of the snapshot would break that pairing.
  options->SetNewUnders({m_side, 0}, {7, 8});
  const int32_t mark = m_session->CreateMark();
  options->SetNewUnders({m_top}, {9});
  m_session->RollToMark(mark);
  EXPECT_EQ(options->GetNewUnders(), (std::vector<int32_t>{m_side, 0})) << "journalled";
  m_session->DeleteMark(mark);

  std::string text;
  auto* read = RoundTrip(*options, &text);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(text.find("<deleteLabels deleteLabels=\"4\""), std::string::npos) << text;
  ASSERT_EQ(read->GetNewUnders().size(), 2u) << "a new under of tag 0 is written too";
  // The under read back is the copy's face at the point where SetUp found the side face of the
  // block, not the original tag.
  EXPECT_EQ(read->GetNewUnders()[0], FaceNear(m_copy, 10, 10, 15));
  EXPECT_EQ(read->GetNewUnders()[1], 0);
  EXPECT_EQ(read->GetNewLabels(), (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(read->GetDeleteUnders(), std::vector<int32_t>{FaceNear(m_copy, 5, 10, 30)});
  EXPECT_EQ(read->GetDeleteLabels(), std::vector<int32_t>{4});
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->Destroy();
  options->Destroy();
}

TEST_F(FeatureToolkitOptionsTest, MakeFeatureTypesFollowTheRulesOfTheSnapshot) {
  auto* options = new MakeFeatureOptions(m_session);
  // A reference to the record of an object with nothing set: counts are zero and the arrays are
  // null.
  const auto& empty = options->GetOptions();
  EXPECT_EQ(empty.n_unders, 0);
  EXPECT_EQ(empty.unders, nullptr);
  EXPECT_EQ(empty.variational_labels, nullptr);
  // None and the two recreate types share one token, while rigid and complex have their own. The
  // record is asked again after each SetType and must show the new type at once.
  for (auto [type, token] : {std::pair{ZEM::FeatureTypeNone, 50520},
                             std::pair{ZEM::FeatureTypeSimpleRecreate, 50520},
                             std::pair{ZEM::FeatureTypeComplexRecreate, 50520},
                             std::pair{ZEM::FeatureTypeRigid, 50521},
                             std::pair{ZEM::FeatureTypeComplex, 50522}}) {
    options->SetType(type);
    EXPECT_EQ(options->GetOptions().type, token) << type;
  }

  // Not journalled: a roll back keeps the change.
  const int32_t mark = m_session->CreateMark();
  options->SetType(ZEM::FeatureTypeSimple);
  // The last argument is the number of canonical unders, here both of them. It decides how a
  // simple feature is written: with 2 it goes out as complex, with 0 as rigid.
  options->SetUnders({m_top, m_side}, {1, 2}, 2);
  options->SetVariationalLabels({5}, {50680});
  // The checks below rely on the unders and the label surviving this roll.
  m_session->RollToMark(mark);
  EXPECT_EQ(options->GetOptions().n_unders, 2);
  m_session->DeleteMark(mark);

  // A simple feature with canonical unders is written complex and reads back complex; the
  // variational label reads back remaining variational.
  std::string text;
  auto* read = RoundTrip(*options, &text);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(text.find("FeatureType=\"FeatureTypeComplex\""), std::string::npos) << text;
  const auto& record = read->GetOptions();
  EXPECT_EQ(record.type, 50522);
  EXPECT_EQ(record.n_canonical_unders, 2);
  ASSERT_EQ(record.n_unders, 2);
  EXPECT_EQ(record.unders[0], FaceNear(m_copy, 5, 10, 30));
  EXPECT_EQ(record.under_labels[1], 2);
  ASSERT_EQ(record.n_variational, 1);
  EXPECT_EQ(record.variational_labels[0], 5);
  // The partner type went in as 50680 and comes back as 50681, so this field does not survive the
  // trip unchanged.
  EXPECT_EQ(record.partner_types[0], 50681);
  read->Destroy();
  m_lx.EntityDelete(m_copy);
  m_copy = 0;

  // Without canonical unders it is written, and read back, rigid.
  options->SetUnders({m_top}, {1}, 0);
  read = RoundTrip(*options, &text);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetOptions().type, 50521);
  EXPECT_NE(read->Compare(options, TaggedEntity::CompareModeByContent), 0) << "the type differs";
  read->Destroy();
  options->Destroy();
}

}  // namespace
}  // namespace modeltest
