// The record of what the last solution changed. Declared ahead of its own subsystem as an
// empty copyable value; its fields come with it.
#pragma once

namespace ZEMUNIT015 {

class SolutionChangeData {};

}  // namespace ZEMUNIT015
