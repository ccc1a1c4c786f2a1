/*
 * Turns values into ini text and back by handing the work to the writer and the reader, and adds
 * one check of its own: a new text is parsed again in memory and compared with its values before
 * the caller gets it.
 */
#include "app/IniText.h"

#include "app/IniTextWriter.h"

#include <utility>

namespace {
bool sameIniValue(const QVariant& meant, const QVariant& read)
{
    if (meant == read)
        return true;
    const int type = meant.typeId();
    // A list of one item holds no ',' to split at, so it reads back as a single text; toStringList
    // makes both sides lists of one.
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList || read.typeId() == QMetaType::QStringList)
        return meant.toStringList() == read.toStringList();
    // Compared as bytes, since toString decodes UTF-8 and would make different invalid bytes, such
    // as FF and FE, look equal.
    if (type == QMetaType::QByteArray)
        return meant.toByteArray() == read.toByteArray();
    // The number 5 matches the text "5" here.
    return meant.toString() == read.toString();
}
} // namespace

QByteArray IniText::text(const QVariantMap& values)
{
    return IniTextWriter::text(values);
}

bool IniText::make(const QVariantMap& values, QByteArray* text, QString* why)
{
    // Kept in a local until both checks pass, so a failure leaves the caller's text as it was.
    QByteArray made = IniTextWriter::text(values);
    QVariantMap back;
    if (!IniTextReader::readText(made, &back, why))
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
    return IniTextReader::read(fd, values);
}

IniText::FileRead IniText::readFile(const QString& path, QVariantMap* values, QString* why, QByteArray* bytes)
{
    return IniTextReader::readFile(path, values, why, bytes);
}

IniText::FileRead IniText::readKey(const QString& path, const QString& key, QVariant* value, QString* why)
{
    return IniTextReader::readKey(path, key, value, why);
}

bool IniText::readText(const QByteArray& text, QVariantMap* values, QString* why)
{
    return IniTextReader::readText(text, values, why);
}

bool IniText::same(const QVariantMap& meant, const QVariantMap& read)
{
    // With equal sizes and unique keys, finding each meant key below also rules out extra keys in
    // read.
    if (meant.size() != read.size())
        return false;
    for (auto it = meant.cbegin(); it != meant.cend(); ++it) {
        const auto found = read.constFind(it.key());
        if (found == read.cend() || !sameIniValue(it.value(), found.value()))
            return false;
    }
    return true;
}
