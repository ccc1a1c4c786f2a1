#include "resources/ResourceLoader.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    ResourceLoader::init();

    QLabel placeholder(QStringLiteral("KELVARO Professional Deckhand"));
    placeholder.resize(480, 200);
    placeholder.show();
    return app.exec();
}
