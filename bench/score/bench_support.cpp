/*
 * Helpers that every mode of the benchmark uses. They measure a steady-clock interval in ms and
 * reduce a copy of the samples to order statistics. They also format times, print flushed lines
 * and parse the arguments after the mode name, throwing BenchError on any argument they do not
 * know. update() performs the single click that the modes time.
 */
#include "bench_support.h"

#include "totals/score_cycle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace scorebench {

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Takes the samples by value, so sorting leaves the caller's vector untouched; an empty vector
// gives all four figures as 0.
Stats statsOf(std::vector<double> samples) {
    if (samples.empty())
        return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    Stats stats;
    // Sorted {1,2,3,4} gives (2+3)/2 = 2.5; sorted {1,2,3,4,5} gives samples[2] = 3.
    stats.median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    // Nearest rank is ceil(0.9·n), counted from 1: n = 200 gives rank 180, so samples[179]; n = 3
    // gives ceil(2.7) = 3, the maximum.
    const auto rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(n)));
    stats.p90 = samples[std::max<std::size_t>(rank, 1) - 1];
    stats.min = samples.front();
    stats.max = samples.back();
    return stats;
}

QString ms(double value) {
    return QString::number(value, 'f', 2);
}

void print(const QString& text) {
    std::fputs(qPrintable(text), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Flags are matched before names, and only the first bare argument becomes the directory. A second
// bare argument, an unknown option, or a name with no value after it throws.
Options parseOptions(const QStringList& args, qsizetype from, const QStringList& names,
                     const QStringList& flags) {
    Options options;
    for (qsizetype i = from; i < args.size(); ++i) {
        if (flags.contains(args[i])) {
            options.flags.append(args[i]);
        } else if (names.contains(args[i]) && i + 1 < args.size()) {
            options.values.emplace_back(args[i], args[i + 1]);
            ++i;
        } else if (!args[i].startsWith(u'-') && options.directory.isEmpty()) {
            options.directory = args[i];
        } else {
            throw BenchError(u"unknown argument %1"_s.arg(args[i]));
        }
    }
    return options;
}

int positive(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 1)
        throw BenchError(u"%1 must be a positive number, not %2"_s.arg(what, text));
    return value;
}

void update(double points1, double points2) {
    // Both callbacks return the captured points, so each click adds the same two amounts.
    totals::runUpdateCycle([=] { return points1; }, [=] { return points2; });
}

} // namespace scorebench
