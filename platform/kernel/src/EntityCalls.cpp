// Liveness, classes and identifiers of any entity.
#include <lithocore/lx_entity.h>
#include <lithocore/lx_tokens.h>

#include "Boundary.h"
#include "ClassTree.h"
#include "Session.h"

using namespace lxk;

namespace {

// The shared body of the yes/no calls. The predicate runs only on an entity that Find returned, so
// a tag that finds nothing answers 0 with LX_ERROR_none: a caller can test a dead or unknown tag
// without handling an error.
template <class Pred>
LX_ERROR_t AskIs(LX_TAG_t tag, LX_LOGICAL_t* out, Pred pred) {
  return Call([&]() -> LX_ERROR_t {
    Require(out != nullptr, LX_ERROR_bad_argument);
    Entity* e = Session::Get().Find(tag);
    *out = e && pred(*e) ? 1 : 0;
    return LX_ERROR_none;
  });
}

}  // namespace

extern "C" {

LX_ERROR_t LX_ENTITY_is(LX_TAG_t tag, LX_LOGICAL_t* is_entity) {
  return AskIs(tag, is_entity, [](const Entity&) { return true; });
}

// Unlike the yes/no calls above, a tag that finds nothing is an error here, as no class code could
// stand for it.
LX_ERROR_t LX_ENTITY_ask_class(LX_TAG_t tag, int* cls) {
  return Call([&]() -> LX_ERROR_t {
    Require(cls != nullptr, LX_ERROR_bad_argument);
    Entity* e = Session::Get().Find(tag);
    Require(e != nullptr, LX_ERROR_not_entity);
    *cls = e->cls;
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_ENTITY_is_topol(LX_TAG_t tag, LX_LOGICAL_t* out) {
  return AskIs(tag, out,
               [](const Entity& e) { return ClassTree::IsSubclass(e.cls, LX_CLASS_topol); });
}

LX_ERROR_t LX_ENTITY_is_geom(LX_TAG_t tag, LX_LOGICAL_t* out) {
  return AskIs(tag, out,
               [](const Entity& e) { return ClassTree::IsSubclass(e.cls, LX_CLASS_geom); });
}

LX_ERROR_t LX_ENTITY_is_curve(LX_TAG_t tag, LX_LOGICAL_t* out) {
  return AskIs(tag, out,
               [](const Entity& e) { return ClassTree::IsSubclass(e.cls, LX_CLASS_curve); });
}

LX_ERROR_t LX_ENTITY_is_surf(LX_TAG_t tag, LX_LOGICAL_t* out) {
  return AskIs(tag, out,
               [](const Entity& e) { return ClassTree::IsSubclass(e.cls, LX_CLASS_surf); });
}

// Compares two class codes from the class tree; no tag is looked up, so it needs no entity of
// either class.
LX_ERROR_t LX_CLASS_is_subclass(int cls, int super_class, LX_LOGICAL_t* is_subclass) {
  return CallAlways([&]() -> LX_ERROR_t {
    Require(is_subclass != nullptr, LX_ERROR_bad_argument);
    *is_subclass = ClassTree::IsSubclass(cls, super_class) ? 1 : 0;
    return LX_ERROR_none;
  });
}

// Falls back to the tag for an entity without an identifier of its own: tag 57 with identifier 0
// answers 57, with identifier 3 it answers 3. The answer alone doesn't tell which of the two it
// is.
LX_ERROR_t LX_ENTITY_ask_identifier(LX_TAG_t tag, int* identifier) {
  return Call([&]() -> LX_ERROR_t {
    Require(identifier != nullptr, LX_ERROR_bad_argument);
    Entity* e = Session::Get().Find(tag);
    Require(e != nullptr, LX_ERROR_not_entity);
    *identifier = e->identifier != 0 ? e->identifier : e->tag;
    return LX_ERROR_none;
  });
}

}  // extern "C"
