// The options of the face copy, cut and delete edits: snapshot round trips, comparison, the
// reading of enumeration texts and cap types, the setters' rules and their rollback, and the
// toolkit record the delete options build and free.
#include <gtest/gtest.h>

#include <functional>

#include "../model/base/ModelTestSupport.h"
#include "edits/CopyOptions.h"
#include "edits/CutOptions.h"
#include "edits/DeleteFacesOptions.h"
#include "edits/TaperOptions.h"
#include "OptionsXMLSupport.h"

namespace modeltest {
namespace {

// Options objects are built, changed through their setters and then looked at from three sides: as
// snapshot text written and read back, as changes journalled after a session mark, and as the
// toolkit record they fill. Most tests write one object, alter the text with Replace and read it
// again, so the expected result differs from the original in one known place. The journal checks
// take a mark, call setters, ask Changed, roll back and compare with the state before the mark.
// Objects filed in the session end with Destroy; rollback states and options made without a
// session end with Release.
class FaceEditOptionsTest : public SessionTest {
 protected:
  // Gives a new object that the caller must destroy, or null when the text is refused, as the cap
  // type test expects; check for null before using it.
  template <class T>
  T* Read(const std::string& text) {
    return editstest::ReadOptions<T>(m_session, text);
  }
  template <class T>
  std::string Write(T& options) {
    return editstest::WriteOptions(options);
  }
  // Written, read back as a new object and compared by content with the original.
  template <class T>
  void ExpectRoundTrip(const char* what, T& options) {
    T* read = Read<T>(Write(options));
    // A fatal assertion leaves just this helper, so the calling test goes on after a failed read;
    // the label tells which of its round trips failed.
    ASSERT_NE(read, nullptr) << what;
    EXPECT_EQ(read->Compare(&options, TaggedEntity::CompareModeByContent), 0) << what;
    EXPECT_NE(read->GetTag(), 0) << what << ": filed in the session";
    read->Destroy();
  }
  // Swaps the first occurrence and leaves later ones alone. When the searched text is missing the
  // test fails here and the text comes back unaltered, so a renamed attribute cannot pass
  // unnoticed as a successful read of the original.
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  // Asks whether the object is listed at all among the changes since the mark, not which field
  // changed. A setter that journals without altering a value therefore counts as a change.
  bool Changed(int32_t mark, RollableEntity* object) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }
};

TEST_F(FaceEditOptionsTest, EveryClassRoundTripsWithDefaultsAndWithSetFields) {
  auto* copy = new CopyOptions(m_session);
  auto* cut = new CutOptions(m_session);
  auto* del = new DeleteFacesOptions(m_session);
  ExpectRoundTrip("copy, defaults", *copy);
  ExpectRoundTrip("cut, defaults", *cut);
  ExpectRoundTrip("delete, defaults", *del);

  // A field dropped by the snapshot would come back at its default, and the round trips with
  // defaults above could not show that loss. Hence the second run with set fields.
  cut->SetReportMethods(true);
  cut->SetHealAction(ZEM::CutOptionsHealActionLaminar);
  cut->SetIncludeDependentBlends(false);
  ASSERT_EQ(cut->SetMappings({4, 5, 6}, {1, 2, 3}), 0);
  ExpectRoundTrip("cut, set", *cut);

  del->SetAllowNegated(true);
  del->SetReportMethods(true);
  del->SetHealAction(ZEM::DeleteFacesOptionsHealActionCapOnly);
  del->SetBlendRecognitionMethod(ZEM::BlendRecognitionMethodInferConsumedUnders);
  del->SetIncludeDependentBlends(false);
  ASSERT_EQ(del->SetMappings({7}, {8}), 0);
  // The two caps differ in their delete type, so the read must keep both the number of items and
  // their order.
  del->SetBlendCaps({{0, 0, KWM_blend_delete_keep_yes_c}, {0, 0, KWM_blend_delete_keep_no_c}});
  ExpectRoundTrip("delete, set", *del);

  // A change of any field is seen by the comparison.
  auto* other = Read<DeleteFacesOptions>(Write(*del));
  ASSERT_NE(other, nullptr);
  // The first cap goes from keep-yes to keep-no while the list still holds two items. The
  // comparison has to look into the items to see it; comparing sizes would give equality.
  other->SetBlendCaps({{0, 0, KWM_blend_delete_keep_no_c}, {0, 0, KWM_blend_delete_keep_no_c}});
  EXPECT_NE(other->Compare(del, TaggedEntity::CompareModeByContent), 0);
  EXPECT_NE(cut->Compare(del, TaggedEntity::CompareModeByContent), 0) << "another class";
  other->Destroy();
  copy->Destroy();
  cut->Destroy();
  del->Destroy();
}

TEST_F(FaceEditOptionsTest, EnumerationTextsReadWithoutTheirPrefixAndInAnyCase) {
  auto* cut = new CutOptions(m_session);
  cut->SetHealAction(ZEM::CutOptionsHealActionLaminar);
  // This text serves as the template for the rows below. The action is set to Laminar first so
  // that its full name stands in the text for Replace to find.
  const std::string text = Write(*cut);
  // The first four rows all lead to Laminar, with or without the prefix and in either case. An
  // unknown word or an empty text does not make the read fail but gives Auto.
  struct Row {
    const char* written;
    ZEM::CutOptionsHealAction read;
  } rows[] = {
      {"CutOptionsHealActionLaminar", ZEM::CutOptionsHealActionLaminar},
      {"Laminar", ZEM::CutOptionsHealActionLaminar},
      {"cutoptionshealactionlaminar", ZEM::CutOptionsHealActionLaminar},
      {"laminar", ZEM::CutOptionsHealActionLaminar},
      {"Sideways", ZEM::CutOptionsHealActionAuto},
      {"", ZEM::CutOptionsHealActionAuto},
  };
  for (const Row& row : rows) {
    // The quotes belong to the searched text, so the whole attribute value is exchanged: the row
    // "Laminar" yields exactly that word between quotes, with no remnant of the prefix.
    auto* read = Read<CutOptions>(Replace(text, "\"CutOptionsHealActionLaminar\"",
                                          std::string("\"") + row.written + "\""));
    ASSERT_NE(read, nullptr) << row.written;
    EXPECT_EQ(read->GetHealAction(), row.read) << row.written;
    // The toolkit token has to follow the value that was read; a reader that set the enumeration
    // alone would leave the record with a stale token.
    EXPECT_EQ(read->GetOptions().heal_token,
              row.read == ZEM::CutOptionsHealActionLaminar ? KWM_heal_laminar_c : KWM_heal_auto_c);
    read->Destroy();
  }
  cut->Destroy();
}

TEST_F(FaceEditOptionsTest, ListsReadBackWithAsManyItemsAsTheElementHolds) {
  auto* cut = new CutOptions(m_session);
  ASSERT_EQ(cut->SetMappings({4, 5}, {1, 2}), 0);
  const std::string text = Write(*cut);
  // One more element is slipped in before the second method, so methods 1, 2 become 1, 9, 2 while
  // the mappings stay 4, 5. The lists are read by the elements present, each on its own, and may
  // end with different lengths.
  const std::string extra =
      Replace(text, "<methods element=\"2\"", "<methods element=\"9\"/><methods element=\"2\"");
  auto* read = Read<CutOptions>(extra);
  ASSERT_NE(read, nullptr);
  std::vector<int> mappings, methods;
  read->GetMappings(mappings, methods);
  EXPECT_EQ(mappings, (std::vector<int>{4, 5}));
  EXPECT_EQ(methods, (std::vector<int>{1, 9, 2}));
  read->Destroy();
  cut->Destroy();
}

TEST_F(FaceEditOptionsTest, ACapTypeOtherThanTheTwoExactTextsSpoilsTheElement) {
  auto* del = new DeleteFacesOptions(m_session);
  del->SetBlendCaps({{0, 0, KWM_blend_delete_keep_yes_c}});
  const std::string text = Write(*del);
  // Counted after the original exists and before the failing read, so the same number afterwards
  // means that the read left no object behind in the session.
  const int objects = m_session->GetTagManager()->GetNumTaggedEnts();
  // The text differs from the accepted one in case alone. Cap types are matched exactly, unlike
  // the enumeration texts, and a mismatch fails the whole read instead of falling back to a
  // default.
  EXPECT_EQ(Read<DeleteFacesOptions>(
                Replace(text, "KWM_blend_delete_keep_yes_c", "KWM_BLEND_DELETE_KEEP_YES_C")),
            nullptr);
  EXPECT_EQ(m_session->GetTagManager()->GetNumTaggedEnts(), objects) << "the half-read object is gone";
  // Any other token is written as keep-no.
  del->SetBlendCaps({{0, 0, 12345}});
  auto* read = Read<DeleteFacesOptions>(Write(*del));
  // This read succeeds because 12345 went out as one of the two accepted texts; the original
  // number is lost on the way.
  ASSERT_NE(read, nullptr);
  std::vector<KWM_blend_delete_caps_s> caps;
  read->GetBlendCaps(caps);
  ASSERT_EQ(caps.size(), 1u);
  EXPECT_EQ(caps[0].delete_type, KWM_blend_delete_keep_no_c);
  read->Destroy();
  del->Destroy();
}

TEST_F(FaceEditOptionsTest, SettersJournalTheirChangeAndRollBack) {
  auto* cut = new CutOptions(m_session);
  // Set before the mark, so {1} and {2} are the lists that the roll back must bring back.
  ASSERT_EQ(cut->SetMappings({1}, {2}), 0);
  int32_t mark = m_session->CreateMark();
  // One list empty and the other not: refused, nothing recorded.
  EXPECT_EQ(cut->SetMappings({}, {3}), 1);
  EXPECT_EQ(cut->SetMappings({3}, {}), 1);
  // This has to be asked before the next setter runs: the heal action call below journals the
  // object, and from then on the answer is true whatever SetMappings did.
  EXPECT_FALSE(Changed(mark, cut));
  std::vector<int> mappings, methods;
  cut->GetMappings(mappings, methods);
  EXPECT_EQ(mappings, (std::vector<int>{1}));
  // A heal action outside the enumeration changes nothing but is still journalled.
  cut->SetHealAction(static_cast<ZEM::CutOptionsHealAction>(3));
  EXPECT_TRUE(Changed(mark, cut));
  EXPECT_EQ(cut->GetHealAction(), ZEM::CutOptionsHealActionAuto);
  EXPECT_EQ(cut->SetMappings({}, {}), 0) << "two empty lists are accepted";
  cut->SetHealAction(ZEM::CutOptionsHealActionLaminar);
  cut->SetReportMethods(true);
  // One roll undoes everything since the mark: the emptied lists, the Laminar action and the
  // report flag. Emptying the lists first makes their return visible, as they would otherwise have
  // held {1} and {2} all along.
  m_session->RollToMark(mark);
  cut->GetMappings(mappings, methods);
  EXPECT_EQ(mappings, (std::vector<int>{1}));
  EXPECT_EQ(methods, (std::vector<int>{2}));
  EXPECT_EQ(cut->GetHealAction(), ZEM::CutOptionsHealActionAuto);
  EXPECT_FALSE(cut->GetReportMethods());
  m_session->DeleteMark(mark);

  // A state copy holds the lists, never pointers into the object's own lists.
  const KWM_FACE_cut_o_s& record = cut->GetOptions();
  EXPECT_EQ(record.n_mappings, 1);
  EXPECT_NE(record.mappings, nullptr);
  // The state is a separate object with a record of its own. It is given up with Release, while
  // the options themselves are destroyed at the end of the test.
  auto* state = static_cast<CutOptions*>(cut->RollbackCreateState());
  // Addresses are compared, not contents: a state sharing the array would change along with the
  // object it is meant to restore.
  EXPECT_EQ(state->GetOptions().mappings == record.mappings, false);
  state->Release();

  auto* del = new DeleteFacesOptions(m_session);
  // Taken after the object was created, so rolling back undoes its setters but leaves the object
  // itself in place for the checks.
  mark = m_session->CreateMark();
  del->SetHealAction(ZEM::DeleteFacesOptionsHealActionLaminar);
  del->SetCappingSurfaces({5}, {{6, 7}});
  del->SetBlendRecognitionMethod(ZEM::BlendRecognitionMethodInferConsumedUnders);
  m_session->RollToMark(mark);
  std::vector<int32_t> surfaces;
  std::vector<std::vector<int32_t>> capped;
  EXPECT_EQ(del->GetCappingSurfaces(surfaces, capped), 0);
  EXPECT_EQ(del->GetHealAction(), ZEM::DeleteFacesOptionsHealActionAuto);
  EXPECT_EQ(del->GetBlendRecognitionMethod(), ZEM::BlendRecognitionMethodNormal);
  m_session->DeleteMark(mark);
  cut->Destroy();
  del->Destroy();
}

TEST_F(FaceEditOptionsTest, DeleteRecordCarriesTheTokensAndTheCappedFaces) {
  auto* del = new DeleteFacesOptions(m_session);
  const struct {
    ZEM::DeleteFacesOptionsHealAction action;
    int token;
  } heals[] = {{ZEM::DeleteFacesOptionsHealActionAuto, KWM_heal_auto_c},
               {ZEM::DeleteFacesOptionsHealActionNo, KWM_heal_no_c},
               {ZEM::DeleteFacesOptionsHealActionPlanarCap, KWM_heal_planar_cap_c},
               {ZEM::DeleteFacesOptionsHealActionCapOnly, KWM_heal_cap_only_c},
               {ZEM::DeleteFacesOptionsHealActionLaminar, KWM_heal_laminar_c},
               {static_cast<ZEM::DeleteFacesOptionsHealAction>(9), 4242}};
  for (const auto& heal : heals) {
    del->SetHealAction(heal.action);
    KWM_FACE_delete_o_s record{};
    // A marker value that the five known actions must overwrite. Action 9 has no token, so
    // GetOptions leaves the field as it found it and 4242 remains; a caller has to give the field
    // a sensible value beforehand.
    record.heal_token = 4242;
    del->GetOptions(record);
    EXPECT_EQ(record.heal_token, heal.token) << heal.action;
    // GetOptions allocates arrays for the record, so each filled record is paired with one call
    // that frees them, even in this loop where just the token is of interest.
    DeleteFacesOptions::DestroyKWMOptionsData(record);
  }
  del->SetAllowNegated(true);
  // The capped lists go with the surfaces by position: 11 caps the faces 21 and 22, and 12 caps
  // none. The second entry stays in the record with a count of 0 and a null array instead of being
  // left out.
  del->SetCappingSurfaces({11, 12}, {{21, 22}, {}});
  BlendDataUnit unit;
  unit.SetBlendFace(31);
  unit.SetBlendParameters(2.0);
  del->SetBlendData({unit});
  KWM_FACE_delete_o_s record{};
  del->GetOptions(record);
  EXPECT_EQ(record.allow_negated, KWM_allow_negated_yes_c);
  EXPECT_EQ(record.report_methods, KWM_report_methods_no_c);
  EXPECT_EQ(record.dependent_blends, 1);
  EXPECT_EQ(record.n_mappings, 0);
  EXPECT_EQ(record.mappings, nullptr);
  ASSERT_EQ(record.n_capping_surfaces, 2);
  ASSERT_NE(record.capped_faces, nullptr);
  EXPECT_EQ(record.capped_faces[0].n_faces, 2);
  EXPECT_EQ(record.capped_faces[0].faces[1], 22);
  EXPECT_EQ(record.capped_faces[1].n_faces, 0) << "an empty capped list";
  EXPECT_EQ(record.capped_faces[1].faces, nullptr);
  ASSERT_EQ(record.n_blend_records, 1);
  EXPECT_EQ(record.blend_record_faces[0], 31);
  // Frees the arrays and also clears the pointers, as the checks below show, so the record does
  // not keep addresses of freed memory. It works on the record alone and needs no options object.
  DeleteFacesOptions::DestroyKWMOptionsData(record);
  EXPECT_EQ(record.capped_faces, nullptr);
  EXPECT_EQ(record.blend_records, nullptr);
  EXPECT_EQ(record.blend_record_faces, nullptr);
  del->Destroy();
}

TEST_F(FaceEditOptionsTest, TaperOptionsReadTheirTextsAndCompareListSizesOnly) {
  auto* taper = new TaperOptions(m_session);
  // Construction with a session appends the object to the registered options. The clean-up of
  // entities that have vanished depends on this.
  EXPECT_EQ(m_session->GetRegisteredOptions().back(), taper);
  taper->SetTaperLaminarEdgeType(ZEM::TaperLaminarEdgeTypeDraw);
  taper->SetBoundaryStepFaceType(ZEM::TaperStepFaceTypeOff);
  taper->SetTaperFaceAngles({0.1, 0.2});
  const std::string text = Write(*taper);
  EXPECT_EQ(text.find("partingBody"), std::string::npos) << "no parting body, no attributes";
  ExpectRoundTrip("taper", *taper);
  // Each row alters one attribute and names the values expected for two fields, so a reader that
  // let one bad text disturb its neighbour would be caught. "Crooked" gives Normal for the laminar
  // edges and leaves the boundary at Off.
  struct Row {
    const char* from;
    const char* to;
    ZEM::TaperLaminarEdgeType laminar;
    ZEM::TaperStepFaceType boundary;
  } rows[] = {
      {"\"TaperLaminarEdgeTypeDraw\"", "\"Draw\"", ZEM::TaperLaminarEdgeTypeDraw,
       ZEM::TaperStepFaceTypeOff},
      {"\"TaperLaminarEdgeTypeDraw\"", "\"Crooked\"", ZEM::TaperLaminarEdgeTypeNormal,
       ZEM::TaperStepFaceTypeOff},
      {"\"TaperStepFaceTypeOff\"", "\"oFF\"", ZEM::TaperLaminarEdgeTypeDraw,
       ZEM::TaperStepFaceTypeOff},
      {" internalStepFaceType=\"TaperStepFaceTypeSmoothOnly\"", "",
       ZEM::TaperLaminarEdgeTypeDraw, ZEM::TaperStepFaceTypeOff},
  };
  for (const Row& row : rows) {
    auto* read = Read<TaperOptions>(Replace(text, row.from, row.to));
    ASSERT_NE(read, nullptr) << row.to;
    EXPECT_EQ(read->GetTaperLaminarEdgeType(), row.laminar) << row.to;
    EXPECT_EQ(read->GetBoundaryStepFaceType(), row.boundary) << row.to;
    // The test has not set this field so far, so SmoothOnly is its default and the value in the
    // text. It is also the result in the last row, where the attribute is cut out entirely.
    EXPECT_EQ(read->GetInternalStepFaceType(), ZEM::TaperStepFaceTypeSmoothOnly) << row.to;
    EXPECT_EQ(read->GetTaperFaceAngles().size(), 2u);
    read->Destroy();
  }
  // A step-face type outside the enumeration is written empty and read as SmoothOnly.
  taper->SetInternalStepFaceType(static_cast<ZEM::TaperStepFaceType>(7));
  auto* read = Read<TaperOptions>(Write(*taper));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetInternalStepFaceType(), ZEM::TaperStepFaceTypeSmoothOnly);
  read->Destroy();

  // Only the sizes of the lists count.
  auto* a = new TaperOptions(nullptr);
  auto* b = new TaperOptions(nullptr);
  // The same edges in another order compare as equal, and so would two quite different edges,
  // since both lists hold two items. A result of 0 therefore does not tell which edges are held.
  a->SetTaperEdges({1, 2});
  b->SetTaperEdges({2, 1});
  EXPECT_EQ(a->Compare(b, TaggedEntity::CompareModeByContent), 0);
  b->SetTaperEdges({2});
  EXPECT_NE(a->Compare(b, TaggedEntity::CompareModeByContent), 0);
  // These two were made without a session and are given up with Release, unlike the taper, which
  // is destroyed.
  a->Release();
  b->Release();

  // An unchanged step-face type is no change.
  const int32_t mark = m_session->CreateMark();
  // The value is Off already, so the setter returns without journalling. The heal action setter of
  // the cut options differs: it journals even when it changes nothing.
  taper->SetBoundaryStepFaceType(ZEM::TaperStepFaceTypeOff);
  EXPECT_FALSE(Changed(mark, taper));
  m_session->DeleteMark(mark);
  taper->Destroy();
}

TEST_F(FaceEditOptionsTest, TaperRecordCarriesAPartingBodyOnlyWithItsEdges) {
  const LX_TAG_t body = zem::fixtures::Block();
  auto* taper = new TaperOptions(m_session);
  taper->SetTaperMethodType(ZEM::TaperMethodTypeIsocline);
  taper->SetPartingBody(body, {});
  KWM_FACE_change_taper_o_s record{};
  taper->GetKWMTaperData(record);
  // Apart from the method, no type was set here, so the laminar and step values in the record come
  // from the object's defaults.
  EXPECT_EQ(record.format, 3);
  EXPECT_EQ(record.method, 50122);
  EXPECT_EQ(record.laminar, 50140);
  EXPECT_EQ(record.boundary_step, 50960);
  EXPECT_EQ(record.parting_body, 0) << "no parting edges";
  EXPECT_EQ(record.tapered_edges, nullptr);
  const std::vector<LX_TAG_t> edges = zem::fixtures::Edges(body);
  taper->SetPartingBody(body, {edges[0], edges[1]});
  // The same record is filled again without being cleared, so the second call has to overwrite the
  // 0 left by the first.
  taper->GetKWMTaperData(record);
  EXPECT_EQ(record.parting_body, body);
  EXPECT_EQ(record.n_parting_edges, 2);
  // Once the body is gone the clean-up drops the parting data.
  LXUtils().EntityDelete(body);
  // The clean-up is started by hand after the deletion and reaches the taper through the session's
  // list of registered options. Both the body and its edges must go, since the edges vanished with
  // the body.
  m_session->RemoveInvalidOptionEntities();
  EXPECT_EQ(taper->GetPartingBody(), 0);
  EXPECT_TRUE(taper->GetPartingEdges().empty());
  taper->Destroy();
}

}  // namespace
}  // namespace modeltest
