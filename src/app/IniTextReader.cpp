#include "app/IniTextReader.h"

#include "platform/RegularFile.h"

#include <QDataStream>
#include <QIODevice>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace {
// The first piece of a file read for one key: a workspace the program writes is far smaller.
constexpr qint64 kFirstPieceBytes = 64 * 1024;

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

// Past a comment from i on: its line and the white space after it.
qsizetype afterComment(QByteArrayView data, qsizetype i)
{
    const qsizetype size = data.size();
    while (i < size && data[i] != '\n' && data[i] != '\r')
        ++i;
    while (i < size && isLineSpace(data[i]))
        ++i;
    return i;
}

// Past what a backslash before i takes into its line: the byte after it, and a line end of
// two bytes whole.
qsizetype afterEscapedByte(QByteArrayView data, qsizetype i)
{
    const qsizetype size = data.size();
    if (i >= size)
        return i;
    const char next = data[i++];
    if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
        ++i;
    return i;
}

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
        const bool first = i == start + 1;
        switch (ch) {
        case '=':
            if (!quoted && line.equals < 0)
                line.equals = i - 1;
            break;
        case '\\':
            i = afterEscapedByte(data, i);
            break;
        case '"':
            quoted = !quoted;
            break;
        default: // a line end or ';'
            if (first && ch == ';') {
                i = afterComment(data, i);
                start = i;
            } else if (first) {
                ++start;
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

int octalValue(char ch)
{
    return ch >= '0' && ch <= '7' ? ch - '0' : -1;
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

// Where the reading of a value as written stands: the item being read and, in a list, the
// items before it.
struct ValueRead
{
    QByteArrayView raw;
    qsizetype pos = 0;
    QString text;
    QStringList items;
    bool isList = false;
    bool inQuotes = false;
    bool itemQuoted = false; // the item had a quote: no space at its end falls away
    qsizetype keptUpTo = 0;  // no space in text before this index falls away (an escape made it)
    QStringDecoder fromUtf8{QStringDecoder::Utf8};
};

bool atValueEnd(const ValueRead& value)
{
    return value.pos >= value.raw.size();
}

void skipValueSpaces(ValueRead& value)
{
    while (!atValueEnd(value) && (value.raw[value.pos] == ' ' || value.raw[value.pos] == '\t'))
        ++value.pos;
}

// The text read so far stays as it is, spaces at its end included.
void keepTextSoFar(ValueRead& value)
{
    value.keptUpTo = value.text.size();
}

void dropItemsTrailingSpaces(ValueRead& value)
{
    if (!value.itemQuoted)
        chopTrailingSpaces(value.text, value.keptUpTo);
}

// The character an escape of one letter (or a quote, '?' or backslash) stands for; 0 for any
// other.
char16_t unescapedChar(char escaped)
{
    switch (escaped) {
    case 'a':
        return u'\a';
    case 'b':
        return u'\b';
    case 'f':
        return u'\f';
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    case 'v':
        return u'\v';
    case '"':
    case '?':
    case '\'':
    case '\\':
        return char16_t(escaped);
    default:
        return 0;
    }
}

// The character of a "\x" (hexadecimal, shift 4) or octal (shift 3) escape: code, from its
// digits read so far, with as many digits more as stand from pos on.
void takeNumericEscape(ValueRead& value, char16_t code, int shift)
{
    for (;;) {
        const int digit =
            atValueEnd(value) ? -1 : (shift == 4 ? hexValue(value.raw[value.pos]) : octalValue(value.raw[value.pos]));
        if (digit < 0)
            break;
        code = char16_t((code << shift) + digit);
        ++value.pos;
    }
    value.text += QChar(code);
    keepTextSoFar(value);
}

// The escape that starts with the backslash at pos: "\x" takes hexadecimal digits, a
// backslash and an octal digit octal ones, a backslash before a line end joins the lines, an
// unknown escape drops the character. False when the value ends within it (a backslash or a
// "\x" at its very end).
bool takeEscape(ValueRead& value)
{
    ++value.pos;
    if (atValueEnd(value))
        return false;
    const char escaped = value.raw[value.pos++];
    if (const char16_t plain = unescapedChar(escaped)) {
        value.text += QChar(plain);
        keepTextSoFar(value);
    } else if (escaped == 'x') {
        if (atValueEnd(value))
            return false;
        if (hexValue(value.raw[value.pos]) >= 0)
            takeNumericEscape(value, 0, 4);
        else
            keepTextSoFar(value);
    } else if (escaped >= '0' && escaped <= '7') {
        takeNumericEscape(value, char16_t(escaped - '0'), 3);
    } else {
        const bool lineEnd = escaped == '\n' || escaped == '\r';
        if (lineEnd && !atValueEnd(value)) {
            const char next = value.raw[value.pos];
            if ((next == '\n' || next == '\r') && next != escaped)
                ++value.pos;
        }
        keepTextSoFar(value);
    }
    return true;
}

// A '"' at pos: it opens or closes a quote, and the spaces after a closing one fall away.
void takeQuote(ValueRead& value)
{
    ++value.pos;
    value.itemQuoted = true;
    value.inQuotes = !value.inQuotes;
    if (!value.inQuotes) {
        skipValueSpaces(value);
        keepTextSoFar(value);
    }
}

// A ',' outside quotes at pos: the item read so far is the list's next, and the spaces
// around the ',' fall away.
void takeListSeparator(ValueRead& value)
{
    dropItemsTrailingSpaces(value);
    value.isList = true;
    value.items.append(value.text);
    value.text.clear();
    value.itemQuoted = false;
    ++value.pos;
    skipValueSpaces(value);
    keepTextSoFar(value);
}

// The bytes from pos up to the next backslash, quote or ',' as UTF-8 (a character cut by an
// escape is completed by the bytes after it).
void takePlainBytes(ValueRead& value)
{
    qsizetype end = value.pos + 1;
    while (end < value.raw.size() && value.raw[end] != '\\' && value.raw[end] != '"' && value.raw[end] != ',')
        ++end;
    value.text += value.fromUtf8(value.raw.sliced(value.pos, end - value.pos));
    value.pos = end;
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

// A value streamed into "@Variant(...)", or into "@DateTime(...)" with dateTime.
QVariant streamedValue(QStringView bytesAsText, bool dateTime)
{
    QByteArray bytes = bytesAsText.toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
    QVariant value;
    stream >> value;
    return value;
}

// The rectangle, size or point of "@Rect(...)", "@Size(...)" or "@Point(...)", or an invalid
// value when text is none of them whole.
QVariant geometryValue(const QString& text)
{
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
    }
    return QVariant();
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
        if (text.startsWith(QLatin1String("@DateTime(")))
            return streamedValue(QStringView(text).sliced(10), true);
        if (text.startsWith(QLatin1String("@Variant(")))
            return streamedValue(QStringView(text).sliced(9), false);
        if (text == QLatin1String("@Invalid()"))
            return QVariant();
        const QVariant geometry = geometryValue(text);
        if (geometry.isValid())
            return geometry;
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

// A value as written, with its quotes and escapes undone: a list when it holds a ',' outside
// quotes, else one value. Spaces and tabs at either end of an item fall away unless quoted or
// escaped; bytes are UTF-8.
QVariant valueOfWritten(QByteArrayView raw)
{
    ValueRead value;
    value.raw = raw;
    value.text.reserve(raw.size());
    skipValueSpaces(value);
    bool cutShort = false;
    while (!cutShort && !atValueEnd(value)) {
        const char ch = value.raw[value.pos];
        if (ch == '\\')
            cutShort = !takeEscape(value);
        else if (ch == '"')
            takeQuote(value);
        else if (ch == ',' && !value.inQuotes)
            takeListSeparator(value);
        else
            takePlainBytes(value);
    }
    // A value cut short within an escape keeps the spaces before it.
    if (!cutShort)
        dropItemsTrailingSpaces(value);
    if (!value.isList)
        return valueOfText(value.text);
    value.items.append(value.text);
    return valueOfItems(value.items);
}

// The name a section's line gives its keys, from the name between its brackets: none for
// [General] in any case, "General/" for [%General] in any case (as written), else the name
// with its escapes undone and a '/'.
QString sectionPrefix(QByteArrayView name)
{
    QString prefix;
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return prefix;
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        prefix = QString::fromLatin1(name.sliced(1));
    else
        appendUnescapedKey(name, prefix);
    prefix += u'/';
    return prefix;
}

// The text of each section, by the name it gives its keys; the parts of a section that
// stands more than once are joined by a line end. The first fault found goes to fault unless
// it holds one.
QMap<QString, QByteArray> sectionTexts(QByteArrayView data, QString& fault)
{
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
        section = sectionPrefix(text.sliced(1, close - 1).trimmed());
        sectionStart = pos;
    }
    takeSection(line.start);
    return sections;
}

// The values of each section's keys, sections in the order of their names: a key read again
// takes the later value. A line without '=' goes to fault unless it holds one.
QVariantMap sectionValues(const QMap<QString, QByteArray>& sections, QString& fault)
{
    QVariantMap read;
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
            read.insert(key, valueOfWritten(whole.sliced(equals + 1)));
        }
    }
    return read;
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

// A key read with empty parts gives the value of the key without them, as the settings look
// keys up; an empty key gives none.
void lookUpAsTheSettings(QVariantMap& read)
{
    QStringList elsewhere;
    for (auto it = read.cbegin(); it != read.cend(); ++it) {
        if (it.key().isEmpty() || !isNormalizedKey(it.key()))
            elsewhere.append(it.key());
    }
    if (elsewhere.isEmpty())
        return;
    const QVariantMap byName = read;
    for (const QString& key : std::as_const(elsewhere))
        read.insert(key, key.isEmpty() ? QVariant() : byName.value(normalizedKey(key)));
}

// The values of an ini text, as the settings give them by key (keys "Group/Key"); false with
// the reason in why when a part of it could not be read (the rest is still read). A UTF-8
// byte order mark at its start is no part of it.
bool parseIni(QByteArrayView data, QVariantMap* values, QString* why)
{
    values->clear();
    if (data.startsWith("\xef\xbb\xbf"))
        data = data.sliced(3);
    QString fault;
    const QMap<QString, QByteArray> sections = sectionTexts(data, fault);
    QVariantMap read = sectionValues(sections, fault);
    lookUpAsTheSettings(read);
    *values = std::move(read);

    if (fault.isEmpty())
        return true;
    if (why)
        *why = QStringLiteral("the text is not an ini text as the settings read it: ") + fault;
    return false;
}

} // namespace

bool IniTextReader::read(int fd, QVariantMap* values)
{
    values->clear();
    RegularFile file(fd, MaxFileBytes);
    QByteArray bytes;
    if (!file.readRest(&bytes))
        return false;
    parseIni(bytes, values, nullptr);
    return true;
}

IniTextReader::FileRead IniTextReader::readFile(const QString& path, QVariantMap* values, QString* why,
                                                QByteArray* bytes)
{
    values->clear();
    if (bytes)
        bytes->clear();
    // A link is followed: a workspace may be one.
    QByteArray text;
    QString unread;
    switch (RegularFile::read(path, MaxFileBytes, &text, &unread)) {
    case RegularFile::Status::Readable:
        break;
    case RegularFile::Status::Missing:
        return FileRead::Missing;
    case RegularFile::Status::NotRegular:
    case RegularFile::Status::TooLarge:
    case RegularFile::Status::Failed:
        if (why)
            *why = unread;
        return FileRead::Unreadable;
    }
    parseIni(text, values, nullptr);
    if (bytes)
        *bytes = std::move(text);
    return FileRead::Read;
}

IniTextReader::FileRead IniTextReader::readKey(const QString& path, const QString& key, QVariant* value, QString* why)
{
    *value = QVariant();
    RegularFile file(path, MaxFileBytes);
    QByteArray text;
    // Pieces that double, each read taken as far as its last whole line: the file is read
    // and parsed no more than twice as far as the key's line stands.
    for (qint64 goal = kFirstPieceBytes; file.status() == RegularFile::Status::Readable; goal *= 2) {
        while (text.size() < goal && file.readOn(&text, goal - text.size()) > 0) {
        }
        if (file.status() != RegularFile::Status::Readable)
            break;
        QByteArrayView read = text;
        if (!file.atEnd()) {
            const qsizetype lineEnd = std::max(text.lastIndexOf('\n'), text.lastIndexOf('\r'));
            read = read.first(lineEnd + 1);
        }
        QVariantMap values;
        parseIni(read, &values, nullptr);
        const auto found = values.constFind(key);
        if (found != values.cend()) {
            *value = found.value();
            return FileRead::Read;
        }
        if (file.atEnd())
            return FileRead::Read;
    }
    if (file.status() == RegularFile::Status::Missing)
        return FileRead::Missing;
    if (why)
        *why = file.why();
    return FileRead::Unreadable;
}

bool IniTextReader::readText(QByteArrayView text, QVariantMap* values, QString* why)
{
    return parseIni(text, values, why);
}
