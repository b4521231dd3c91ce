// The object as the class its type code names; null for another type or a null object.
#pragma once

#include "model/base/Object.h"

namespace ZEMUNIT015 {

template <class T>
T* ObjectAs(const Object* object) {
  return object != nullptr && object->GetObjectType() == T::kObjectType
             ? dynamic_cast<T*>(const_cast<Object*>(object))
             : nullptr;
}

}  // namespace ZEMUNIT015
