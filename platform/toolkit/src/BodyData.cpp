// One traversal (Visit) serves writing, reading and remapping the stored tags,
// so that a field added to the data cannot be forgotten by one of them.
#include "BodyData.h"

#include "Toolkit.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace kwm {

namespace {

// The first of equal elements stays and the order is kept: {5, 3, 5, 2} becomes {5, 3, 2}. Needs
// only equality, at quadratic cost.
template <class T>
void Dedupe(std::vector<T> &v)
{
    std::vector<T> out;
    for (const T &x : v)
        if (std::find(out.begin(), out.end(), x) == out.end())
            out.push_back(x);
    v.swap(out);
}

// Writes tokens parted by blanks, each list led by its length. Its methods match those of Reader
// and Mapper, because Visit is compiled against all three; they take non-const references for the
// same reason, though nothing is changed here.
class Writer {
public:
    std::ostringstream out;
    void Int(int &v) { out << v << ' '; }
    void Dbl(double &v)
    {
        char buf[40];
        // Seventeen significant digits bring a finite double back exactly.
        std::snprintf(buf, sizeof buf, "%.17g ", v);
        out << buf;
    }
    void Tag(int &v) { Int(v); }
    void Bytes(std::string &v)
    {
        // Two hex digits a byte keep blanks and control characters out of the token stream: the
        // bytes 41 and 0a are written as "2 410a ".
        static const char *hex = "0123456789abcdef";
        out << v.size() << ' ';
        for (unsigned char c : v)
            out << hex[c >> 4] << hex[c & 15];
        out << ' ';
    }
    void Ints(std::vector<int> &v)
    {
        out << v.size() << ' ';
        for (int &x : v)
            Int(x);
    }
    // No translation happens here: Write has already turned the tags into identifiers.
    void Tags(std::vector<int> &v) { Ints(v); }
    void Dbls(std::vector<double> &v)
    {
        out << v.size() << ' ';
        for (double &x : v)
            Dbl(x);
    }
    template <class T, class F>
    void Seq(std::vector<T> &v, F f)
    {
        out << v.size() << ' ';
        for (T &x : v)
            f(x);
    }
    // The field matters only to Mapper; for writing and reading this is a plain sequence.
    template <class T, class F>
    void Expand(std::vector<T> &v, int T::*, F f)
    {
        Seq(v, f);
    }
    template <class T, class F>
    void Keyed(std::map<int, T> &m, F f)
    {
        out << m.size() << ' ';
        for (auto &[k, x] : m) {
            // Map keys are const, while Int takes a reference that Reader can assign to.
            int key = k;
            Int(key);
            f(x);
        }
    }
};

// The first failure clears ok for good. Reading then runs on through Visit with every count
// answered as 0, so it ends quickly, and the caller needs to test ok only once, at the end.
class Reader {
public:
    explicit Reader(const std::string &bytes) : in(bytes) {}
    std::istringstream in;
    bool ok = true;
    void Int(int &v)
    {
        if (!(in >> v))
            Fail();
    }
    void Dbl(double &v)
    {
        if (!(in >> v))
            Fail();
    }
    void Tag(int &v) { Int(v); }
    void Bytes(std::string &v)
    {
        size_t n = Count();
        std::string text;
        // The token must hold exactly two digits for each byte announced, so a wrong count is
        // caught before the string is indexed.
        if (!ok || !(in >> text) || text.size() != 2 * n)
            return Fail();
        v.assign(n, '\0');
        for (size_t i = 0; i < n; ++i) {
            int hi = Nibble(text[2 * i]), lo = Nibble(text[2 * i + 1]);
            if (hi < 0 || lo < 0)
                return Fail();
            v[i] = char(hi * 16 + lo);
        }
    }
    size_t Count()
    {
        long long n = -1;
        // The bound is tested before the count reaches a resize, so a damaged length cannot ask
        // for a huge allocation.
        if (!(in >> n) || n < 0 || n > 10000000)
            Fail();
        return ok ? size_t(n) : 0;
    }
    void Ints(std::vector<int> &v)
    {
        v.resize(Count());
        for (int &x : v)
            Int(x);
    }
    void Tags(std::vector<int> &v) { Ints(v); }
    void Dbls(std::vector<double> &v)
    {
        v.resize(Count());
        for (double &x : v)
            Dbl(x);
    }
    template <class T, class F>
    void Seq(std::vector<T> &v, F f)
    {
        v.resize(Count());
        for (T &x : v)
            if (ok)
                f(x);
    }
    template <class T, class F>
    void Expand(std::vector<T> &v, int T::*, F f)
    {
        Seq(v, f);
    }
    template <class T, class F>
    void Keyed(std::map<int, T> &m, F f)
    {
        size_t n = Count();
        for (size_t i = 0; i < n && ok; ++i) {
            int key = 0;
            Int(key);
            // Indexing creates the element; a key that comes twice is read into the same one.
            f(m[key]);
        }
    }

private:
    void Fail() { ok = false; }
    static int Nibble(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        // Capital letters are refused too, since the writer makes none.
        return -1;
    }
};

// Rewrites tags in place and leaves plain numbers and bytes alone. One tag may map to none, one or
// several, and each method settles what that means for its kind of slot. The mapping is held by
// reference and must outlive this object.
class Mapper {
public:
    explicit Mapper(const TagMapper &m) : map(m) {}
    const TagMapper &map;
    void Int(int &) {}
    void Dbl(double &) {}
    void Bytes(std::string &) {}
    // A single slot has room for one tag: the first one answered, or 0 when the entity is lost. A
    // tag 7 mapped to 7 and 9 stays 7.
    void Tag(int &v)
    {
        std::vector<int> out;
        map(v, out);
        v = out.empty() ? 0 : out.front();
    }
    void Ints(std::vector<int> &) {}
    void Tags(std::vector<int> &v)
    {
        // The images of all entries are joined, then zeros and repeats go. With 4 mapped to 4 and
        // 8, and 5 to 8, the list {4, 5} becomes {4, 8}.
        std::vector<int> all;
        for (int t : v)
            map(t, all);
        all.erase(std::remove(all.begin(), all.end(), 0), all.end());
        Dedupe(all);
        v.swap(all);
    }
    void Dbls(std::vector<double> &) {}
    template <class T, class F>
    void Seq(std::vector<T> &v, F f)
    {
        for (T &x : v)
            f(x);
    }
    // Each element is copied for every tag its field maps to.
    template <class T, class F>
    void Expand(std::vector<T> &v, int T::*field, F f)
    {
        std::vector<T> out;
        for (T &x : v) {
            f(x);
            std::vector<int> tags;
            map(x.*field, tags);
            for (int t : tags) {
                // When two elements end on the same tag, the earlier one wins. If entity 6 is
                // merged into 4, and 4 is listed first, its value and role are kept and those of 6
                // go.
                if (!t || std::any_of(out.begin(), out.end(), [&](const T &y) { return y.*field == t; }))
                    continue;
                T copy = x;
                copy.*field = t;
                out.push_back(copy);
            }
        }
        v.swap(out);
    }
    template <class T, class F>
    void Keyed(std::map<int, T> &m, F f)
    {
        std::map<int, T> out;
        for (auto &[k, x] : m) {
            // The value is mapped before it is copied, so every copy carries mapped contents.
            // Where two keys lead to one tag, emplace keeps the entry of the lower old key.
            f(x);
            std::vector<int> tags;
            map(k, tags);
            for (int t : tags)
                if (t)
                    out.emplace(t, x);
        }
        m.swap(out);
    }
};

} // namespace

// The order of the calls is the stored layout: Reader meets the tokens in exactly the order Writer
// put them, so moving, adding or dropping a call changes what existing bytes mean.
template <class A>
void BodyData::Visit(A &a)
{
    a.Keyed(features, [&](Feature &f) {
        a.Int(f.type);
        a.Int(f.identifier);
        a.Expand(f.topols, &Topol::entity, [&](Topol &t) {
            // Visited as a plain number because Expand itself maps this field; Tag here would map
            // it twice.
            a.Int(t.entity);
            a.Int(t.value);
            a.Int(t.role);
        });
        a.Expand(f.unders, &Under::face, [&](Under &u) {
            a.Int(u.face);
            a.Int(u.group);
        });
        a.Int(f.nCanonical);
        a.Int(f.nCanonicalUnders);
        a.Ints(f.variationalLabels);
        // Flags pass through an int and are copied back, so the same lines serve writing, where
        // nothing changes, and reading.
        int dormant = f.dormant, pristine = f.pristine;
        a.Int(dormant);
        a.Int(pristine);
        f.dormant = dormant;
        f.pristine = pristine;
        a.Tags(f.broken);
    });
    a.Keyed(crefs, [&](Cref &c) {
        a.Int(c.identifier);
        a.Int(c.type);
        a.Tags(c.entities);
    });
    // Shared by blends and chamfers. The number of sets survives a mapping even if one of them
    // loses all its faces, since Seq never drops an element.
    auto label = [&](Label &l) {
        a.Seq(l.sets, [&](std::vector<int> &s) { a.Tags(s); });
        int has = l.hasOrientations;
        a.Int(has);
        l.hasOrientations = has;
        a.Ints(l.orientations);
        a.Int(l.paramType);
        a.Dbls(l.params);
        a.Int(l.crossSection);
        a.Int(l.convexity);
        a.Int(l.reserved);
    };
    a.Keyed(blends, label);
    a.Keyed(chamfers, label);
    // Mapping can leave a group with fewer than two members; MapTags clears those away afterwards.
    a.Seq(coincidence, [&](std::vector<int> &g) { a.Tags(g); });
    a.Seq(offsets, [&](OffsetRelation &r) {
        a.Int(r.type);
        a.Tags(r.first);
        a.Tags(r.second);
        a.Dbl(r.value);
        a.Int(r.dominance);
        a.Int(r.alignment);
    });
    a.Keyed(edgeOffsets, [&](std::vector<EdgeOffset> &list) {
        a.Seq(list, [&](EdgeOffset &e) {
            a.Tag(e.entity);
            a.Ints(e.values);
            a.Dbl(e.value);
            a.Int(e.flag);
            a.Int(e.extra);
        });
    });
    a.Keyed(plates, [&](Plate &p) {
        a.Tags(p.side1);
        a.Tags(p.side2);
        a.Tags(p.border);
        a.Int(p.identifier);
        a.Tags(p.joints);
    });
    a.Keyed(joints, [&](Joint &j) {
        a.Tag(j.plate1);
        a.Tag(j.plate2);
        a.Tag(j.entity);
        a.Dbl(j.radius);
        a.Int(j.axis);
        a.Int(j.identifier);
    });
    a.Tag(pasteSource);
    a.Tags(constructions);
    a.Seq(packed, [&](PackedConstruction &p) {
        a.Bytes(p.bytes);
        a.Seq(p.crefs, [&](CrossCref &c) {
            a.Int(c.identifier);
            a.Int(c.type);
            a.Int(c.nOwn);
            a.Tags(c.ownerEntities);
            a.Ints(c.ownerPositions);
        });
    });
    a.Tag(owner);
    int ex = extracted;
    a.Int(ex);
    extracted = ex;
}

// References, construction links and packed constructions do not count: a body with only
// references has no relations, yet is not empty.
bool BodyData::HasRelations() const
{
    return !features.empty() || !blends.empty() || !chamfers.empty() || !coincidence.empty() || !offsets.empty() ||
           !edgeOffsets.empty() || !plates.empty() || !joints.empty() || pasteSource != 0;
}

bool BodyData::Empty() const
{
    return !HasRelations() && crefs.empty() && constructions.empty() && packed.empty() && owner == 0;
}

void BodyData::MapTags(const TagMapper &mapper)
{
    Mapper m(mapper);
    Visit(m);
    // What a lost tag leaves behind: empty lists and half relations.
    std::erase_if(coincidence, [](const std::vector<int> &g) { return g.size() < 2; });
    std::erase_if(offsets, [](const OffsetRelation &r) { return r.first.empty() || r.second.empty(); });
    // Joints go before the plates' lists are trimmed. A joint that lost one plate is erased here,
    // and the next loop then takes it out of the list of the plate that remains.
    std::erase_if(joints, [&](const auto &j) { return !plates.count(j.second.plate1) || !plates.count(j.second.plate2); });
    for (auto &[tag, p] : plates)
        std::erase_if(p.joints, [&](int j) { return !joints.count(j); });
    for (auto &[tag, f] : features)
        Dedupe(f.broken);
}

std::string BodyData::Write(const lxs::TagToIdent &toIdent) const
{
    // Mapping and visiting both change what they work on, so the stored data stays untouched. The
    // filter on references must run while the copy still holds live tags, as BodyOf cannot be
    // asked about identifiers.
    BodyData copy = *this;
    // Identifiers count per body: an entity of another body named by a
    // reference (its main body's, for a construction) would come back as
    // whichever entity of this one shares its identifier.
    for (auto &[tag, c] : copy.crefs) {
        int keeper = Toolkit::BodyOf(tag);
        std::erase_if(c.entities, [&](int e) { return Toolkit::BodyOf(e) != keeper; });
    }
    // For the same reason construction links, always to other bodies, stay behind;
    // folded constructions travel in the bytes instead.
    copy.constructions.clear();
    copy.owner = 0;
    copy.MapTags([&](int tag, std::vector<int> &out) {
        // An entity without an identifier maps to nothing, which drops its entries and any
        // relation left incomplete.
        if (int id = tag ? toIdent(tag) : 0)
            out.push_back(id);
    });
    Writer w;
    w.out << "kwm1 ";
    copy.Visit(w);
    return w.out.str();
}

std::shared_ptr<const lxk::BodyPayload> BodyData::Read(const std::string &bytes, const lxs::IdentToTag &toTag)
{
    auto data = std::make_shared<BodyData>();
    Reader r(bytes);
    std::string head;
    // The leading word must be the one Write puts first; anything else answers null, as does a
    // token stream that breaks off.
    if (!(r.in >> head) || head != "kwm1")
        return nullptr;
    data->Visit(r);
    if (!r.ok)
        return nullptr;
    // Tags are resolved only after the whole text has been read. Identifiers with no entity in
    // this body fall away as lost tags do.
    data->MapTags([&](int id, std::vector<int> &out) {
        if (int tag = id ? toTag(id) : 0)
            out.push_back(tag);
    });
    data->packedReceived = !data->packed.empty();
    return data;
}

std::shared_ptr<const lxk::BodyPayload> BodyData::OnCopy(const std::map<int, int> &tagMap) const
{
    auto data = std::make_shared<BodyData>(*this);
    // Whatever the copy has no counterpart for is dropped, entities of other bodies included,
    // unless the map names them.
    data->MapTags([&](int tag, std::vector<int> &out) {
        auto it = tagMap.find(tag);
        if (it != tagMap.end() && it->second)
            out.push_back(it->second);
    });
    // A copy is nobody's construction body and owns none.
    data->constructions.clear();
    data->owner = 0;
    data->packedReceived = false;
    return data;
}

std::shared_ptr<const lxk::BodyPayload> BodyData::OnEntityEvents(const std::vector<lxs::EntityEvent> &events) const
{
    std::set<int> touched;
    for (const lxs::EntityEvent &e : events) {
        if (e.kind == lxs::EventKind::Split || e.kind == lxs::EventKind::Deleted)
            touched.insert(e.entity);
        else if (e.kind == lxs::EventKind::Merged) {
            touched.insert(e.entity);
            // Both partners of a merge count as touched, the surviving one too.
            touched.insert(e.other);
        }
    }
    // Other kinds of event leave the data as it is, and null is answered without making a copy.
    if (touched.empty())
        return nullptr;
    auto data = std::make_shared<BodyData>(*this);
    // A topol or under split, merged or deleted breaks the feature's pristine state.
    for (auto &[tag, f] : data->features) {
        // Done before mapping, while the features still name the old tags. The mapping then
        // applies to the broken list as well: a split of 5 into 5 and 9 leaves both in it, and a
        // deleted entity leaves it, though pristine stays false.
        for (const Topol &t : f.topols)
            if (touched.count(t.entity)) {
                f.pristine = false;
                f.broken.push_back(t.entity);
            }
        for (const Under &u : f.unders)
            if (touched.count(u.face)) {
                f.pristine = false;
                f.broken.push_back(u.face);
            }
    }
    // Events are applied one by one in their order, as a later one may name the outcome of an
    // earlier one. A split of 5 into 5 and 9, followed by a merge of 9 into 4, turns 5 into 5 and
    // 4.
    for (const lxs::EntityEvent &e : events) {
        if (e.kind != lxs::EventKind::Split && e.kind != lxs::EventKind::Merged && e.kind != lxs::EventKind::Deleted)
            continue;
        data->MapTags([&](int tag, std::vector<int> &out) {
            switch (e.kind) {
            case lxs::EventKind::Split:
                out.push_back(tag);
                if (tag == e.entity)
                    out.push_back(e.other);
                break;
            case lxs::EventKind::Merged:
                // The entity survives and the other gives way to it; lists that held both end up
                // with one entry.
                out.push_back(tag == e.other ? e.entity : tag);
                break;
            default:
                if (tag != e.entity)
                    out.push_back(tag);
                break;
            }
        });
    }
    return data;
}

// Entities by identifier, so that a copy or a received part digests like its original.
std::string BodyData::Digest() const
{
    // Going through Write leaves out construction links and the owner, which a copy does not
    // share. A tag whose identifier cannot be asked gives 0 and is dropped.
    return Write([](int tag) {
        int identifier = 0;
        return LX_ENTITY_ask_identifier(tag, &identifier) == 0 ? identifier : 0;
    });
}

} // namespace kwm
