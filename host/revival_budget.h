#pragma once

#include <chrono>
#include <deque>

namespace kit {

// How often a program starts again a hall's screen that keeps dying: at most `most` times
// within any `span`. A hall that dies once more within it is taken to crash at once, and is left
// be rather than started again for ever.
class RevivalBudget {
public:
    RevivalBudget(int most, std::chrono::milliseconds span);

    // A revival asked for at `now`, a steady clock's time: whether it may be; one that may is
    // counted, one that may not is not.
    bool spend(std::chrono::milliseconds now);

private:
    int m_most;
    std::chrono::milliseconds m_span;
    std::deque<std::chrono::milliseconds>
        m_spent; // the revivals within the last span, oldest first
};

} // namespace kit
