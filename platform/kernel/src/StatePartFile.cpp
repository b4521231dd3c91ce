// Part files: the kernel's own entity model written entity by entity, in a text
// or a binary form holding the same items. References between entities are
// part-local indexes, so a receive recreates every entity with a new tag in the
// order written and keeps identifiers, orders and senses exactly. A receive
// parses and checks the whole file before it creates anything: a damaged file
// answers a code and adds nothing.
#include "Body.h"
#include "BodyStore.h"
#include "ClassTree.h"
#include "Geom.h"
#include "Journal.h"
#include "Session.h"
#include "StateAttributes.h"
#include "StateCall.h"
#include "StateDebugReport.h"
#include "StatePartFile.h"
#include "StatePartReader.h"
#include "StatePartWriter.h"
#include "Validator.h"

#include <lithocore/lx_state_toolkit.h>
#include <lithocore/lx_tokens.h>

#include <GeomTools.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

#include <algorithm>
#include <cstring>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <typeinfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lxstate {

// Build calls this to turn a part's payload text back into an object. The reader it answers may be
// empty, and then the payload is skipped and the body is still received.
lxs::PayloadReader PayloadReaderOf();

namespace {

using lxk::Entity;
using lxk::Session;

// Version 2 added the fins' parameter curves; files of version 1 still read.
constexpr int kFormatVersion = 2;
// A version 1 fin record ends after its sense, so FileReader must not ask for the curve text
// there: it would take the start of the next record for it.
constexpr int kFirstFinCurveVersion = 2;
// Transmit, receive and the registry functions look for this marker anywhere in a key, not just at
// its start. A key that holds it never reaches the disk.
const char *const kPartDataKey = "zem_part_data:";
// EndsWithNoCase lowers the name but not the extension, so entries here and in the next list must
// be lower case.
const char *const kTextExtensions[] = {".q_t", ".qrk_txt", ".qrl_txt"};
const char *const kBinaryExtensions[] = {".q_b", ".qrk_bin", ".qrl_bin"};

// One registry for the whole process, made on first use. Transmits, receives and the lxs functions
// below share it, and entries stay until another value is stored under the same key.
std::map<std::string, std::string> &PartData()
{
    static std::map<std::string, std::string> data;
    return data;
}

bool EndsWithNoCase(const std::string &name, const char *ext)
{
    // The lengths are compared first because the index below, name.size() - n + i, is unsigned and
    // would wrap for a name shorter than the extension.
    size_t n = std::char_traits<char>::length(ext);
    if (name.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != ext[i])
            return false;
    return true;
}

bool HasKnownExtension(const std::string &name)
{
    for (const char *e : kTextExtensions)
        if (EndsWithNoCase(name, e))
            return true;
    for (const char *e : kBinaryExtensions)
        if (EndsWithNoCase(name, e))
            return true;
    return false;
}

// The classes whose shape lives in an OCCT handle instead of the plain numbers. Writer, reader,
// Check and Fill all ask this one function, so a class added here gains a text that must be
// present and readable.
bool FreeForm(int cls)
{
    return cls == LX_CLASS_bcurve || cls == LX_CLASS_bsurf || cls == LX_CLASS_blendsf || cls == LX_CLASS_spun;
}

// ---- Writing ------------------------------------------------------------------

class PartWriter {
public:
    // Writes one part with part-local references. The entity list and the definition map are kept
    // by reference and must outlive the writer; the index is built here, before the first record,
    // because a record may refer to an entity that comes later.
    PartWriter(StatePartWriter &out, const std::vector<Entity *> &entities, const std::map<Tag, int> &defIndex)
        : m_out(out), m_entities(entities), m_defIndex(defIndex)
    {
        // Indexes start at 1 so that 0 can mean no reference. Entities with tags 40, 57 and 61
        // become 1, 2 and 3; a reference to 57 is written as 2 and one to 99, which is not in the
        // part, as 0.
        for (size_t i = 0; i < entities.size(); ++i)
            m_index[entities[i]->tag] = int(i) + 1;
    }

    // A writer of single entities whose references are written as tags.
    explicit PartWriter(StatePartWriter &out) : m_out(out), m_entities(m_none), m_defIndex(m_noDefs), m_raw(true) {}
    void WriteOne(lxk::Entity &e) { WriteEntity(e); }

    void Write()
    {
        m_out.Label("part");
        m_out.Int(int64_t(m_entities.size()));
        m_out.EndLine();
        for (lxk::Entity *e : m_entities)
            WriteEntity(*e);
    }

    // Handed to the payload's Write to turn tags into identifiers. Identifiers survive a receive
    // and tags do not, so Build can find the same entities again. An unknown tag gives 0.
    int Ident(Tag t) const
    {
        Entity *e = Session::Get().FindAny(t);
        return e ? e->identifier : 0;
    }

private:
    void Ref(Tag t)
    {
        // In raw mode the index is empty, so looking a tag up would turn every reference into 0
        // and make different entities look alike.
        if (m_raw) {
            m_out.Int(t);
            return;
        }
        auto it = m_index.find(t);
        m_out.Int(it == m_index.end() ? 0 : it->second);
    }
    // Writes a counted list without the references that leave the part. The reader refuses a 0
    // inside a list, so such entries are dropped, not written as 0. This is also how attribute
    // lists become empty when user data stays behind.
    void Refs(const std::vector<Tag> &list)
    {
        std::vector<Tag> kept;
        for (Tag t : list)
            if (m_raw || m_index.count(t))
                kept.push_back(t);
        // The count is taken after the filtering; with the original size the reader would run on
        // into the next field.
        m_out.Int(int64_t(kept.size()));
        for (Tag t : kept)
            Ref(t);
    }
    void Vec(const gp_XYZ &v)
    {
        m_out.Double(v.X());
        m_out.Double(v.Y());
        m_out.Double(v.Z());
    }

    // The order of the fields is the file format. FileReader::Entity, RefsFit, PartBuilder::Fill
    // and SameValue all rely on it, so a new field has to be added in each of them, and the reader
    // needs a version test to go on reading older files.
    void WriteEntity(lxk::Entity &e)
    {
        m_out.Label("e");
        m_out.Int(e.cls);
        m_out.Int(e.identifier);
        Ref(e.owner);
        Refs(e.attribs);
        Refs(e.groups);
        if (auto *b = dynamic_cast<lxk::Body *>(&e)) {
            m_out.Int(b->bodyType);
            m_out.Int(b->nextIdentifier);
            // Nine lists in a fixed order. The reader counts on nine, and RefsFit and Fill name
            // them by position, so the order must be the same in all of these places.
            for (const auto *list : {&b->regions, &b->shells, &b->faces, &b->loops, &b->fins, &b->edges,
                                     &b->vertices, &b->constructionGeoms, &b->partGroups})
                Refs(*list);
        } else if (auto *r = dynamic_cast<lxk::Region *>(&e)) {
            m_out.Int(r->solid);
            Refs(r->shells);
        } else if (auto *s = dynamic_cast<lxk::Shell *>(&e)) {
            Ref(s->region);
            // The count stands before the face and side pairs because the reader has no other way
            // to know where the pairs end and the wire edges begin.
            m_out.Int(int64_t(s->faceSides.size()));
            for (const lxk::FaceSide &fs : s->faceSides) {
                Ref(fs.face);
                m_out.Int(fs.front);
            }
            Refs(s->wireEdges);
            Ref(s->acornVertex);
        } else if (auto *f = dynamic_cast<lxk::Face *>(&e)) {
            Ref(f->shells[0]);
            Ref(f->shells[1]);
            Refs(f->loops);
            Ref(f->surface);
            m_out.Int(f->sense);
        } else if (auto *l = dynamic_cast<lxk::Loop *>(&e)) {
            Ref(l->face);
            Refs(l->fins);
            Ref(l->vertex);
            m_out.Int(l->type);
        } else if (auto *fin = dynamic_cast<lxk::Fin *>(&e)) {
            Ref(fin->loop);
            Ref(fin->edge);
            m_out.Int(fin->positive);
            // A fin without a parameter curve writes an empty string, so the field is there in
            // every version 2 record.
            m_out.Str(CurveText(fin->pcurve));
        } else if (auto *ed = dynamic_cast<lxk::Edge *>(&e)) {
            Ref(ed->vertices[0]);
            Ref(ed->vertices[1]);
            Refs(ed->fins);
            Ref(ed->curve);
            m_out.Int(ed->sense);
            m_out.Double(ed->t0);
            m_out.Double(ed->t1);
            m_out.Double(ed->precision);
            m_out.Int(ed->smooth);
            Ref(ed->wireShell);
        } else if (auto *v = dynamic_cast<lxk::Vertex *>(&e)) {
            Ref(v->point);
            m_out.Double(v->precision);
        } else if (auto *g = dynamic_cast<lxk::Geom *>(&e)) {
            // Every geometry record writes the same numbers whatever its class, so the reader
            // needs a single layout: twelve reals up to the angle, then the base, the distance and
            // the blend data.
            Vec(g->location.XYZ());
            Vec(g->axis.XYZ());
            Vec(g->refDirection.XYZ());
            m_out.Double(g->radius);
            m_out.Double(g->radius2);
            m_out.Double(g->angle);
            Ref(g->base);
            m_out.Double(g->distance);
            m_out.Int(g->blendKind);
            m_out.Double(g->blendRadius[0]);
            m_out.Double(g->blendRadius[1]);
            Ref(g->blendSupport[0]);
            Ref(g->blendSupport[1]);
            // Other classes write an empty text. For a free-form class the reader refuses an empty
            // one, as the shape could not be rebuilt.
            m_out.Str(FreeForm(g->cls) ? HandleText(*g) : std::string());
        } else if (auto *gr = dynamic_cast<Group *>(&e)) {
            Ref(gr->part);
            m_out.Int(gr->groupClass);
            Refs(gr->members);
        } else if (auto *a = dynamic_cast<Attribute *>(&e)) {
            // The definition is written as its 0-based place in the file's attdefs table, unlike
            // entity references, which start at 1. Transmit collects the definitions of all parts
            // before writing, so at() finds each one here.
            m_out.Int(m_raw ? a->attdef : m_defIndex.at(a->attdef));
            Ref(a->attOwner);
            m_out.Int(int64_t(a->fields.size()));
            for (const StateAttribField &f : a->fields) {
                m_out.Int(int64_t(f.ints.size()));
                for (int i : f.ints)
                    m_out.Int(i);
                m_out.Int(int64_t(f.reals.size()));
                for (double d : f.reals)
                    m_out.Double(d);
                m_out.Str(f.text);
                // The text goes out as one number for each 16-bit unit, so surrogate pairs and
                // embedded zeros come back unchanged.
                m_out.Int(int64_t(f.utext.size()));
                for (char16_t c : f.utext)
                    m_out.Int(c);
                // Pointer fields do not travel.
            }
        } else {
            // Reached by entities that have no record of their own, such as attribute definitions,
            // which Transmit writes in the header. EntityValue turns this failure into false.
            Fail(LX_ERROR_not_implemented);
        }
        m_out.EndLine();
    }

    // Gives the curve as text with a leading P, the mark ReadCurve2d looks for. A null curve gives
    // an empty string, which Fill takes as no curve.
    static std::string CurveText(const Handle(Geom2d_Curve) &c)
    {
        if (c.IsNull())
            return std::string();
        std::ostringstream text;
        // Seventeen significant digits are enough to bring any double back to the same value; the
        // stream's default of six would move the geometry.
        text.precision(17);
        text << "P ";
        GeomTools::Write(c, text);
        return text.str();
    }

    // Marks the text with C for a curve or S for a surface, so that ReadHandle knows which OCCT
    // reader to use. Without a handle the answer is empty.
    static std::string HandleText(const lxk::Geom &g)
    {
        std::ostringstream text;
        text.precision(17);
        if (g.IsCurve() && !g.Curve().IsNull()) {
            text << "C ";
            GeomTools::Write(g.Curve(), text);
        } else if (g.IsSurface() && !g.Surface().IsNull()) {
            text << "S ";
            GeomTools::Write(g.Surface(), text);
        }
        return text.str();
    }

    StatePartWriter &m_out;
    std::vector<lxk::Entity *> m_none;
    std::map<Tag, int> m_noDefs;
    const std::vector<lxk::Entity *> &m_entities;
    const std::map<Tag, int> &m_defIndex;
    std::map<Tag, int> m_index;
    bool m_raw = false;
};

// Everything a part holds, in creation order: the body, what it owns, its
// groups and items, and the attributes of all of them.
std::vector<Entity *> PartEntities(lxk::Body &body, bool userData)
{
    Session &s = Session::Get();
    std::vector<Tag> tags = lxk::BodyStore::Owned(body);
    tags.push_back(body.tag);
    if (userData)
        for (Tag g : body.partGroups)
            tags.push_back(g);
    // A second list takes the attributes, because growing the vector the loop below walks over
    // would invalidate its iterators.
    std::vector<Tag> withAttribs = tags;
    for (Tag t : tags)
        if (Entity *e = s.Find(t); e && userData)
            withAttribs.insert(withAttribs.end(), e->attribs.begin(), e->attribs.end());
    // Sorting by tag gives the order of creation and brings duplicates together for unique. An
    // entity listed twice would get two records, and the index would know only the later one.
    std::sort(withAttribs.begin(), withAttribs.end());
    withAttribs.erase(std::unique(withAttribs.begin(), withAttribs.end()), withAttribs.end());
    std::vector<Entity *> out;
    for (Tag t : withAttribs)
        if (Entity *e = s.Find(t))
            out.push_back(e);
    return out;
}

// Without user data, attributes, groups and toolkit items stay behind.
std::string Transmit(const std::vector<Tag> &parts, bool binary, bool userData = true)
{
    Session &s = Session::Get();
    std::vector<lxk::Body *> bodies;
    for (Tag t : parts)
        bodies.push_back(&LiveAs<lxk::Body>(t));
    std::vector<std::vector<Entity *>> contents;
    std::vector<Tag> defs;
    for (lxk::Body *b : bodies) {
        contents.push_back(PartEntities(*b, userData));
        // Definitions are kept in the order they are first met and shared by all parts. Two bodies
        // using the same definition add one entry to the table.
        for (Entity *e : contents.back())
            if (auto *a = dynamic_cast<Attribute *>(e))
                if (std::find(defs.begin(), defs.end(), a->attdef) == defs.end())
                    defs.push_back(a->attdef);
    }
    StatePartWriter out(binary);
    out.Label("version");
    out.Int(kFormatVersion);
    out.Label("precision");
    out.Double(s.precision);
    out.EndLine();
    out.Label("attdefs");
    out.Int(int64_t(defs.size()));
    out.EndLine();
    std::map<Tag, int> defIndex;
    for (Tag t : defs) {
        auto &d = static_cast<Attdef &>(*s.FindAny(t));
        // Since C++17 the right side of an assignment is evaluated first, so the size is read
        // before the new key is inserted: the first definition gets 0, the second 1, matching the
        // order in the file.
        defIndex[t] = int(defIndex.size());
        out.Str(d.name);
        out.Int(d.attdefClass);
        out.Int(int64_t(d.ownerTypes.size()));
        for (int c : d.ownerTypes)
            out.Int(c);
        out.Int(int64_t(d.fieldTypes.size()));
        for (size_t i = 0; i < d.fieldTypes.size(); ++i) {
            out.Int(d.fieldTypes[i]);
            out.Str(d.fieldNames[i]);
        }
        out.EndLine();
    }
    out.Label("parts");
    out.Int(int64_t(bodies.size()));
    out.EndLine();
    for (size_t i = 0; i < bodies.size(); ++i) {
        // A new writer for each body, so indexes start again at 1 and no reference can point into
        // another part.
        PartWriter w(out, contents[i], defIndex);
        w.Write();
        out.Label("payload");
        const auto &payload = bodies[i]->payload;
        // An empty string stands for a body without payload; Build skips it and does not call the
        // payload reader.
        out.Str(payload ? payload->Write([&](int tag) { return w.Ident(tag); }) : std::string());
        out.EndLine();
    }
    out.Label("end");
    out.EndLine();
    return out.Bytes();
}

// ---- Reading ------------------------------------------------------------------

struct FieldIn {
    std::vector<int> ints;
    std::vector<double> reals;
    std::string text;
    std::u16string utext;
};

// One record as read, before any entity exists. Values are grouped by type and found by position,
// so their meaning depends on the class. An edge has refs for its two vertices, curve and wire
// shell, ints for sense and smooth, and reals for t0, t1 and precision.
struct EntityIn {
    int cls = 0, identifier = 0, owner = 0;
    std::vector<int> attribs, groups;
    std::vector<std::vector<int>> lists; // reference lists in write order
    std::vector<int> refs;               // single references in write order
    std::vector<int64_t> ints;
    std::vector<double> reals;
    std::string text;
    // Place in FileIn::defs, starting at 0; used by attribute records only.
    int def = -1;
    std::vector<FieldIn> fields;
};

struct DefIn {
    std::string name;
    int cls = 0;
    std::vector<int> owners, kinds;
    std::vector<std::string> names;
};

// The place of an entity here, plus one, is the number other records use to refer to it, so the
// vector must not be reordered or thinned out.
struct PartIn {
    std::vector<EntityIn> entities;
    std::string payload;
};

struct FileIn {
    std::vector<DefIn> defs;
    std::vector<PartIn> parts;
};

// The record layouts the file knows. Many classes share one kind, for example all curves and
// surfaces are Geom, so the exact class has to be kept beside it.
enum class Kind { Body, Region, Shell, Face, Loop, Fin, Edge, Vertex, Geom, Group, Attrib, Unknown };

Kind KindOf(int cls)
{
    // Exact classes come first; groups and geometry are families and are settled by the class tree
    // below.
    switch (cls) {
    case LX_CLASS_body: return Kind::Body;
    case LX_CLASS_region: return Kind::Region;
    case LX_CLASS_shell: return Kind::Shell;
    case LX_CLASS_face: return Kind::Face;
    case LX_CLASS_loop: return Kind::Loop;
    case LX_CLASS_fin: return Kind::Fin;
    case LX_CLASS_edge: return Kind::Edge;
    case LX_CLASS_vertex: return Kind::Vertex;
    case LX_CLASS_attrib: return Kind::Attrib;
    default: break;
    }
    if (lxk::ClassTree::IsSubclass(cls, LX_CLASS_group))
        return Kind::Group;
    // Transforms sit under geometry in the class tree but have no record here, so they fall
    // through to Unknown and the reader refuses them.
    if (lxk::ClassTree::IsSubclass(cls, LX_CLASS_geom) && cls != LX_CLASS_transf)
        return Kind::Geom;
    return Kind::Unknown;
}

// Reads one file; false for anything malformed, with nothing made.
class FileReader {
public:
    explicit FileReader(StatePartReader &in) : m_in(in) {}

    // Reads the header, the definitions and the parts in the order Transmit wrote them. The
    // results go into plain structures only, so the caller can drop everything on false.
    bool Read(FileIn &file)
    {
        int version = 0, nDefs = 0, nParts = 0;
        double precision = 0;
        // The tests run from left to right and each one consumes input, so their order is the
        // order of the file. The session precision is read to move past it; its value is not used.
        if (!m_in.Label("version") || !m_in.Int(version) || version < 1 || version > kFormatVersion ||
            !m_in.Label("precision") ||
            !m_in.Double(precision) || !m_in.Label("attdefs") || !Count(nDefs))
            return false;
        // Must be set before the first part is read, because the fin record depends on it.
        m_version = version;
        file.defs.resize(nDefs);
        for (DefIn &d : file.defs) {
            int n = 0;
            if (!m_in.Str(d.name) || !m_in.Int(d.cls) || !Count(n))
                return false;
            d.owners.resize(n);
            for (int &o : d.owners)
                if (!m_in.Int(o))
                    return false;
            if (!Count(n))
                return false;
            d.kinds.resize(n);
            d.names.resize(n);
            // A field kind this kernel does not know refuses the file here, before any definition
            // could be created from it.
            for (int i = 0; i < n; ++i)
                if (!m_in.Int(d.kinds[i]) || !m_in.Str(d.names[i]) || !StateAttribField::KnownKind(d.kinds[i]))
                    return false;
        }
        if (!m_in.Label("parts") || !Count(nParts))
            return false;
        file.parts.resize(nParts);
        for (PartIn &p : file.parts)
            if (!Part(p, int(file.defs.size())))
                return false;
        // Bytes after the end label count as damage, as does a file cut off before it.
        return m_in.Label("end") && m_in.AtEnd();
    }

private:
    // Checks a count before a vector is sized with it. Negative counts are refused, and the
    // largest accepted is 67,108,863.
    bool Count(int &n) { return m_in.Int(n) && n >= 0 && n < (1 << 26); }
    // Accepts 0 for no reference and 1 to n for an entity of the part, so later code may use ref -
    // 1 as an index once it has dealt with 0.
    bool Ref(int &r, int n) { return m_in.Int(r) && r >= 0 && r <= n; }
    // Unlike a single reference, a list entry may not be 0: the writer leaves such entries out, so
    // a 0 here is damage.
    bool Refs(std::vector<int> &list, int n)
    {
        int k = 0;
        if (!Count(k))
            return false;
        list.resize(k);
        for (int &r : list)
            if (!Ref(r, n) || r == 0)
                return false;
        return true;
    }
    // Reads several lists one after the other, each into its own entry of e.lists, so Fill can
    // pick them by number.
    bool Refs(EntityIn &e, int count, int n)
    {
        for (int i = 0; i < count; ++i) {
            e.lists.emplace_back();
            if (!Refs(e.lists.back(), n))
                return false;
        }
        return true;
    }
    bool OneRef(EntityIn &e, int n)
    {
        int r = 0;
        if (!Ref(r, n))
            return false;
        e.refs.push_back(r);
        return true;
    }
    bool OneInt(EntityIn &e)
    {
        int64_t v = 0;
        if (!m_in.Int(v))
            return false;
        e.ints.push_back(v);
        return true;
    }
    bool OneReal(EntityIn &e)
    {
        double v = 0;
        if (!m_in.Double(v))
            return false;
        e.reals.push_back(v);
        return true;
    }
    bool Reals(EntityIn &e, int k)
    {
        for (int i = 0; i < k; ++i)
            if (!OneReal(e))
                return false;
        return true;
    }

    // Reads one part. The entity count comes first, since each reference is checked against it,
    // also one that points forward to a record not yet read.
    bool Part(PartIn &p, int nDefs)
    {
        int n = 0;
        if (!m_in.Label("part") || !Count(n) || n == 0)
            return false;
        p.entities.resize(n);
        for (EntityIn &e : p.entities)
            if (!Entity(e, n, nDefs))
                return false;
        if (p.entities[0].cls != LX_CLASS_body && KindOf(p.entities[0].cls) == Kind::Unknown)
            return false;
        bool body = false;
        for (const EntityIn &e : p.entities)
            body = body || e.cls == LX_CLASS_body;
        // A part without a body is refused, as Build would have nothing to answer for it.
        return body && m_in.Label("payload") && m_in.Str(p.payload);
    }

    // Mirrors WriteEntity field by field. The && chains are evaluated from left to right, so each
    // chain spells out the layout of the record, and the first bad field stops the reading.
    bool Entity(EntityIn &e, int n, int nDefs)
    {
        if (!m_in.Label("e") || !m_in.Int(e.cls) || !m_in.Int(e.identifier) || !Ref(e.owner, n) ||
            !Refs(e.attribs, n) || !Refs(e.groups, n))
            return false;
        switch (KindOf(e.cls)) {
        case Kind::Body:
            return OneInt(e) && OneInt(e) && Refs(e, 9, n);
        case Kind::Region:
            return OneInt(e) && Refs(e, 1, n);
        case Kind::Shell: {
            int k = 0;
            if (!OneRef(e, n) || !Count(k))
                return false;
            // Each side adds one reference and one int. A shell with two faces ends with refs of
            // region, face, face, acorn vertex and ints of two side flags; RefsFit and Fill find
            // the faces by that pattern.
            for (int i = 0; i < k; ++i)
                if (!OneRef(e, n) || e.refs.back() == 0 || !OneInt(e))
                    return false;
            return Refs(e, 1, n) && OneRef(e, n);
        }
        case Kind::Face:
            return OneRef(e, n) && OneRef(e, n) && Refs(e, 1, n) && OneRef(e, n) && OneInt(e);
        case Kind::Loop:
            return OneRef(e, n) && Refs(e, 1, n) && OneRef(e, n) && OneInt(e);
        case Kind::Fin:
            return OneRef(e, n) && OneRef(e, n) && OneInt(e) &&
                   (m_version < kFirstFinCurveVersion || m_in.Str(e.text));
        case Kind::Edge:
            return OneRef(e, n) && OneRef(e, n) && Refs(e, 1, n) && OneRef(e, n) && OneInt(e) && Reals(e, 3) &&
                   OneInt(e) && OneRef(e, n);
        case Kind::Vertex:
            return OneRef(e, n) && OneReal(e);
        case Kind::Geom:
            // Fifteen reals in all: twelve before the base, the distance, and two blend radii.
            // Fill uses them as d[0] to d[14].
            return Reals(e, 12) && OneRef(e, n) && OneReal(e) && OneInt(e) && Reals(e, 2) && OneRef(e, n) &&
                   OneRef(e, n) && m_in.Str(e.text) && (!FreeForm(e.cls) || !e.text.empty());
        case Kind::Group:
            return OneRef(e, n) && OneInt(e) && Refs(e, 1, n);
        case Kind::Attrib: {
            int k = 0;
            // The definition must be in the file's table, and the owner may not be 0: an attribute
            // belongs to an entity of its part.
            if (!m_in.Int(e.def) || e.def < 0 || e.def >= nDefs || !OneRef(e, n) || e.refs.back() == 0 || !Count(k))
                return false;
            e.fields.resize(k);
            for (FieldIn &f : e.fields) {
                int m = 0;
                if (!Count(m))
                    return false;
                f.ints.resize(m);
                for (int &i : f.ints)
                    if (!m_in.Int(i))
                        return false;
                if (!Count(m))
                    return false;
                f.reals.resize(m);
                for (double &d : f.reals)
                    if (!m_in.Double(d))
                        return false;
                if (!m_in.Str(f.text) || !Count(m))
                    return false;
                for (int i = 0; i < m; ++i) {
                    int c = 0;
                    // Values outside 16 bits would be cut by the cast below and give another
                    // character, so they are refused.
                    if (!m_in.Int(c) || c < 0 || c > 0xffff)
                        return false;
                    f.utext.push_back(char16_t(c));
                }
            }
            return true;
        }
        default:
            return false;
        }
    }

    StatePartReader &m_in;
    int m_version = 0;
};

// Whether every reference of the part names an entity of the kind its field
// holds, so that a damaged file cannot build topology the calls would trip on.
bool RefsFit(const PartIn &part)
{
    auto kindOf = [&](int ref) { return ref ? KindOf(part.entities[ref - 1].cls) : Kind::Unknown; };
    auto clsOf = [&](int ref) { return ref ? part.entities[ref - 1].cls : 0; };
    // Single references are optional by default, so 0 passes; list entries and the faces of a
    // shell call it with optional false.
    auto is = [&](int ref, Kind k, bool optional = true) { return (optional && ref == 0) || kindOf(ref) == k; };
    auto all = [&](const std::vector<int> &refs, Kind k) {
        return std::all_of(refs.begin(), refs.end(), [&](int r) { return is(r, k, false); });
    };
    // The kind alone does not tell a curve from a surface or a point, so the class tree is asked
    // as well: an edge whose curve reference names a plane is refused here.
    auto geomUnder = [&](int ref, int super) {
        return ref == 0 || (kindOf(ref) == Kind::Geom && lxk::ClassTree::IsSubclass(clsOf(ref), super));
    };
    for (const EntityIn &e : part.entities) {
        if (!all(e.attribs, Kind::Attrib) || !all(e.groups, Kind::Group))
            return false;
        const auto &r = e.refs;
        const auto &l = e.lists;
        bool ok = true;
        switch (KindOf(e.cls)) {
        case Kind::Body: {
            // Same order as the nine lists in WriteEntity and Fill.
            const Kind kinds[] = {Kind::Region, Kind::Shell,  Kind::Face, Kind::Loop, Kind::Fin,
                                  Kind::Edge,   Kind::Vertex, Kind::Geom, Kind::Group};
            for (int k = 0; k < 9; ++k)
                ok = ok && all(l[k], kinds[k]);
            break;
        }
        case Kind::Region: ok = all(l[0], Kind::Shell); break;
        case Kind::Shell:
            ok = is(r[0], Kind::Region) && all(l[0], Kind::Edge) && is(r.back(), Kind::Vertex);
            // Skips the region at the front and the acorn vertex at the back. With four refs, k
            // takes 1 and 2, the two faces.
            for (size_t k = 1; k + 1 < r.size(); ++k)
                ok = ok && is(r[k], Kind::Face, false);
            break;
        case Kind::Face:
            ok = is(r[0], Kind::Shell) && is(r[1], Kind::Shell) && all(l[0], Kind::Loop) && geomUnder(r[2], LX_CLASS_surf);
            break;
        case Kind::Loop: ok = is(r[0], Kind::Face) && all(l[0], Kind::Fin) && is(r[1], Kind::Vertex); break;
        case Kind::Fin: ok = is(r[0], Kind::Loop) && is(r[1], Kind::Edge); break;
        case Kind::Edge:
            ok = is(r[0], Kind::Vertex) && is(r[1], Kind::Vertex) && all(l[0], Kind::Fin) &&
                 geomUnder(r[2], LX_CLASS_curve) && is(r[3], Kind::Shell);
            break;
        case Kind::Vertex: ok = geomUnder(r[0], LX_CLASS_point); break;
        case Kind::Geom: ok = is(r[0], Kind::Geom) && is(r[1], Kind::Geom) && is(r[2], Kind::Geom); break;
        case Kind::Group: ok = is(r[0], Kind::Body, false); break;
        default: break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// The definitions of the file: an existing one of the same name, else a new one.
std::vector<Attdef *> MatchDefinitions(const FileIn &file)
{
    std::vector<Attdef *> out;
    for (const DefIn &d : file.defs) {
        Attdef *found = FindAttdefByName(d.name);
        out.push_back(found ? found : &CreateAttdef(d.name, d.cls, d.owners, d.kinds, d.names));
    }
    return out;
}

// Builds the entities of one part in the current partition; answers the body.
class PartBuilder {
public:
    PartBuilder(const PartIn &part, const FileIn &file, const std::vector<Attdef *> &defs)
        : m_part(part), m_file(file), m_defs(defs)
    {
    }

    // Checks what only the geometry can tell (free-form records), before making anything.
    bool Check()
    {
        // The curves and surfaces made here are thrown away, and Fill reads the same texts again.
        // The double work lets Receive refuse a bad shape while nothing has been created.
        for (const EntityIn &e : m_part.entities) {
            if (KindOf(e.cls) == Kind::Geom && FreeForm(e.cls) && ReadHandle(e.text).IsNull())
                return false;
            if (KindOf(e.cls) == Kind::Fin && !e.text.empty() && ReadCurve2d(e.text).IsNull())
                return false;
        }
        return true;
    }

    // Works in two passes: all entities are made first, then filled. References may point forwards
    // and tags exist only once an entity is made, so filling in one pass would meet entities
    // without a tag.
    Tag Build()
    {
        Session &s = Session::Get();
        for (const EntityIn &e : m_part.entities)
            m_made.push_back(&lxk::Journal::Create(Make(e)));
        for (size_t i = 0; i < m_made.size(); ++i)
            Fill(*m_made[i], m_part.entities[i]);
        // If a part holds several bodies, the last one is answered. The check in Receive then
        // refuses the file, unless that body also holds the others.
        Tag body = 0;
        for (Entity *e : m_made)
            if (e->cls == LX_CLASS_body)
                body = e->tag;
        if (!m_part.payload.empty()) {
            lxs::PayloadReader reader = PayloadReaderOf();
            auto *b = s.Find<lxk::Body>(body);
            if (reader && b) {
                // The payload names entities by identifier, as PartWriter::Ident wrote them.
                // emplace keeps the first entry, so if two entities share an identifier the
                // earlier one is found; an unknown identifier gives 0.
                std::map<int, Tag> byIdent;
                for (Entity *e : m_made)
                    byIdent.emplace(e->identifier, e->tag);
                b->payload = reader(m_part.payload, [&](int ident) {
                    auto it = byIdent.find(ident);
                    return it == byIdent.end() ? 0 : it->second;
                });
            }
        }
        return body;
    }

    // Answers a null handle for an empty text, another mark than P or text OCCT cannot read.
    // Exceptions are caught so that Check can treat them all alike as a damaged file.
    static Handle(Geom2d_Curve) ReadCurve2d(const std::string &text)
    {
        try {
            std::istringstream in(text);
            std::string kind;
            in >> kind;
            Handle(Geom2d_Curve) c;
            if (kind == "P")
                GeomTools::Read(c, in);
            return c;
        } catch (...) {
        }
        return Handle(Geom2d_Curve)();
    }

    // The counterpart of HandleText. The result is of the common base type because one field may
    // hold a curve or a surface; null means the text could not be read.
    static Handle(Geom_Geometry) ReadHandle(const std::string &text)
    {
        try {
            std::istringstream in(text);
            std::string kind;
            in >> kind;
            if (kind == "C") {
                Handle(Geom_Curve) c;
                GeomTools::Read(c, in);
                return c;
            }
            if (kind == "S") {
                Handle(Geom_Surface) srf;
                GeomTools::Read(srf, in);
                return srf;
            }
        } catch (...) {
        }
        return Handle(Geom_Geometry)();
    }

private:
    // Turns a reference of the file into the new tag. Valid only after the first pass of Build,
    // when m_made is complete and in the order of the file.
    Tag T(int ref) const { return ref ? m_made[ref - 1]->tag : 0; }
    std::vector<Tag> L(const std::vector<int> &refs) const
    {
        std::vector<Tag> out;
        for (int r : refs)
            out.push_back(T(r));
        return out;
    }

    static std::unique_ptr<Entity> Make(const EntityIn &e)
    {
        std::unique_ptr<Entity> made;
        switch (KindOf(e.cls)) {
        case Kind::Body: made = std::make_unique<lxk::Body>(); break;
        case Kind::Region: made = std::make_unique<lxk::Region>(); break;
        case Kind::Shell: made = std::make_unique<lxk::Shell>(); break;
        case Kind::Face: made = std::make_unique<lxk::Face>(); break;
        case Kind::Loop: made = std::make_unique<lxk::Loop>(); break;
        case Kind::Fin: made = std::make_unique<lxk::Fin>(); break;
        case Kind::Edge: made = std::make_unique<lxk::Edge>(); break;
        case Kind::Vertex: made = std::make_unique<lxk::Vertex>(); break;
        case Kind::Geom: made = std::make_unique<lxk::Geom>(); break;
        case Kind::Group: made = std::make_unique<Group>(); break;
        case Kind::Attrib: made = std::make_unique<Attribute>(); break;
        default: Fail(LX_ERROR_corrupt);
        }
        // The exact class is set by hand, since one C++ type serves many classes: a plane and a
        // B-curve are both made as Geom.
        made->cls = e.cls;
        return made;
    }

    // Puts the values of a record into its entity by position. The reader has fixed how many refs,
    // ints, reals and lists each kind has, so the constant indexes below stay within bounds; a
    // change of layout must be made in both.
    void Fill(Entity &x, const EntityIn &e)
    {
        // The identifier is taken from the file as it is, while every reference is translated to a
        // new tag.
        x.identifier = e.identifier;
        x.owner = T(e.owner);
        x.attribs = L(e.attribs);
        x.groups = L(e.groups);
        const auto &r = e.refs;
        const auto &i = e.ints;
        const auto &d = e.reals;
        if (auto *b = dynamic_cast<lxk::Body *>(&x)) {
            b->bodyType = int(i[0]);
            b->nextIdentifier = int(i[1]);
            std::vector<Tag> *lists[] = {&b->regions, &b->shells, &b->faces, &b->loops, &b->fins,
                                         &b->edges, &b->vertices, &b->constructionGeoms, &b->partGroups};
            for (int k = 0; k < 9; ++k)
                *lists[k] = L(e.lists[k]);
        } else if (auto *rg = dynamic_cast<lxk::Region *>(&x)) {
            rg->solid = i[0] != 0;
            rg->shells = L(e.lists[0]);
        } else if (auto *s = dynamic_cast<lxk::Shell *>(&x)) {
            s->region = T(r[0]);
            // The reader stores at least the region and the acorn vertex, so size() - 1 cannot
            // wrap. Face k pairs with int k - 1, because the region takes the first ref but has no
            // int.
            for (size_t k = 1; k < r.size() - 1; ++k)
                s->faceSides.push_back(lxk::FaceSide{T(r[k]), i[k - 1] != 0});
            s->wireEdges = L(e.lists[0]);
            s->acornVertex = T(r.back());
        } else if (auto *f = dynamic_cast<lxk::Face *>(&x)) {
            f->shells[0] = T(r[0]);
            f->shells[1] = T(r[1]);
            f->loops = L(e.lists[0]);
            f->surface = T(r[2]);
            f->sense = i[0] != 0;
        } else if (auto *l = dynamic_cast<lxk::Loop *>(&x)) {
            l->face = T(r[0]);
            l->fins = L(e.lists[0]);
            l->vertex = T(r[1]);
            l->type = int(i[0]);
        } else if (auto *fin = dynamic_cast<lxk::Fin *>(&x)) {
            fin->loop = T(r[0]);
            fin->edge = T(r[1]);
            fin->positive = i[0] != 0;
            // An empty text leaves the curve null: the fin had none, or the file is of version 1.
            if (!e.text.empty())
                fin->pcurve = ReadCurve2d(e.text);
        } else if (auto *ed = dynamic_cast<lxk::Edge *>(&x)) {
            ed->vertices[0] = T(r[0]);
            ed->vertices[1] = T(r[1]);
            ed->fins = L(e.lists[0]);
            ed->curve = T(r[2]);
            ed->sense = i[0] != 0;
            ed->t0 = d[0];
            ed->t1 = d[1];
            ed->precision = d[2];
            ed->smooth = i[1] != 0;
            ed->wireShell = T(r[3]);
        } else if (auto *v = dynamic_cast<lxk::Vertex *>(&x)) {
            v->point = T(r[0]);
            v->precision = d[0];
        } else if (auto *g = dynamic_cast<lxk::Geom *>(&x)) {
            g->location.SetCoord(d[0], d[1], d[2]);
            g->axis.SetCoord(d[3], d[4], d[5]);
            g->refDirection.SetCoord(d[6], d[7], d[8]);
            g->radius = d[9];
            g->radius2 = d[10];
            g->angle = d[11];
            g->base = T(r[0]);
            g->distance = d[12];
            g->blendKind = int(i[0]);
            g->blendRadius[0] = d[13];
            g->blendRadius[1] = d[14];
            g->blendSupport[0] = T(r[1]);
            g->blendSupport[1] = T(r[2]);
            // Other classes are complete with the numbers above and get no handle. Check has
            // already read this text once with success.
            if (FreeForm(g->cls))
                g->SetHandle(ReadHandle(e.text));
        } else if (auto *gr = dynamic_cast<Group *>(&x)) {
            gr->part = T(r[0]);
            gr->groupClass = int(i[0]);
            gr->members = L(e.lists[0]);
        } else if (auto *a = dynamic_cast<Attribute *>(&x)) {
            const Attdef &def = *m_defs[e.def];
            // Two definitions are in play: def is the one of this session, written is the one the
            // file was made with. They differ when the session already had a definition of that
            // name.
            const DefIn &written = m_file.defs[e.def];
            a->attdef = def.tag;
            a->attOwner = T(r[0]);
            // Sized by the session's definition, so the attribute fits it whatever the file held.
            a->fields.resize(def.fieldTypes.size());
            // Fields are matched by index and kind; others are dropped.
            for (size_t k = 0; k < e.fields.size() && k < a->fields.size(); ++k) {
                // If the file has an int and a real field and the session's definition an int and
                // a text, the first field is copied and the second stays empty. The size test
                // covers an attribute with more fields than its written definition.
                if (k >= written.kinds.size() || written.kinds[k] != def.fieldTypes[k])
                    continue;
                a->fields[k].ints = e.fields[k].ints;
                a->fields[k].reals = e.fields[k].reals;
                a->fields[k].text = e.fields[k].text;
                a->fields[k].utext = e.fields[k].utext;
            }
        }
    }

    const PartIn &m_part;
    const FileIn &m_file;
    const std::vector<Attdef *> &m_defs;
    std::vector<Entity *> m_made;
};

// Receives in two stages. Reading, RefsFit and Check refuse a damaged file before the session
// changes; what only the finished model can show is tested after the build, and a failure there
// takes everything back.
std::vector<Tag> Receive(const std::string &bytes)
{
    StatePartReader in;
    Require(!bytes.empty(), LX_ERROR_corrupt);
    Require(in.Open(bytes), LX_ERROR_corrupt);
    FileIn file;
    Require(FileReader(in).Read(file), LX_ERROR_corrupt);
    Require(!file.parts.empty(), LX_ERROR_corrupt);
    // Check does not look at definitions, so an empty list will do; the real ones are not made
    // until all parts have passed.
    std::vector<Attdef *> none;
    for (const PartIn &p : file.parts)
        Require(RefsFit(p) && PartBuilder(p, file, none).Check(), LX_ERROR_corrupt);
    Session &s = Session::Get();
    // Taken before MatchDefinitions, so that definitions it creates also count as new and are
    // taken back on failure.
    Tag first = s.HighestTag() + 1;
    std::vector<Attdef *> defs = MatchDefinitions(file);
    std::vector<Tag> bodies;
    for (const PartIn &p : file.parts)
        bodies.push_back(PartBuilder(p, file, defs).Build());
    // Bodies that break the model's invariants are taken back with all they brought.
    // Every entity made must belong to its part, as a transmit writes it.
    bool valid = true;
    // Tags of all entities that the received bodies hold, used to find strays. A record that no
    // body list leads to passes the reference checks but is missing here, and the file is refused.
    std::set<Tag> held;
    for (Tag b : bodies) {
        auto *body = s.Find<lxk::Body>(b);
        valid = valid && body && lxk::Validator::Check(*body).empty();
        if (body)
            for (Entity *e : PartEntities(*body, true))
                held.insert(e->tag);
    }
    // Definitions are left out of this test because they belong to the session and not to a part.
    for (Entity *e : s.Select([&](const Entity &e) { return e.tag >= first && e.cls != LX_CLASS_attdef; }))
        valid = valid && held.count(e->tag);
    if (!valid) {
        // Here new definitions are included, unlike in the test above, so a refused file leaves
        // none of them alive. Definitions the session already had lie below first and stay.
        for (Entity *e : s.Select([&](const Entity &e) { return e.tag >= first; })) {
            e->alive = false;
            lxk::Journal::Restamp(*e);
            s.Died(e->tag);
        }
        Fail(LX_ERROR_corrupt);
    }
    return bodies;
}

// The key is kept if it already ends in a known extension, even one of the other format: "box"
// becomes "box.q_t" for text, while "box.q_b" stays as it is.
std::string FileName(const std::string &key, bool binary)
{
    if (HasKnownExtension(key))
        return key;
    return key + (binary ? ".q_b" : ".q_t");
}

// Regular files only: opening a FIFO would wait for a writer, and a device may never end. The
// open does not wait, and the kind is asked of what was opened, not of the name.
bool ReadFile(const std::string &name, std::string &bytes)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string all;
    char piece[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, piece, sizeof piece);
        // A signal may interrupt the read before any byte has come; that is not an error, and the
        // read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file, a negative number an error. What was read before an
            // error is not given out, since a piece of a file must not pass for the whole.
            ok = n == 0;
            break;
        }
        all.append(piece, size_t(n));
    }
    ::close(fd);
    if (ok)
        bytes = std::move(all);
    return ok;
}

// The bytes of a key: the registry for part-data keys, else the key itself or
// the key with each known extension.
std::string KeyBytes(const std::string &key)
{
    std::string bytes;
    if (key.find(kPartDataKey) != std::string::npos) {
        auto it = PartData().find(key);
        Require(it != PartData().end(), LX_ERROR_file);
        return it->second;
    }
    // The bare name goes first, then the text extensions, then the binary ones. If "box.q_t" and
    // "box.q_b" both exist, the key "box" gives the text file. The format option of the receive
    // plays no part in this choice.
    if (ReadFile(key, bytes))
        return bytes;
    for (const char *ext : kTextExtensions)
        if (ReadFile(key + ext, bytes))
            return bytes;
    for (const char *ext : kBinaryExtensions)
        if (ReadFile(key + ext, bytes))
            return bytes;
    // Fail has to leave by an exception, since there is no value to return here.
    Fail(LX_ERROR_file);
}

// Copies the caller's array. A count of zero or less, or a null array, is a bad argument, so
// Transmit is never asked for an empty file.
std::vector<Tag> Parts(int n, const LX_TAG_t *parts)
{
    Require(n > 0 && parts != nullptr, LX_ERROR_bad_argument);
    return std::vector<Tag>(parts, parts + n);
}

// Tests the format and translates it in one step; CheckReceive calls it for the test alone and
// drops the answer.
bool Binary(int format)
{
    Require(format == LX_transmit_format_text_c || format == LX_transmit_format_binary_c, LX_ERROR_bad_option);
    return format == LX_transmit_format_binary_c;
}

// The version number has to match exactly, so a structure of an older or newer layout is refused
// before its other fields are used.
void CheckTransmit(const LX_PART_transmit_o_t &o)
{
    Require(o.o_t_version == 3 && (o.transmit_user_data == 0 || o.transmit_user_data == 1), LX_ERROR_bad_option);
}

// The format is checked but not passed on: Receive gives StatePartReader only the bytes.
void CheckReceive(const LX_PART_receive_o_t &o)
{
    Require(o.o_t_version == 6, LX_ERROR_bad_option);
    Binary(o.transmit_format);
}

void AnswerParts(const std::vector<Tag> &bodies, int *n, LX_TAG_t **parts) { HandOut(bodies, n, parts); }

} // namespace

// Gives an entity's value as bytes, with tags for references, so two states of one entity can be
// compared. It answers false, and leaves value alone, when the entity cannot be written.
bool EntityValue(const lxk::Entity &e, std::string &value)
{
    try {
        StatePartWriter out(true);
        // The writer takes a non-const entity for its casts but only reads from it, which is why
        // the const can be dropped.
        PartWriter(out).WriteOne(const_cast<lxk::Entity &>(e));
        value = out.Bytes();
        return true;
    } catch (...) {
        return false;
    }
}

namespace {

// The fields the writer writes of every entity, and of each topology record.
bool SameBase(const lxk::Entity &a, const lxk::Entity &b)
{
    return a.cls == b.cls && a.identifier == b.identifier && a.owner == b.owner && a.attribs == b.attribs &&
           a.groups == b.groups;
}

// Entity classes are leaves (a clone is of the exact class): a type test, not a cast.
template <class T>
bool Both(const lxk::Entity &a, const lxk::Entity &b, const T *&x, const T *&y)
{
    if (typeid(a) != typeid(T) || typeid(b) != typeid(T))
        return false;
    x = static_cast<const T *>(&a);
    y = static_cast<const T *>(&b);
    return true;
}

// Doubles as the binary writer writes them: bit for bit.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// Gives the answer a comparison of the two EntityValue results would give, but compares topology
// field by field, without writing it out. The field lists must follow WriteEntity: a field missing
// here would let a change pass as no change.
bool SameValue(const lxk::Entity &a, const lxk::Entity &b)
{
    const lxk::Body *ba, *bb;
    const lxk::Region *ra, *rb;
    const lxk::Shell *sa, *sb;
    const lxk::Face *fa, *fb;
    const lxk::Loop *la, *lb;
    if (Both(a, b, ba, bb))
        return SameBase(a, b) && ba->bodyType == bb->bodyType && ba->nextIdentifier == bb->nextIdentifier &&
               ba->regions == bb->regions && ba->shells == bb->shells && ba->faces == bb->faces &&
               ba->loops == bb->loops && ba->fins == bb->fins && ba->edges == bb->edges &&
               ba->vertices == bb->vertices && ba->constructionGeoms == bb->constructionGeoms &&
               ba->partGroups == bb->partGroups;
    if (Both(a, b, ra, rb))
        return SameBase(a, b) && ra->solid == rb->solid && ra->shells == rb->shells;
    if (Both(a, b, sa, sb))
        return SameBase(a, b) && sa->region == sb->region && sa->faceSides == sb->faceSides &&
               sa->wireEdges == sb->wireEdges && sa->acornVertex == sb->acornVertex;
    if (Both(a, b, fa, fb))
        return SameBase(a, b) && fa->shells[0] == fb->shells[0] && fa->shells[1] == fb->shells[1] &&
               fa->loops == fb->loops && fa->surface == fb->surface && fa->sense == fb->sense;
    if (Both(a, b, la, lb))
        return SameBase(a, b) && la->face == lb->face && la->fins == lb->fins && la->vertex == lb->vertex &&
               la->type == lb->type;
    const lxk::Edge *ea, *eb;
    const lxk::Vertex *va_, *vb_;
    if (Both(a, b, ea, eb))
        return SameBase(a, b) && ea->vertices[0] == eb->vertices[0] && ea->vertices[1] == eb->vertices[1] &&
               ea->fins == eb->fins && ea->curve == eb->curve && ea->sense == eb->sense && SameBits(ea->t0, eb->t0) &&
               SameBits(ea->t1, eb->t1) && SameBits(ea->precision, eb->precision) && ea->smooth == eb->smooth &&
               ea->wireShell == eb->wireShell;
    if (Both(a, b, va_, vb_))
        return SameBase(a, b) && va_->point == vb_->point && SameBits(va_->precision, vb_->precision);
    // Handles are compared by the object they point to. Two fins with separate but equal curves
    // skip this branch and are compared by their written texts.
    const lxk::Fin *fa_, *fb_;
    // (fins with one parameter curve, or none; two are told apart by their texts below)
    if (Both(a, b, fa_, fb_) && fa_->pcurve == fb_->pcurve)
        return SameBase(a, b) && fa_->loop == fb_->loop && fa_->edge == fb_->edge && fa_->positive == fb_->positive;
    std::string va, vb;
    // Geometry, groups, attributes and mixed pairs end up here. An entity that cannot be written
    // counts as different, even from itself.
    return EntityValue(a, va) && EntityValue(b, vb) && va == vb;
}

// Writes all bodies of the session as text into one file. Without a running session or without
// bodies no file is made, and a failure is not reported to the caller.
void WriteSessionParts(const std::string &fileName)
{
    if (!Session::Running())
        return;
    std::vector<Tag> bodies;
    for (Entity *e : Session::Get().Select([](const Entity &e) { return e.cls == LX_CLASS_body; }))
        bodies.push_back(e->tag);
    if (bodies.empty())
        return;
    try {
        std::ofstream(fileName, std::ios::binary) << Transmit(bodies, false);
    } catch (...) {
    }
}

} // namespace lxstate

namespace lxs {

// Stores bytes under a part-data key, replacing what was there. The bytes are not looked at here;
// a damaged text shows only when the key is received.
int RegisterPartData(const std::string &key, const std::string &bytes)
{
    if (key.find(lxstate::kPartDataKey) == std::string::npos)
        return LX_ERROR_bad_argument;
    lxstate::PartData()[key] = bytes;
    return 0;
}

// A null bytes pointer gets the same answer as an unknown key, so the call cannot be used just to
// ask whether a key exists.
int AskPartData(const std::string &key, std::string *bytes)
{
    auto it = lxstate::PartData().find(key);
    if (!bytes || it == lxstate::PartData().end())
        return LX_ERROR_not_found;
    *bytes = it->second;
    return 0;
}

} // namespace lxs

using namespace lxstate;

extern "C" {

LX_ERROR_t LX_PART_transmit(int n, const LX_TAG_t *parts, const char *key, const LX_PART_transmit_o_t *options)
{
    return Call("LX_PART_transmit", [&] {
        LX_PART_transmit_o_t defaults;
        const LX_PART_transmit_o_t &o = options ? *options : defaults;
        CheckTransmit(o);
        bool binary = Binary(o.transmit_format);
        Require(key != nullptr && *key, LX_ERROR_bad_argument);
        // The bytes are complete before the file is opened. Opening truncates, so a transmit that
        // fails earlier leaves an existing file as it was.
        std::string bytes = Transmit(Parts(n, parts), binary, o.transmit_user_data != 0);
        std::string name = key;
        if (name.find(kPartDataKey) != std::string::npos) {
            PartData()[name] = bytes;
            return 0;
        }
        // Part file names are often fixed and their folder comes from the environment: never
        // write through a symbolic link planted at the name.
        const int fd = ::open(FileName(name, binary).c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        Require(fd >= 0, LX_ERROR_file);
        size_t written = 0;
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. An
        // interrupted call is repeated; any other failure ends the loop, and the length test below
        // reports it.
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            written += size_t(n);
        }
        // Some file systems report a failed write only at close, so its result counts too.
        const bool closed = ::close(fd) == 0;
        Require(closed && written == bytes.size(), LX_ERROR_file);
        return 0;
    });
}

LX_ERROR_t LX_PART_transmit_b(int n, const LX_TAG_t *parts, const LX_PART_transmit_o_t *options,
                              LX_MEMORY_block_s *block)
{
    return Call("LX_PART_transmit_b", [&] {
        LX_PART_transmit_o_t defaults;
        // Memory blocks default to binary, but a caller that passes options gets the format named
        // there.
        defaults.transmit_format = LX_transmit_format_binary_c;
        const LX_PART_transmit_o_t &o = options ? *options : defaults;
        CheckTransmit(o);
        Require(block != nullptr, LX_ERROR_bad_argument);
        std::string bytes = Transmit(Parts(n, parts), Binary(o.transmit_format), o.transmit_user_data != 0);
        // Pieces of a bounded size, so that readers meet real chains.
        constexpr size_t kPiece = 1 << 16;
        // The first block lives on the stack and is copied to the caller at the end; only the
        // later ones are allocated. 150,000 bytes give three pieces of 65,536, 65,536 and 18,928.
        LX_MEMORY_block_s head{};
        LX_MEMORY_block_s *last = &head;
        try {
            for (size_t at = 0; at < bytes.size(); at += kPiece) {
                size_t k = std::min(kPiece, bytes.size() - at);
                LX_MEMORY_block_s *piece = at == 0 ? &head : AllocArray<LX_MEMORY_block_s>(1);
                if (piece != &head) {
                    *piece = LX_MEMORY_block_s{};
                    // The piece is cleared and linked before its bytes are allocated. If that
                    // allocation fails, the piece is already in the chain and the cleanup below
                    // reaches it.
                    last->next = piece;
                    last = piece;
                }
                piece->bytes = AllocArray<char>(k);
                std::memcpy(piece->bytes, bytes.data() + at, k);
                piece->n_bytes = int(k);
            }
        } catch (...) {
            // Frees the pieces made so far and passes the error on to Call. The caller's block has
            // not been written yet, since it is assigned only after the loop.
            LX_MEMORY_block_f(&head);
            throw;
        }
        *block = head;
        return 0;
    });
}

LX_ERROR_t LX_PART_receive(const char *key, const LX_PART_receive_o_t *options, int *n, LX_TAG_t **parts)
{
    return Call("LX_PART_receive", [&] {
        LX_PART_receive_o_t defaults;
        CheckReceive(options ? *options : defaults);
        Require(key != nullptr && *key && n != nullptr && parts != nullptr, LX_ERROR_bad_argument);
        AnswerParts(Receive(KeyBytes(key)), n, parts);
        return 0;
    });
}

LX_ERROR_t LX_PART_receive_b(const LX_MEMORY_block_s *block, const LX_PART_receive_o_t *options, int *n,
                             LX_TAG_t **parts)
{
    return Call("LX_PART_receive_b", [&] {
        LX_PART_receive_o_t defaults;
        defaults.transmit_format = LX_transmit_format_binary_c;
        CheckReceive(options ? *options : defaults);
        Require(block != nullptr && n != nullptr && parts != nullptr, LX_ERROR_bad_argument);
        std::string bytes;
        int pieces = 0;
        for (const LX_MEMORY_block_s *p = block; p; p = p->next) {
            // The limit on pieces ends the walk if the chain leads back into itself. A null bytes
            // pointer is accepted only for a piece of length 0.
            Require(++pieces < (1 << 20) && p->n_bytes >= 0 && (p->n_bytes == 0 || p->bytes), LX_ERROR_bad_argument);
            bytes.append(p->bytes ? p->bytes : "", size_t(p->n_bytes));
        }
        // A chain whose pieces are all empty gives an empty string, which Receive refuses as
        // corrupt.
        AnswerParts(Receive(bytes), n, parts);
        return 0;
    });
}

} // extern "C"
