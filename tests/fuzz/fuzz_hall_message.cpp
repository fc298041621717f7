// The hall's reader of the channel on any bytes, as a program that went wrong might send them:
// never a crash, and whatever it takes for a message goes out again as the same message.
#include "fuzz_input.h"
#include "hall_channel/hall_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const QByteArray line = input.rest();
    QString why;
    const auto message = kit::decodeHallMessage(line, &why);
    if (!message) {
        if (why.isEmpty())
            fuzz::broken("a line refused without a reason");
        return 0;
    }
    const auto again = kit::decodeHallMessage(kit::encodeHallMessage(*message), &why);
    if (!again || !(*again == *message))
        fuzz::broken("a message does not come out as it went in");
    return 0;
}
