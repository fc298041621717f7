/*
 * Grants revivals while fewer than most of the granted ones lie within the last span.
 */
#include "host/revival_budget.h"

namespace kit {

RevivalBudget::RevivalBudget(int most, std::chrono::milliseconds span)
    : m_most(most)
    , m_span(span) {}

bool RevivalBudget::spend(std::chrono::milliseconds now) {
    // One exactly span old has already dropped out.
    while (!m_spent.empty() && now - m_spent.front() >= m_span)
        m_spent.pop_front();
    if (int(m_spent.size()) >= m_most)
        return false;
    m_spent.push_back(now);
    return true;
}

} // namespace kit
