// How an app performs its steps: its rows of the table (steps.h) name the
// member functions of its follower, in order, so that the function for a
// row is found by the row's index.
//
//   void Follower::perform(const steps::Step& step) {
//       using Performer = Follower;
//       static constexpr steps::StepFunction<Follower> functions[] = {MB_CLOCK_STEPS(MB_STEP_FUNCTION)};
//       steps::perform(*this, functions, step);
//   }
#pragma once

#include "steps/step.h"

#include <cstddef>

#define MB_STEP_FUNCTION(function, ...) &Performer::function,

namespace steps {

template <class Performer>
using StepFunction = void (Performer::*)(const Step&);

template <class Performer, size_t N>
void perform(Performer& performer, const StepFunction<Performer> (&functions)[N], const Step& step) {
    (performer.*functions[step.definition->index])(step);
}

}  // namespace steps
