// A handle taken as one of Open CASCADE's classes by its own type test (pointer compares up
// its type tree), where Handle(T)::DownCast's C++ cast across the shared libraries compares
// class names at every level. The same answer for every class with Open CASCADE's type
// information, which every geometry class has.
#pragma once

#include <Standard_Handle.hxx>
#include <Standard_Type.hxx>
#include <lithocore/lx_type_of.h>

namespace lxk {

template <class T, class S>
opencascade::handle<T> KindCast(const opencascade::handle<S>& h) {
  if (h.IsNull() || !h->IsKind(lxs::TypeOf<T>())) return opencascade::handle<T>();
  return opencascade::handle<T>(static_cast<T*>(h.get()));
}

// The same of a class no class derives from (a plane, a circle, a b-spline ...), by its type
// record alone, without the walk up the classes.
template <class T, class S>
opencascade::handle<T> LeafCast(const opencascade::handle<S>& h) {
  if (h.IsNull() || h->DynamicType() != lxs::TypeOf<T>()) return opencascade::handle<T>();
  return opencascade::handle<T>(static_cast<T*>(h.get()));
}

}  // namespace lxk
