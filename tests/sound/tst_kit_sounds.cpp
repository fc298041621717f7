// The kit's own sounds: short, each at a pitch of its own far from the others', all at one
// loudness, and without a click at either end.
#include "sound/kit_sounds.h"
#include "sound_analysis.h"

#include <QTest>
#include <cmath>

using namespace sound_test;
using kit::Cue;

Q_DECLARE_METATYPE(kit::Cue)

namespace {

// The loudness every kit's sound is made at (make_sounds.cpp): -20 dBFS RMS over the whole.
constexpr double commonLoudness = -20.0;

std::vector<float> leftOf(Cue cue) {
    return channelOf(kit::kitSound(cue), 0);
}

} // namespace

class TestKitSounds : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachIsShortAndAtItsPitch_data() {
        QTest::addColumn<Cue>("cue");
        QTest::addColumn<double>("longest"); // seconds
        QTest::addColumn<double>("pitch");   // Hz, the strongest partial
        QTest::newRow("верно: a chime rising to G6") << Cue::Right << 1.0 << 1568.0;
        QTest::newRow("неверно: a buzzer at 140 Hz") << Cue::Wrong << 1.0 << 140.0;
        QTest::newRow("счёт: two dings of A5") << Cue::Score << 1.0 << 880.0;
        QTest::newRow("время: a horn on E4") << Cue::Time << 2.0 << 329.6;
        QTest::newRow("кнопка: a quick ping of E7") << Cue::Button << 0.5 << 2637.0;
        QTest::newRow("повтор: a double buzz at 215 Hz") << Cue::Repeat << 1.0 << 215.0;
        QTest::newRow("победа: a fanfare ending on C5") << Cue::Win << 3.0 << 523.25;
    }

    void eachIsShortAndAtItsPitch() {
        QFETCH(Cue, cue);
        QFETCH(double, longest);
        QFETCH(double, pitch);
        const kit::Clip clip = kit::kitSound(cue);
        QVERIFY2(kit::clipSeconds(clip) <= longest && kit::clipSeconds(clip) >= 0.3,
                 qPrintable(QString::number(kit::clipSeconds(clip))));
        const double measured = dominantFrequency(leftOf(cue), kit::streamRate);
        QVERIFY2(std::abs(measured - pitch) < pitch * 0.01, qPrintable(QString::number(measured)));
        QCOMPARE(channelOf(clip, 0), channelOf(clip, 1)); // the same on both sides
        qInfo("%s: %.3f s, strongest partial %.1f Hz, %.2f dBFS RMS", qPrintable(kit::cueKey(cue)),
              kit::clipSeconds(clip), measured, decibels(rms(leftOf(cue))));
    }

    // One loudness: the same RMS within 0.1 dB, whatever 16-bit storage did to them.
    void allAtOneLoudness() {
        for (const Cue cue : kit::allCues) {
            const double loudness = decibels(rms(leftOf(cue)));
            QVERIFY2(std::abs(loudness - commonLoudness) < 0.1,
                     qPrintable(QStringLiteral("%1: %2 dB").arg(kit::cueKey(cue)).arg(loudness)));
        }
    }

    // Any two are at least a fifth apart (a ratio of 1.5), so no cue is taken for another.
    void pitchesFarApart() {
        for (const Cue first : kit::allCues)
            for (const Cue second : kit::allCues) {
                if (first >= second)
                    continue;
                const double a = dominantFrequency(leftOf(first), kit::streamRate);
                const double b = dominantFrequency(leftOf(second), kit::streamRate);
                QVERIFY2(std::max(a, b) / std::min(a, b) >= 1.5,
                         qPrintable(QStringLiteral("%1 Hz and %2 Hz").arg(a).arg(b)));
            }
    }

    // Faded in and out: the first and last millisecond are near silence, and no sound reaches
    // full scale.
    void noClickAtTheEnds() {
        for (const Cue cue : kit::allCues) {
            const std::vector<float> left = leftOf(cue);
            const auto edge = static_cast<std::size_t>(kit::streamRate / 1000);
            const std::span<const float> all(left);
            QVERIFY2(decibels(rms(all.first(edge))) < -40.0, qPrintable(kit::cueKey(cue)));
            QVERIFY2(decibels(rms(all.last(edge))) < -40.0, qPrintable(kit::cueKey(cue)));
            QVERIFY(*std::max_element(left.begin(), left.end()) < 0.95f);
        }
    }
};

QTEST_GUILESS_MAIN(TestKitSounds)
#include "tst_kit_sounds.moc"
