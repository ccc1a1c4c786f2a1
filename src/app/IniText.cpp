#include "app/IniText.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
bool sameIniValue(const QVariant& meant, const QVariant& read)
{
    if (meant == read)
        return true;
    const int type = meant.typeId();
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList || read.typeId() == QMetaType::QStringList)
        return meant.toStringList() == read.toStringList();
    if (type == QMetaType::QByteArray)
        return meant.toByteArray() == read.toByteArray();
    return meant.toString() == read.toString();
}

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
        // A digit after a "\x" escape would be read as part of it.
        if (escapeNextIfDigit && isHexDigit(char16_t(ch))) {
            out += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && encoded)) {
                out += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (!encoded) {
                // The encoder keeps the first half of a surrogate pair until the second.
                out += QByteArray(toUtf8(QStringView(&qch, 1)));
            } else {
                out += char(ch);
            }
        }
    }
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.at(out.size() - 1) == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A value as the settings turn it into text before escaping: texts, numbers and truth values
// as their text (with a leading '@' doubled), byte arrays, rectangles, sizes and points in
// their own forms, anything else streamed into "@Variant(...)" (a date and time into
// "@DateTime(...)").
QString variantText(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(bytes.constData(), bytes.size()) + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        return text;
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
        break;
    }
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

// White space between lines, and the bytes that end, join or split a line.
bool isLineSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool endsOrSplitsLine(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

// One line of a text: where it starts after the white space and comments before it, how long
// it is, and where its first '=' outside quotes stands (-1 when it has none).
struct IniLine
{
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
};

// The next line from pos on, and pos moved past it; false when only white space and comments
// are left (line.start then stands at the end). A line ends at a line end or a ';' outside
// quotes; a backslash takes the byte after it (and a line end of two bytes) into the line; a
// ';' that starts a line starts a comment up to the line's end.
bool nextLine(QByteArrayView data, qsizetype& pos, IniLine& line)
{
    const qsizetype size = data.size();
    bool quoted = false;
    line.equals = -1;
    qsizetype start = pos;
    while (start < size && isLineSpace(data[start]))
        ++start;
    qsizetype i = start;
    bool ended = false;
    while (!ended && i < size) {
        while (i < size && !endsOrSplitsLine(data[i]))
            ++i;
        if (i == size)
            break;
        const char ch = data[i++];
        switch (ch) {
        case '=':
            if (!quoted && line.equals < 0)
                line.equals = i - 1;
            break;
        case '\n':
        case '\r':
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                ended = true;
            }
            break;
        case '\\':
            if (i < size) {
                const char next = data[i++];
                if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
            break;
        case '"':
            quoted = !quoted;
            break;
        default: // ';'
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isLineSpace(data[i]))
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                ended = true;
            }
            break;
        }
    }
    pos = i;
    line.start = start;
    line.length = i - start;
    return line.length > 0;
}

int hexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// A section or key name as written (UTF-8), with its escapes undone: '\' is '/', "%XX" and
// "%UXXXX" the character of that code (anything else after a '%' leaves the '%' as it is),
// appended to name.
void appendUnescapedKey(QByteArrayView key, QString& name)
{
    if (!key.contains('%') && !key.contains('\\')) {
        name += QString::fromUtf8(key);
        return;
    }
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    name.reserve(name.size() + size);
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded.at(i);
        if (ch == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == size - 1) {
            name += ch;
            ++i;
            continue;
        }
        const bool wide = decoded.at(i + 1) == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code = first + digits <= size ? QStringView(decoded).mid(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
}

// Drops the spaces and tabs at the end of text from index from on.
void chopTrailingSpaces(QString& text, qsizetype from)
{
    qsizetype end = text.size();
    while (end > from && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    text.truncate(end);
}

// A value as written, with its quotes and escapes undone: true with its items when it is a
// list (a ',' outside quotes), false with its text when it is not. Spaces and tabs at either
// end of an item fall away unless quoted or escaped; a backslash before a line end joins the
// lines; "\x" takes hexadecimal digits, a backslash and an octal digit octal ones; an unknown
// escape drops the character; bytes are UTF-8.
bool unescapeValue(QByteArrayView raw, QString& text, QStringList& items)
{
    enum class State
    {
        SkipSpaces,
        Normal,
        Hex,
        Octal,
        End
    };
    const qsizetype size = raw.size();
    bool isList = false;
    bool inQuotes = false;
    bool itemQuoted = false;
    char16_t code = 0;
    qsizetype i = 0;
    qsizetype chopFrom = 0;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    State state = State::SkipSpaces;
    while (state != State::End) {
        switch (state) {
        case State::SkipSpaces:
            while (i < size && (raw[i] == ' ' || raw[i] == '\t'))
                ++i;
            state = State::Normal;
            break;
        case State::Normal: {
            chopFrom = text.size();
            State next = State::End;
            bool chop = true;
            while (next == State::End && i < size) {
                const char ch = raw[i];
                if (ch == '\\') {
                    ++i;
                    if (i >= size) {
                        chop = false;
                        break;
                    }
                    const char escaped = raw[i++];
                    char16_t plain = 0;
                    switch (escaped) {
                    case 'a':
                        plain = u'\a';
                        break;
                    case 'b':
                        plain = u'\b';
                        break;
                    case 'f':
                        plain = u'\f';
                        break;
                    case 'n':
                        plain = u'\n';
                        break;
                    case 'r':
                        plain = u'\r';
                        break;
                    case 't':
                        plain = u'\t';
                        break;
                    case 'v':
                        plain = u'\v';
                        break;
                    case '"':
                    case '?':
                    case '\'':
                    case '\\':
                        plain = char16_t(escaped);
                        break;
                    default:
                        break;
                    }
                    if (plain != 0) {
                        text += QChar(plain);
                        next = State::Normal;
                    } else if (escaped == 'x') {
                        code = 0;
                        if (i >= size) {
                            chop = false;
                            break;
                        }
                        if (hexValue(raw[i]) >= 0)
                            next = State::Hex;
                        else
                            chopFrom = text.size();
                    } else if (escaped >= '0' && escaped <= '7') {
                        code = char16_t(escaped - '0');
                        next = State::Octal;
                    } else {
                        if ((escaped == '\n' || escaped == '\r') && i < size && (raw[i] == '\n' || raw[i] == '\r') &&
                            raw[i] != escaped)
                            ++i;
                        chopFrom = text.size();
                    }
                } else if (ch == '"') {
                    ++i;
                    itemQuoted = true;
                    inQuotes = !inQuotes;
                    if (!inQuotes)
                        next = State::SkipSpaces;
                } else if (ch == ',' && !inQuotes) {
                    if (!itemQuoted)
                        chopTrailingSpaces(text, chopFrom);
                    if (!isList) {
                        isList = true;
                        items.clear();
                    }
                    items.append(text);
                    text.clear();
                    itemQuoted = false;
                    ++i;
                    next = State::SkipSpaces;
                } else {
                    qsizetype j = i + 1;
                    while (j < size && raw[j] != '\\' && raw[j] != '"' && raw[j] != ',')
                        ++j;
                    text += fromUtf8(raw.sliced(i, j - i));
                    i = j;
                }
            }
            if (next == State::End && chop && !itemQuoted)
                chopTrailingSpaces(text, chopFrom);
            state = next;
            break;
        }
        case State::Hex:
        case State::Octal: {
            const int digit = i < size ? (state == State::Hex ? hexValue(raw[i])
                                                              : (raw[i] >= '0' && raw[i] <= '7' ? raw[i] - '0' : -1))
                                       : -1;
            if (digit >= 0) {
                code = char16_t((code << (state == State::Hex ? 4 : 3)) + digit);
                ++i;
            } else {
                text += QChar(code);
                state = i < size ? State::Normal : State::End;
            }
            break;
        }
        case State::End:
            break;
        }
    }
    if (isList)
        items.append(text);
    return isList;
}

// The words between "(" at open and the closing ")" of an encoded form, split at each space.
QStringList formArguments(const QString& text, qsizetype open)
{
    QStringList words;
    QString word;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u')') {
            words.append(word);
        } else if (ch == u' ') {
            words.append(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    return words;
}

// A value's text as a value: the encoded forms ("@Invalid()", "@ByteArray(...)",
// "@String(...)", "@Variant(...)" and "@DateTime(...)" streamed, "@Rect(...)", "@Size(...)",
// "@Point(...)") as what they encode, a leading "@@" as one '@', anything else as text.
QVariant valueOfText(const QString& text)
{
    if (!text.startsWith(u'@'))
        return text;
    if (text.endsWith(u')')) {
        if (text.startsWith(QLatin1String("@ByteArray(")))
            return QStringView(text).sliced(11).chopped(1).toLatin1();
        if (text.startsWith(QLatin1String("@String(")))
            return QStringView(text).sliced(8).chopped(1).toString();
        const bool dateTime = text.startsWith(QLatin1String("@DateTime("));
        if (dateTime || text.startsWith(QLatin1String("@Variant("))) {
            QByteArray bytes = QStringView(text).sliced(dateTime ? 10 : 9).toLatin1();
            QDataStream stream(&bytes, QIODevice::ReadOnly);
            stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            QVariant value;
            stream >> value;
            return value;
        }
        if (text.startsWith(QLatin1String("@Rect("))) {
            const QStringList args = formArguments(text, 5);
            if (args.size() == 4)
                return QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
        } else if (text.startsWith(QLatin1String("@Size("))) {
            const QStringList args = formArguments(text, 5);
            if (args.size() == 2)
                return QSize(args[0].toInt(), args[1].toInt());
        } else if (text.startsWith(QLatin1String("@Point("))) {
            const QStringList args = formArguments(text, 6);
            if (args.size() == 2)
                return QPoint(args[0].toInt(), args[1].toInt());
        } else if (text == QLatin1String("@Invalid()")) {
            return QVariant();
        }
    }
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    return text;
}

// A list's items as a value: a list of texts (a leading "@@" as one '@'), or, once any item
// begins with a single '@', a list of each item's value.
QVariant valueOfItems(const QStringList& items)
{
    QStringList texts = items;
    for (QString& item : texts) {
        if (!item.startsWith(u'@'))
            continue;
        if (item.size() < 2 || item.at(1) != u'@') {
            QVariantList values;
            values.reserve(items.size());
            for (const QString& each : items)
                values.append(valueOfText(each));
            return values;
        }
        item.remove(0, 1);
    }
    return texts;
}

// A key without empty parts: no '/' at either end, none doubled.
QString normalizedKey(const QString& key)
{
    QString normal;
    normal.reserve(key.size());
    for (const QChar ch : key) {
        if (ch == u'/' && (normal.isEmpty() || normal.endsWith(u'/')))
            continue;
        normal += ch;
    }
    if (normal.endsWith(u'/'))
        normal.chop(1);
    return normal;
}

bool isNormalizedKey(const QString& key)
{
    return !key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(QLatin1String("//"));
}

// The values of an ini text, as the settings give them by key (keys "Group/Key"); false with
// the reason in why when a part of it could not be read (the rest is still read).
bool parseIni(QByteArrayView data, QVariantMap* values, QString* why)
{
    values->clear();
    QString fault;
    if (data.startsWith("\xef\xbb\xbf"))
        data = data.sliced(3);

    // First the text of each section, by its name ("" for [General], else the name and a '/');
    // the parts of a section that stands more than once are joined by a line end.
    QMap<QString, QByteArray> sections;
    QString section;
    qsizetype sectionStart = 0;
    qsizetype pos = 0;
    IniLine line;
    const auto takeSection = [&](qsizetype end) {
        QByteArray& text = sections[section];
        if (!text.isEmpty())
            text += '\n';
        text += data.sliced(sectionStart, end - sectionStart);
    };
    while (nextLine(data, pos, line)) {
        const QByteArrayView text = data.sliced(line.start, line.length);
        if (!text.startsWith('['))
            continue;
        takeSection(line.start);
        qsizetype close = text.indexOf(']');
        if (close < 0) {
            if (fault.isEmpty())
                fault = QStringLiteral("a section's name has no closing ']'");
            close = text.size();
        }
        const QByteArrayView name = text.sliced(1, close - 1).trimmed();
        section.clear();
        if (name.compare("general", Qt::CaseInsensitive) != 0) {
            if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1));
            else
                appendUnescapedKey(name, section);
            section += u'/';
        }
        sectionStart = pos;
    }
    takeSection(line.start);

    // Then each section's keys, sections in the order of their names: a key read again takes
    // the later value.
    QVariantMap read;
    QStringList items;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        const QByteArray& text = it.value();
        qsizetype at = 0;
        IniLine keyLine;
        while (nextLine(text, at, keyLine)) {
            const QByteArrayView whole = QByteArrayView(text).sliced(keyLine.start, keyLine.length);
            if (keyLine.equals < 0) {
                if (!whole.startsWith(';') && fault.isEmpty())
                    fault = QStringLiteral("a line holds no '='");
                continue;
            }
            const qsizetype equals = keyLine.equals - keyLine.start;
            QString key = it.key();
            appendUnescapedKey(whole.first(equals).trimmed(), key);
            QString valueText;
            const QByteArrayView raw = whole.sliced(equals + 1);
            valueText.reserve(raw.size());
            read.insert(key, unescapeValue(raw, valueText, items) ? valueOfItems(items) : valueOfText(valueText));
        }
    }

    // A key the text names with empty parts gives the value of the key without them, as the
    // settings look keys up; an empty key gives none.
    const auto lookedUpElsewhere = [](const QString& key) { return key.isEmpty() || !isNormalizedKey(key); };
    QStringList elsewhere;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        if (lookedUpElsewhere(it.key()))
            elsewhere.append(it.key());
    }
    if (!elsewhere.isEmpty()) {
        const QVariantMap byName = read;
        for (const QString& key : std::as_const(elsewhere))
            read.insert(key, key.isEmpty() ? QVariant() : byName.value(normalizedKey(key)));
    }
    *values = std::move(read);

    if (fault.isEmpty())
        return true;
    if (why)
        *why = QStringLiteral("the text is not an ini text as the settings read it: ") + fault;
    return false;
}

// The whole of the file open as fd, read from its start; false with the reason in why when
// it could not be read.
bool readWhole(int fd, QByteArray* bytes, QString* why)
{
    bytes->clear();
    struct stat status
    {};
    if (::fstat(fd, &status) == 0 && status.st_size > 0)
        bytes->reserve(qsizetype(status.st_size) + 1);
    char chunk[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            if (why)
                *why = qt_error_string(errno);
            return false;
        }
        if (got == 0)
            return true;
        bytes->append(chunk, got);
        offset += got;
    }
}
} // namespace

QByteArray IniText::text(const QVariantMap& values)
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
        QByteArray head;
        appendEscapedKey(section.key(), head);
        if (head.isEmpty())
            head = "[General]";
        else if (head.compare("general", Qt::CaseInsensitive) == 0)
            head = "[%General]";
        else
            head = '[' + head + ']';
        if (section != sections.cbegin())
            out += '\n';
        out += head;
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

bool IniText::make(const QVariantMap& values, QByteArray* text, QString* why)
{
    QByteArray made = IniText::text(values);
    QVariantMap back;
    if (!readText(made, &back, why))
        return false;
    if (!same(values, back)) {
        if (why)
            *why = QStringLiteral("the text made does not read back as the values");
        return false;
    }
    *text = std::move(made);
    return true;
}

bool IniText::read(int fd, QVariantMap* values)
{
    values->clear();
    QByteArray bytes;
    if (!readWhole(fd, &bytes, nullptr))
        return false;
    parseIni(bytes, values, nullptr);
    return true;
}

IniText::FileRead IniText::readFile(const QString& path, QVariantMap* values, QString* why, QByteArray* bytes)
{
    values->clear();
    if (bytes)
        bytes->clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return FileRead::Missing;
        if (why)
            *why = qt_error_string(error);
        return FileRead::Unreadable;
    }
    QByteArray text;
    const bool whole = readWhole(fd, &text, why);
    ::close(fd);
    if (!whole)
        return FileRead::Unreadable;
    parseIni(text, values, nullptr);
    if (bytes)
        *bytes = std::move(text);
    return FileRead::Read;
}

bool IniText::readText(const QByteArray& text, QVariantMap* values, QString* why)
{
    return parseIni(text, values, why);
}

bool IniText::same(const QVariantMap& meant, const QVariantMap& read)
{
    if (meant.size() != read.size())
        return false;
    for (auto it = meant.cbegin(); it != meant.cend(); ++it) {
        const auto found = read.constFind(it.key());
        if (found == read.cend() || !sameIniValue(it.value(), found.value()))
            return false;
    }
    return true;
}
