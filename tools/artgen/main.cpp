// Draws every registered picture into the output folder and writes art.qrc listing them.
#include "ArtRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

// Returns 2 when the output folder argument is missing, 1 on the first failure and 0 only once
// art.qrc is committed. Pictures saved before a failure stay on disk.
int main(int argc, char** argv)
{
    // Must exist before fonts are registered or text is painted, as Qt's font database depends on
    // it.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: artgen <output folder> [font folder]\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.absolutePath())) {
        std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(out.absolutePath()));
        return 1;
    }
    // Fonts are loaded before the loop so that they are available to every draw() call.
    if (args.size() > 2) {
        const QDir fonts(args.at(2));
        for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(fonts.filePath(name));
    }

    QSet<QString> seen;
    QString qrc;
    QTextStream list(&qrc);
    list << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const ArtRegistry::Item& item : ArtRegistry::instance().items()) {
        // A repeated path would overwrite the earlier picture and be listed twice.
        if (seen.contains(item.path)) {
            std::fprintf(stderr, "artgen: %s is drawn twice (second time by %s)\n", qPrintable(item.path), item.origin);
            return 1;
        }
        seen.insert(item.path);
        const QImage image = item.draw();
        if (image.isNull()) {
            std::fprintf(stderr, "artgen: %s (%s) drew nothing\n", qPrintable(item.path), item.origin);
            return 1;
        }
        const QString file = out.filePath(item.path);
        // QImage::save() does not create folders, so a path such as icons/Play.PNG needs icons
        // made first; its format below becomes "png".
        QDir().mkpath(QFileInfo(file).absolutePath());
        const QByteArray format = QFileInfo(file).suffix().toLower().toLatin1();
        if (!image.save(file, format.constData())) {
            std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(file));
            return 1;
        }
        // Entries are relative to art.qrc, which therefore sits in the output folder itself.
        list << "    <file>" << item.path << "</file>\n";
    }
    list << "  </qresource>\n</RCC>\n";
    list.flush();

    // QSaveFile replaces the old art.qrc only on commit(), so a failed write leaves it intact.
    QSaveFile qrcFile(out.filePath(QStringLiteral("art.qrc")));
    if (!qrcFile.open(QIODevice::WriteOnly) || qrcFile.write(qrc.toUtf8()) < 0 || !qrcFile.commit()) {
        std::fprintf(stderr, "artgen: cannot write art.qrc\n");
        return 1;
    }
    return 0;
}
