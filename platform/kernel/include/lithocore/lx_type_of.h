// A class's type record as STANDARD_TYPE gives it (the same handle), held once where it is asked:
// STANDARD_TYPE makes two out-of-line calls and a guarded read each time, and the face change asks
// it of every curve and surface it meets, several times over.
#ifndef LITHOCORE_LX_TYPE_OF_H
#define LITHOCORE_LX_TYPE_OF_H

#include <Standard_Type.hxx>

namespace lxs {

template <class T>
inline const Handle(Standard_Type) &TypeOf()
{
    static const Handle(Standard_Type) &record = STANDARD_TYPE(T);
    return record;
}

} // namespace lxs

#endif
