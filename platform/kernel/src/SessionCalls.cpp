// LX_SESSION_start, LX_SESSION_stop and the session queries of this side.
#include "Boundary.h"
#include "Session.h"

using namespace lxk;

extern "C" {

// Null options mean a default-constructed option struct. A second start without a stop answers
// LX_ERROR_general from Session::Start.
LX_ERROR_t LX_SESSION_start(const LX_SESSION_start_o_t* options) {
  return CallAlways([&]() -> LX_ERROR_t {
    LX_SESSION_start_o_t defaults;
    return Session::Start(options ? *options : defaults);
  });
}

LX_ERROR_t LX_SESSION_stop(void) {
  return CallAlways([] { return Session::Stop(); });
}

LX_ERROR_t LX_SESSION_ask_precision(double* precision) {
  return Call([&]() -> LX_ERROR_t {
    Require(precision != nullptr, LX_ERROR_bad_argument);
    *precision = Session::Get().precision;
    return LX_ERROR_none;
  });
}

// Answers the last tag issued, whether or not its entity still lives. It is at least 1 in a
// started session, whose initial partition takes tag 1.
LX_ERROR_t LX_SESSION_ask_tag_highest(LX_TAG_t* tag) {
  return Call([&]() -> LX_ERROR_t {
    Require(tag != nullptr, LX_ERROR_bad_argument);
    *tag = Session::Get().HighestTag();
    return LX_ERROR_none;
  });
}

}  // extern "C"
