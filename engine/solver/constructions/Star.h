// A star: placed copies of one piece of geometry that move together. Its centre stands for the
// geometry where it is defined; every other element for one placement.
#pragma once

namespace ZEMUNIT015 {

class Solver;
class StarElement;

class Star {
 public:
  explicit Star(Solver* solver) : m_solver(solver) {}
  Star(const Star&) = delete;
  Star& operator=(const Star&) = delete;
  virtual ~Star() = default;
  virtual StarElement* GetStarCentre() = 0;

  Solver* GetSolver() const { return m_solver; }

 protected:
  Solver* m_solver;
};

}  // namespace ZEMUNIT015
