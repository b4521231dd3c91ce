// Lists that algorithms fill for the unit-access test interface, a by-value member of the
// session. Declared ahead of its own Part; a journal copy holds an emptied record.
#pragma once

namespace ZEMUNIT015 {

class InteractionTestData {
 public:
  // The journal's session copies keep no test data.
  void ResetForRollbackCopy() { *this = InteractionTestData(); }
};

}  // namespace ZEMUNIT015
