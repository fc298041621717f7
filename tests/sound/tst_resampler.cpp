// Any sound brought to the stream's format (48 kHz stereo) keeps its pitch, its loudness and
// its length, and frequencies the stream cannot carry are filtered out, not folded back.
#include "sound/clip.h"
#include "sound_analysis.h"
#include "test_sounds.h"

#include <QTest>
#include <cmath>

using namespace sound_test;

namespace {

// The middle of a channel, away from the edges where the filter starts and stops.
std::vector<float> middleOf(std::vector<float> samples) {
    const std::size_t edge = samples.size() / 10;
    return {samples.begin() + static_cast<long>(edge), samples.end() - static_cast<long>(edge)};
}

} // namespace

class TestResampler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsPitchLoudnessAndLength_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<std::vector<double>>("frequencies"); // one per channel
        QTest::newRow("22050 Hz mono, 440 Hz") << 22050 << std::vector<double>{440.0};
        QTest::newRow("44100 Hz mono, 1 kHz") << 44100 << std::vector<double>{1000.0};
        QTest::newRow("96000 Hz mono, 440 Hz") << 96000 << std::vector<double>{440.0};
        QTest::newRow("48000 Hz mono, 3 kHz") << 48000 << std::vector<double>{3000.0};
        QTest::newRow("22050 Hz stereo, 440 and 660 Hz")
            << 22050 << std::vector<double>{440.0, 660.0};
        QTest::newRow("44100 Hz stereo, 250 Hz and 5 kHz")
            << 44100 << std::vector<double>{250.0, 5000.0};
        QTest::newRow("96000 Hz stereo, 8 kHz and 100 Hz")
            << 96000 << std::vector<double>{8000.0, 100.0};
    }

    void keepsPitchLoudnessAndLength() {
        QFETCH(int, rate);
        QFETCH(std::vector<double>, frequencies);
        const int channels = static_cast<int>(frequencies.size());
        const kit::Clip clip = kit::toStreamFormat(sines(rate, frequencies, 1.0), channels, rate);
        QCOMPARE(clip.size() % 2, 0u);
        QVERIFY2(std::abs(kit::clipSeconds(clip) - 1.0) < 0.001,
                 qPrintable(QString::number(kit::clipSeconds(clip))));
        for (int side = 0; side < 2; ++side) {
            const double expected = frequencies[channels == 2 ? static_cast<std::size_t>(side) : 0];
            const std::vector<float> middle = middleOf(channelOf(clip, side));
            const double pitch = dominantFrequency(middle, kit::streamRate);
            QVERIFY2(std::abs(pitch - expected) < expected * 0.002,
                     qPrintable(QStringLiteral("side %1: %2 Hz").arg(side).arg(pitch)));
            // A sine of amplitude 0.5 has an RMS of 0.354; the pass band is flat.
            QVERIFY2(std::abs(rms(middle) - 0.5 / std::sqrt(2.0)) < 0.005,
                     qPrintable(QString::number(rms(middle))));
        }
    }

    // A partial above 24 kHz cannot be carried at 48 kHz: it must vanish, not come back as a
    // lower tone (nearest-sample or linear resampling folds 30 kHz back to 18 kHz).
    void filtersOutWhatTheStreamCannotCarry() {
        const kit::Clip clip = kit::toStreamFormat(sines(96000, {30000.0}, 0.5), 1, 96000);
        const double left = rms(middleOf(channelOf(clip, 0)));
        QVERIFY2(decibels(left / (0.5 / std::sqrt(2.0))) < -50.0,
                 qPrintable(QString::number(left)));
    }

    // Six channels are mixed alike into both sides.
    void mixesManyChannelsIntoBothSides() {
        const kit::Clip clip =
            kit::toStreamFormat(sines(48000, {440.0, 440.0, 0.0, 0.0, 0.0, 0.0}, 0.5), 6, 48000);
        QCOMPARE(channelOf(clip, 0), channelOf(clip, 1));
        QVERIFY(std::abs(rms(channelOf(clip, 0)) - 0.5 / std::sqrt(2.0) / 3.0) < 0.002);
    }
};

QTEST_GUILESS_MAIN(TestResampler)
#include "tst_resampler.moc"
