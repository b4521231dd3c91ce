// Attribute definitions: session-level, found by name, never rolled back. Each
// holds its owner classes, its fields and the callbacks registered on it.
#include "ClassTree.h"
#include "Journal.h"
#include "Session.h"
#include "StateCall.h"
#include "StateAttributes.h"

#include <lithocore/lx_tokens.h>

#include <cstring>
#include <unordered_map>

using namespace lxstate;
using lxk::Session;

namespace lxstate {

// The first match wins and a null name gives -1. Unnamed fields are stored as empty strings, so
// with names "a", "", "b", "" a search for "" answers 1.
int Attdef::FieldIndex(const char *fieldName) const
{
    if (!fieldName)
        return -1;
    for (size_t i = 0; i < fieldNames.size(); ++i)
        if (fieldNames[i] == fieldName)
            return int(i);
    return -1;
}

// One matching owner class is enough; a definition made with no owner classes accepts nothing.
bool Attdef::AcceptsOwnerClass(int cls) const
{
    for (int owner : ownerTypes)
        if (lxk::ClassTree::IsSubclass(cls, owner))
            return true;
    return false;
}

namespace {

// Name -> definition; an entry is trusted only while it names a live definition
// of that name (tags of an earlier session may name anything now).
std::unordered_map<std::string, Tag> &ByName()
{
    static std::unordered_map<std::string, Tag> byName;
    return byName;
}

} // namespace

// Tries the map first and checks what it finds against the live entity, then falls back to a scan
// of the session, so the map is only a shortcut and may be incomplete or stale.
Attdef *FindAttdefByName(const std::string &name)
{
    auto it = ByName().find(name);
    if (it != ByName().end()) {
        auto *d = Session::Get().Find<Attdef>(it->second);
        if (d && d->name == name)
            return d;
        // The tag no longer leads to a definition of this name. The entry is dropped, and the scan
        // below may still find the definition under another tag.
        ByName().erase(it);
    }
    // Filtering on cls is what permits the static_cast below: only an Attdef may carry this class.
    // A hit is recorded, so the next lookup skips the scan.
    for (lxk::Entity *e : Session::Get().Select([](const lxk::Entity &e) { return e.cls == LX_CLASS_attdef; })) {
        auto *d = static_cast<Attdef *>(e);
        if (d->name == name) {
            ByName()[name] = d->tag;
            return d;
        }
    }
    return nullptr;
}

Attdef &LiveAttdef(Tag tag)
{
    return LiveAs<Attdef>(tag);
}

// Does not look for an existing definition of the name; the caller must do so first, since the map
// entry is simply overwritten.
Attdef &CreateAttdef(const std::string &name, int attdefClass, std::vector<int> owners, std::vector<int> kinds,
                     std::vector<std::string> names)
{
    auto d = std::make_unique<Attdef>();
    d->cls = LX_CLASS_attdef;
    d->name = name;
    d->attdefClass = attdefClass;
    d->ownerTypes = std::move(owners);
    d->fieldTypes = std::move(kinds);
    d->fieldNames = std::move(names);
    lxk::Entity &e = lxk::Journal::Create(std::move(d));
    // Set after Create returns, so that 0 stands whatever partition the journal gave the entity.
    e.partition = 0;
    ByName()[name] = e.tag;
    return static_cast<Attdef &>(e);
}

} // namespace lxstate

extern "C" {

LX_ERROR_t LX_ATTDEF_create_2(const LX_ATTDEF_sf_t *sf, LX_TAG_t *attdef)
{
    return Call("LX_ATTDEF_create_2", [&] {
        Require(sf != nullptr && attdef != nullptr, LX_ERROR_bad_argument);
        Require(sf->name && *sf->name, LX_ERROR_bad_argument);
        Require(sf->n_owner_types >= 0 && (sf->n_owner_types == 0 || sf->owner_types), LX_ERROR_bad_argument);
        Require(sf->n_fields >= 0 && (sf->n_fields == 0 || sf->field_types), LX_ERROR_bad_argument);
        // The counts and pointers were checked above, as these ranges are built straight from
        // them; a null array with a count of 0 gives an empty vector.
        std::vector<int> owners(sf->owner_types, sf->owner_types + sf->n_owner_types);
        for (int c : owners)
            Require(lxk::ClassTree::IsKnown(c), LX_ERROR_bad_argument);
        std::vector<int> kinds(sf->field_types, sf->field_types + sf->n_fields);
        std::vector<std::string> names;
        for (int i = 0; i < sf->n_fields; ++i) {
            Require(StateAttribField::KnownKind(kinds[i]), LX_ERROR_bad_argument);
            // One name is pushed per field, "" where none was given, which keeps fieldNames as
            // long as fieldTypes. LX_ATTDEF_desc_r_f depends on that when it frees names by
            // n_fields.
            names.push_back(sf->field_names && sf->field_names[i] ? sf->field_names[i] : "");
        }
        // Comes after the argument checks, so a malformed request for a taken name reports the bad
        // argument.
        Require(FindAttdefByName(sf->name) == nullptr, LX_ERROR_already_exists);
        *attdef = CreateAttdef(sf->name, sf->attdef_class, owners, kinds, names).tag;
        return 0;
    });
}

LX_ERROR_t LX_ATTDEF_find(const char *name, LX_TAG_t *attdef)
{
    return Call("LX_ATTDEF_find", [&] {
        Require(name != nullptr && attdef != nullptr, LX_ERROR_bad_argument);
        Attdef *d = FindAttdefByName(name);
        *attdef = d ? d->tag : 0;
        return 0;
    });
}

LX_ERROR_t LX_ATTDEF_ask(LX_TAG_t attdef, LX_ATTDEF_desc_t *description)
{
    return Call("LX_ATTDEF_ask", [&] {
        Require(description != nullptr, LX_ERROR_bad_argument);
        Attdef &d = LiveAttdef(attdef);
        // Filled locally and copied out at the end: if an allocation throws, the partial result is
        // released and the caller's description stays as it was.
        LX_ATTDEF_desc_t out{};
        try {
            out.name = CopyString(d.name);
            out.attdef_class = d.attdefClass;
            HandOut(d.ownerTypes, &out.n_owner_types, &out.owner_types);
            HandOut(d.fieldTypes, &out.n_fields, &out.field_types);
            out.field_names = AllocArray<char *>(d.fieldNames.size());
            // Every slot is nulled before any string is copied. If the second of three copies
            // throws, the release finds one string and two nulls instead of indeterminate
            // pointers.
            for (size_t i = 0; i < d.fieldNames.size(); ++i)
                out.field_names[i] = nullptr;
            for (size_t i = 0; i < d.fieldNames.size(); ++i)
                out.field_names[i] = CopyString(d.fieldNames[i]);
        } catch (...) {
            LX_ATTDEF_desc_r_f(&out);
            throw;
        }
        *description = out;
        return 0;
    });
}

LX_ERROR_t LX_ATTDEF_desc_r_f(LX_ATTDEF_desc_t *d)
{
    return CallAlways([&] {
        if (!d)
            return 0;
        // field_names can be null while n_fields is already set, when building the description
        // failed between the two, hence the test in the loop condition. The strings go before the
        // array that holds their pointers.
        for (int i = 0; d->field_names && i < d->n_fields; ++i)
            LX_MEMORY_free(d->field_names[i]);
        LX_MEMORY_free(d->field_names);
        LX_MEMORY_free(d->field_types);
        LX_MEMORY_free(d->owner_types);
        LX_MEMORY_free(d->name);
        *d = LX_ATTDEF_desc_t{};
        return 0;
    });
}

LX_ERROR_t LX_ATTDEF_register_cb(LX_TAG_t attdef, const LX_ATTDEF_callbacks_t *callbacks,
                                 const LX_ATTDEF_register_cb_o_t *options)
{
    return Call("LX_ATTDEF_register_cb", [&] {
        LX_ATTDEF_register_cb_o_t defaults;
        // Null options mean the default-constructed struct, which passes through the same checks.
        const LX_ATTDEF_register_cb_o_t &o = options ? *options : defaults;
        Require(o.o_t_version == 1 &&
                    (o.registration == LX_ATTDEF_cb_keep_c || o.registration == LX_ATTDEF_cb_replace_c),
                LX_ERROR_bad_option);
        Require(callbacks != nullptr, LX_ERROR_bad_argument);
        Attdef &d = LiveAttdef(attdef);
        // Keeping an existing registration counts as success and changes nothing; without one,
        // both modes store the callbacks.
        if (d.registered && o.registration == LX_ATTDEF_cb_keep_c)
            return 0;
        d.callbacks = *callbacks;
        // Flags are reset on the first registration only, so a replacement keeps those in force.
        // Flags set before the first registration are wiped here and must be set again.
        if (!d.registered)
            d.flags = LX_ATTDEF_callback_flags_t{};
        d.registered = true;
        return 0;
    });
}

LX_ERROR_t LX_ATTDEF_set_callback_flags(LX_TAG_t attdef, const LX_ATTDEF_callback_flags_t *flags)
{
    return Call("LX_ATTDEF_set_callback_flags", [&] {
        Require(flags != nullptr, LX_ERROR_bad_argument);
        // Reads the flags as a run of seven logicals starting at split, so the loop depends on the
        // struct's layout and its count must follow any change to it.
        const LX_LOGICAL_t *v = &flags->split;
        for (int i = 0; i < 7; ++i)
            Require(v[i] <= 1, LX_ERROR_bad_argument);
        // The whole set is replaced, and only after each flag has proved to be 0 or 1.
        LiveAttdef(attdef).flags = *flags;
        return 0;
    });
}

} // extern "C"
