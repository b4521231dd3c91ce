// Attributes: entities in their owner's partition holding one value list per
// field of their definition. Every change is journalled, so attributes roll
// back and forward with their owners.
#include "StateAttributes.h"

#include "Body.h"
#include "BodyStore.h"
#include "Journal.h"
#include "Session.h"
#include "StateCall.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>

using namespace lxstate;
using lxk::Entity;
using lxk::Journal;
using lxk::Session;

namespace lxstate {

Attribute &LiveAttribute(Tag tag)
{
    return LiveAs<Attribute>(tag);
}

Tag OwningBody(Tag tag)
{
    Session &s = Session::Get();
    for (int guard = 0; tag && guard < 8; ++guard) {
        Entity *e = s.FindAny(tag);
        if (!e)
            return 0;
        if (e->cls == LX_CLASS_body)
            return e->tag;
        if (auto *a = lxk::As<Attribute>(e))
            tag = a->attOwner;
        else
            tag = e->owner;
    }
    return 0;
}

Attribute &CreateAttribute(Entity &owner, const Attdef &def)
{
    Require(owner.partition != 0, LX_ERROR_not_allowed);
    Require(def.AcceptsOwnerClass(owner.cls), LX_ERROR_not_allowed);
    auto a = std::make_unique<Attribute>();
    a->cls = LX_CLASS_attrib;
    a->attdef = def.tag;
    a->attOwner = owner.tag;
    a->fields.resize(def.fieldTypes.size());
    Attribute &made = Journal::Create(std::move(a), owner.partition);
    if (owner.identifier != 0)
        if (auto *body = Session::Get().Find<lxk::Body>(OwningBody(owner.tag)))
            Journal::SetField(made, made.identifier, lxk::BodyStore::TakeIdentifier(*body));
    Journal::Append(owner, owner.attribs, made.tag);
    return made;
}

void KillAttribute(Attribute &a)
{
    if (!a.alive)
        return;
    if (Entity *owner = Session::Get().Find(a.attOwner)) {
        auto it = std::find(owner->attribs.begin(), owner->attribs.end(), a.tag);
        if (it != owner->attribs.end()) {
            Journal::TouchAside(*owner);
            owner->attribs.erase(it);
        }
    }
    Journal::Kill(a);
}

std::vector<Attribute *> AttributesOf(const Entity &owner, Tag attdef)
{
    std::vector<Attribute *> out;
    for (Tag t : owner.attribs)
        if (auto *a = Session::Get().Find<Attribute>(t))
            if (!attdef || a->attdef == attdef)
                out.push_back(a);
    return out;
}

} // namespace lxstate

namespace {

// The field of an attribute, checked against the kind the call reads or writes.
struct FieldRef {
    Attribute *attrib;
    StateAttribField *field;
    int kind;
};

bool KindMatches(int stored, int asked)
{
    if (stored == asked)
        return true;
    // The three vector kinds share their calls; the reserved kind reads as doubles.
    auto vector = [](int k) {
        return k == LX_ATTRIB_field_vector_c || k == LX_ATTRIB_field_coordinate_c || k == LX_ATTRIB_field_direction_c;
    };
    if (vector(stored) && vector(asked))
        return true;
    return stored == LX_ATTRIB_field_reserved_c && asked == LX_ATTRIB_field_real_c;
}

FieldRef Field(Tag attrib, int index, int kind)
{
    Attribute &a = LiveAttribute(attrib);
    Require(index >= 0 && index < int(a.fields.size()), LX_ERROR_bad_argument);
    auto *def = Session::Get().FindAny(a.attdef);
    auto *d = lxk::As<Attdef>(def);
    Require(d != nullptr, LX_ERROR_general);
    Require(KindMatches(d->fieldTypes[index], kind), LX_ERROR_not_allowed);
    return FieldRef{&a, &a.fields[index], d->fieldTypes[index]};
}

int NamedIndex(Tag attrib, const char *name)
{
    Attribute &a = LiveAttribute(attrib);
    Require(name != nullptr, LX_ERROR_bad_argument);
    auto *d = dynamic_cast<Attdef *>(Session::Get().FindAny(a.attdef));
    Require(d != nullptr, LX_ERROR_general);
    int index = d->FieldIndex(name);
    Require(index >= 0, LX_ERROR_not_found);
    return index;
}

// Writes a field through the journal.
template <class F>
void Change(const FieldRef &ref, F &&set)
{
    Journal::Touch(*ref.attrib);
    set(*ref.field);
}

template <class T>
void CheckValues(int n, const T *values)
{
    Require(n >= 0 && (n == 0 || values), LX_ERROR_bad_argument);
}

LX_ERROR_t AskReals(const char *name, Tag attrib, int field, int kind, int *n, double **values)
{
    return Call(name, [&] {
        Require(n != nullptr && values != nullptr, LX_ERROR_bad_argument);
        FieldRef ref = Field(attrib, field, kind);
        int per = StateAttribField::RealsPerValue(ref.kind);
        HandOut(ref.field->reals, n, values);
        *n /= per;
        return 0;
    });
}

LX_ERROR_t SetReals(const char *name, Tag attrib, int field, int kind, int n, const double *values)
{
    return Call(name, [&] {
        CheckValues(n, values);
        FieldRef ref = Field(attrib, field, kind);
        int per = StateAttribField::RealsPerValue(ref.kind);
        Change(ref, [&](StateAttribField &f) { f.reals.assign(values, values + size_t(n) * per); });
        return 0;
    });
}

LX_ERROR_t AskPointers(const char *name, Tag attrib, int field, int *n, void ***pointers)
{
    return Call(name, [&] {
        Require(n != nullptr && pointers != nullptr, LX_ERROR_bad_argument);
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_pointer_c);
        std::vector<void *> out;
        for (uintptr_t p : ref.field->pointers)
            out.push_back(reinterpret_cast<void *>(p));
        HandOut(out, n, pointers);
        return 0;
    });
}

LX_ERROR_t SetPointers(const char *name, Tag attrib, int field, int n, void *const *pointers)
{
    return Call(name, [&] {
        CheckValues(n, pointers);
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_pointer_c);
        Change(ref, [&](StateAttribField &f) {
            f.pointers.clear();
            for (int i = 0; i < n; ++i)
                f.pointers.push_back(reinterpret_cast<uintptr_t>(pointers[i]));
        });
        return 0;
    });
}

LX_ERROR_t AskString(const char *name, Tag attrib, int field, char **string)
{
    return Call(name, [&] {
        Require(string != nullptr, LX_ERROR_bad_argument);
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_string_c);
        *string = CopyString(ref.field->text);
        return 0;
    });
}

LX_ERROR_t SetString(const char *name, Tag attrib, int field, const char *string)
{
    return Call(name, [&] {
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_string_c);
        Change(ref, [&](StateAttribField &f) { f.text = string ? string : ""; });
        return 0;
    });
}

LX_ERROR_t AskInts(const char *name, Tag attrib, int field, int *n, int **values)
{
    return Call(name, [&] {
        Require(n != nullptr && values != nullptr, LX_ERROR_bad_argument);
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_integer_c);
        HandOut(ref.field->ints, n, values);
        return 0;
    });
}

} // namespace

extern "C" {

LX_ERROR_t LX_ATTRIB_create_empty(LX_TAG_t owner, LX_TAG_t attdef, LX_TAG_t *attrib)
{
    return Call("LX_ATTRIB_create_empty", [&] {
        Require(attrib != nullptr, LX_ERROR_bad_argument);
        Entity *o = Session::Get().Find(owner);
        Require(o != nullptr, LX_ERROR_not_entity);
        Attdef &d = LiveAttdef(attdef);
        *attrib = CreateAttribute(*o, d).tag;
        return 0;
    });
}

LX_ERROR_t LX_ATTRIB_ask_attdef(LX_TAG_t attrib, LX_TAG_t *attdef)
{
    return Call("LX_ATTRIB_ask_attdef", [&] {
        Require(attdef != nullptr, LX_ERROR_bad_argument);
        *attdef = LiveAttribute(attrib).attdef;
        return 0;
    });
}

LX_ERROR_t LX_ATTRIB_ask_owner(LX_TAG_t attrib, LX_TAG_t *owner)
{
    return Call("LX_ATTRIB_ask_owner", [&] {
        Require(owner != nullptr, LX_ERROR_bad_argument);
        *owner = LiveAttribute(attrib).attOwner;
        return 0;
    });
}

LX_ERROR_t LX_ATTRIB_ask_ints(LX_TAG_t attrib, int field, int *n, int **values)
{
    return AskInts("LX_ATTRIB_ask_ints", attrib, field, n, values);
}

LX_ERROR_t LX_ATTRIB_ask_nth_int(LX_TAG_t attrib, int field, int index, int *value)
{
    return Call("LX_ATTRIB_ask_nth_int", [&] {
        Require(value != nullptr, LX_ERROR_bad_argument);
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_integer_c);
        Require(index >= 0 && index < int(ref.field->ints.size()), LX_ERROR_bad_argument);
        *value = ref.field->ints[index];
        return 0;
    });
}

LX_ERROR_t LX_ATTRIB_ask_doubles(LX_TAG_t attrib, int field, int *n, double **values)
{
    return AskReals("LX_ATTRIB_ask_doubles", attrib, field, LX_ATTRIB_field_real_c, n, values);
}

LX_ERROR_t LX_ATTRIB_ask_string(LX_TAG_t attrib, int field, char **string)
{
    return AskString("LX_ATTRIB_ask_string", attrib, field, string);
}

LX_ERROR_t LX_ATTRIB_ask_ustring(LX_TAG_t attrib, int field, char16_t **string)
{
    return Call("LX_ATTRIB_ask_ustring", [&] {
        Require(string != nullptr, LX_ERROR_bad_argument);
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_ustring_c);
        const std::u16string &text = ref.field->utext;
        char16_t *out = AllocArray<char16_t>(text.size() + 1);
        std::copy(text.begin(), text.end(), out);
        out[text.size()] = 0;
        *string = out;
        return 0;
    });
}

LX_ERROR_t LX_ATTRIB_ask_vectors(LX_TAG_t attrib, int field, int *n, LX_VECTOR_t **vectors)
{
    return AskReals("LX_ATTRIB_ask_vectors", attrib, field, LX_ATTRIB_field_vector_c, n,
                    reinterpret_cast<double **>(vectors));
}

LX_ERROR_t LX_ATTRIB_ask_axes(LX_TAG_t attrib, int field, int *n, LX_AXIS1_sf_t **axes)
{
    return AskReals("LX_ATTRIB_ask_axes", attrib, field, LX_ATTRIB_field_axis_c, n, reinterpret_cast<double **>(axes));
}

LX_ERROR_t LX_ATTRIB_ask_pointers(LX_TAG_t attrib, int field, int *n, void ***pointers)
{
    return AskPointers("LX_ATTRIB_ask_pointers", attrib, field, n, pointers);
}

LX_ERROR_t LX_ATTRIB_ask_named_ints(LX_TAG_t attrib, const char *field, int *n, int **values)
{
    return Call("LX_ATTRIB_ask_named_ints", [&] { return AskInts("", attrib, NamedIndex(attrib, field), n, values); });
}

LX_ERROR_t LX_ATTRIB_ask_named_doubles(LX_TAG_t attrib, const char *field, int *n, double **values)
{
    return Call("LX_ATTRIB_ask_named_doubles", [&] {
        return AskReals("", attrib, NamedIndex(attrib, field), LX_ATTRIB_field_real_c, n, values);
    });
}

LX_ERROR_t LX_ATTRIB_ask_named_string(LX_TAG_t attrib, const char *field, char **string)
{
    return Call("LX_ATTRIB_ask_named_string",
                [&] { return AskString("", attrib, NamedIndex(attrib, field), string); });
}

LX_ERROR_t LX_ATTRIB_ask_named_pointers(LX_TAG_t attrib, const char *field, int *n, void ***pointers)
{
    return Call("LX_ATTRIB_ask_named_pointers",
                [&] { return AskPointers("", attrib, NamedIndex(attrib, field), n, pointers); });
}

LX_ERROR_t LX_ATTRIB_set_ints(LX_TAG_t attrib, int field, int n, const int *values)
{
    return Call("LX_ATTRIB_set_ints", [&] {
        CheckValues(n, values);
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_integer_c);
        Change(ref, [&](StateAttribField &f) { f.ints.assign(values, values + n); });
        return 0;
    });
}

LX_ERROR_t LX_ATTRIB_set_doubles(LX_TAG_t attrib, int field, int n, const double *values)
{
    return SetReals("LX_ATTRIB_set_doubles", attrib, field, LX_ATTRIB_field_real_c, n, values);
}

LX_ERROR_t LX_ATTRIB_set_string(LX_TAG_t attrib, int field, const char *string)
{
    return SetString("LX_ATTRIB_set_string", attrib, field, string);
}

LX_ERROR_t LX_ATTRIB_set_ustring(LX_TAG_t attrib, int field, const char16_t *string)
{
    return Call("LX_ATTRIB_set_ustring", [&] {
        FieldRef ref = Field(attrib, field, LX_ATTRIB_field_ustring_c);
        Change(ref, [&](StateAttribField &f) { f.utext = string ? std::u16string(string) : std::u16string(); });
        return 0;
    });
}

LX_ERROR_t LX_ATTRIB_set_vectors(LX_TAG_t attrib, int field, int n, const LX_VECTOR_t *vectors)
{
    return SetReals("LX_ATTRIB_set_vectors", attrib, field, LX_ATTRIB_field_vector_c, n,
                    reinterpret_cast<const double *>(vectors));
}

LX_ERROR_t LX_ATTRIB_set_axes(LX_TAG_t attrib, int field, int n, const LX_AXIS1_sf_t *axes)
{
    return SetReals("LX_ATTRIB_set_axes", attrib, field, LX_ATTRIB_field_axis_c, n,
                    reinterpret_cast<const double *>(axes));
}

LX_ERROR_t LX_ATTRIB_set_pointers(LX_TAG_t attrib, int field, int n, void *const *pointers)
{
    return SetPointers("LX_ATTRIB_set_pointers", attrib, field, n, pointers);
}

LX_ERROR_t LX_ATTRIB_set_named_string(LX_TAG_t attrib, const char *field, const char *string)
{
    return Call("LX_ATTRIB_set_named_string",
                [&] { return SetString("", attrib, NamedIndex(attrib, field), string); });
}

LX_ERROR_t LX_ATTRIB_set_named_pointers(LX_TAG_t attrib, const char *field, int n, void *const *pointers)
{
    return Call("LX_ATTRIB_set_named_pointers",
                [&] { return SetPointers("", attrib, NamedIndex(attrib, field), n, pointers); });
}

LX_ERROR_t LX_ENTITY_ask_attribs(LX_TAG_t entity, LX_TAG_t attdef, int *n, LX_TAG_t **attribs)
{
    return Call("LX_ENTITY_ask_attribs", [&] {
        Require(n != nullptr && attribs != nullptr, LX_ERROR_bad_argument);
        Entity *e = Session::Get().Find(entity);
        Require(e != nullptr, LX_ERROR_not_entity);
        if (attdef)
            LiveAttdef(attdef);
        std::vector<Tag> out;
        for (Attribute *a : AttributesOf(*e, attdef))
            out.push_back(a->tag);
        HandOut(out, n, attribs);
        return 0;
    });
}

LX_ERROR_t LX_ENTITY_ask_first_attrib(LX_TAG_t entity, LX_TAG_t attdef, LX_TAG_t *attrib)
{
    return Call("LX_ENTITY_ask_first_attrib", [&] {
        Require(attrib != nullptr, LX_ERROR_bad_argument);
        Entity *e = Session::Get().Find(entity);
        Require(e != nullptr, LX_ERROR_not_entity);
        LiveAttdef(attdef);
        auto found = AttributesOf(*e, attdef);
        *attrib = found.empty() ? 0 : found.front()->tag;
        return 0;
    });
}

LX_ERROR_t LX_ENTITY_delete_attribs(LX_TAG_t entity, LX_TAG_t attdef)
{
    return Call("LX_ENTITY_delete_attribs", [&] {
        Entity *e = Session::Get().Find(entity);
        Require(e != nullptr, LX_ERROR_not_entity);
        if (attdef)
            LiveAttdef(attdef);
        for (Attribute *a : AttributesOf(*e, attdef))
            KillAttribute(*a);
        return 0;
    });
}

LX_ERROR_t LX_PART_ask_all_attdefs(LX_TAG_t part, int *n, LX_TAG_t **attdefs)
{
    return Call("LX_PART_ask_all_attdefs", [&] {
        Require(n != nullptr && attdefs != nullptr, LX_ERROR_bad_argument);
        Require(Session::Get().Find<lxk::Body>(part) != nullptr, LX_ERROR_wrong_class);
        std::vector<Tag> out;
        for (Attribute *a : AttributesOfPart(part, 0))
            out.push_back(a->attdef);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        HandOut(out, n, attdefs);
        return 0;
    });
}

LX_ERROR_t LX_PART_ask_all_attribs(LX_TAG_t part, LX_TAG_t attdef, int *n, LX_TAG_t **attribs)
{
    return Call("LX_PART_ask_all_attribs", [&] {
        Require(n != nullptr && attribs != nullptr, LX_ERROR_bad_argument);
        Require(Session::Get().Find<lxk::Body>(part) != nullptr, LX_ERROR_wrong_class);
        if (attdef)
            LiveAttdef(attdef);
        std::vector<Tag> out;
        for (Attribute *a : AttributesOfPart(part, attdef))
            out.push_back(a->tag);
        HandOut(out, n, attribs);
        return 0;
    });
}

} // extern "C"

namespace lxstate {

std::vector<Attribute *> AttributesOfPart(Tag part, Tag attdef)
{
    std::vector<Attribute *> out;
    for (Entity *e : Session::Get().Attributes()) {
        auto *a = static_cast<Attribute *>(e);
        if ((!attdef || a->attdef == attdef) && OwningBody(a->attOwner) == part)
            out.push_back(a);
    }
    return out;
}

} // namespace lxstate
