// Part files: transmit and receive of parts in the text and binary forms.
#include "StateDebugReport.h"

namespace lxstate {

void WriteSessionParts(const std::string &) {}

} // namespace lxstate
