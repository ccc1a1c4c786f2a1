// Pictures of the origin strip column for a visual check:
//   origin-pictures <folder>
// writes origin-column.png (the column at 420 x 520: IN 1 on Mic-HP at 30 dB with 48V
// on, IN 2 at 24 dB without source buttons, AUX muted at -12 dB) and
// origin-column-narrow.png (the same column at 240 x 150, taller than the section: its
// vertical bar has a handle).
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "sections/FieldOriginS2M1.h"
#include "strips/origin/InputS2M1.h"
#include "strips/origin/InputS2M2.h"
#include "widgets/gauges/HSliderS2M1.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
void dress(FieldOriginS2M1& column)
{
    const QList<OriginInputStrip*> strips =
        column.container()->findChildren<OriginInputStrip*>(QString(), Qt::FindDirectChildrenOnly);
    const QStringList names = {QStringLiteral("IN 1"), QStringLiteral("IN 2"), QStringLiteral("AUX")};
    for (int i = 0; i < strips.size() && i < names.size(); ++i)
        strips[i]->findChild<QLineEdit*>(QStringLiteral("lineEdit"))->setText(names[i]);
    strips[0]->findChild<QPushButton*>(QStringLiteral("MicHP"))->click();
    strips[0]->findChild<QPushButton*>(QStringLiteral("button48V"))->setChecked(true);
    strips[0]->findChild<HSliderS2M1*>(QStringLiteral("slider"))->setValue(30);
    strips[1]->findChild<HSliderS2M1*>(QStringLiteral("slider"))->setValue(24);
    strips[2]->findChild<QPushButton*>(QStringLiteral("buttonMute"))->setChecked(true);
    strips[2]->findChild<HSliderS2M1*>(QStringLiteral("slider"))->setValue(-12);
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QDir out(PictureSetup::folder(argc, argv, QStringLiteral(".")));

    FieldOriginS2M1 column(nullptr, QString());
    column.setName(QStringLiteral("FieldColumn"));
    column.setFont(GlobalFont::font());
    dress(column);
    column.resize(420, 520);
    column.show();

    FieldOriginS2M1 narrow(nullptr, QString());
    narrow.setName(QStringLiteral("FieldColumnNarrow"));
    narrow.setFont(GlobalFont::font());
    dress(narrow);
    narrow.resize(240, 150);
    narrow.show();

    QTimer::singleShot(800, &app, [&] {
        column.grab().save(out.filePath(QStringLiteral("origin-column.png")));
        narrow.grab().save(out.filePath(QStringLiteral("origin-column-narrow.png")));
        app.quit();
    });
    return app.exec();
}
