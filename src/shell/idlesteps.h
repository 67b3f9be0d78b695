#pragma once

// Work a screen will need soon, done while the pupil looks at another one: in small steps, one per
// turn of the event loop, so that clicks and paints are never kept waiting for more than a step.

#include <functional>
#include <vector>

class QObject;

using IdleStep = std::function<void()>;

// Runs the steps in order, one per turn of the event loop, the first in the next turn; then done.
// Nothing more runs once the owner is destroyed. Returns the object that runs them, a child of
// the owner that deletes itself after the last step.
QObject *run_in_idle_steps(QObject *owner, std::vector<IdleStep> steps,
                           std::function<void()> done = {});
