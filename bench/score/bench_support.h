// What the modes of bench_score_update share: the clock, the statistics of the samples, the
// printed lines, the command line, and the one click that every mode times.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <stdexcept>
#include <utility>
#include <vector>

namespace scorebench {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to);

// Thrown when the benchmark itself cannot run (exit status 2).
class BenchError : public std::runtime_error {
public:
    explicit BenchError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

struct Stats {
    double median = 0;
    double p90 = 0;
    double min = 0;
    double max = 0;
};

// The median, and the 90th percentile by the nearest-rank method.
Stats statsOf(std::vector<double> samples);

// A time in ms as the figures show it, to two decimals.
QString ms(double value);

// One line on stdout, flushed at once.
void print(const QString& text);

// Options -x VALUE, flags, and one optional directory.
struct Options {
    std::vector<std::pair<QString, QString>> values;
    QStringList flags;
    QString directory;

    bool has(const QString& flag) const { return flags.contains(flag); }

    QString value(const QString& name, const QString& fallback) const {
        for (const auto& [key, value] : values)
            if (key == name)
                return value;
        return fallback;
    }
};

// The arguments from index `from` on: `names` take a value, `flags` do not.
Options parseOptions(const QStringList& args, qsizetype from, const QStringList& names,
                     const QStringList& flags = {});

// A number of 1 or more, or a BenchError that names `what`.
int positive(const QString& text, const QString& what);

// One click on "a.txt" in the working directory; what it gives the window is not needed here.
void update(double points1, double points2);

} // namespace scorebench
