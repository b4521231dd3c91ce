/*
 * Sorts the exception being handled into an error code by throwing it again, so it must be called
 * from inside a catch block.
 */
#include "Boundary.h"

#include <Standard_Failure.hxx>
#include <exception>
#include <new>

namespace lxk {

LX_ERROR_t AnswerCurrentException() {
  try {
    throw;
  } catch (const KernelError& e) {
    return e.code;
  } catch (const Standard_Failure&) {
    return LX_ERROR_occt;
  } catch (const std::bad_alloc&) {
    return LX_ERROR_general;
  } catch (const std::exception&) {
    return LX_ERROR_occt;
  } catch (...) {
    return LX_ERROR_general;
  }
}

}  // namespace lxk
