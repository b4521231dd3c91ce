// The toolkit's data of one body, kept by the kernel as the body's payload:
// features, construction references, blend and chamfer labels, coincidence
// groups, offset relations, laminar edge controls, plates and joints, the paste
// mark and construction bodies. A published BodyData is never changed; edits
// work on a copy that is then handed to the kernel, so marks keep the old one.
#pragma once

#include <lithocore/lx_state_toolkit.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kwm {

// Answers the tags that replace a stored tag (none: it is gone).
using TagMapper = std::function<void(int tag, std::vector<int> &out)>;

struct Topol {
    int entity = 0;
    int value = 0;
    int role = 0;
    bool operator==(const Topol &) const = default;
};

struct Under {
    int face = 0;
    int group = 0;
    bool operator==(const Under &) const = default;
};

struct Feature {
    int type = 0;
    int identifier = 0;
    std::vector<Topol> topols;
    std::vector<Under> unders;
    int nCanonical = 0;
    int nCanonicalUnders = 0;
    std::vector<int> variationalLabels;
    bool dormant = false;
    bool pristine = true;
    std::vector<int> broken; // the entities whose change cleared pristine
};

struct Cref {
    int identifier = 0;
    int type = 0;
    std::vector<int> entities;
};

// A construction reference of a contracted construction that also names
// entities of the main body: those entities and their places in its list.
struct CrossCref {
    int identifier = 0;
    int type = 0;
    int nOwn = 0; // entities of the construction itself
    std::vector<int> ownerEntities;
    std::vector<int> ownerPositions;
};

// A construction body folded into its main body: its kernel part bytes, so it
// travels, rolls back and is copied with the main body. Once the body has been
// received it comes back as a construction the first time they are asked for.
struct PackedConstruction {
    std::string bytes;
    std::vector<CrossCref> crefs;
};

// A blend or chamfer label as given (face sets, orientations, parameters).
struct Label {
    std::vector<std::vector<int>> sets;
    bool hasOrientations = false;
    std::vector<int> orientations;
    int paramType = 0;
    std::vector<double> params;
    int crossSection = 0; // blends: cross-section; chamfers: the word at 40
    int convexity = 0;    // blends only
    int reserved = 0;
    bool operator==(const Label &) const = default;
};

struct OffsetRelation {
    int type = 0; // 50943 or 50946
    std::vector<int> first;
    std::vector<int> second;
    double value = 0;
    int dominance = 0;
    int alignment = 0;
};

struct EdgeOffset {
    int entity = 0;
    std::vector<int> values;
    double value = 0;
    int flag = 0;
    int extra = 0;
};

struct Plate {
    std::vector<int> side1, side2, border;
    int identifier = 0;
    std::vector<int> joints;
};

struct Joint {
    int plate1 = 0, plate2 = 0, entity = 0;
    double radius = 0;
    int axis = 0;
    int identifier = 0;
};

class BodyData : public lxk::BodyPayload {
public:
    std::map<int, Feature> features; // by item tag: making order
    std::map<int, Cref> crefs;
    std::map<int, Label> blends;   // by face
    std::map<int, Label> chamfers; // by face
    std::vector<std::vector<int>> coincidence;
    std::vector<OffsetRelation> offsets;
    std::map<int, std::vector<EdgeOffset>> edgeOffsets; // by edge
    std::map<int, Plate> plates;
    std::map<int, Joint> joints;
    int pasteSource = 0;
    std::vector<int> constructions;
    std::vector<PackedConstruction> packed;
    bool packedReceived = false; // set by Read only: the folded ones unfold
    int owner = 0; // the body this one is a construction of
    bool extracted = false;

    // True when the body holds a relation of any type the engine tests.
    bool HasRelations() const;
    bool Empty() const;

    // Replaces every stored tag (item keys included) through the mapper; lists
    // lose duplicates and gone entries, items whose own tag goes are dropped.
    // Answers the entities of features whose topols or unders changed.
    void MapTags(const TagMapper &mapper);

    std::string Write(const lxs::TagToIdent &toIdent) const override;
    std::shared_ptr<const lxk::BodyPayload> OnCopy(const std::map<int, int> &tagMap) const override;
    std::shared_ptr<const lxk::BodyPayload> OnEntityEvents(const std::vector<lxs::EntityEvent> &events) const override;
    std::string Digest() const override;

    static std::shared_ptr<const lxk::BodyPayload> Read(const std::string &bytes, const lxs::IdentToTag &toTag);

private:
    template <class A>
    void Visit(A &a);
};

} // namespace kwm
