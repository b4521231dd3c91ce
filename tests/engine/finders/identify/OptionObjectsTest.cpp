// The persistent option objects of blend and chamfer identification: rollback of every setter,
// comparison, snapshot round trips with their defaults for missing attributes, and the copy of
// the identify-blends options over the session's default toolkit record.
#include <zem/Enums.h>

#include <functional>

#include "../../model/base/ModelTestSupport.h"
#include "finders/chamfers/FindGeometricChamfersOptions.h"
#include "finders/identify/EditChamfersOptions.h"
#include "finders/patterns/FindGeometricFeaturePatternsOptions.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/identify/IdentifyBlendsOptions.h"
#include "finders/identify/IdentifyChamfersOptions.h"
#include "toolkit/KWMIdentifyBlendsOptions.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
const ZEM::Version kVersion = ZEM::InterfaceManager::GetCurrentVersion();

class OptionObjectsTest : public SessionTest {
 protected:
  // The changes recorded since the mark are keyed by object, so finding the pointer means that a
  // setter reported a change, whether or not a value differs. Call it before the mark is deleted.
  bool Changed(int32_t mark, RollableEntity* object) {
    std::map<RollableEntity*, RollbackAction*> changes;
    m_session->GetChangesAfterMark(mark, changes);
    return changes.count(object) != 0;
  }

  // Set, then roll back to before and forward to after the change.
  template <class T>
  void CheckRollback(const char* what, const std::function<void(T&)>& set,
                     const std::function<bool(const T&, const T&)>& same) {
    // The object under test belongs to the session, takes part in rollback and ends with Destroy.
    // The two snapshots are made with a null session, so rolling does not touch them, and they end
    // with Release.
    auto* options = new T(m_session);
    auto* before = new T(nullptr);
    options->CopyToState(before);
    // The mark comes after the creation of the object, so rolling back to it undoes the setter and
    // not the object itself.
    const int32_t start = m_session->CreateMark();
    set(*options);
    // A setter that gives the default value would let both rollback checks pass without testing
    // anything, so the value must differ from that of a new object.
    EXPECT_FALSE(same(*options, *before)) << what << ": the setter changed nothing";
    auto* after = new T(nullptr);
    options->CopyToState(after);
    // The second mark is what makes the roll forward possible: start lies before the change and
    // end after it.
    const int32_t end = m_session->CreateMark();
    m_session->RollToMark(start);
    EXPECT_TRUE(same(*options, *before)) << what << ": rolled back";
    m_session->RollToMark(end);
    EXPECT_TRUE(same(*options, *after)) << what << ": rolled forward";
    m_session->DeleteMark(end);
    m_session->DeleteMark(start);
    before->Release();
    after->Release();
    options->Destroy();
  }

  // The object written into a document of its own and read back as a new object of the session.
  template <class T>
  T* RoundTrip(T& options, std::string* textOut = nullptr) {
    // The text goes through Read, so a round trip fails with null if the written document cannot
    // be loaded or lacks the element of the class.
    SnapshotXMLIO writer;
    EXPECT_TRUE(options.Serialize(writer));
    std::string text;
    writer.GetXMLString(text);
    if (textOut != nullptr) *textOut = text;
    return Read<T>(text);
  }
  template <class T>
  T* Read(const std::string& text) {
    SnapshotXMLIO reader;
    // CreateFromXML looks for its element below the current one, so the reader has to stand inside
    // the root first. Null therefore means either a document that did not open or one without an
    // element for T.
    if (!reader.LoadNodeFromString(text.c_str(), "ZEMXML") || !reader.BeginElement("ZEMXML"))
      return nullptr;
    return static_cast<T*>(T::CreateFromXML(m_session, reader));
  }
};

TEST_F(OptionObjectsTest, IdentifyBlendsOptionsRollBackCompareAndRoundTrip) {
  using O = IdentifyBlendsOptions;
  // Compares through the getters and not through Compare, whose answer for this class depends on
  // the mode and the entity id.
  auto same = [](const O& a, const O& b) {
    return a.GetIdentifyLabelledBlends() == b.GetIdentifyLabelledBlends() &&
           a.GetIdentifyUnLabelledBlends() == b.GetIdentifyUnLabelledBlends() &&
           a.GetUseRadiusRatioForMutualDependency() == b.GetUseRadiusRatioForMutualDependency() &&
           a.GetOptimiseChainType() == b.GetOptimiseChainType() &&
           a.GetBlendRecognitionMethod() == b.GetBlendRecognitionMethod();
  };
  // Every value here is the opposite of, or other than, the default: both identify flags start
  // true, the radius ratio flag starts false, the chain type starts at No and the method at
  // Normal.
  const std::pair<const char*, std::function<void(O&)>> setters[] = {
      {"labelled", [](O& o) { o.SetIdentifyLabelledBlends(false); }},
      {"unlabelled", [](O& o) { o.SetIdentifyUnLabelledBlends(false); }},
      {"radius ratio", [](O& o) { o.SetUseRadiusRatioForMutualDependency(true); }},
      {"optimise", [](O& o) { o.SetOptimiseChainType(ZEM::IdentifyBlendsOptimiseChainTypeForDelete); }},
      {"method", [](O& o) { o.SetBlendRecognitionMethod(ZEM::BlendRecognitionMethodInferConsumedUnders); }},
  };
  for (const auto& [what, set] : setters) CheckRollback<O>(what, set, same);

  auto* options = new O(m_session);
  const int32_t mark = m_session->CreateMark();
  // This setter compares first and records nothing for an equal value. Several setters of the
  // other option classes below record a change regardless.
  options->SetIdentifyLabelledBlends(true);
  EXPECT_FALSE(Changed(mark, options)) << "the value already held is no change";
  m_session->DeleteMark(mark);

  O* read = RoundTrip(*options);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(same(*read, *options));
  // Detached objects share entity id 0, so the id mode goes on to the options.
  auto* mine = new O(nullptr);
  auto* other = new O(nullptr);
  // Copies the option values but not the entity id, so other keeps id 0 like mine.
  options->CopyOptionsTo(*other);
  EXPECT_EQ(mine->Compare(other, TaggedEntity::CompareModeById), 0) << "a copy of the options";
  // The options are equal here, so the answer comes from the ids: options got its own from the
  // session and other has 0.
  EXPECT_NE(options->Compare(other, TaggedEntity::CompareModeById), 0) << "another entity id";
  other->SetOptimiseChainType(ZEM::IdentifyBlendsOptimiseChainTypeForDelete);
  // With both ids 0 the comparison reaches the options, and the changed chain type gives 1.
  EXPECT_EQ(mine->Compare(other, TaggedEntity::CompareModeById), 1);
  // Comparing by content answers 0 although the chain types differ, so this mode cannot tell
  // whether the options of two such objects are the same.
  EXPECT_EQ(mine->Compare(other, TaggedEntity::CompareModeByContent), 0)
      << "another mode compares no options";
  mine->Release();
  auto* chamfers = new IdentifyChamfersOptions(nullptr);
  // A different class is unequal even in the mode that ignores the options.
  EXPECT_NE(options->Compare(chamfers, TaggedEntity::CompareModeByContent), 0);
  chamfers->Release();
  other->Release();

  // Texts read with or without the prefix and in any case; an unmatched text gives the default.
  struct Text { const char* optimise; const char* method; ZEM::IdentifyBlendsOptimiseChainType type; ZEM::BlendRecognitionMethod recognition; };
  // The first row leaves out the enum's prefix, and the second gives the full name in lower case;
  // both are read as ForDelete. "Sideways" matches no method and becomes Normal.
  for (const Text& t : {Text{"ForDelete", "InferConsumedUnders", ZEM::IdentifyBlendsOptimiseChainTypeForDelete, ZEM::BlendRecognitionMethodInferConsumedUnders},
                        Text{"identifyblendsoptimisechaintypefordelete", "normal", ZEM::IdentifyBlendsOptimiseChainTypeForDelete, ZEM::BlendRecognitionMethodNormal},
                        Text{"", "Sideways", ZEM::IdentifyBlendsOptimiseChainTypeNo, ZEM::BlendRecognitionMethodNormal}}) {
    // The identify and radius ratio flags are left out on purpose, so the checks below see what a
    // missing attribute is read as.
    const std::string text = std::string("<ZEMXML><IdentifyBlendsOptions id=\"id900\" optimiseChainType=\"") +
                             t.optimise + "\" blendRecognitionMethod=\"" + t.method +
                             "\"/></ZEMXML>";
    O* parsed = Read<O>(text);
    ASSERT_NE(parsed, nullptr) << text;
    EXPECT_EQ(parsed->GetOptimiseChainType(), t.type) << text;
    EXPECT_EQ(parsed->GetBlendRecognitionMethod(), t.recognition) << text;
    EXPECT_TRUE(parsed->GetIdentifyLabelledBlends()) << "missing flags read as their defaults";
    EXPECT_FALSE(parsed->GetUseRadiusRatioForMutualDependency());
  }
  // The root element opens without trouble here, so the null comes from CreateFromXML and not from
  // loading the text.
  EXPECT_EQ(Read<O>("<ZEMXML><Other id=\"id901\"/></ZEMXML>"), nullptr)
      << "no element of the class's name";
  options->Destroy();
}

TEST_F(OptionObjectsTest, IdentifyBlendsOptionsOverTheSessionDefaults) {
  auto* options = new IdentifyBlendsOptions(m_session);
  KWMIdentifyBlendsOptions record = m_session->GetDefaultFaceIdentifyBlendsOptions();
  // The session's record must start with true, or the false after GetOptions would not show that
  // the object wrote it.
  ASSERT_TRUE(record.m_useRadiusRatioForMutualDependency);
  const double distance = record.m_distance;
  options->GetOptions(record);
  // Passing an object with untouched defaults is not neutral: its own false replaces the session's
  // true.
  EXPECT_FALSE(record.m_useRadiusRatioForMutualDependency) << "a new object switches it off";
  EXPECT_EQ(record.m_optimiseChainCode, 51130);
  EXPECT_EQ(record.m_blendRecognitionMethod, 1);
  EXPECT_EQ(record.m_distance, distance) << "fields not written keep the defaults";
  options->SetOptimiseChainType(ZEM::IdentifyBlendsOptimiseChainTypeForDelete);
  options->SetIdentifyUnLabelledBlends(false);
  options->SetBlendRecognitionMethod(ZEM::BlendRecognitionMethodInferConsumedUnders);
  options->GetOptions(record);
  EXPECT_EQ(record.m_optimiseChainCode, 51131);
  EXPECT_FALSE(record.m_identifyUnlabelledBlends);
  EXPECT_EQ(record.m_blendRecognitionMethod, 2);
  // The value 7 is none of the listed types, so GetOptions writes no code. The record still holds
  // 51131 from the call before; a record fresh from the session would have kept 51130.
  options->SetOptimiseChainType(ZEM::IdentifyBlendsOptimiseChainType(7));
  options->GetOptions(record);
  EXPECT_EQ(record.m_optimiseChainCode, 51131) << "an unlisted value leaves the code";
  options->Destroy();
}

TEST_F(OptionObjectsTest, ChamferIdentifyAndEditOptions) {
  auto* identify = new IdentifyChamfersOptions(m_session);
  EXPECT_TRUE(identify->GetIdentifyLabelledChamfers());
  EXPECT_FALSE(identify->GetIdentifyUnlabelledChamfers());
  const KWM_FACE_identify_chamfers_o_s& raw = identify->GetOptions();
  EXPECT_EQ(raw.format, 1);
  EXPECT_EQ(raw.word, 50463);
  // This object carries 1e-6, while the default chamfer record made by the session holds 1e-8.
  EXPECT_EQ(raw.tolerance, 1e-6);
  using I = IdentifyChamfersOptions;
  auto sameI = [](const I& a, const I& b) {
    return a.GetIdentifyLabelledChamfers() == b.GetIdentifyLabelledChamfers() &&
           a.GetIdentifyUnlabelledChamfers() == b.GetIdentifyUnlabelledChamfers();
  };
  // The two flags start opposite, labelled true and unlabelled false, so each setter has to flip
  // its flag the other way to count as a change.
  CheckRollback<I>("labelled", [](I& o) { o.SetIdentifyLabelledChamfers(false); }, sameI);
  CheckRollback<I>("unlabelled", [](I& o) { o.SetIdentifyUnlabelledChamfers(true); }, sameI);
  auto* flipped = new I(nullptr);
  flipped->SetIdentifyUnlabelledChamfers(true);
  // Unlike the blend options, this class compares its flags by content too, so one differing flag
  // gives 1.
  EXPECT_EQ(identify->Compare(flipped, TaggedEntity::CompareModeByContent), 1)
      << "the flags count in every mode";
  I* read = RoundTrip(*identify);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(sameI(*read, *identify));
  flipped->Release();
  identify->Destroy();

  using E = EditChamfersOptions;
  // The face lists hold tags of real faces, so the block is made before the setters that use them.
  const int block = fx::Block();
  const std::vector<int32_t> faces = fx::Faces(block);
  // The lists are compared as vectors, so the order of the faces counts as well as which faces
  // they are.
  auto sameE = [](const E& a, const E& b) {
    return a.GetMaintainShell() == b.GetMaintainShell() &&
           a.GetRechamferFaces() == b.GetRechamferFaces() &&
           a.GetReblendFaces() == b.GetReblendFaces();
  };
  CheckRollback<E>("maintain shell", [](E& o) { o.SetMaintainShell(false); }, sameE);
  CheckRollback<E>("rechamfer faces", [&](E& o) { o.SetRechamferFaces({faces[0], faces[1]}); }, sameE);

  auto* edit = new E(m_session);
  edit->SetRechamferFaces({faces[0], faces[1]});
  // Placed after the first list is set, so that just the swap from {0, 1} to {1, 0} can be
  // reported.
  const int32_t mark = m_session->CreateMark();
  edit->SetRechamferFaces({faces[1], faces[0]});
  EXPECT_TRUE(Changed(mark, edit)) << "the same faces in another order are a change";
  m_session->DeleteMark(mark);
  auto* other = new E(nullptr);
  // One list holds two faces and the other is empty, yet the content mode answers 0.
  EXPECT_EQ(edit->Compare(other, TaggedEntity::CompareModeByContent), 0)
      << "lists are compared only by id mode";

  // A deleted face is left out of the snapshot and the list reads back shorter.
  const int doomedBody = fx::Block(5, 5, 5, fx::Vec(50, 0, 0));
  // The list has to be set while the second body still exists. Deleting that body next leaves one
  // live face and one dead tag in it.
  edit->SetRechamferFaces({faces[2], fx::Faces(doomedBody)[0]});
  ZEMBody(doomedBody).Delete(kVersion);
  SnapshotXMLIO writer;
  // The block must be known to the writer before the object is serialized, and to the reader
  // before the object is created, with the same arguments on both sides, so that a written face
  // leads back to the same block.
  XMLObjectAddMappedBody(writer, kVersion, block, 4, 0, false);
  ASSERT_TRUE(edit->Serialize(writer));
  std::string text;
  writer.GetXMLString(text);
  SnapshotXMLIO reader;
  // The steps of Read are spelled out here because the block has to be added between opening the
  // document and creating the object.
  ASSERT_TRUE(reader.LoadNodeFromString(text.c_str(), "ZEMXML") && reader.BeginElement("ZEMXML"));
  XMLObjectAddMappedBody(reader, kVersion, block, 4, 0, false);
  auto* back = static_cast<E*>(E::CreateFromXML(m_session, reader));
  ASSERT_NE(back, nullptr) << text;
  // Two tags went in and one comes back: the dead one was dropped, not read back as 0, so
  // positions in the list can shift.
  EXPECT_EQ(back->GetRechamferFaces(), std::vector<int32_t>{faces[2]});
  EXPECT_TRUE(back->GetMaintainShell());
  other->Release();
  edit->Destroy();
}

TEST_F(OptionObjectsTest, FindGeometricChamfersOptions) {
  using F = FindGeometricChamfersOptions;
  // Takes in the sheet-metal flag, which Compare leaves out, and uses exact equality, so rollback
  // and round trips are held to more than Compare would notice.
  auto same = [](const F& a, const F& b) {
    double a0, a1, b0, b1, c0, c1, d0, d1;
    a.GetOffsetRange(a0, a1);
    b.GetOffsetRange(b0, b1);
    a.GetUnderAngleRange(c0, c1);
    b.GetUnderAngleRange(d0, d1);
    return a.GetOffsetChamferType() == b.GetOffsetChamferType() && a0 == b0 && a1 == b1 &&
           c0 == d0 && c1 == d1 && a.GetMinUnderRatio() == b.GetMinUnderRatio() &&
           a.GetOffsetChamfersPreferOutside() == b.GetOffsetChamfersPreferOutside() &&
           a.GetFindChamfersOnSheetMetal() == b.GetFindChamfersOnSheetMetal();
  };
  // Both ranges and the ratio start at -1, so any of the positive values used here is a change.
  const std::pair<const char*, std::function<void(F&)>> setters[] = {
      {"type", [](F& o) { o.SetOffsetChamferType(ZEM::ChamferTypeEdgeAngle); }},
      {"offsets", [](F& o) { o.SetOffsetRange(0.5, 2.0); }},
      {"angles", [](F& o) { o.SetUnderAngleRange(0.1, 3.0); }},
      {"ratio", [](F& o) { o.SetMinUnderRatio(0.25); }},
      {"prefer outside", [](F& o) { o.SetOffsetChamfersPreferOutside(false); }},
      {"sheet metal", [](F& o) { o.SetFindChamfersOnSheetMetal(true); }},
  };
  for (const auto& [what, set] : setters) CheckRollback<F>(what, set, same);

  auto* options = new F(m_session);
  const int32_t mark = m_session->CreateMark();
  options->SetOffsetChamfersPreferOutside(true);
  EXPECT_FALSE(Changed(mark, options)) << "an equal flag reports nothing";
  // The value is the one already held, but this setter records without comparing. It has to come
  // after the check of the flag, because both checks share one mark and the object stays in the
  // change set from here on.
  options->SetMinUnderRatio(-1.0);
  EXPECT_TRUE(Changed(mark, options)) << "the ratio reports even its own value";
  m_session->DeleteMark(mark);

  std::string text;
  F* read = RoundTrip(*options, &text);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(same(*read, *options));
  // The type is written with its full prefixed name, although reading also accepts the short form
  // in any case.
  EXPECT_NE(text.find("offsetChamferType=\"ChamferTypeEdgeOffset\""), std::string::npos) << text;
  EXPECT_NE(text.find("offsetMin=\"-1\""), std::string::npos) << text;
  EXPECT_NE(text.find("findChamfersOnSheetMetal=\"false\""), std::string::npos) << text;

  F* sparse = Read<F>("<ZEMXML><FindGeometricChamfersOptions id=\"id902\" offsetChamferType=\"edgeangle\"/></ZEMXML>");
  ASSERT_NE(sparse, nullptr);
  EXPECT_EQ(sparse->GetOffsetChamferType(), ZEM::ChamferTypeEdgeAngle);
  // A new object has this flag false, so an element without the attribute does not read back as a
  // new object would.
  EXPECT_TRUE(sparse->GetFindChamfersOnSheetMetal()) << "a missing flag reads true";
  EXPECT_EQ(sparse->GetMinUnderRatio(), -1.0);
  struct Type { const char* text; ZEM::ChamferType type; };
  // Text that matches no type, such as "Bevel", gives FaceOffset, which is not the EdgeOffset that
  // a new object starts with.
  for (const Type& t : {Type{"ChamferTypeEdgeAngle", ZEM::ChamferTypeEdgeAngle},
                        Type{"EdgeAngle", ZEM::ChamferTypeEdgeAngle},
                        Type{"vertex", ZEM::ChamferTypeVertex},
                        Type{"Bevel", ZEM::ChamferTypeFaceOffset}})
    EXPECT_EQ(F::ChamferTypeFromText(t.text), t.type) << t.text;

  // Tolerances of the comparison; the sheet-metal flag takes no part.
  struct Near { const char* what; std::function<void(F&)> change; int answer; };
  // Offsets and angles have different tolerances: a shift of 1e-9 counts for an angle and not for
  // an offset, where 1e-7 does. The first value of the range moves and the second stays at -1, so
  // a single number differs.
  for (const Near& n : {Near{"sheet metal", [](F& o) { o.SetFindChamfersOnSheetMetal(true); }, 0},
                        Near{"angle by 1e-9", [](F& o) { o.SetUnderAngleRange(-1.0 + 1e-9, -1.0); }, 1},
                        Near{"offset by 1e-9", [](F& o) { o.SetOffsetRange(-1.0 + 1e-9, -1.0); }, 0},
                        Near{"offset by 1e-7", [](F& o) { o.SetOffsetRange(-1.0 + 1e-7, -1.0); }, 1},
                        Near{"prefer outside", [](F& o) { o.SetOffsetChamfersPreferOutside(false); }, 1}}) {
    // Each row starts from a new copy, so the answer depends on its one change and not on those of
    // earlier rows.
    auto* other = new F(nullptr);
    options->CopyTo(*other);
    n.change(*other);
    EXPECT_EQ(options->Compare(other, TaggedEntity::CompareModeByContent), n.answer) << n.what;
    other->Release();
  }
  options->Destroy();
}

TEST_F(OptionObjectsTest, FindGeometricHoleFeaturesOptions) {
  using H = FindGeometricHoleFeaturesOptions;
  // The seed lists come back through output vectors and are compared in order, together with exact
  // tolerances.
  auto same = [](const H& a, const H& b) {
    std::vector<int> af, bf, au, bu;
    a.GetSeedFaces(af);
    b.GetSeedFaces(bf);
    a.GetSeedUnders(au);
    b.GetSeedUnders(bu);
    return a.GetTolerance() == b.GetTolerance() &&
           a.GetAngularTolerance() == b.GetAngularTolerance() &&
           a.GetCreateProifile() == b.GetCreateProifile() && af == bf && au == bu;
  };
  const int32_t block = fx::Block();
  ASSERT_NE(block, 0);
  const std::vector<LX_TAG_t> tags = fx::Faces(block);
  // The fixture returns toolkit tags, and the setters are used with plain int lists, so the tags
  // are copied over once.
  const std::vector<int> faces(tags.begin(), tags.end());
  // A new object starts with 1e-8, 1e-11 and the profile on, so these values all differ from its
  // defaults, as CheckRollback requires.
  const std::pair<const char*, std::function<void(H&)>> setters[] = {
      {"tolerance", [](H& o) { o.SetTolerance(1e-6); }},
      {"angular tolerance", [](H& o) { o.SetAngularTolerance(1e-9); }},
      {"profile", [](H& o) { o.SetCreateProfile(false); }},
      {"seed faces", [&](H& o) { o.SetSeedFaces({faces[0], faces[2]}); }},
      {"seed unders", [&](H& o) { o.SetSeedUnders({faces[1]}); }},
  };
  for (const auto& [what, set] : setters) CheckRollback<H>(what, set, same);

  auto* options = new H(m_session);
  EXPECT_EQ(options->GetTolerance(), 1e-8);
  EXPECT_EQ(options->GetAngularTolerance(), 1e-11);
  EXPECT_TRUE(options->GetCreateProifile());
  const int32_t mark = m_session->CreateMark();
  options->SetCreateProfile(true);
  // An entry in the change set does not prove a new value for this class: true was already held.
  EXPECT_TRUE(Changed(mark, options)) << "even the value held is reported";
  m_session->DeleteMark(mark);

  std::string text;
  H* read = RoundTrip(*options, &text);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(same(*read, *options)) << text;
  EXPECT_NE(text.find("createProfile=\"true\""), std::string::npos) << text;
  // The missing attributes do not all fall back alike. The angular tolerance reads as 1e-11, as in
  // a new object, but the profile flag reads false where a new object has true.
  H* sparse = Read<H>("<ZEMXML><FindGeometricHoleFeaturesOptions id=\"id903\" tolerance=\"0.001\"/></ZEMXML>");
  ASSERT_NE(sparse, nullptr);
  EXPECT_FALSE(sparse->GetCreateProifile()) << "a missing flag reads false";
  EXPECT_EQ(sparse->GetTolerance(), 0.001);
  EXPECT_EQ(sparse->GetAngularTolerance(), 1e-11);

  // The seed lists compare in order.
  options->SetSeedFaces({faces[0], faces[1]});
  struct Near { const char* what; std::function<void(H&)> change; bool differs; };
  // The tolerance is compared with some slack: 1e-9 more is still equal and 1e-7 more is not. The
  // angular tolerance is held tighter, so going from 1e-11 to 1e-10 already differs.
  for (const Near& n : {Near{"tolerance by 1e-9", [](H& o) { o.SetTolerance(1e-8 + 1e-9); }, false},
                        Near{"tolerance by 1e-7", [](H& o) { o.SetTolerance(1e-8 + 1e-7); }, true},
                        Near{"angle by 1e-10", [](H& o) { o.SetAngularTolerance(1e-10); }, true},
                        Near{"profile", [](H& o) { o.SetCreateProfile(false); }, true},
                        Near{"one more seed face", [&](H& o) { o.SetSeedFaces({faces[0], faces[1], faces[2]}); }, true},
                        Near{"seed faces in another order", [&](H& o) { o.SetSeedFaces({faces[1], faces[0]}); }, true},
                        Near{"seed unders", [&](H& o) { o.SetSeedUnders({faces[3]}); }, true}}) {
    auto* other = new H(nullptr);
    options->CopyTo(*other);
    // The untouched copy must compare equal first, seed lists included, so that a difference found
    // below can come from the row's change alone.
    EXPECT_EQ(options->Compare(other, TaggedEntity::CompareModeByContent), 0) << n.what;
    n.change(*other);
    EXPECT_EQ(options->Compare(other, TaggedEntity::CompareModeByContent) != 0, n.differs) << n.what;
    other->Release();
  }
  options->Destroy();
}

TEST_F(OptionObjectsTest, FindGeometricFeaturePatternsOptions) {
  using P = FindGeometricFeaturePatternsOptions;
  auto same = [](const P& a, const P& b) {
    return a.GetFindPatternsOfPatterns() == b.GetFindPatternsOfPatterns();
  };
  CheckRollback<P>("patterns of patterns", [](P& o) { o.SetFindPatternsOfPatterns(true); }, same);

  auto* options = new P(m_session);
  EXPECT_FALSE(options->GetFindPatternsOfPatterns());
  const int32_t mark = m_session->CreateMark();
  // The flag is already false, and the setter still reports a change.
  options->SetFindPatternsOfPatterns(false);
  EXPECT_TRUE(Changed(mark, options)) << "even the value held is reported";
  m_session->DeleteMark(mark);
  std::string text;
  P* read = RoundTrip(*options, &text);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 0) << text;
  EXPECT_NE(text.find("findPatternsOfPatterns=\"false\""), std::string::npos) << text;
  // The round trip above cannot tell a written false from a lost attribute, as a missing flag also
  // reads false. Repeating it with true shows that the value itself is carried.
  options->SetFindPatternsOfPatterns(true);
  P* set = RoundTrip(*options);
  ASSERT_NE(set, nullptr);
  EXPECT_TRUE(set->GetFindPatternsOfPatterns());
  // The object read earlier still holds false, as it shares nothing with options, so it now serves
  // as the differing side.
  EXPECT_EQ(read->Compare(options, TaggedEntity::CompareModeByContent), 1);
  P* sparse = Read<P>("<ZEMXML><FindGeometricFeaturePatternsOptions id=\"id904\"/></ZEMXML>");
  ASSERT_NE(sparse, nullptr);
  EXPECT_FALSE(sparse->GetFindPatternsOfPatterns()) << "a missing flag reads false";
  auto* hole = new FindGeometricHoleFeaturesOptions(nullptr);
  // The class is part of the comparison, so options of another kind are never equal to these,
  // whatever their values.
  EXPECT_NE(options->Compare(hole, TaggedEntity::CompareModeByContent), 0) << "another class";
  hole->Release();
  options->Destroy();
}

}  // namespace
}  // namespace modeltest
