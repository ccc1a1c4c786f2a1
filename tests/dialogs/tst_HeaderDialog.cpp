#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "dialogs/HeaderDialog.h"
#include "effects/CompressorS1M1.h"
#include "effects/DenoiseS1M1.h"
#include "effects/ExpanderS1M1.h"
#include "equalizer/EqualizerS1M1.h"
#include "equalizer/EqualizerS1M2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A dialog of the resizable kind the equalizer dialogs are: minimum size, no layout on
// show, language from the settings store's announcements.
class ResizableDialog : public HeaderDialog
{
    Q_OBJECT

public:
    ResizableDialog()
    {
        auto* body = new QWidget(this);
        auto* layout = new QVBoxLayout(body);
        header = new QLabel(QStringLiteral("EQ"), body);
        button = new QPushButton(QStringLiteral("Reset"), body);
        layout->addWidget(header);
        layout->addWidget(button);
        setCentralWidget(body);
        setHeader(header);
        setSizeRule(MinimumSize);
        setLayoutOnShow(false);
        setResizable(true);
        addTexts(header, QStringLiteral("EQ"), QStringLiteral("均衡器"));
        addTexts(button, QStringLiteral("Reset"), QStringLiteral("重置"));
        followLanguageAnnouncements();
    }
    void scale(double factor) { scaleTo(522, 425, factor); }

    QLabel* header = nullptr;
    QPushButton* button = nullptr;
    int layouts = 0;
    QStringList languages;

protected:
    void adjustLayout() override { ++layouts; }
    void languageChanged(const QString& language) override { languages << language; }
};

// The fixed kind, with a second class to show that the base size is kept per class.
class FixedDialog : public HeaderDialog
{
    Q_OBJECT

public:
    void scale(double factor) { scaleTo(141, 137, factor); }
    void widen(int shadow) { setShadowWidth(shadow); }
    int layouts = 0;

protected:
    void adjustLayout() override { ++layouts; }
};

class OtherFixedDialog : public FixedDialog
{
    Q_OBJECT
};

std::unique_ptr<HeaderDialog> makeDialog(const QString& kind)
{
    if (kind == QLatin1String("compressor"))
        return std::make_unique<CompressorS1M1>();
    if (kind == QLatin1String("expander"))
        return std::make_unique<ExpanderS1M1>();
    if (kind == QLatin1String("denoise"))
        return std::make_unique<DenoiseS1M1>();
    if (kind == QLatin1String("output equalizer"))
        return std::make_unique<EqualizerS1M1>();
    return std::make_unique<EqualizerS1M2>();
}

} // namespace

class TstHeaderDialog : public QObject
{
    Q_OBJECT

private slots:
    void fixedSizePerClass()
    {
        FixedDialog first;
        first.scale(1.5);
        QCOMPARE(first.size(), QSize(226, 220));
        QCOMPARE(first.minimumSize(), first.maximumSize());
        QVERIFY(!first.isVisible());
        QCOMPARE(first.layouts, 0); // a hidden dialog is laid out when it is shown
        // The base size stays what the class's first call fixed, whatever the shadow now.
        FixedDialog second;
        second.widen(20);
        second.scale(1.0);
        QCOMPARE(second.size(), QSize(151, 147));
        QCOMPARE(second.classBaseSize(), QSize(151, 147));
        // Another class fixes its own.
        OtherFixedDialog other;
        other.widen(20);
        other.scale(1.0);
        QCOMPARE(other.size(), QSize(181, 177));
        // While shown the layout runs directly.
        first.show();
        QCOMPARE(first.layouts, 1);
        const int before = first.layouts;
        first.scale(1.0);
        QCOMPARE(first.layouts, before + 1);
        QCOMPARE(first.size(), QSize(151, 147));
        // A factor that is no size changes nothing.
        first.scale(qQNaN());
        first.scale(-1);
        QCOMPARE(first.size(), QSize(151, 147));
    }

    void resizableVariant()
    {
        ResizableDialog dialog;
        dialog.scale(1.5);
        QCOMPARE(dialog.minimumSize(), QSize(798, 652));
        QCOMPARE(dialog.size(), QSize(798, 652));
        // Hidden, the layout pass waits for the show, and runs there once however often
        // the scale changed meanwhile; a later show without a new scale runs none.
        dialog.scale(1.5);
        QCOMPARE(dialog.layouts, 0);
        dialog.show();
        QCOMPARE(dialog.layouts, 1);
        dialog.hide();
        dialog.show();
        QCOMPARE(dialog.layouts, 1);
        dialog.resize(900, 700);
        QCOMPARE(dialog.size(), QSize(900, 700));

        emit AppSettingsSubject::instance().attributeChanged(QStringLiteral("AppSettings"),
                                                            QStringLiteral("ModifyLanguage"),
                                                            QStringLiteral("Chinese"));
        QCOMPARE(dialog.header->text(), QStringLiteral("均衡器"));
        QCOMPARE(dialog.button->text(), QStringLiteral("重置"));
        emit AppSettingsSubject::instance().attributeChanged(QStringLiteral("AppSettings"),
                                                            QStringLiteral("ModifyScaleFactor"),
                                                            QStringLiteral("English"));
        QCOMPARE(dialog.header->text(), QStringLiteral("均衡器"));
        emit AppSettingsSubject::instance().attributeChanged(QStringLiteral("AppSettings"),
                                                            QStringLiteral("ModifyLanguage"),
                                                            QStringLiteral("Esperanto"));
        QCOMPARE(dialog.header->text(), QString());
        QCOMPARE(dialog.languages, (QStringList{"Chinese", "Esperanto"}));
    }

    // The header row every dialog with a switch builds: its children in their order and
    // names, its title before any language, its alignment, and the close button.
    void headerRowOfEachDialog_data()
    {
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("topAligned");
        QTest::newRow("compressor") << "Switch" << "COMP" << true;
        QTest::newRow("expander") << "Switch" << "EXP" << true;
        QTest::newRow("denoise") << "buttonSwitch" << "" << false;
        QTest::newRow("output equalizer") << "buttonSwitch" << "EQ" << true;
        QTest::newRow("input equalizer") << "buttonSwitch" << "EQ" << true;
    }

    void headerRowOfEachDialog()
    {
        QFETCH(QString, switchName);
        QFETCH(QString, title);
        QFETCH(bool, topAligned);
        const std::unique_ptr<HeaderDialog> dialog = makeDialog(QString::fromLatin1(QTest::currentDataTag()));
        auto* row = dialog->findChild<QWidget*>(QStringLiteral("widgetTop"));
        QVERIFY(row);
        auto* layout = qobject_cast<QHBoxLayout*>(row->layout());
        QVERIFY(layout);
        QCOMPARE(layout->objectName(), QStringLiteral("horizontalLayout"));
        QCOMPARE(layout->count(), 5);
        QCOMPARE(layout->itemAt(0)->widget()->objectName(), switchName);
        QVERIFY(layout->itemAt(1)->spacerItem());
        auto* label = qobject_cast<QLabel*>(layout->itemAt(2)->widget());
        QVERIFY(label);
        QCOMPARE(label->objectName(), QStringLiteral("labelTitle"));
        QCOMPARE(label->text(), title);
        QVERIFY(layout->itemAt(3)->spacerItem());
        auto* close = qobject_cast<QPushButton*>(layout->itemAt(4)->widget());
        QVERIFY(close);
        QCOMPARE(close->objectName(), QStringLiteral("buttonClose"));
        QCOMPARE(layout->alignment().toInt(), topAligned ? int(Qt::AlignTop) : 0);

        dialog->show();
        QVERIFY(dialog->isVisible());
        close->click();
        QVERIFY(!dialog->isVisible());
    }
};

DECKHAND_TEST_MAIN(TstHeaderDialog)
#include "tst_HeaderDialog.moc"
