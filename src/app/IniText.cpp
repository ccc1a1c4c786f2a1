#include "app/IniText.h"

#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStringEncoder>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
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
// The values of the ini file open as fd (read from its start) as the settings read them. The
// settings read files by name: the file is read through the name of a copy of its descriptor,
// the lowest free number from `from` up.
bool readThroughName(int fd, int from, QVariantMap* values)
{
    values->clear();
    int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, from);
    if (copy < 0)
        copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    bool ok = false;
    {
        QSettings settings(QStringLiteral("/proc/self/fd/%1").arg(copy), QSettings::IniFormat);
        ok = settings.status() == QSettings::NoError;
        *values = IniText::valuesOf(settings);
    }
    ::close(copy);
    return ok;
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
    // Settings objects share what they read of a name while its size and modification time
    // stay the same, so the names of other files take turns over many numbers: a name comes
    // back only long after the file it last named was read.
    static std::atomic<int> turn{0};
    return readThroughName(fd, 64 + (turn++ % 512), values);
}

bool IniText::readFile(const QString& path, QVariantMap* values)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool ok = read(fd, values);
    ::close(fd);
    return ok;
}

bool IniText::readText(const QByteArray& text, QVariantMap* values, QString* why)
{
    values->clear();
    const auto refuse = [why](int error) {
        if (why)
            *why = QStringLiteral("the text made cannot be read back in memory: %1").arg(qt_error_string(error));
        return false;
    };
    // A file in memory only: it has no name in any folder and goes with its descriptor.
    const int fd = ::memfd_create("deckhand-ini-text", MFD_CLOEXEC);
    if (fd < 0)
        return refuse(errno);
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int error = wrote < 0 ? errno : ENOSPC;
            ::close(fd);
            return refuse(error);
        }
        done += wrote;
    }
    // Settings objects share what they read of a name while its size and modification time
    // stay the same: each text gets a modification time of its own (counted in milliseconds
    // from the start of 1970, which no file written now has), so that the settings read it
    // anew under a name they read before, and the few names these texts take keep no room in
    // their cache from the settings of other files.
    static std::atomic<qint64> count{0};
    const qint64 ms = ++count;
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000L}};
    if (::futimens(fd, times) != 0) {
        const int error = errno;
        ::close(fd);
        return refuse(error);
    }
    const bool ok = readThroughName(fd, 64, values);
    const int error = errno;
    ::close(fd);
    return ok || refuse(error);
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

QVariantMap IniText::valuesOf(const QSettings& settings)
{
    QVariantMap values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values.insert(key, settings.value(key));
    return values;
}
