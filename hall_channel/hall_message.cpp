/*
 * Turns each hall message into one compact JSON object and reads such objects back. Encoding
 * visits the variant with MessageObject, one helper for each structure; decoding parses the line,
 * picks the kind by its "type" in message(), and reads every field through small checkers that
 * throw NotAMessage at the first field that is wrong. Only decodeHallMessage catches it, turning
 * it into nothing and a reason, so a bad line never yields half a message. Caps on lengths and
 * counts bound what one line can make the reader build.
 */
#include "hall_channel/hall_message.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace kit {
namespace {

// Far above what any form has: its names, texts and controls.
constexpr qsizetype longestName = 64;
// Also caps the folder and the host's screen name, which are read as texts of this length.
constexpr qsizetype longestText = 4096;
// Caps every list read through list(), the overlays and the glows as well as the controls.
constexpr qsizetype mostControls = 512;

// A line that is not a message: why, in English.
struct NotAMessage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Written as [x, y, width, height], the order rect() reads back.
QJsonArray rectArray(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

QJsonObject controlObject(const ControlState& control) {
    // An invalid colour goes out as an empty text, which colour() reads back as an invalid QColor;
    // a valid one as #AARRGGBB, the only form the decoder takes.
    return {{u"name"_s, control.name},
            {u"text"_s, control.text},
            {u"colour"_s,
             control.textColour.isValid() ? control.textColour.name(QColor::HexArgb) : QString()},
            {u"visible"_s, control.visible}};
}

QJsonObject boardObject(const HallBoard& board) {
    QJsonArray controls;
    for (const ControlState& control : board.state)
        controls.append(controlObject(control));
    QJsonArray overlays;
    // The map becomes a list of objects that each carry their name; reading it back into a map, a
    // name given twice keeps the last.
    for (const auto& [name, overlay] : board.overlays)
        overlays.append(QJsonObject{{u"name"_s, name},
                                    {u"text"_s, overlay.text},
                                    {u"spoken"_s, overlay.spoken},
                                    {u"colour"_s, qint64(overlay.colour)}});
    QJsonObject glows;
    for (const auto& [name, glow] : board.glows)
        glows.insert(name, glowName(glow));
    return {{u"type"_s, u"board"_s},
            {u"program"_s, board.program},
            {u"folder"_s, board.folder},
            {u"hostScreen"_s, board.hostScreen},
            {u"hostFrame"_s, rectArray(board.hostFrame)},
            {u"hostInside"_s, rectArray(board.hostInside)},
            {u"controls"_s, controls},
            {u"overlays"_s, overlays},
            {u"glows"_s, glows}};
}

QJsonObject kindOnly(const QString& type) {
    return {{u"type"_s, type}};
}

// Each kind of message as its JSON object.
struct MessageObject {
    QJsonObject operator()(const HallBoard& board) const { return boardObject(board); }
    QJsonObject operator()(const HallAir& air) const {
        return {{u"type"_s, u"air"_s}, {u"on"_s, air.on}};
    }
    QJsonObject operator()(const HallClose&) const { return kindOnly(u"close"_s); }
    QJsonObject operator()(const HallClosing&) const { return kindOnly(u"closing"_s); }
    QJsonObject operator()(const HallUp&) const { return kindOnly(u"up"_s); }
};

// QJsonObject::value returns by value, so the caller's holder keeps it alive for the reference
// returned; a missing key gives Undefined, which fails the type check.
const QJsonValue& field(const QJsonObject& object, const QString& key, QJsonValue::Type type,
                        QJsonValue& holder) {
    holder = object.value(key);
    if (holder.type() != type)
        throw NotAMessage("the field \"" + key.toStdString() + "\" is missing or of another type");
    return holder;
}

QString text(const QJsonObject& object, const QString& key, qsizetype longest) {
    QJsonValue holder;
    const QString value = field(object, key, QJsonValue::String, holder).toString();
    // The length counts UTF-16 code units.
    if (value.size() > longest)
        throw NotAMessage("the text \"" + key.toStdString() + "\" is too long");
    return value;
}

bool flag(const QJsonObject& object, const QString& key) {
    QJsonValue holder;
    return field(object, key, QJsonValue::Bool, holder).toBool();
}

QJsonArray list(const QJsonObject& object, const QString& key) {
    QJsonValue holder;
    const QJsonArray value = field(object, key, QJsonValue::Array, holder).toArray();
    if (value.size() > mostControls)
        throw NotAMessage("the list \"" + key.toStdString() + "\" is too long");
    return value;
}

QJsonObject element(const QJsonValue& value) {
    if (!value.isObject())
        throw NotAMessage("an element of a list is not an object");
    return value.toObject();
}

// A whole number that a double holds exactly, within [least, most].
qint64 whole(const QJsonValue& value, qint64 least, qint64 most) {
    const double number = value.toDouble();
    // The range test is written negated so that a NaN fails it too; it runs before the cast, so
    // the cast is always in range. 2.5 fails the last test, since qint64(2.5) is 2.
    if (!value.isDouble() || !(number >= double(least) && number <= double(most)) ||
        number != double(qint64(number)))
        throw NotAMessage("a number is not whole or out of range");
    return qint64(number);
}

QRect rect(const QJsonObject& object, const QString& key) {
    const QJsonArray numbers = list(object, key);
    if (numbers.size() != 4)
        throw NotAMessage("a rectangle is not four numbers");
    // 1 << 20 is 1048576; width and height may not be negative.
    constexpr qint64 far = 1 << 20; // far beyond any desktop
    return QRect(int(whole(numbers[0], -far, far)), int(whole(numbers[1], -far, far)),
                 int(whole(numbers[2], 0, far)), int(whole(numbers[3], 0, far)));
}

QColor colour(const QString& name) {
    if (name.isEmpty())
        return {};
    // Exactly the form the encoder writes: QColor also takes 12 bits a channel, which would not
    // come out as it went in.
    static const QRegularExpression argb(u"^#[0-9A-Fa-f]{8}$"_s);
    // "#FF336699" passes, "#336699" does not.
    if (!argb.match(name).hasMatch())
        throw NotAMessage("a colour is not #AARRGGBB");
    return QColor::fromString(name);
}

ControlState control(const QJsonObject& object) {
    // The braced list is evaluated in order, so a wrong name is reported before a wrong text.
    return {.name = text(object, u"name"_s, longestName),
            .text = text(object, u"text"_s, longestText),
            .textColour = colour(text(object, u"colour"_s, longestName)),
            .visible = flag(object, u"visible"_s)};
}

HallBoard board(const QJsonObject& object) {
    HallBoard board{.program = text(object, u"program"_s, longestName),
                    .folder = text(object, u"folder"_s, longestText),
                    .hostScreen = text(object, u"hostScreen"_s, longestText),
                    .hostFrame = rect(object, u"hostFrame"_s),
                    .hostInside = rect(object, u"hostInside"_s),
                    .state = {},
                    .overlays = {},
                    .glows = {}};
    for (const QJsonValue& value : list(object, u"controls"_s))
        board.state.push_back(control(element(value)));
    for (const QJsonValue& value : list(object, u"overlays"_s)) {
        const QJsonObject overlay = element(value);
        QJsonValue holder;
        // The name is read and checked before the overlay's other fields.
        board.overlays[text(overlay, u"name"_s, longestName)] = {
            .text = text(overlay, u"text"_s, longestText),
            .spoken = text(overlay, u"spoken"_s, longestText),
            .colour = BgrColour(
                whole(field(overlay, u"colour"_s, QJsonValue::Double, holder), 0, 0xFFFFFFFFll))};
    }
    QJsonValue holder;
    const QJsonObject glows = field(object, u"glows"_s, QJsonValue::Object, holder).toObject();
    if (glows.size() > mostControls)
        throw NotAMessage("the glows are too many");
    for (auto glow = glows.begin(); glow != glows.end(); ++glow) {
        if (glow.key().size() > longestName)
            throw NotAMessage("the name of a glowing control is too long");
        // A value that is not a string counts as an unknown glow, as does a string glowNamed does
        // not know.
        const std::optional<Glow> named =
            glow.value().isString() ? glowNamed(glow.value().toString()) : std::nullopt;
        if (!named)
            throw NotAMessage("an unknown glow");
        board.glows[glow.key()] = *named;
    }
    return board;
}

HallMessage message(const QJsonObject& object) {
    const QString type = text(object, u"type"_s, longestName);
    // The type is checked before any other field, so an unknown kind is reported as such.
    if (type == u"board"_s)
        return board(object);
    if (type == u"air"_s)
        return HallAir{.on = flag(object, u"on"_s)};
    if (type == u"close"_s)
        return HallClose{};
    if (type == u"closing"_s)
        return HallClosing{};
    if (type == u"up"_s)
        return HallUp{};
    throw NotAMessage("an unknown kind of message");
}

} // namespace

QByteArray encodeHallMessage(const HallMessage& message) {
    return QJsonDocument(std::visit(MessageObject{}, message)).toJson(QJsonDocument::Compact);
}

std::optional<HallMessage> decodeHallMessage(QByteArrayView line, QString* why) {
    try {
        // Checked before parsing, so a line this long is never handed to the parser.
        if (line.size() > longestHallLine)
            throw NotAMessage("the line is too long");
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
        // A valid JSON array, string or number at the top is not a message either.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            throw NotAMessage("not a JSON object");
        return message(document.object());
    } catch (const NotAMessage& error) {
        // The reason is written only where the caller asked for it.
        if (why)
            *why = QString::fromStdString(error.what());
        return std::nullopt;
    }
}

} // namespace kit
