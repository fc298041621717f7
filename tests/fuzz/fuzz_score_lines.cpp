// The reader of the running score file on any bytes, whole or cut off: two lines within the
// longest allowed, or a refusal with a message.
#include "fuzz_input.h"
#include "messages/kit_error.h"
#include "totals/score_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const bool wholeFile = input.byte() % 2 == 0;
    const QByteArray start = input.rest();
    try {
        const totals::ScoreLines lines =
            totals::parseScoreLines(start, wholeFile, QStringLiteral("a.txt"));
        for (const QString& line : {lines.first, lines.second})
            if (line.size() > totals::longestScoreLine || line.contains(u'\n'))
                fuzz::broken("a line too long or with a line end in it");
    } catch (const kit::KitError& error) {
        if (error.message().isEmpty())
            fuzz::broken("a refusal without a message");
    }
    return 0;
}
