#include "StateAttribField.h"

#include <lithocore/lx_tokens_state.h>

namespace lxstate {

int StateAttribField::RealsPerValue(int kind)
{
    switch (kind) {
    case LX_ATTRIB_field_real_c:
    case LX_ATTRIB_field_reserved_c:
        return 1;
    case LX_ATTRIB_field_vector_c:
    case LX_ATTRIB_field_coordinate_c:
    case LX_ATTRIB_field_direction_c:
        return 3;
    case LX_ATTRIB_field_axis_c:
        return 6;
    default:
        return 0;
    }
}

bool StateAttribField::KnownKind(int kind)
{
    return kind >= LX_ATTRIB_field_integer_c && kind <= LX_ATTRIB_field_ustring_c;
}

} // namespace lxstate
