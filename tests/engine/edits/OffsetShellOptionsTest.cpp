// The options of the offset-faces, paste, reorder-blends and shell edits: snapshot round trips
// onto a copy of the block they name, the records they hand the toolkit, the setters' rules and
// their rollback, and the clean-up of directions whose face is gone.
#include <gtest/gtest.h>

#include <map>

#include "../model/base/ModelTestSupport.h"
#include "OptionsXMLSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/PasteOptions.h"
#include "edits/ReorderBlendsOptions.h"
#include "edits/ShellOptions.h"

namespace modeltest {
namespace {

using kwmtest::FaceNear;

// Runs the options classes of four edits against a real session and a 10 x 20 x 30 block. The
// faces used are found by a point lying on them, so no test depends on the order of the block's
// faces. A round trip writes options and block into one text, reads both back and keeps the copied
// block's tag in m_copy, where OnCopy then looks for the counterpart of a face. Journalling is
// checked through marks: a mark is taken, setters or the clean-up run, and the session is asked
// for the objects changed since.
class OffsetShellOptionsTest : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    // The block must exist before the faces are looked up. (5, 10, 30) is the middle of the face
    // at z = 30 and (10, 10, 15) the middle of the one at x = 10.
    m_block = zem::fixtures::Block(10, 20, 30);
    m_top = FaceNear(m_block, 5, 10, 30);
    m_side = FaceNear(m_block, 10, 10, 15);
  }
  void TearDown() override {
    // A tag of 0 means the body was never made, and a test may have lost a body already, so both
    // cases are skipped. The bodies go before the base class tears the session down.
    for (int32_t body : {m_block, m_copy})
      if (body != 0 && m_lx.EntityIs(body)) m_lx.EntityDelete(body);
    ReferenceSessionTest::TearDown();
  }
  // Written with the block and read back onto a copy of it.
  template <class T>
  T* RoundTrip(T& options) {
    // The block is written ahead of the options, so a face named by the options is resolved to a
    // face of the copy. One call per test: m_copy holds a single tag, and TearDown deletes just
    // that one.
    ZEMBody block(m_block);
    ZEMBody copy;
    T* read = editstest::ReadOptions<T>(m_session, editstest::WriteOptions(options, &block),
                                        &copy);
    // Stored before the caller checks the result, so the copy is deleted even when the options
    // come back null.
    m_copy = copy.GetTag();
    return read;
  }
  // The copy's face standing where the block's face stands.
  int32_t OnCopy(double x, double y, double z) { return FaceNear(m_copy, x, y, z); }
  // Tells whether an action was recorded for the object since the mark, not whether its values
  // differ now.
  bool Changed(int32_t mark, RollableEntity* object) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }

  int32_t m_block = 0;
  int32_t m_copy = 0;
  int32_t m_top = 0;
  int32_t m_side = 0;
};

TEST_F(OffsetShellOptionsTest, OffsetDirectionsRoundTripOntoTheCopyAndCompareInIdentifierOrder) {
  auto* options = new OffsetFacesOptions(m_session);
  EXPECT_EQ(options->GetKWMOffsetOptions(), (std::array<int32_t, 4>{3, 0, 51080, 51120}));
  const std::vector<OffsetDirectionDataUnit> units{
      {m_top, Vec(5, 10, 30), Dir(0, 0, 1)}, {m_side, Vec(10, 10, 15), Dir(1, 0, 0)}};
  // The units are listed top, side; the checks on the read object below rely on that order
  // surviving the snapshot.
  options->SetOffsetDirectionData(units);
  OffsetFacesOptions* read = RoundTrip(*options);
  ASSERT_NE(read, nullptr);
  ASSERT_NE(m_copy, 0);
  const std::vector<OffsetDirectionDataUnit>& got = read->GetOffsetDirectionData();
  ASSERT_EQ(got.size(), 2u);
  // The copy has tags of its own, so the expected face is found by its place: equal tags show that
  // the reference was moved from the block to the copy.
  EXPECT_EQ(got[0].GetEntityTag(), OnCopy(5, 10, 30));
  EXPECT_EQ(got[1].GetEntityTag(), OnCopy(10, 10, 15));
  EXPECT_TRUE(Vec::IsEqual(got[1].GetPosition(), Vec(10, 10, 15)));
  EXPECT_TRUE(Vec::IsEqual(got[1].GetDirection(), Dir(1, 0, 0)));
  EXPECT_EQ(read->GetKWMOffsetOptions(), options->GetKWMOffsetOptions()) << "not written, rebuilt";

  // Same faces in the other order compare equal; a direction off by more than 1e-8 does not,
  // one off by less does.
  auto* reversed = new OffsetFacesOptions(m_session);
  // Listed side, top against top, side in options. The result is 0 because the units are paired by
  // identifier and not by position in the list.
  reversed->SetOffsetDirectionData({units[1], units[0]});
  EXPECT_EQ(reversed->Compare(options, TaggedEntity::CompareModeByContent), 0);
  auto* near = new OffsetFacesOptions(m_session);
  // Only z of the second position differs, by 1e-9, a tenth of the 1e-8 allowed. The next try is
  // off by 0.1 and has to differ.
  near->SetOffsetDirectionData({units[0], {m_side, Vec(10, 10, 15 + 1e-9), Dir(1, 0, 0)}});
  EXPECT_EQ(near->Compare(options, TaggedEntity::CompareModeByContent), 0);
  near->SetOffsetDirectionData({units[0], {m_side, Vec(10, 10, 15.1), Dir(1, 0, 0)}});
  EXPECT_NE(near->Compare(options, TaggedEntity::CompareModeByContent), 0);
  near->SetOffsetDirectionData({units[0]});
  EXPECT_NE(near->Compare(options, TaggedEntity::CompareModeByContent), 0) << "fewer units";
  for (OffsetFacesOptions* o : {options, read, reversed, near}) o->Destroy();
}

TEST_F(OffsetShellOptionsTest, DirectionsOfADeletedFaceGoAtTheCleanUpAndComeBackOnRollback) {
  auto* options = new OffsetFacesOptions(m_session);
  const int32_t other = zem::fixtures::Block(1, 1, 1);
  // The face that will go stands first in the list, so dropping it moves the two others up and the
  // check of their order has something to show.
  const int32_t doomed = zem::fixtures::Faces(other).front();
  options->SetOffsetDirectionData({{doomed, Vec(0, 0, 0), Dir(0, 0, 1)},
                                   {m_top, Vec(5, 10, 30), Dir(0, 0, 1)},
                                   {m_side, Vec(10, 10, 15), Dir(1, 0, 0)}});
  // The mark is taken before the first clean-up: Changed sees everything since the mark, so the
  // run that finds nothing to drop has to be checked before the face is deleted.
  const int32_t mark = m_session->CreateMark();
  m_session->RemoveInvalidOptionEntities();
  EXPECT_FALSE(Changed(mark, options)) << "every face alive: nothing journalled";
  // Deleting the body takes its faces along, but the options still hold the dead tag until the
  // clean-up runs.
  m_lx.EntityDelete(other);
  m_session->RemoveInvalidOptionEntities();
  EXPECT_TRUE(Changed(mark, options));
  ASSERT_EQ(options->GetOffsetDirectionData().size(), 2u);
  EXPECT_EQ(options->GetOffsetDirectionData()[0].GetEntityTag(), m_top) << "order kept";
  EXPECT_EQ(options->GetOffsetDirectionData()[1].GetEntityTag(), m_side);
  m_session->RollToMark(mark);
  ASSERT_EQ(options->GetOffsetDirectionData().size(), 3u);
  // Only the stored tag is compared; nothing here asks whether the face itself is alive again.
  EXPECT_EQ(options->GetOffsetDirectionData()[0].GetEntityTag(), doomed);
  m_session->DeleteMark(mark);
  options->Destroy();
}

TEST_F(OffsetShellOptionsTest, PasteTokensFollowTheSettersAndTheSnapshot) {
  auto* options = new PasteOptions(m_session);
  const KWM_BODY_paste_o_s& record = options->GetOptions();
  EXPECT_EQ(record.format, 6);
  EXPECT_EQ(record.paste_type, 50200);
  EXPECT_EQ(record.word_1, 50260);
  EXPECT_EQ(record.reblend, 50341);
  EXPECT_EQ(record.word_2, 50350);
  const int32_t mark = m_session->CreateMark();
  const struct {
    int type;
    int token;
  } rows[] = {{1, 50201}, {3, 50201}, {-1, 50201}, {2, 50202}, {0, 50200}};
  // 0 gives 50200 and 2 gives 50202; the other values tried, 1, 3 and -1, give 50201. The row for
  // 0 comes last and so leaves the type at its starting token.
  for (const auto& row : rows) {
    options->SetPasteType(row.type);
    EXPECT_EQ(options->GetOptions().paste_type, row.token) << row.type;
  }
  options->SetPasteReblend(false);
  EXPECT_EQ(options->GetOptions().reblend, 50340);
  // Without a journal entry a rollback has nothing to restore, so a caller cannot count on a mark
  // to undo these two setters.
  EXPECT_FALSE(Changed(mark, options)) << "the paste setters store without journalling";
  m_session->DeleteMark(mark);

  // Type 2 and reblend off both differ from a new object's tokens, so the values read back must
  // come from the text and not from the constructor.
  options->SetPasteType(2);
  PasteOptions* read = RoundTrip(*options);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetOptions().paste_type, 50202);
  EXPECT_EQ(read->GetOptions().reblend, 50340);
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  // One differing token is enough to make the objects unequal; the paste type is still 50202 in
  // both.
  read->SetPasteReblend(true);
  EXPECT_NE(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->Destroy();
  options->Destroy();
}

TEST_F(OffsetShellOptionsTest, ReorderBlendsOptionsHoldTheirFixedRecordThroughASnapshot) {
  auto* options = new ReorderBlendsOptions(m_session);
  ReorderBlendsOptions* read = RoundTrip(*options);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetRecordVersion(), 2);
  EXPECT_DOUBLE_EQ(read->GetTolerance(), 1e-5);
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  // Both are options objects of the same session, so it is the class that has to tell them apart.
  auto* paste = new PasteOptions(m_session);
  EXPECT_NE(read->Compare(paste, TaggedEntity::CompareModeByContent), 0) << "another class";
  for (SerializableObject* o : std::initializer_list<SerializableObject*>{options, read, paste})
    o->Destroy();
}

TEST_F(OffsetShellOptionsTest, ShellRecordCarriesTheListsAndTheLocalFaceToken) {
  auto* options = new ShellOptions(m_session);
  EXPECT_EQ(options->GetShellType(), 1);
  const struct {
    int type;
    int token;
  } rows[] = {{0, 50282}, {1, 50281}, {2, 50280}, {7, 50282}, {-1, 50282}};
  // 1 gives 50281 and 2 gives 50280; 0 and the values outside that range, 7 and -1, give 50282.
  // The record is refreshed after each setter call before its token is read.
  for (const auto& row : rows) {
    options->SetLocalFaces({m_side}, row.type);
    EXPECT_EQ(options->RefreshKWMHollowOptions().local_token, row.token) << row.type;
  }
  options->SetPierceFaces({m_top});
  options->SetOffsetInFaces({m_side}, {2.5});
  // Empty lists must reach the toolkit as a count of 0 with null pointers, which is checked for
  // both the faces and the values.
  options->SetOffsetOutFaces({}, {});
  const KWM_BODY_hollow_o_s& record = options->RefreshKWMHollowOptions();
  EXPECT_EQ(record.format, 3);
  EXPECT_EQ(record.grow_token, 50440);
  EXPECT_EQ(record.n_pierce, 1);
  EXPECT_EQ(record.pierce_faces[0], m_top);
  EXPECT_EQ(record.n_offset_in, 1);
  EXPECT_DOUBLE_EQ(record.offset_in_values[0], 2.5);
  EXPECT_EQ(record.n_offset_out, 0);
  EXPECT_EQ(record.offset_out_faces, nullptr);
  EXPECT_EQ(record.offset_out_values, nullptr);
  // A state keeps the lists, never pointers into this object's lists.
  auto* state = static_cast<ShellOptions*>(options->RollbackCreateState());
  EXPECT_EQ(state->GetPierceFaces(), (std::vector<int32_t>{m_top}));
  // The state is given back with Release, while the options object itself ends with Destroy.
  state->Release();
  options->Destroy();
}

TEST_F(OffsetShellOptionsTest, ShellSnapshotLeavesOutZeroValuesAndFacesGone) {
  auto* options = new ShellOptions(m_session);
  const int32_t other = zem::fixtures::Block(1, 1, 1);
  options->SetPierceFaces({m_top, zem::fixtures::Faces(other).front()});
  // Deleted after the setter and before writing, so the list still names two faces when the
  // snapshot is made.
  m_lx.EntityDelete(other);
  options->SetLocalFaces({m_side}, 1);
  // Values belong to faces by index: 0.0 to the side face, 1.25 to the top face.
  options->SetOffsetInFaces({m_side, m_top}, {0.0, 1.25});
  options->SetOffsetOutFaces({m_top}, {3.0});
  ZEMBody block(m_block);
  const std::string text = editstest::WriteOptions(*options, &block);
  EXPECT_NE(text.find("localFaceType=\"ShellLocalFaceTypeExclude\""), std::string::npos) << text;
  const size_t in = text.find("<OffsetInFace");
  ASSERT_NE(in, std::string::npos);
  // The search is cut at the first '>' and so covers the side face's element alone; the next one
  // does carry a value, 1.25.
  EXPECT_EQ(text.substr(in, text.find('>', in) - in).find("offsetValue"), std::string::npos)
      << "a value of exactly 0 is not written";
  ShellOptions* read = RoundTrip(*options);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetPierceFaces(), (std::vector<int32_t>{OnCopy(5, 10, 30)})) << "gone: skipped";
  EXPECT_EQ(read->GetLocalFaceType(), 1);
  EXPECT_EQ(read->GetOffsetInFaces(),
            (std::vector<int32_t>{OnCopy(10, 10, 15), OnCopy(5, 10, 30)}));
  // The value left out on writing comes back as 0.0 in its place, so faces and values still match
  // by index.
  EXPECT_EQ(read->GetOffsetInValues(), (std::vector<double>{0.0, 1.25}));
  EXPECT_EQ(read->GetOffsetOutValues(), (std::vector<double>{3.0}));
  // Only the types and the list sizes are compared: the lost pierce face makes the difference.
  EXPECT_NE(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  // Two entries again, as in options. The faces are different ones, and one is named twice, yet
  // the result is 0 because only the size counts.
  read->SetPierceFaces({m_side, m_side});
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0);
  read->Destroy();
  options->Destroy();
}

TEST_F(OffsetShellOptionsTest, ShellSettersJournalAndRollBack) {
  auto* options = new ShellOptions(m_session);
  // Set before the mark, so the roll has to bring back this list and not an empty one.
  options->SetPierceFaces({m_top});
  const int32_t mark = m_session->CreateMark();
  options->SetPierceFaces({m_side});
  options->SetLocalFaces({m_top}, 2);
  options->SetOffsetInFaces({m_top}, {1.0});
  options->SetOffsetOutFaces({m_side}, {2.0});
  // One journalled setter would satisfy this check; the checks after the roll look at what each of
  // the four setters changed.
  EXPECT_TRUE(Changed(mark, options));
  m_session->RollToMark(mark);
  EXPECT_EQ(options->GetPierceFaces(), (std::vector<int32_t>{m_top}));
  EXPECT_TRUE(options->GetLocalFaces().empty());
  EXPECT_EQ(options->GetLocalFaceType(), 0);
  EXPECT_TRUE(options->GetOffsetInValues().empty());
  EXPECT_TRUE(options->GetOffsetOutFaces().empty());
  m_session->DeleteMark(mark);
  options->Destroy();
}

}  // namespace
}  // namespace modeltest
