// The records that cross between identification, the front and the toolkit: the array binders,
// blend units and chains, chamfer units and laminar-edge controls, on real bodies of the kernel
// and toolkit stand-ins.
#include <kwm/kwm.h>
#include <zem/BlendData.h>
#include <zem/ChamferData.h>
#include <zem/LaminarEdgeControlData.h>

#include <cmath>
#include <limits>

#include "../../model/base/ModelTestSupport.h"
#include "finders/identify/ArrayBinder.h"
#include "finders/identify/BlendChainDataUnit.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/IdentifyChamfersOptions.h"
#include "finders/identify/IntArrayArrayBinder.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "toolkit/KWMUtils.h"
#include "xml/BodyXMLIO.h"
#include "xml/SnapshotXMLIO.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
// The one interface version for the tests in this file. Kernel calls take it as it is, while
// toolkit options need it converted by KWMUtils::ToolkitVersion.
const ZEM::Version kVersion = ZEM::InterfaceManager::GetCurrentVersion();
// NaN is unequal to itself, which lets the equality tests tell a comparison by identity from one
// by value.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class IdentificationRecordsTest : public SessionTest {};

std::string Text(const SnapshotXMLIO& io) {
  std::string text;
  io.GetXMLString(text);
  return text;
}

// The toolkit's identification of the faces, chains with their detail records.
struct Identified {
  // Blend and chamfer identification both fill this record type, so one destructor can release
  // either result.
  KWM_FACE_identify_blends_r_s record{};
  // Tests must find 0 here before they read the record.
  int status = -1;
  Identified(const std::vector<int>& faces, bool chamfers) {
    if (chamfers) {
      IdentifyChamfersOptions options(nullptr);
      KWM_FACE_identify_chamfers_o_s raw = options.GetOptions();
      raw.version = KWMUtils::ToolkitVersion(kVersion);
      // Asks for the detail records; the chamfer test reads them through record.details.
      raw.details = 1;
      status = KWM_FACE_identify_chamfers(static_cast<int>(faces.size()), faces.data(), 50600,
                                          &raw, &record);
    } else {
      // The options are filled by position, so the order of the values must follow the struct's
      // declaration.
      KWM_FACE_identify_blends_o_s raw{4, KWMUtils::ToolkitVersion(kVersion), 50880, 1, 0, 1, 1,
                                       1e-8, 51130};
      status = KWM_FACE_identify_blends(static_cast<int>(faces.size()), faces.data(), 50600,
                                        &raw, &record);
    }
  }
  // The object owns the toolkit's arrays, so whatever is read through record is valid only while
  // it lives.
  ~Identified() { KWM_FACE_identify_blends_r_f(&record); }
};

// ---- binders ----

TEST_F(IdentificationRecordsTest, BindersCopyInAndWriteBackOnlyIntoChangeableArrays) {
  ZEM::Array<int> empty;
  { IntArrayBinder binder(empty); EXPECT_TRUE(binder.GetVector().empty()); }
  EXPECT_EQ(empty.GetSize(), 0) << "an empty vector adds nothing";

  ZEM::Array<int> ints;
  const int values[3] = {4, 5, 6};
  ints.Add(3, values);
  {
    // The binder copies the array in when built and writes back when destroyed. That is why each
    // binder has a block of its own and the array is checked after the closing brace.
    IntArrayBinder binder(ints);
    EXPECT_EQ(binder.GetVector(), (std::vector<int>{4, 5, 6}));
    ints.Add(99);  // changed behind the binder's back: the write-back still rules
  }
  // The write-back replaces the contents instead of appending: the array held 4, 5, 6, 99 and is
  // 4, 5, 6 again.
  EXPECT_EQ(ints.GetSize(), 3);
  EXPECT_EQ(ints.GetAt(2), 6);

  // The lambda returns a reference wrapper to a static array, so constant refers to an object that
  // outlives the call. Through the const reference the binder still offers a changeable vector,
  // but the change stays in the binder.
  const ZEM::Array<double>& constant = [] {
    static ZEM::Array<double> d;
    d.Add(1.5);
    return std::cref(d);
  }();
  { DoubleArrayBinder binder(constant); binder.GetVector().push_back(2.5); }
  EXPECT_EQ(constant.GetSize(), 1) << "a constant array is never written";

  ZEM::Array<ZEM::Array<int>> nested;
  {
    IntArrayArrayBinder binder(nested);
    // The empty middle row must survive as an empty array, or the third row would move to index 1.
    binder.GetVector() = {{1, 2}, {}, {3}};
  }
  ASSERT_EQ(nested.GetSize(), 3);
  EXPECT_EQ(nested.GetAt(0).GetSize(), 2);
  EXPECT_EQ(nested.GetAt(1).GetSize(), 0);
  EXPECT_EQ(nested.GetAt(2).GetAt(0), 3);
  // The same array seen as constant. Clearing the binder's vector no longer reaches it, so its
  // three rows remain.
  const ZEM::Array<ZEM::Array<int>>& fixed = nested;
  { IntArrayArrayBinder binder(fixed); EXPECT_EQ(binder.GetVector()[0], (std::vector<int>{1, 2})); binder.GetVector().clear(); }
  EXPECT_EQ(nested.GetSize(), 3);
}

// ---- blend units ----

TEST_F(IdentificationRecordsTest, BlendToolkitCodesBothWays) {
  BlendDataUnit unit;
  // A new unit already has a definite convexity and cross section. Conic matters again below,
  // where two other values are tried on the same unit.
  EXPECT_EQ(unit.GetBlendConvexityType(), ZEM::BlendConvexityTypeConcave);
  EXPECT_EQ(unit.GetBlendParameterType(), ZEM::BlendParameterTypeNone);
  EXPECT_EQ(unit.GetBlendCrossSectionType(), ZEM::BlendCrossSectionTypeConic);
  EXPECT_EQ(unit.GetNumberOfUnders(), 0);
  EXPECT_FALSE(unit.IsNotchBlend());

  // code goes in, read is the engine's value and written is the code given back. An unknown code
  // is not kept: 12345 reads as Any and goes out as 50880.
  struct Convexity { int code; ZEM::BlendConvexityType read; int written; };
  for (const Convexity& c : {Convexity{50880, ZEM::BlendConvexityTypeAny, 50880},
                             Convexity{50881, ZEM::BlendConvexityTypeConcave, 50881},
                             Convexity{50882, ZEM::BlendConvexityTypeConvex, 50882},
                             Convexity{12345, ZEM::BlendConvexityTypeAny, 50880}}) {
    unit.SetBlendConvexityType(c.code);
    EXPECT_EQ(unit.GetBlendConvexityType(), c.read) << c.code;
    EXPECT_EQ(unit.GetBlendConvexityTypeInKWMForamt(), c.written) << c.code;
  }
  // The same scheme for the parameter type: the unknown code 7 reads as None and goes out as
  // 50640.
  struct Parameter { int code; ZEM::BlendParameterType read; int written; };
  for (const Parameter& p : {Parameter{50641, ZEM::BlendParameterTypeFaceOffset, 50641},
                             Parameter{50640, ZEM::BlendParameterTypeNone, 50640},
                             Parameter{7, ZEM::BlendParameterTypeNone, 50640}}) {
    unit.SetBlendParameterType(p.code);
    EXPECT_EQ(unit.GetBlendParameterType(), p.read) << p.code;
    EXPECT_EQ(unit.GetBlendParametersTypeInKWMFormat(), p.written) << p.code;
  }
  // One call uses the enum overload and the next the raw code; after both the unit must still read
  // Conic.
  unit.SetBlendCrossSectionType(ZEM::BlendCrossSectionType(0));
  unit.SetBlendCrossSectionType(50999);
  EXPECT_EQ(unit.GetBlendCrossSectionType(), ZEM::BlendCrossSectionTypeConic);
  // The last two codes both read as Unknown, so this conversion does not round-trip: 50463 goes in
  // at index 2 and 0 comes out.
  const int codes[4] = {50461, 50462, 50463, 1};
  unit.SetBlendOrientationTypes(4, codes);
  EXPECT_EQ(unit.GetBlendOrientationTypes(),
            (std::vector<ZEM::BlendOrientationType>{
                ZEM::BlendOrientationTypeBehind, ZEM::BlendOrientationTypeInFront,
                ZEM::BlendOrientationTypeUnknown, ZEM::BlendOrientationTypeUnknown}));
  EXPECT_EQ(unit.GetBlendOrientationTypeInKWMFormat(0), 50461);
  EXPECT_EQ(unit.GetBlendOrientationTypeInKWMFormat(1), 50462);
  EXPECT_EQ(unit.GetBlendOrientationTypeInKWMFormat(2), 0) << "Unknown goes to the toolkit as 0";
  unit.SetBlendOrientationTypes(2, nullptr);
  EXPECT_EQ(unit.GetNumberOfOrientations(), 4) << "a null pointer changes nothing";
  // The overload for a single number stores it twice, so a constant radius still gives two
  // parameters, and GetBlendRadius reads 2.5 from them.
  unit.SetBlendParameters(2.5);
  EXPECT_EQ(unit.GetBlendParameters(), (std::vector<double>{2.5, 2.5}));
  EXPECT_EQ(unit.GetBlendRadius(), 2.5);
}

TEST_F(IdentificationRecordsTest, FilletIdentifiedFilledAndConvertedBack) {
  const int block = fx::FilletedBlock(2);
  // FaceOfClass answers 0 when the body has no face of the class, hence the check that follows.
  const int fillet = fx::FaceOfClass(block, 4002);
  ASSERT_NE(fillet, 0);
  // found must stay alive to the end of the comparison, because given below is a reference into
  // its record.
  Identified found({fillet}, false);
  ASSERT_EQ(found.status, 0);
  BlendChainDataUnit chains;
  chains.AddKWMBlendChains(found.record);
  ASSERT_EQ(chains.GetAllBlendChains().size(), 1u);
  ASSERT_EQ(chains.GetAllBlendChains()[0].size(), 1u);
  // Taken by value, so unit does not depend on the chain container.
  const BlendDataUnit unit = chains.GetAllBlendChains()[0][0];
  EXPECT_EQ(chains.GetAllBlendFaces(), std::set<int32_t>{fillet});
  EXPECT_EQ(unit.GetBlendFace(), fillet);
  ASSERT_EQ(unit.GetNumberOfUnders(), 2);
  LXUtils lx;
  for (const std::vector<int32_t>& set : unit.GetBlendUnders()) {
    ASSERT_EQ(set.size(), 1u);
    EXPECT_TRUE(lx.EntityIsPlanarFace(set[0]));
  }
  EXPECT_EQ(unit.GetBlendParameterType(), ZEM::BlendParameterTypeFaceOffset);
  // The block was made with a fillet of 2, which comes back as one offset for each of the two
  // sides.
  EXPECT_EQ(unit.GetBlendParameters(), (std::vector<double>{2, 2}));
  EXPECT_EQ(unit.GetNumberOfOrientations(), 2);

  // The engine's record carries back exactly what the toolkit gave.
  const KWM_blend_data_s& given = found.record.details[0].details[0];
  // Must start zeroed: allocation refuses a record that already has arrays, as the
  // AllocateKWMBlendStruct call below shows.
  KWM_blend_data_s filled{};
  ASSERT_TRUE(unit.PopulateKWMBlendStruct(filled));
  EXPECT_EQ(filled.n_face_sets, given.n_face_sets);
  for (int i = 0; i < filled.n_face_sets; ++i) {
    // The set sizes are compared before the first faces; in this fillet each set holds exactly
    // one.
    EXPECT_EQ(filled.face_sets[i].n_faces, given.face_sets[i].n_faces);
    EXPECT_EQ(filled.face_sets[i].faces[0], given.face_sets[i].faces[0]);
    EXPECT_EQ(filled.orientations[i], given.orientations[i]);
  }
  EXPECT_EQ(filled.parameter_type, given.parameter_type);
  EXPECT_EQ(filled.parameters[1], given.parameters[1]);
  EXPECT_EQ(filled.cross_section, 50621);
  EXPECT_EQ(filled.convexity, given.convexity);
  EXPECT_FALSE(unit.AllocateKWMBlendStruct(filled)) << "arrays already there";
  // Filling the record allocated its arrays, and the caller has to release them here. The release
  // also nulls the pointers and sets the parameter type back to 50640, the code for None.
  BlendDataUnit::ReleaseAllocatedMemory(filled);
  EXPECT_EQ(filled.face_sets, nullptr);
  EXPECT_EQ(filled.parameters, nullptr);
  EXPECT_EQ(filled.parameter_type, 50640);

  // The front record and back: the same unit but for the notch flag.
  BlendDataUnit notch = unit;
  notch.SetIsNotchBlend(true);
  ZEM::BlendData front;
  notch.PopulateBlendData(front);
  EXPECT_EQ(front.GetBlendUnders().GetSize(), 2);
  // The front record does not carry the notch flag. notch went out with the flag set, yet what
  // comes back equals unit, which never had it.
  const BlendDataUnit back(front);
  EXPECT_EQ(back, unit);
  EXPECT_NE(back, notch) << "the notch flag counts in equality";

  // The front form keeps the nesting: an outer array of chains, each an array of blends.
  ZEM::Array<ZEM::Array<ZEM::BlendData>> all;
  chains.PopulateBlendData(all);
  ASSERT_EQ(all.GetSize(), 1);
  EXPECT_EQ(all.GetAt(0).GetAt(0).GetBlendFace(), fillet);
}

TEST_F(IdentificationRecordsTest, BlendXMLKeepsTheUnitAndLeavesOutADeadFace) {
  const int block = fx::FilletedBlock(2);
  const int fillet = fx::FaceOfClass(block, 4002);
  Identified found({fillet}, false);
  ASSERT_EQ(found.status, 0);
  BlendChainDataUnit chains;
  chains.AddKWMBlendChains(found.record);
  BlendDataUnit unit = chains.GetAllBlendChains().at(0).at(0);

  SnapshotXMLIO writer;
  // The body is mapped before the Blend element is opened. The reader below gets the same mapping
  // with the same arguments, so that both sides relate their faces to the same body.
  XMLObjectAddMappedBody(writer, kVersion, block, 3, 0, false);
  ASSERT_TRUE(writer.BeginElement("Blend"));
  // Serialize works in both directions. Given a writer it stores the unit, and given the loaded
  // reader below it fills one.
  ASSERT_TRUE(BlendDataUnit::Serialize(writer, unit));
  writer.EndElement();
  const std::string text = Text(writer);
  // The search stops inside the attribute's value, so the test fixes the kind of name written but
  // not which convexity it is.
  EXPECT_NE(text.find("convexityType=\"BlendConvexityType"), std::string::npos) << text;
  EXPECT_NE(text.find("blendType=\"BlendParameterTypeFaceOffset\""), std::string::npos);
  EXPECT_NE(text.find("element=\"2\""), std::string::npos) << text;

  SnapshotXMLIO reader;
  // The short-circuit matters: the root element is opened only if the text was loaded.
  ASSERT_TRUE(reader.LoadNodeFromString(text.c_str(), "ZEMXML") && reader.BeginElement("ZEMXML"));
  XMLObjectAddMappedBody(reader, kVersion, block, 3, 0, false);
  ASSERT_TRUE(reader.BeginElement("Blend"));
  BlendDataUnit read;
  ASSERT_TRUE(BlendDataUnit::Serialize(reader, read));
  reader.EndElement();
  EXPECT_EQ(read, unit);

  // A face deleted since is not written; its unders still are.
  BlendDataUnit dead = unit;
  // The doomed face belongs to a second block. Deleting that whole body kills the face while the
  // mapped block and the unders on it stay alive.
  const int other = fx::Block();
  // The tag has to be taken before the deletion, as the body can no longer be asked for its faces
  // afterwards.
  const int doomed = fx::Faces(other)[0];
  ZEMBody(other).Delete(kVersion);
  dead.SetBlendFace(doomed);
  SnapshotXMLIO second;
  XMLObjectAddMappedBody(second, kVersion, block, 3, 0, false);
  ASSERT_TRUE(second.BeginElement("Blend"));
  // Serialize must still succeed: a dead face is left out without failing the rest of the unit.
  ASSERT_TRUE(BlendDataUnit::Serialize(second, dead));
  second.EndElement();
  EXPECT_EQ(Text(second).find("blendFace"), std::string::npos);
  EXPECT_NE(Text(second).find("undersFaceSets"), std::string::npos);
}

TEST_F(IdentificationRecordsTest, BlendEqualityChangeOptionsAndNotchUnders) {
  BlendDataUnit unit;
  unit.SetBlendParameters({1.0, kNaN});
  // With a NaN parameter this can hold only if equality accepts the same object before it compares
  // values. The copy on the next line is compared by value and fails on the NaN.
  EXPECT_EQ(unit, unit) << "a unit equals itself";
  EXPECT_NE(unit, BlendDataUnit(unit)) << "a NaN parameter never equals its copy";

  // distance is the radius expected in the options. It is set just for FaceOffset with two
  // parameters, and is then the first: {3, 4} gives 3. One or three parameters, or type None with
  // two, leave it at 0.
  struct Case { ZEM::BlendParameterType type; std::vector<double> params; double distance; };
  for (const Case& c : {Case{ZEM::BlendParameterTypeFaceOffset, {3.0}, 0.0},
                        Case{ZEM::BlendParameterTypeFaceOffset, {3.0, 4.0}, 3.0},
                        Case{ZEM::BlendParameterTypeFaceOffset, {3.0, 4.0, 5.0}, 0.0},
                        Case{ZEM::BlendParameterTypeNone, {3.0, 4.0}, 0.0}}) {
    BlendDataUnit u;
    u.SetBlendParameterType(c.type);
    u.SetBlendParameters(c.params);
    // Each face set passes on its first face alone: {11, 12} becomes 11 and the empty set becomes
    // 0. The count stays 2, so the positions still match the sets.
    u.SetBlendUnders({{11, 12}, {}});
    u.SetBlendOrientationTypes({ZEM::BlendOrientationTypeUnknown});
    KWM_FACE_change_blend_o_s options{};
    // Filling succeeds even where no radius can be derived, so the return value does not tell
    // whether one was set.
    EXPECT_TRUE(u.PopulateKWMBlendStruct(options));
    EXPECT_EQ(options.radius, c.distance) << c.params.size();
    EXPECT_EQ(options.format, 3);
    EXPECT_EQ(options.word, 50242);
    ASSERT_EQ(options.n_unders, 2);
    EXPECT_EQ(options.unders[0], 11);
    EXPECT_EQ(options.unders[1], 0) << "an empty face set has no first face";
    EXPECT_EQ(options.orientations[0], 0);
    EXPECT_EQ(options.n_parameters, 0);
    // The filled arrays belong to the caller and are freed on each pass. With n_parameters at 0
    // there is no parameter array to free.
    delete[] options.unders;
    delete[] options.orientations;
  }

  // Live unders of a notch on real faces, sorted by kernel identifier.
  const int block = fx::Block();
  std::vector<int32_t> faces = fx::Faces(block);
  LXUtils lx;
  // The faces are put in falling order of identifier, so the live unders set below must come back
  // turned round: {faces[0], faces[1]} is returned as {faces[1], faces[0]}.
  std::sort(faces.begin(), faces.end(), [&lx](int a, int b) {
    return lx.EntityAskIdentifier(a) > lx.EntityAskIdentifier(b);
  });
  BlendDataUnit notch;
  // The first face set of a notch blend is the place of its virtual under, so this single face is
  // read as the virtual one.
  notch.SetBlendUnders({{faces[5]}});
  notch.SetIsNotchBlend(true);
  EXPECT_EQ(notch.GetNotchBlendVirtualUnder(), faces[5]);
  // Setting the live unders also empties the virtual under's place. The virtual under must
  // therefore be set after them, as is done with faces[4] below.
  notch.SetNotchBlendLiveUnders({{faces[0], faces[1]}, {faces[2]}});
  EXPECT_EQ(notch.GetNotchBlendVirtualUnder(), 0) << "the virtual under is missing again";
  std::vector<std::vector<int32_t>> live;
  notch.GetNotchBlendLiveUnders(live);
  EXPECT_EQ(live, (std::vector<std::vector<int32_t>>{{faces[1], faces[0]}, {faces[2]}}));
  EXPECT_FALSE(notch.IsCylindricalOrToroidalNotch()) << "three face sets";
  // One live set and the virtual under's place make two face sets. That is enough for the next
  // check, although the virtual under itself is still 0.
  notch.SetNotchBlendLiveUnders({{faces[3]}});
  EXPECT_TRUE(notch.IsCylindricalOrToroidalNotch());
  notch.SetNotchBlendVirtualUnder(faces[4]);
  std::vector<int32_t> flat;
  // The flat list begins with the virtual under and continues with the live ones.
  notch.GetFlatUnders(flat);
  EXPECT_EQ(flat, (std::vector<int32_t>{faces[4], faces[3]}));
  // The same faces without the flag, to show that the answer depends on the flag and not just on
  // the number of sets.
  BlendDataUnit plain = notch;
  plain.SetIsNotchBlend(false);
  EXPECT_FALSE(plain.IsCylindricalOrToroidalNotch());
  // flat still holds two faces from the call above, so the empty result proves that the output is
  // cleared even when the unit is no notch blend.
  plain.GetNotchBlendLiveUnderFaces(flat);
  EXPECT_TRUE(flat.empty()) << "not a notch blend";
}

TEST_F(IdentificationRecordsTest, ChainsLoseEmptiedChainsAndNullOneUnder) {
  // The faces are plain numbers here, because this test checks the container's bookkeeping and not
  // any geometry.
  auto unit = [](int face, std::vector<std::vector<int32_t>> unders) {
    BlendDataUnit u;
    u.SetBlendFace(face);
    u.SetBlendUnders(unders);
    return u;
  };
  BlendChainDataUnit chains;
  // AddChain takes a whole chain or a single unit, which becomes a chain of its own, and AddChains
  // takes several chains. The three calls give {1, 2}, {3} and {4, 5}.
  chains.AddChain(std::vector<BlendDataUnit>{unit(1, {{7, 8}, {7}}), unit(2, {})});
  chains.AddChain(unit(3, {}));
  chains.AddChains({{unit(4, {}), unit(5, {})}});
  EXPECT_EQ(chains.GetAllBlendFaces(), (std::set<int32_t>{1, 2, 3, 4, 5}));
  // Removing 2, 3 and 5 leaves {1}, an empty chain and {4}. The empty one is dropped, so an index
  // into the chains held from before no longer fits.
  chains.RemoveBlends({2, 3, 5});
  ASSERT_EQ(chains.GetAllBlendChains().size(), 2u) << "the emptied chain goes";
  EXPECT_EQ(chains.GetAllBlendChains()[1][0].GetBlendFace(), 4) << "later chains move forward";
  // The set of blend faces has to stay in step with the chains through each change.
  EXPECT_EQ(chains.GetAllBlendFaces(), (std::set<int32_t>{1, 4}));
  // The under is replaced by 0 and not erased, so 8 keeps its position in the set. The 7 in the
  // second set stays.
  chains.SetUnderToNull(1, 7);
  EXPECT_EQ(chains.GetAllBlendChains()[0][0].GetBlendUnders(),
            (std::vector<std::vector<int32_t>>{{0, 8}, {7}}))
      << "only the first occurrence";
  chains.Clear();
  EXPECT_TRUE(chains.GetAllBlendChains().empty());
  EXPECT_TRUE(chains.GetAllBlendFaces().empty());
}

// ---- chamfer units ----

ChamferDataUnit Chamfer(int entity, std::vector<std::vector<int32_t>> unders, double a, double b) {
  ChamferDataUnit u;
  u.SetChamferEntity(entity);
  u.SetUnders(unders);
  // Two parameters and one orientation are the common case; tests that need other shapes overwrite
  // them after this call.
  u.SetParams(a, b);
  u.SetOrientation(ZEM::ChamferOrientationTypeSide0);
  return u;
}

TEST_F(IdentificationRecordsTest, ChamferLabelRoundTripsThroughTheToolkit) {
  const int block = fx::ChamferedBlock(1);
  LXUtils lx;
  // The chamfer is the one face whose normal lies along no axis.
  int chamfer = 0;
  // A face square to an axis has one normal component of size 1 and fails one of the three
  // conditions. A bevel at 45 degrees has 0.707, 0.707 and 0 and passes all of them.
  for (int face : fx::Faces(block)) {
    Vec p;
    Dir n;
    lx.FaceEvalMidPointAndNormal(face, p, n);
    if (std::fabs(n.x) < 0.99 && std::fabs(n.y) < 0.99 && std::fabs(n.z) < 0.99) chamfer = face;
  }
  ASSERT_NE(chamfer, 0);
  std::vector<int32_t> adjacent;
  lx.FaceAskAdjacentFaces(chamfer, adjacent);
  ASSERT_GE(adjacent.size(), 2u);

  // The two offsets differ, so sides exchanged on the way through the toolkit would show in the
  // comparison.
  ChamferDataUnit labelled = Chamfer(chamfer, {{adjacent[0]}, {adjacent[1]}}, 1.0, 1.5);
  labelled.SetOrientations({ZEM::ChamferOrientationTypeSide0, ZEM::ChamferOrientationTypeSide1});
  labelled.SetChamferType(ZEM::ChamferTypeEdgeOffset);
  // Zeroed before it is filled; after its release below the same record is used again for the odd
  // unit.
  KWM_chamfer_data_s record{};
  labelled.PopulateKWMChamferData(record);
  EXPECT_EQ(record.chamfer_type, 50642);
  // Side1 is written as 50461. Side0 is 50462, as the options in the next test show.
  EXPECT_EQ(record.orientations[1], 50461);
  EXPECT_EQ(record.word, 50580);
  // Starts as a failure, so the check below depends on the call reporting its own result.
  ZEM::ResultType code = ZEM::ResultTypeFailure;
  KWMUtils::FaceSetChamfer(kVersion, chamfer, record, &code);
  // The arrays are released before the assertion on code, which would leave the test early and
  // skip the release.
  ChamferDataUnit::ReleaseKWMChamferRecord(record);
  EXPECT_EQ(record.face_sets, nullptr);
  EXPECT_EQ(record.n_face_sets, 0);
  ASSERT_EQ(code, 0);

  // The toolkit reports the label as the engine wrote it, read through the blend record.
  Identified found({chamfer}, true);
  ASSERT_EQ(found.status, 0);
  // The order of the conditions matters: the chain count and the pointer are checked before the
  // first detail is read.
  ASSERT_TRUE(found.record.n_chains == 1 && found.record.details &&
              found.record.details[0].n_details == 1);
  // The extra argument true marks the unit as coming from the toolkit. The constructor without it,
  // used for plain below, gives an entity type of Face from the same record.
  const ChamferDataUnit read(chamfer, true, found.record.details[0].details[0]);
  EXPECT_EQ(read, labelled);
  EXPECT_EQ(read.GetChamferEntityType(), ChamferDataUnit::ChamferEntityTypeFromToolkit);
  const ChamferDataUnit plain(chamfer, found.record.details[0].details[0]);
  EXPECT_EQ(plain.GetChamferEntityType(), ChamferDataUnit::ChamferEntityTypeFace);

  // Orientations of another shape are not written.
  ChamferDataUnit odd = labelled;
  // One orientation for two under lists does not fit, so the record's orientation array stays null
  // while the rest is still filled.
  odd.SetOrientations({ZEM::ChamferOrientationTypeSide1});
  odd.PopulateKWMChamferData(record);
  EXPECT_EQ(record.orientations, nullptr);
  ChamferDataUnit::ReleaseKWMChamferRecord(record);
}

TEST_F(IdentificationRecordsTest, ChamferFrontRecordsCopiesAndText) {
  ChamferDataUnit unit = Chamfer(21, {{3, 4}, {5}}, 1.0, 2.0);
  unit.SetChamferType(ZEM::ChamferTypeEdgeOffset);
  ZEM::Array<ZEM::Array<ZEM::ChamferData>> front;
  // The second chain is empty and must keep its place in both directions, hence the size checks of
  // 2.
  ChamferDataUnit::ChamferDataUnitArrayArrayToChamferDataArrayArray({{unit, unit}, {}}, front);
  ASSERT_EQ(front.GetSize(), 2);
  EXPECT_EQ(front.GetAt(0).GetAt(0).GetUnders().GetAt(0).GetSize(), 2);
  std::vector<std::vector<ChamferDataUnit>> chains;
  ChamferDataUnit::ChamferDataArrayArrayToChamferDataUnitArrayArray(front, chains);
  ASSERT_EQ(chains.size(), 2u);
  EXPECT_EQ(chains[0][1], unit);
  // The list starts with 9 to show that entities are appended, and that one found twice is listed
  // twice.
  std::vector<int32_t> entities{9};
  ChamferDataUnit::CollectChamferEntities(chains, entities);
  EXPECT_EQ(entities, (std::vector<int32_t>{9, 21, 21}));

  KWM_FACE_change_blend_o_s options{};
  // A chamfer is handed to the toolkit as a change of blend. As with blends, each under list
  // passes on its first face, so {3, 4} and {5} give 5 at index 1.
  ASSERT_TRUE(unit.GetKWMBlendOptions(options));
  EXPECT_EQ(options.cross_section, 50623);
  EXPECT_EQ(options.parameter_type, 50642);
  EXPECT_EQ(options.unders[1], 5);
  EXPECT_EQ(options.orientations[0], 50462);
  EXPECT_EQ(options.parameters[1], 2.0);
  // The caller owns these arrays. Unlike the blend case above, the parameters are filled too and
  // need their own delete.
  delete[] options.unders;
  delete[] options.orientations;
  delete[] options.parameters;

  // The partner copy is owned: destroying a copy leaves the first record's partner whole.
  ChamferDataUnit partner = Chamfer(22, {{6}, {7}}, 1.0, 2.0);
  // The unit stores a copy of partner, so the local object can change or go without touching the
  // unit.
  unit.SetOffsetChamferConfiguration(ChamferDataUnit::OffsetChamferConfigurationSecond, 22,
                                     &partner);
  { ChamferDataUnit copy = unit; EXPECT_EQ(copy, unit); }
  ChamferDataUnit::OffsetChamferConfigurationType type{};
  int32_t partnerEntity = 0;
  ChamferDataUnit* held = nullptr;
  // held points at the unit's own partner. It is not a new object, so the test must not delete it.
  unit.GetOffsetChamferConfigurationData(type, partnerEntity, &held);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(*held, partner);
  EXPECT_EQ(partnerEntity, 22);
  // The source lives inside the target. The assignment has to read all of it before it gives up
  // the old partner, and held must not be used afterwards.
  unit = *held;  // assigning a record from its own partner
  EXPECT_EQ(unit, partner);

  // Entity and unders are 0, so the expected text does not depend on tags handed out at run time.
  ChamferDataUnit text = Chamfer(0, {{0}, {0}}, 0, 0);
  // With a single parameter the Params part is missing from the text; with two it appears with
  // three decimals.
  text.SetParams({1.0});
  EXPECT_EQ(text.ToString(), "Chamfer E(0)[0] Unders [(0)0, (0)0]");
  text.SetParams(1.0, 2.5);
  EXPECT_EQ(text.ToString(), "Chamfer E(0)[0] Params{1.000,2.500} Unders [(0)0, (0)0]");
  ChamferDataUnit nan = Chamfer(1, {{2}, {3}}, kNaN, 1);
  // As with blends, a record equals itself even with a NaN, while its copy does not.
  EXPECT_EQ(nan, nan);
  EXPECT_NE(nan, ChamferDataUnit(nan));
}

TEST_F(IdentificationRecordsTest, ChamferMergeOfCoplanarHalves) {
  // Two blocks side by side: their tops lie in one plane, as the two halves of a split chamfer's
  // under do.
  const int left = fx::Block(10, 20, 30);
  const int right = fx::Block(10, 20, 30, fx::Vec(20, 0, 0));
  auto top = [](int body) {
    LXUtils lx;
    for (int f : fx::Faces(body)) {
      Vec p;
      Dir d;
      lx.FaceEvalMidPointAndNormal(f, p, d);
      // Both conditions are needed: the normal must point up and the mid point must lie at the
      // block's height of 30. A body without such a face gives 0, which the assertions below
      // catch.
      if (d.z > 0.5 && std::fabs(p.z - 30) < 1e-9) return f;
    }
    return 0;
  };
  const int topLeft = top(left);
  const int topRight = top(right);
  ASSERT_NE(topLeft, 0);
  ASSERT_NE(topRight, 0);
  // Any face but the top will do as the second under, so this takes the first face, or the second
  // if the first is the top.
  const int sideLeft = fx::Faces(left)[0] == topLeft ? fx::Faces(left)[1] : fx::Faces(left)[0];
  const int sideRight = fx::Faces(right)[0] == topRight ? fx::Faces(right)[1] : fx::Faces(right)[0];

  struct Case {
    const char* what;
    double a0, a1, b0, b1;
    ChamferDataUnit::ChamferEntityType type;
    bool merges;
  };
  // Parameters are compared crosswise as well, and one match is enough: 1, 2 against 2, 5 agree in
  // the 2. With 3, 4 nothing agrees.
  for (const Case& c : {Case{"equal params", 1, 2, 1, 2, ChamferDataUnit::ChamferEntityTypeFace, true},
                        Case{"one crossed match", 1, 2, 2, 5, ChamferDataUnit::ChamferEntityTypeFace, true},
                        Case{"no match", 1, 2, 3, 4, ChamferDataUnit::ChamferEntityTypeFace, false},
                        Case{"entity types differ", 1, 2, 1, 2, ChamferDataUnit::ChamferEntityTypeEdge, false}}) {
    // The top stands in the second list here and in the first list of b, so Merge must pair the
    // lists by their planes and not by position.
    ChamferDataUnit a = Chamfer(100, {{sideLeft}, {topLeft}}, c.a0, c.a1);
    ChamferDataUnit b = Chamfer(101, {{topRight}, {sideRight}}, c.b0, c.b1);
    // Set on b alone; a keeps the entity type of a new unit, so the Edge case is a mismatch
    // although its parameters are equal.
    b.SetChamferEntityType(c.type);
    EXPECT_EQ(a.Merge(b), c.merges) << c.what;
    // A refused merge must leave the record as it was, so the unders are compared with their
    // starting values.
    if (!c.merges) {
      EXPECT_EQ(a.GetUnders(), (std::vector<std::vector<int32_t>>{{sideLeft}, {topLeft}})) << c.what;
      continue;
    }
    // Merged lists come back in rising order of tag, whichever record a face came from.
    const auto sorted = [](int x, int y) { return std::vector<int32_t>{std::min(x, y), std::max(x, y)}; };
    EXPECT_EQ(a.GetUnders()[1], sorted(topLeft, topRight)) << c.what;
    EXPECT_EQ(a.GetUnders()[0], sorted(sideLeft, sideRight)) << c.what;
    EXPECT_EQ(a.GetParams(), (std::vector<double>{c.a0, c.a1})) << "this record's params stay";
  }
  ChamferDataUnit vertex = Chamfer(100, {{topLeft}, {sideLeft}, {sideRight}}, 1, 2);
  EXPECT_FALSE(vertex.Merge(Chamfer(101, {{topRight}, {sideRight}, {sideLeft}}, 1, 2)))
      << "three under lists are refused";
  ChamferDataUnit oneParam = Chamfer(100, {{topLeft}, {sideLeft}}, 1, 2);
  ChamferDataUnit other = Chamfer(101, {{topRight}, {sideRight}}, 1, 2);
  other.SetParams({1.0});
  EXPECT_FALSE(oneParam.Merge(other)) << "a record with one param is refused";
  // The parameters agree, but neither list lies in one plane with a list of the other record, so
  // there is nothing to join.
  ChamferDataUnit apart = Chamfer(100, {{sideLeft}, {sideLeft}}, 1, 2);
  EXPECT_FALSE(apart.Merge(Chamfer(101, {{topRight}, {topRight}}, 1, 2)));
}

TEST_F(IdentificationRecordsTest, ChamferChainArraysMergeAndRemove) {
  using Chains = std::vector<std::vector<ChamferDataUnit>>;
  // Reduces the chains to their entity numbers, so a whole result can be compared and read at
  // once.
  auto entities = [](const Chains& chains) {
    std::vector<std::vector<int32_t>> out;
    for (const auto& chain : chains) {
      out.emplace_back();
      for (const ChamferDataUnit& u : chain) out.back().push_back(u.GetChamferEntity());
    }
    return out;
  };
  // The reverse of entities: builds units that differ in nothing but their entity number.
  auto chains = [](std::vector<std::vector<int32_t>> ids) {
    Chains out;
    for (const auto& chain : ids) {
      out.emplace_back();
      for (int id : chain) out.back().push_back(Chamfer(id, {{1}, {2}}, 1, 1));
    }
    return out;
  };
  // before is what the output holds when the call starts, and after what it must hold at the end.
  struct Case {
    std::vector<std::vector<int32_t>> first, second, before, after;
  };
  // With first empty, second is appended to the output; with both empty, the output is cleared.
  // Otherwise chains join where they share an entity: {1, 2} and {3, 2, 4} share 2 and become {1,
  // 2, 3, 4}, while {5} stays alone. In the last row {6, 7} finds {6} although their positions
  // differ.
  for (const Case& c : {
           Case{{}, {{1, 2}}, {{9}}, {{9}, {1, 2}}},
           Case{{}, {}, {{9}}, {}},
           Case{{{1, 2}}, {{3, 2, 4}, {5}}, {}, {{1, 2, 3, 4}, {5}}},
           Case{{{1}, {6}}, {{6, 7}, {1, 8}}, {}, {{1, 8}, {6, 7}}},
       }) {
    Chains first = chains(c.first);
    Chains second = chains(c.second);
    Chains out = chains(c.before);
    ChamferDataUnit::MergeChamferChainArrays(first, second, &out);
    EXPECT_EQ(entities(out), c.after);
    EXPECT_EQ(entities(first), c.first) << "first is left as it was";
  }
  Chains pruned = chains({{5}, {1, 5}, {5, 2}});
  // The chain that consists of 5 alone is removed, while {1, 5} and {5, 2} keep it. The result
  // tells whether anything was removed, so 8 below gives false.
  EXPECT_TRUE(ChamferDataUnit::RemoveChamferFromWithinChainArray(5, pruned));
  EXPECT_EQ(entities(pruned), (std::vector<std::vector<int32_t>>{{1, 5}, {5, 2}}));
  EXPECT_FALSE(ChamferDataUnit::RemoveChamferFromWithinChainArray(8, pruned));
}

TEST_F(IdentificationRecordsTest, ChamferUndersOrderedByAreaAndLength) {
  // Faces of a 10 x 20 x 30 block have areas 200, 300 and 600.
  const int block = fx::Block(10, 20, 30);
  LXUtils lx;
  std::map<int, int> byArea;
  for (int f : fx::Faces(block)) {
    double area = 0;
    ASSERT_TRUE(lx.FaceEvalMassProps(f, area, 1.0));
    // Opposite faces have the same area and share a key, so the map keeps one face of each pair.
    // Rounding turns the computed area into an exact key.
    byArea[static_cast<int>(std::lround(area))] = f;
  }
  // Moving 600 to the front exchanges the first two lists and turns 7, 8 into 8, 7. Exchanging 200
  // and 300 then concerns the second and third lists, which leaves the parameters alone.
  ChamferDataUnit unit = Chamfer(1, {{byArea[200]}, {byArea[600]}, {byArea[300]}}, 7, 8);
  unit.OrderUndersByArea();
  EXPECT_EQ(unit.GetUnders(),
            (std::vector<std::vector<int32_t>>{{byArea[600]}, {byArea[300]}, {byArea[200]}}));
  EXPECT_EQ(unit.GetParams(), (std::vector<double>{8, 7})) << "the swap of the first two takes the params";
  ChamferDataUnit equal = Chamfer(1, {{byArea[300]}, {byArea[300]}}, 7, 8);
  equal.OrderUndersByArea();
  EXPECT_EQ(equal.GetParams(), (std::vector<double>{7, 8})) << "equal areas stay in place";

  std::vector<int32_t> edges = fx::Edges(block);
  std::map<int, int> byLength;
  for (int e : edges) {
    double length = 0;
    ASSERT_NE(lx.EdgeAskLineLength(e, length), 0);
    // Parallel edges share a length, so one edge is kept for each of 10, 20 and 30.
    byLength[static_cast<int>(std::lround(length))] = e;
  }
  ChamferDataUnit edgesUnit;
  // The overload for two entities makes two lists of one entity each.
  edgesUnit.SetUnders(byLength[10], byLength[20]);
  edgesUnit.OrderUnderEdgesByLength();
  EXPECT_EQ(edgesUnit.GetUnders()[0][0], byLength[20]) << "the longer edge first";
  // The second under is a face this time, so there is no second length to compare and the order
  // stays.
  edgesUnit.SetUnders(byLength[10], byArea[200]);
  edgesUnit.OrderUnderEdgesByLength();
  EXPECT_EQ(edgesUnit.GetUnders()[0][0], byLength[10]) << "a face is no edge: nothing moves";
}

// ---- laminar-edge controls ----

TEST_F(IdentificationRecordsTest, LaminarControlsOnASheet) {
  const int sheet = fx::Sheet(false);
  const int edge = fx::Edges(sheet)[0];
  const int face = fx::Faces(sheet)[0];
  ZEM::Array<int> entities;
  entities.Add(face);
  const ZEM::LaminarEdgeControlData front(edge, entities, 1.5, ZEM::EdgeSenseTypeForward);
  // The front record names the edge and the entities but no adjacent faces; the unit gets those
  // from the kernel while it is built.
  const LaminarEdgeControlDataUnit control(front);
  EXPECT_EQ(control.GetAdjacentFaces(), std::vector<int32_t>{face}) << "asked of the kernel";
  EXPECT_TRUE(control.IsAdjacentFace(face));
  EXPECT_EQ(control.GetFaces(), std::vector<int32_t>{face});

  LaminarEdgeControlDataUnitArray array;
  array.Add(control);
  array.Add(LaminarEdgeControlDataUnit(control));
  EXPECT_EQ(array.GetSize(), 1) << "an equal control is held once";
  // This constructor is given the adjacent faces, here none, and the named faces directly. Beyond
  // the second face, the offset of 2.5 sets it apart from the first control.
  array.Add(LaminarEdgeControlDataUnit(edge, {}, {face, 77}, 2.5, ZEM::EdgeSenseTypeForward));
  EXPECT_EQ(array.GetSize(), 2) << "another offset is another control";
  std::vector<int> positions;
  // Both controls name face, so both positions are returned in the order of adding.
  array.GetLaminarEdgeControlDataUnitIndexByFace(face, positions);
  EXPECT_EQ(positions, (std::vector<int>{0, 1}));
  positions = {42};
  array.GetLaminarEdgeControlDataUnitIndexByFace(12345, positions);
  EXPECT_EQ(positions, std::vector<int>{42}) << "left alone for a face no control names";
  // A null list asks for the count alone. The controls name {face} and {face, 77}, which makes two
  // distinct faces.
  EXPECT_EQ(array.GetAllFacesInLaminarEdgeControls(nullptr), 2);
  // The list starts with 5 to show that the faces are added behind what is there, in rising order
  // and each once.
  std::vector<int32_t> faces{5};
  array.GetAllFacesInLaminarEdgeControls(&faces);
  EXPECT_EQ(faces, (std::vector<int32_t>{5, std::min(face, 77), std::max(face, 77)}));
  const LaminarEdgeControlDataUnit nan(edge, {}, {face}, kNaN, ZEM::EdgeSenseTypeForward);
  // The copy is a separate object, so the NaN offset is compared by value and makes the two
  // unequal.
  EXPECT_FALSE(nan == LaminarEdgeControlDataUnit(nan));
}

}  // namespace
}  // namespace modeltest
