// The missing unders of blends: built on one construction body of the blend's
// body, tangent to the blend on the missing side and running away from it,
// tracked from their blend, and gone again with a roll back.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"

#include "fixtures/Fixtures.h"

#include <cmath>
#include <set>
#include <string>

using namespace kwmtest;
using zem::fixtures::Describe;
using zem::fixtures::Take;

namespace {

// Blend data with the two face sets given; a set {0} is the missing under.
struct Data {
    // The record keeps raw pointers into these members, so a Data must stay alive and in place
    // until the call that reads its record has returned. A copied Data would still point into the
    // one it came from.
    std::vector<std::vector<int>> sets;
    std::vector<KWM_face_list_s> lists;
    std::vector<int> orientations;
    double radius[2];
    KWM_blend_data_s record{};
    // The radius is stored twice because the record announces two parameters; a radius of 5 is
    // passed as {5, 5}.
    Data(std::vector<std::vector<int>> s, double r, int convexity) : sets(std::move(s)), radius{r, r}
    {
        // The loop goes by reference so that the pointers lead into the member sets and not into a
        // copy that dies with each turn. An empty set becomes a list of length 0, which one of the
        // refusal cases relies on.
        for (auto &set : sets) {
            lists.push_back({set.data(), int(set.size())});
            orientations.push_back(50463);
        }
        // The list pointers are taken after the loop, since a push_back may move the vectors'
        // storage.
        record.n_face_sets = int(lists.size());
        record.face_sets = lists.data();
        record.orientations = orientations.data();
        record.parameter_type = 50641;
        record.n_parameters = 2;
        record.parameters = radius;
        record.cross_section = 50621;
        record.convexity = convexity;
    }
};

struct Built {
    int code = 0;
    std::vector<int> faces;
    std::vector<std::pair<int, int>> tracks; // {source, product} of 50002 records
};

// Blends and data run in parallel: the call gets a single count, so data needs one entry for each
// blend. The records are copied side by side into one array, but what they point to stays in the
// Data objects.
Built Make(const std::vector<int> &blends, const std::vector<Data *> &data)
{
    std::vector<KWM_blend_data_s> records;
    for (Data *d : data)
        records.push_back(d->record);
    KWM_FACE_make_blend_unders_o_s o{1, 0};
    int n = -1;
    int *faces = nullptr;
    Tracking t;
    Built b;
    b.code = KWM_FACE_make_blend_unders(int(blends.size()), blends.data(), records.data(), &o, &n, &faces, &t.r);
    // The face array is read on success alone, so after a refusal b.faces is empty.
    if (b.code == 0)
        b.faces = Take(n, faces);
    // This runs after a refusal too, which lets a test see that nothing was tracked. Records with
    // another code, or not from one source to one product, are passed over.
    for (int i = 0; i < t.r.n_track_records; ++i) {
        const KWM_ENTITY_track_record_r_s &r = t.r.track_records[i];
        if (r.track == KWM_track_created_from_c && r.n_sources == 1 && r.n_products == 1)
            b.tracks.push_back({r.sources[0], r.products[0]});
    }
    return b;
}

std::vector<int> Adjacent(int face)
{
    int n = 0;
    int *adj = nullptr;
    // A failed ask is reported without ending the test, because gtest's ASSERT macros need a
    // function that returns void.
    EXPECT_EQ(LX_FACE_ask_faces_adjacent(face, nullptr, &n, &adj), 0);
    return Take(n, adj);
}

int BodyOfFace(int face)
{
    int body = 0;
    EXPECT_EQ(LX_FACE_ask_body(face, &body), 0);
    return body;
}

// The one construction body holding every face, and that it is the body's.
void ExpectOnConstructionOf(int body, const std::vector<int> &faces)
{
    // The set folds equal owners together, so one entry means a shared body. An empty face list
    // gives no entry and fails the next check before begin() is dereferenced.
    std::set<int> bodies;
    for (int f : faces)
        bodies.insert(BodyOfFace(f));
    ASSERT_EQ(bodies.size(), 1u);
    int c = *bodies.begin();
    EXPECT_NE(c, body);
    KWM_logical_t is = 0;
    int owner = 0;
    ASSERT_EQ(KWM_BODY_is_construction(c, nullptr, &is, &owner), 0);
    EXPECT_EQ(is, 1);
    EXPECT_EQ(owner, body);
    EXPECT_TRUE(Valid(c));
}

} // namespace

TEST_F(ToolkitTest, MissingUndersOfAFilletLieOnTheUnderItLost)
{
    int body = FilletedBlock();
    // With its axis through (5, 5) and radius 5, the fillet touches the front plane along x = 5
    // and the left plane along y = 5.
    int fillet = FaceNear(body, 0, 0, 20, LX_CLASS_cyl); // axis through (5, 5)
    int front = FaceAt(body, 50, 0, 20), left = FaceAt(body, 0, 30, 20);
    ASSERT_NE(front, 0);
    ASSERT_NE(left, 0);
    struct Case {
        const char *what;
        bool frontMissing;
        int lost;
        double nx, ny, offset;
        // For the front under, (10, 0) lies 5 beyond the contact line at x = 5, so a face built
        // back over the blend would fail.
        double cx, cy; // where the built face's middle lies
    } cases[] = {
        {"the front under", true, front, 0, -1, 0, 10, 0},
        {"the left under", false, left, -1, 0, 0, 0, 10},
    };
    for (const Case &c : cases) {
        std::string before = Describe(body);
        int mark = Mark();
        // Each under keeps its place in the pair, front first and left second; the cases differ in
        // which of them is 0.
        Data d(c.frontMissing ? std::vector<std::vector<int>>{{0}, {left}} : std::vector<std::vector<int>>{{front}, {0}},
               5, 50882);
        Built b = Make({fillet}, {&d});
        ASSERT_EQ(b.code, 0) << c.what;
        ASSERT_EQ(b.faces.size(), 1u) << c.what;
        EXPECT_EQ(b.tracks, (std::vector<std::pair<int, int>>{{fillet, b.faces[0]}})) << c.what;
        ExpectOnConstructionOf(body, b.faces);
        EXPECT_EQ(SurfaceClass(b.faces[0]), LX_CLASS_plane) << c.what;
        ExpectPlane(b.faces[0], c.nx, c.ny, 0, c.offset);
        LX_VECTOR_t m = Centre(b.faces[0]);
        EXPECT_NEAR(m.coord[0], c.cx, 1e-6) << c.what;
        EXPECT_NEAR(m.coord[1], c.cy, 1e-6) << c.what;
        EXPECT_NEAR(m.coord[2], 20, 1e-6) << c.what;
        // A roll back takes the construction away.
        int construction = BodyOfFace(b.faces[0]);
        // The construction's tag had to be asked before this roll, because the face it is asked
        // through goes with it.
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_FALSE(Live(construction)) << c.what;
        EXPECT_TRUE(Constructions(body).empty()) << c.what;
        EXPECT_TRUE(Describe(body) == before) << c.what;
    }
}

TEST_F(ToolkitTest, MissingUndersOfATorusAreItsPlaneOrItsCylinder)
{
    int body = BlockWithFilletedBoss(); // boss r 10 about (50, 30), base torus r 2
    int torus = FacesOfClass(body, LX_CLASS_torus).at(0);
    int boss = FacesOfClass(body, LX_CLASS_cyl).at(0);
    int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane);
    // Nothing is rolled back between the two passes, so the second call meets a body that already
    // has a construction. The checks look at the newly built faces alone.
    for (bool topMissing : {true, false}) {
        Data d(topMissing ? std::vector<std::vector<int>>{{0}, {boss}} : std::vector<std::vector<int>>{{top}, {0}}, 2,
               50881);
        Built b = Make({torus}, {&d});
        ASSERT_EQ(b.code, 0) << topMissing;
        ASSERT_EQ(b.faces.size(), 1u);
        ExpectOnConstructionOf(body, b.faces);
        if (topMissing) {
            ASSERT_EQ(SurfaceClass(b.faces[0]), LX_CLASS_plane);
            ExpectPlane(b.faces[0], 0, 0, 1, 40);
        } else {
            ASSERT_EQ(SurfaceClass(b.faces[0]), LX_CLASS_cyl);
            ExpectCylinder(b.faces[0], 50, 30, 10);
            // Above the torus, where the boss stands.
            EXPECT_GT(Centre(b.faces[0]).coord[2], 42 - 1e-6);
        }
    }
}

TEST_F(ToolkitTest, MissingUndersOfAChainMakeOneConstructionBody)
{
    int body = RoundedBlock();
    ASSERT_NE(body, 0);
    int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane);
    // The chain round the top: every blend beside the top face.
    std::vector<int> chain;
    for (int f : Adjacent(top))
        chain.push_back(f);
    // Four straight blends and four corners surround the top.
    ASSERT_EQ(chain.size(), 8u);
    // Each Data is held by pointer because its record points into it; a vector of Data would move
    // them as it grows.
    std::vector<std::unique_ptr<Data>> data;
    std::vector<Data *> records;
    for (int f : chain) {
        // The under below: the one face across an edge neither the top nor in the chain.
        int below = 0;
        for (int g : Adjacent(f))
            if (g != top && !Has(chain, g) && EdgeBetween(f, g))
                below = g;
        // A 0 left here would be read as a second missing under instead of the face the blend
        // rests on.
        ASSERT_NE(below, 0);
        data.push_back(std::make_unique<Data>(std::vector<std::vector<int>>{{0}, {below}}, 3, 50882));
        records.push_back(data.back().get());
    }
    Built b = Make(chain, records);
    ASSERT_EQ(b.code, 0);
    ASSERT_EQ(b.faces.size(), chain.size());
    ExpectOnConstructionOf(body, b.faces);
    EXPECT_EQ(Constructions(body).size(), 1u);
    // Faces and track records both come back in the order of the blends given, one for each,
    // corners included.
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(b.tracks.at(i), std::make_pair(chain[i], b.faces[i]));
        ASSERT_EQ(SurfaceClass(b.faces[i]), LX_CLASS_plane) << i;
        ExpectPlane(b.faces[i], 0, 0, 1, 40);
    }
}

TEST_F(ToolkitTest, BlendUndersRefuseWhatTheyCannotBuild)
{
    int body = FilletedBlock();
    int fillet = FacesOfClass(body, LX_CLASS_cyl).at(0);
    int plane = FacesOfClass(body, LX_CLASS_plane).at(0);
    int partition = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    // The partition is described rather than the body, since a refused call could also leave a new
    // body beside it.
    std::string before = Describe(partition);
    // The fillets run upright, so the top face meets them at their ends but is not one of the two
    // faces they are tangent to.
    int elsewhere = FaceAt(body, 50, 30, 40);
    // The first of these goes into the cases refused for the entities passed as blends, so which
    // plane it names does not matter there.
    Data one({{0}, {plane}}, 5, 50882), away({{0}, {elsewhere}}, 5, 50882), three({{0}, {0}, {0}}, 5, 50882), empty({{}, {0}}, 5, 50882);
    struct Case {
        const char *what;
        std::vector<int> faces;
        std::vector<Data *> data;
        int code;
    } cases[] = {
        {"a plane is no blend to build on", {plane}, {&one}, KWM_ERROR_unsupported},
        {"an under the blend does not rest on", {fillet}, {&away}, KWM_ERROR_inconsistent},
        {"more missing unders than sides", {fillet}, {&three}, KWM_ERROR_inconsistent},
        {"an empty face set", {fillet}, {&empty}, KWM_ERROR_inconsistent},
        {"a blend twice", {fillet, fillet}, {&one, &one}, KWM_ERROR_repeated},
        {"the body is no face", {body}, {&one}, KWM_ERROR_wrong_class},
    };
    // The cases share one body with no roll back between them, so a change left by one would show
    // in those after it as well.
    for (const Case &c : cases) {
        Built b = Make(c.faces, c.data);
        EXPECT_EQ(b.code, c.code) << c.what;
        EXPECT_TRUE(b.tracks.empty()) << c.what;
        EXPECT_TRUE(Describe(partition) == before) << c.what;
    }
    int n = 0;
    int *faces = nullptr;
    // Missing blend data is refused before anything is handed out, so there is no array to
    // release.
    EXPECT_EQ(KWM_FACE_make_blend_unders(1, &fillet, nullptr, nullptr, &n, &faces, nullptr), KWM_ERROR_bad_input);
    EXPECT_EQ(faces, nullptr);
}
