#pragma once

#include "settings/show_settings.h"

#include <QWidget>

namespace hall {

// What the hall sees while no board is on air: the show's name, and each team's name over its
// total, large, in the kit's colours, as large as the screen allows. A screen reader reads it
// as one picture with all of it in its name.
class TitleCard : public QWidget {
public:
    explicit TitleCard(QWidget* parent = nullptr);

    void setNames(const kit::ShowNames& names);
    // The teams' totals as "a.txt" holds them; empty where there is none to show.
    void setTotals(const QString& total1, const QString& total2);

    const kit::ShowNames& names() const { return m_names; }
    QString total(int team) const { return team == 1 ? m_total1 : m_total2; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tellScreenReader();

    kit::ShowNames m_names;
    QString m_total1;
    QString m_total2;
};

} // namespace hall
