#include "app/IniTextWriter.h"

#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringEncoder>

#include <utility>

namespace {
bool isAsciiLetterOrDigit(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
}

bool isHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

char hexUpper(uint digit)
{
    return "0123456789ABCDEF"[digit & 0xF];
}

// A section or key name: letters, digits, '_', '-' and '.' stand as they are, '/' becomes
// '\', any other character "%XX" (up to U+00FF) or "%UXXXX".
void appendEscapedKey(QStringView key, QByteArray& out)
{
    for (const QChar qch : key) {
        uint ch = qch.unicode();
        if (ch == '/') {
            out += '\\';
        } else if (isAsciiLetterOrDigit(char16_t(ch)) || ch == '_' || ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hexUpper(ch / 16);
            out += hexUpper(ch % 16);
        } else {
            out += "%U";
            char digits[4];
            for (int i = 3; i >= 0; --i) {
                digits[i] = hexUpper(ch % 16);
                ch >>= 4;
            }
            out.append(digits, 4);
        }
    }
}

// The escape a value's NUL, control character with a letter of its own, quote or backslash
// is written as; nullptr for any other character.
const char* namedEscape(uint ch)
{
    switch (ch) {
    case '\0':
        return "\\0";
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\v':
        return "\\v";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

// A value's text: control characters, quotes and backslashes escaped, other characters in
// UTF-8 (the encoded forms, whose characters stand for bytes, in "\x" escapes from 0x7F up),
// and the whole in quotes when it holds ';', ',' or '=' or begins or ends in a space.
void appendEscapedString(const QString& text, QByteArray& out)
{
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    const bool encoded = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant(")) ||
                         text.startsWith(QLatin1String("@DateTime("));
    const qsizetype start = out.size();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qch : text) {
        const uint ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        // A digit after a "\x" escape (or "\0") would be read as part of it.
        if (escapeNextIfDigit && isHexDigit(char16_t(ch))) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        if (const char* escape = namedEscape(ch)) {
            out += escape;
            escapeNextIfDigit = ch == '\0';
        } else if (ch <= 0x1F || (ch >= 0x7F && encoded)) {
            out += "\\x" + QByteArray::number(ch, 16);
            escapeNextIfDigit = true;
        } else if (!encoded) {
            // The encoder keeps the first half of a surrogate pair until the second.
            out += QByteArray(toUtf8(QStringView(&qch, 1)));
        } else {
            out += char(ch);
        }
    }
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A value streamed into "@Variant(...)" (a date and time into "@DateTime(...)").
QString streamedText(const QVariant& value)
{
    const bool dateTime = value.userType() == QMetaType::QDateTime;
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
        stream << value;
    }
    return QLatin1String(dateTime ? "@DateTime(" : "@Variant(") + QLatin1String(bytes.constData(), bytes.size()) +
           QLatin1Char(')');
}

// A value as the settings turn it into text before escaping: texts, numbers and truth values
// as their text (with a leading '@' doubled), byte arrays, rectangles, sizes and points in
// their own forms, anything else streamed.
QString variantText(const QVariant& value)
{
    if (IniTextWriter::writtenAsText(value.metaType().id())) {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
    }
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default:
        return streamedText(value);
    }
}

// A list of texts, or of values of one element other than one: its elements' texts separated
// by ", ", an empty one as "@Invalid()". Any other value is one text.
void appendEscapedValue(const QVariant& value, QByteArray& out)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1)) {
        const QVariantList items = value.toList();
        if (items.isEmpty()) {
            out += "@Invalid()";
            return;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i != 0)
                out += ", ";
            appendEscapedString(variantText(items.at(i)), out);
        }
        return;
    }
    appendEscapedString(variantText(value), out);
}

// A section's line: "[General]" for the keys outside every group, "[%General]" for a group
// the settings would otherwise read back as those.
QByteArray sectionHead(const QString& section)
{
    QByteArray head;
    appendEscapedKey(section, head);
    if (head.isEmpty())
        return "[General]";
    if (head.compare("general", Qt::CaseInsensitive) == 0)
        return "[%General]";
    return '[' + head + ']';
}
} // namespace

bool IniTextWriter::writtenAsText(int type)
{
    switch (type) {
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QByteArray IniTextWriter::valueText(const QVariant& value)
{
    QByteArray out;
    appendEscapedValue(value, out);
    return out;
}

QByteArray IniTextWriter::text(const QVariantMap& values)
{
    // A key's section is its name up to the first '/', the rest its name in the section; keys
    // without one stand in [General]. The map gives each section's keys in name order.
    QMap<QString, QList<std::pair<QStringView, const QVariant*>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString& key = it.key();
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : key.left(slash);
        const QStringView name = slash < 0 ? QStringView(key) : QStringView(key).mid(slash + 1);
        sections[section].append({name, &it.value()});
    }
    QByteArray out;
    for (auto section = sections.cbegin(); section != sections.cend(); ++section) {
        if (section != sections.cbegin())
            out += '\n';
        out += sectionHead(section.key());
        out += '\n';
        for (const auto& [name, value] : section.value()) {
            appendEscapedKey(name, out);
            out += '=';
            appendEscapedValue(*value, out);
            out += '\n';
        }
    }
    return out;
}
