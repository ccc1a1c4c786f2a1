/*
 * Checks the page header bars from the outside: the texts they show, the triples of strings they
 * emit, the modal save-and-download choice and the pixel positions of their children. The tests
 * build a header, find its children by type or object name, trigger them, and compare the
 * collected signals or geometry with literal expectations. FieldHeadBase3 derives from
 * FieldHeadBase1, so several tests run the same checks on both. Where lists are filled first, the
 * spy is attached afterwards, so filling them is not counted. The answer to the modal box must be
 * armed before the click that opens it.
 */
#include "support/AttributeTriples.h"
#include "support/ModalBoxDriver.h"
#include "support/TestMain.h"

#include "app/AppSettingsSubject.h"
#include "app/GlobalFont.h"
#include "sections/FieldHeadBase1.h"
#include "sections/FieldHeadBase2.h"
#include "sections/FieldHeadBase3.h"
#include "sections/FieldHeadS1M2.h"
#include "widgets/controls/ComboBoxS1M1.h"
#include "widgets/controls/ComboBoxS1M2.h"
#include "widgets/controls/ToolButtonS1M2.h"
#include "widgets/gauges/BatteryS1M1.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using Reports = QList<QStringList>;
// A short name for the helper that turns a spy's recorded signals into string lists, so a whole
// sequence can be compared with a Reports literal, order included.
const auto reports = AttributeTriples::of;

// Looks the action up below the tool button's menu, not below the header itself. The result is
// null when the header has no tool button or the menu has no action of that name.
QAction* action(QWidget* header, const QString& name)
{
    auto* tool = header->findChild<ToolButtonS1M2*>();
    return tool ? tool->actionMenu()->findChild<QAction*>(name) : nullptr;
}

// The placeholder makes an absent label show up as a readable text mismatch in the comparison
// instead of a null dereference.
QString caption(QWidget* header, const char* name)
{
    auto* label = header->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Once the choice box is up: checks the named choice, then clicks the named button (an empty
// button name closes the box from its title bar's close result).
void answerChoice(const QString& check, const QString& button, QRect* geometry)
{
    // The lambda runs later, while the box is open, so it copies the strings but writes through
    // the caller's pointer. The QRect behind it must therefore live until the box has closed.
    ModalBoxDriver::whenModal([=](QWidget* modal) {
        *geometry = modal->geometry();
        // The check box has to be clicked before the button, because the button click ends the
        // dialog and the choice is read from it.
        if (!check.isEmpty())
            modal->findChild<QCheckBox*>(check)->click();
        // Result code 1 equals QDialog::Accepted, yet the "closed" row expects no reports.
        // Confirming is thus tied to the button and not to that code.
        if (button.isEmpty())
            qobject_cast<QDialog*>(modal)->done(1);
        else
            modal->findChild<QPushButton*>(button)->click();
    });
}

} // namespace

// Qt Test runs the private slots as tests. A slot with a matching _data slot runs once for each
// row, and QFETCH reads the row's columns by name and type.
class TstFieldHeadBars : public QObject
{
    Q_OBJECT

private slots:
    void menuTexts_data()
    {
        // The texts column lists the menu from top to bottom, with an empty string for a
        // separator: ten entries, of which three are separators and seven are actions. A doubled
        // ampersand is Qt's way to show a literal one, since a single one would mark a shortcut
        // letter.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "English"
                                 << QStringList{"Save workspace",
                                                "Save && download to device",
                                                "",
                                                "Save workspace as... ",
                                                "Save as... && download to device",
                                                "",
                                                "Download to device only",
                                                "",
                                                "Create a new workspace from...",
                                                "Export workspace template"};
        QTest::newRow("Chinese")
            << "Chinese"
            << QStringList{"保存工作区", "保存工作区并下载到设备", "", "另存为工作区",     "另存为工作区并下载到设备",
                           "",           "仅下载到设备",           "", "从模板新建工作区", "导出工作区模板"};
    }

    void menuTexts()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        FieldHeadBase1 header;
        header.setLanguage(language);
        QStringList shown;
        QStringList names;
        // Separators go into the shown texts as empty strings but add no name. The numbering
        // Action1 to Action7 therefore skips them: Action3 is the fourth entry of the menu.
        for (QAction* a : header.findChild<ToolButtonS1M2*>()->actionMenu()->actions()) {
            shown.append(a->isSeparator() ? QString() : a->text());
            if (!a->isSeparator())
                names.append(a->objectName());
        }
        QCOMPARE(shown, texts);
        QCOMPARE(names, (QStringList{"Action1", "Action2", "Action3", "Action4", "Action5", "Action6", "Action7"}));
    }

    void captions_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        // The rows with an empty and an unlisted language expect this same list, which fixes
        // English as the fallback.
        const QStringList english{"Workspace", "Sample Rate", "Buffer Size"};
        QTest::newRow("Chinese") << "Chinese" << QStringList{"工作区", "采样率", "缓冲区大小"};
        QTest::newRow("English") << "English" << english;
        QTest::newRow("empty") << "" << english;
        QTest::newRow("other") << "French" << english;
    }

    void captions()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        FieldHeadBase1 full;
        FieldHeadBase3 twin;
        // Before a language is set the captions are the unspaced forms, such as "SampleRate".
        // Checking them first proves that the later "Sample Rate" comes from setLanguage() and was
        // not there from construction.
        for (QWidget* header : {static_cast<QWidget*>(&full), static_cast<QWidget*>(&twin)}) {
            QCOMPARE(caption(header, "mLabelWorkspace"), QStringLiteral("Workspace"));
            QCOMPARE(caption(header, "mLabelSampleRate"), QStringLiteral("SampleRate"));
            QCOMPARE(caption(header, "mLabelBufferSize"), QStringLiteral("BufferSize"));
        }
        // setLanguage() returns the header itself, so calls can be chained; the comparison checks
        // the address, not just the type.
        QCOMPARE(full.setLanguage(language), &full);
        twin.setLanguage(language);
        for (QWidget* header : {static_cast<QWidget*>(&full), static_cast<QWidget*>(&twin)}) {
            QCOMPARE(caption(header, "mLabelWorkspace"), captions.at(0));
            QCOMPARE(caption(header, "mLabelSampleRate"), captions.at(1));
            QCOMPARE(caption(header, "mLabelBufferSize"), captions.at(2));
        }
        // This header is checked for the two rate and size captions only; its workspace caption is
        // not looked up.
        FieldHeadBase2 logoOnly;
        QCOMPARE(logoOnly.setLanguage(language), &logoOnly);
        QCOMPARE(caption(&logoOnly, "mLabelSampleRate"), captions.at(1));
        QCOMPARE(caption(&logoOnly, "mLabelBufferSize"), captions.at(2));
    }

    void actionReports_data()
    {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<Reports>("expected");
        const QStringList download{"WorkspaceDownload", "Clicked", "1"};
        const QStringList save{"WorkspaceSave", "Clicked", "1"};
        // Expected lists are ordered. Action2 reports the download before the save, Action3
        // reports nothing, and Action4 and Action5 give the same single download triple, so a
        // listener cannot tell those two apart from the triple alone.
        QTest::newRow("Action1") << "Action1" << Reports{save};
        QTest::newRow("Action2") << "Action2" << Reports{download, save};
        QTest::newRow("Action3") << "Action3" << Reports{};
        QTest::newRow("Action4") << "Action4" << Reports{download};
        QTest::newRow("Action5") << "Action5" << Reports{download};
        QTest::newRow("Action6") << "Action6" << Reports{{"Workspace", "Import", "1"}};
        // The last value is the current workspace name set in the test body, not a constant "1" as
        // in the other rows.
        QTest::newRow("Action7") << "Action7" << Reports{{"Workspace", "Export", "Live"}};
    }

    void actionReports()
    {
        QFETCH(QString, actionName);
        QFETCH(Reports, expected);
        for (bool twin : {false, true}) {
            // Held through the base pointer so that one body serves both classes. A fresh header
            // for each pass keeps reports and selection from leaking from one class to the other.
            std::unique_ptr<FieldHeadBase1> header(twin ? new FieldHeadBase3 : new FieldHeadBase1);
            header->setWorkspaceList({QStringLiteral("Live")}, QStringLiteral("Live"));
            QSignalSpy spy(header.get(), &FieldHeadBase1::attributeChanged);
            action(header.get(), actionName)->trigger();
            QCOMPARE(reports(spy), expected);
        }
    }

    void buttonsAndCombosReport()
    {
        FieldHeadBase1 header;
        header.setSampleRateList({44100, 48000, 96000}, 48000);
        header.setBufferSizeList({64, 128, 256}, 1024); // current missing: the combo stays silent
        // Created after both lists are set, so signals raised while filling the combos are not
        // part of the expected sequence.
        QSignalSpy spy(&header, &FieldHeadBase1::attributeChanged);
        header.findChild<QPushButton*>(QStringLiteral("mPushButtonSettings"))->click();
        header.findChild<QPushButton*>(QStringLiteral("mPushButtonWorkspaceSave"))->click();
        header.findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"))->setCurrentText(QStringLiteral("96000"));
        header.findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"))->setCurrentText(QStringLiteral("64"));
        // The signal is emitted on the selector directly, which tests only that the header passes
        // the selector's triple on unchanged.
        emit header.findChild<ComboBoxS1M1*>(QStringLiteral("Workspace"))
            ->attributeChanged(QStringLiteral("Workspace"), QStringLiteral("RemoveItem"), QStringLiteral("Old"));
        // Five steps lead to four triples: the change of the buffer size to 64 is absent, because
        // that combo was given 1024, which is not among its items.
        QCOMPARE(reports(spy), (Reports{{"SystemSettings", "Clicked", "1"},
                                        {"WorkspaceSave", "Clicked", "1"},
                                        {"SampleRate", "ItemChanged", "96000"},
                                        {"Workspace", "RemoveItem", "Old"}}));
        // The two workspace push buttons exist but are never shown.
        header.resize(1200, 60);
        // Showing a parent also shows the children that were not explicitly hidden. Testing
        // isHidden() after exposure therefore proves that these two buttons were hidden on
        // purpose; before it, the check would say little.
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        QVERIFY(header.findChild<QPushButton*>(QStringLiteral("mPushButtonWorkspaceSave"))->isHidden());
        QVERIFY(header.findChild<QPushButton*>(QStringLiteral("mPushButtonWorkspaceDownload"))->isHidden());
    }

    void saveDownloadChoice_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Reports>("expected");
        const QStringList download{"WorkspaceDownload", "Clicked", "1"};
        // With no box checked, the confirming button gives download followed by save, the same
        // pair as Action2. CheckBox2 and CheckBox3 both reduce this to the download alone.
        QTest::newRow("save and download") << ""
                                           << "PushButton2" << Reports{download, {"WorkspaceSave", "Clicked", "1"}};
        QTest::newRow("save as and download") << "CheckBox2"
                                              << "PushButton2" << Reports{download};
        QTest::newRow("download only") << "CheckBox3"
                                       << "PushButton2" << Reports{download};
        // A choice is checked here before PushButton1 is clicked, so the row proves that
        // cancelling drops a choice already made.
        QTest::newRow("cancel") << "CheckBox3"
                                << "PushButton1" << Reports{};
        QTest::newRow("closed") << ""
                                << "" << Reports{};
    }

    void saveDownloadChoice()
    {
        QFETCH(QString, check);
        QFETCH(QString, button);
        QFETCH(Reports, expected);
        FieldHeadBase1 header;
        header.setFont(GlobalFont::font());
        header.setWorkspaceList({QStringLiteral("Live")}, QStringLiteral("Live"));
        QSignalSpy spy(&header, &FieldHeadBase1::attributeChanged);
        QRect geometry;
        // Armed before the click below, because the box runs its own modal loop inside click(),
        // and control comes back here only once the box has been answered.
        answerChoice(check, button, &geometry);
        header.findChild<QPushButton*>(QStringLiteral("mPushButtonWorkspaceDownload"))->click();
        QCOMPARE(reports(spy), expected);
        // The geometry was recorded while the box was open. Only its size is compared, so this
        // test does not depend on where the box was placed.
        QCOMPARE(geometry.size(), FieldHeadBase1::boxGeometry(&header).size());
    }

    void boxGeometryFollowsTheMainWindow()
    {
        QWidget main;
        main.setGeometry(100, 50, 1200, 800);
        AppSettingsSubject::instance().mMainWindow = &main;
        // QRect::center() rounds down on integer edges: x is (100 + 1299) / 2 = 699 and y is (50 +
        // 849) / 2 = 449. The 424 by 320 box is centred there, so its corner is at 487, 289.
        const QPoint c = main.geometry().center();
        QCOMPARE(FieldHeadBase1::boxGeometry(nullptr), QRect(c.x() - 212, c.y() - 160, 424, 320));
        AppSettingsSubject::instance().mMainWindow = nullptr;
    }

    void batteryTakesLevelsEvenWhenHidden()
    {
        FieldHeadBase3 twin;
        // Only the returned address is checked, for chaining. The level and charging state are not
        // read back, and the battery must stay hidden in this header even after they are set.
        QCOMPARE(twin.setBatteryLevel(150), &twin);
        QCOMPARE(twin.setBatteryCharging(true), &twin);
        twin.resize(1200, 60);
        twin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&twin));
        QVERIFY(twin.findChild<BatteryS1M1*>()->isHidden());
    }

    void layout_data()
    {
        QTest::addColumn<bool>("twin");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("full") << false << 1600 << 60;
        QTest::newRow("twin") << true << 1600 << 60;
        // At height 8 the tenth of the height is 0 in integer division, so the gaps between the
        // children vanish. This row covers that limit.
        QTest::newRow("tiny") << false << 900 << 8;
    }

    void layout()
    {
        QFETCH(bool, twin);
        QFETCH(int, width);
        QFETCH(int, height);
        std::unique_ptr<FieldHeadBase1> header(twin ? new FieldHeadBase3 : new FieldHeadBase1);
        header->setFont(GlobalFont::font());
        header->setLanguage(QStringLiteral("English"));
        header->resize(width, height);
        header->show();
        QVERIFY(QTest::qWaitForWindowExposed(header.get()));
        // Two units drive the expected places: t is a whole tenth of the height, used for gaps,
        // and u is a fractional hundredth, cut to an integer only after multiplying. At height 60,
        // t is 6, u is 0.6, c is 48 and f is int(40.8) = 40.
        const int t = height / 10;
        const double u = height / 100.0;
        const int c = int(80 * u);
        const int f = int(68 * u);
        QCOMPARE(header->findChild<QLabel*>(QStringLiteral("mLabelLogo"))->geometry(),
                 QRect(int(0.4 * height), int(2 * u), 8 * height, height));
        // Positions are built from the right edge inwards, with x carried from child to child, so
        // an error in one shifts all that follow. At 1600 by 60 the button starts at 1600 - 48 -
        // 24 = 1528.
        int x = width - c - 4 * t;
        QCOMPARE(header->findChild<QPushButton*>(QStringLiteral("mPushButtonSettings"))->geometry(),
                 QRect(x, int(10 * u), c, c));
        // The twin gives its hidden battery no room. In the full header the battery starts at 1528
        // - 60 - 30 = 1438, which moves the buffer size combo to 1234; in the twin the combo is at
        // 1324.
        if (!twin) {
            const int e = int(50 * u);
            x = x - 2 * e - 5 * t;
            QCOMPARE(header->findChild<BatteryS1M1*>()->geometry(), QRect(x, int(25 * u), 2 * e, e));
        }
        const int g = int(3.3 * f);
        x = x - 12 * t - g;
        QCOMPARE(header->findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"))->geometry(),
                 QRect(x, int(16 * u), g, f));
        // Left to right: caption, selector, tool button, caption, rate, caption, size.
        auto left = [&](const char* name) { return header->findChild<QWidget*>(QLatin1String(name))->x(); };
        // Equal positions are allowed, since the gaps are 0 in the tiny row.
        QVERIFY(left("mLabelWorkspace") <= left("Workspace"));
        QVERIFY(left("Workspace") <= left("mToolButtonWorkspace"));
        QVERIFY(left("mToolButtonWorkspace") <= left("mLabelSampleRate"));
        QVERIFY(left("mLabelSampleRate") <= left("SampleRate"));
        QVERIFY(left("SampleRate") <= left("mLabelBufferSize"));
        QVERIFY(left("mLabelBufferSize") <= left("BufferSize"));
        // The bottom right corner shows plain background. Even in the tiny row, where the settings
        // button reaches the right edge, the button is 6 high and ends above this last pixel row.
        QCOMPARE(header->grab().toImage().pixelColor(width - 1, height - 1), QColor(31, 31, 31));
    }

    // The logo header's hidden row keeps the places of the full header's, with a battery
    // of 2 x 45u by 45u at 27u, and its captions take the fitted font.
    void logoHeaderPlacesItsHiddenRow()
    {
        const int width = 1600;
        const int height = 60;
        FieldHeadBase2 header;
        header.setFont(GlobalFont::font());
        header.setLanguage(QStringLiteral("English"));
        header.resize(width, height);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        const int t = height / 10;
        const double u = height / 100.0;
        const int c = int(80 * u);
        const int f = int(68 * u);
        const int y16 = int(16 * u);
        QCOMPARE(header.findChild<QLabel*>(QStringLiteral("mLabelLogo"))->geometry(),
                 QRect(int(0.4 * height), int(2 * u), 8 * height, height));
        // The same walk from the right edge as in layout(), but with the smaller battery: 1528 - 2
        // * 27 - 30 = 1444 for the battery, then 1444 - 72 - 132 = 1240 for the buffer size combo.
        int x = width - c - 4 * t;
        QCOMPARE(header.findChild<QPushButton*>(QStringLiteral("mPushButtonSettings"))->geometry(),
                 QRect(x, int(10 * u), c, c));
        const int e = int(45 * u);
        x = x - 2 * e - 5 * t;
        QCOMPARE(header.findChild<BatteryS1M1*>()->geometry(), QRect(x, int(27 * u), 2 * e, e));
        const int g = int(3.3 * f);
        x = x - 12 * t - g;
        QCOMPARE(header.findChild<ComboBoxS1M2*>(QStringLiteral("BufferSize"))->geometry(), QRect(x, y16, g, f));
        auto* bufferCaption = header.findChild<QLabel*>(QStringLiteral("mLabelBufferSize"));
        QFont fitted = GlobalFont::font();
        // The point size is fitted to the control height f, and the caption widths below are
        // measured with this same font. Measuring with the unfitted font would give other widths
        // and shift the expected places further left.
        fitted.setPointSize(GlobalFont::fitPointSizeToHeight(fitted, f));
        QCOMPARE(bufferCaption->font(), fitted);
        const int l = GlobalFont::textWidthAtHeight(fitted, bufferCaption->text(), f);
        x = x - 2 * t - l;
        QCOMPARE(bufferCaption->geometry(), QRect(x, y16, l, f));
        // The caption width l feeds into this position: at this size the sample rate combo starts
        // at 996 - l, so its place depends on the caption's text and language.
        x = x - 12 * t - 4 * f;
        QCOMPARE(header.findChild<ComboBoxS1M2*>(QStringLiteral("SampleRate"))->geometry(), QRect(x, y16, 4 * f, f));
        auto* rateCaption = header.findChild<QLabel*>(QStringLiteral("mLabelSampleRate"));
        QCOMPARE(rateCaption->font(), fitted);
        const int r = GlobalFont::textWidthAtHeight(fitted, rateCaption->text(), f);
        QCOMPARE(rateCaption->geometry(), QRect(x - 2 * t - r, y16, r, f));
    }

    void logoHeaderShowsOnlyTheLogo()
    {
        FieldHeadS1M2 header(nullptr, QStringLiteral("PageTyroFieldHead"));
        header.setName(QStringLiteral("PageTyroFieldHead"));
        QCOMPARE(header.objectName(), QStringLiteral("PageTyroFieldHead"));
        header.resize(1200, 60);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        QStringList visible;
        // Restricted to direct children, so the inner widgets of composite controls do not enter
        // the list. isVisible() also needs the parent to be shown, hence the wait for exposure
        // before.
        for (QWidget* child : header.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                visible.append(child->objectName());
        QCOMPARE(visible, QStringList{"mLabelLogo"});
        // Language changes reach its captions; scale changes are ignored.
        header.appSettingChanged(QString(), QStringLiteral("Language"), QStringLiteral("Chinese"));
        QCOMPARE(caption(&header, "mLabelSampleRate"), QStringLiteral("采样率"));
        QSignalSpy spy(&header, &FieldHeadS1M2::attributeChanged);
        // click() works on a hidden button as long as it is enabled, so the report is still wired
        // although a user cannot reach the button here.
        header.findChild<QPushButton*>(QStringLiteral("mPushButtonSettings"))->click();
        QCOMPARE(reports(spy), (Reports{{"SystemSettings", "Clicked", "1"}}));
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a source
// file and not in a header.
DECKHAND_TEST_MAIN(TstFieldHeadBars)
#include "tst_FieldHeadBars.moc"
