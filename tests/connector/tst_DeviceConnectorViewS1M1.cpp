/*
 * Checks a paged widget view from the outside: the order of its pages, its texts in two languages,
 * the version and progress lines, the signals of its buttons and check boxes, and its font sizes.
 * Widgets are looked up by object name, so renaming one in the view breaks the checks here.
 * Table-driven checks come in pairs, where a slot ending in _data fills the rows and the slot of
 * the same name runs once per row. Each test builds its own view, so no language, page or text
 * carries over to the next run.
 */
#include "connector/DeviceConnectorViewS1M1.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// Looks for a label, then a push button, then a check box of that name at any depth below the
// view. When none matches, the result is a marker text with the name in it, so the failed
// comparison says which widget was not found instead of crashing on a null pointer.
QString textOf(QWidget* view, const QString& name)
{
    if (auto* label = view->findChild<QLabel*>(name))
        return label->text();
    if (auto* button = view->findChild<QPushButton*>(name))
        return button->text();
    if (auto* box = view->findChild<QCheckBox*>(name))
        return box->text();
    return QStringLiteral("<missing %1>").arg(name);
}

} // namespace

class TstDeviceConnectorViewS1M1 : public QObject
{
    Q_OBJECT

private slots:
    void pagesInOrder()
    {
        DeviceConnectorViewS1M1 view;
        QCOMPARE(view.objectName(), QStringLiteral("DeviceConnectorViewS1M1"));
        auto* stack = view.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        // QVERIFY leaves the test at once on failure, so a null stack is not dereferenced below.
        QVERIFY(stack);
        // The suffix is the page index as one hexadecimal digit: PageA sits at 10, PageB at 11 and
        // PageC at 12. setCurrentPage takes the bare index, so inserting or moving a page changes
        // what such numbers select.
        const QStringList names = {"Page0", "Page1", "Page2", "Page3", "Page4", "Page5", "Page6",
                                   "Page7", "Page8", "Page9", "PageA", "PageB", "PageC"};
        // The count comes first: with a page missing, widget(i) would return null inside the loop,
        // and a surplus page would go unnoticed.
        QCOMPARE(stack->count(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(stack->widget(i)->objectName(), names.at(i));
        QCOMPARE(view.currentPage(), 0);
        view.setCurrentPage(7);
        QCOMPARE(view.currentPage(), 7);
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("Page7"));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("0") << "Page0Label1"
                           << "No device connected"
                           << "无设备连接";
        QTest::newRow("1") << "Page1Label1"
                           << "Connecting to device..."
                           << "设备连接中......";
        QTest::newRow("2") << "Page2Label1"
                           << "Please install the driver"
                           << "请安装驱动";
        QTest::newRow("3") << "Page3Label1"
                           << "Connection failed"
                           << "连接失败";
        QTest::newRow("4") << "Page4Label1"
                           << "Multiple devices detected. Please disconnect extra devices."
                           << "检测到多个设备，请断开不必要的设备";
        QTest::newRow("5") << "Page5Label1"
                           << "Checking for updates......"
                           << "检查更新中......";
        // Until setVersionInfo is called, the two version lines hold fixed numbers, which
        // setLanguage also writes.
        QTest::newRow("6a") << "Page6Label1"
                            << "Available version : V0.1.0"
                            << "最新版本 : V0.1.0";
        QTest::newRow("6b") << "Page6Label2"
                            << "Current version : V0.0.0"
                            << "当前版本 : V0.0.0";
        QTest::newRow("7") << "Page7Label1"
                           << "Network error"
                           << "网络错误";
        QTest::newRow("8a") << "Page8Label1"
                            << "ProgressText"
                            << "进度文本";
        QTest::newRow("8b") << "Page8Label2"
                            << "ProgressMessages"
                            << "进度信息";
        QTest::newRow("9") << "Page9Label1"
                           << "Download failed."
                           << "下载失败";
        QTest::newRow("A") << "PageALabel1"
                           << "Download failed."
                           << "下载失败";
        QTest::newRow("B") << "PageBLabel"
                           << "DFU failed. Please restart the device and try again."
                           << "固件升级失败，请重启设备重试升级";
        QTest::newRow("C") << "PageCLabel"
                           << "DFU successful. Please restart the device."
                           << "固件升级成功，请重启设备";
        // Widgets with the same caption share a loop, and the widget name doubles as the row name,
        // which keeps the rows apart in a failure report.
        for (const char* name : {"Page6PushButton1", "Page7PushButton1", "Page9PushButton1", "PageAPushButton1"})
            QTest::newRow(name) << name << "Cancel"
                                << "取消";
        QTest::newRow("Page6PushButton2") << "Page6PushButton2"
                                          << "Update"
                                          << "更新";
        for (const char* name : {"Page7PushButton2", "Page9PushButton2", "PageAPushButton2"})
            QTest::newRow(name) << name << "Retry"
                                << "重试";
        for (const char* name : {"PageBPushButton", "PageCPushButton"})
            QTest::newRow(name) << name << "Ok"
                                << "确定";
        // Pages 6, 7 and 9 are listed here and again in checkBoxes_data, so a box added to another
        // page needs a row in both.
        for (const char* name : {"Page6CheckBox", "Page7CheckBox", "Page9CheckBox"})
            QTest::newRow(name) << name << "Don't check for updates"
                                << "不再检查更新";
    }
    void texts()
    {
        QFETCH(QString, widget);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        DeviceConnectorViewS1M1 view;
        QCOMPARE(textOf(&view, widget), english);
        view.setLanguage(QStringLiteral("Chinese"));
        QCOMPARE(textOf(&view, widget), chinese);
        // An unknown language leaves the texts alone. Asking for it while Chinese is shown
        // matters: from English, ignoring the request and falling back to English would look the
        // same.
        view.setLanguage(QStringLiteral("French"));
        QCOMPARE(textOf(&view, widget), chinese);
        view.setLanguage(QStringLiteral("English"));
        QCOMPARE(textOf(&view, widget), english);
    }

    void versionInfo_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("installed");
        // The rows fit one rule: the part after the last dot decides, and a value other than 0
        // adds Beta. So 1.10.0 ends in 0 and stays plain, while 1.8.1 ends in 1 and gets the
        // suffix.
        QTest::newRow("release") << "English"
                                 << "1.8.0"
                                 << "1.10.0"
                                 << "Available version : V1.10.0"
                                 << "Current version : V1.8.0";
        QTest::newRow("beta") << "English"
                              << "1.8.0"
                              << "1.8.1"
                              << "Available version : V1.8.1 Beta"
                              << "Current version : V1.8.0";
        // Without a dot the whole string counts as the last part, so 0 stays plain and 2 becomes
        // V2 Beta. The latest version is also lower than the current one here, and both are still
        // shown as given.
        QTest::newRow("no dot") << "English"
                                << "2"
                                << "0"
                                << "Available version : V0"
                                << "Current version : V2 Beta";
        QTest::newRow("chinese") << "Chinese"
                                 << "1.8.0"
                                 << "1.9.3"
                                 << "最新版本 : V1.9.3 Beta"
                                 << "当前版本 : V1.8.0";
        // After an unknown language, setVersionInfo leaves both lines at their initial text, so
        // neither 1.8.0 nor 1.9.0 shows up.
        QTest::newRow("other language") << "Klingon"
                                        << "1.8.0"
                                        << "1.9.0"
                                        << "Available version : V0.1.0"
                                        << "Current version : V0.0.0";
    }
    void versionInfo()
    {
        QFETCH(QString, language);
        QFETCH(QString, current);
        QFETCH(QString, latest);
        QFETCH(QString, available);
        QFETCH(QString, installed);
        DeviceConnectorViewS1M1 view;
        // The language has to be set first, because setLanguage puts the version lines back to
        // their initial numbers.
        view.setLanguage(language);
        view.setVersionInfo(current, latest);
        // The call and the labels run crosswise: current is the first argument but lands in
        // Page6Label2, and latest goes to Page6Label1.
        QCOMPARE(textOf(&view, "Page6Label1"), available);
        QCOMPARE(textOf(&view, "Page6Label2"), installed);
    }

    // A language change rewrites these labels from fixed texts, so values set earlier are lost.
    // Code that switches the language while a version or a download is on show has to pass those
    // texts in again.
    void languageResetsVersionAndProgressLines()
    {
        DeviceConnectorViewS1M1 view;
        view.setVersionInfo("1.8.0", "1.9.0");
        view.setProgressText("Downloading  5%");
        view.setProgressMessages("1 KB / 2 KB  ( 1 KB/s )");
        view.setProgress(42);
        QCOMPARE(view.findChild<QProgressBar*>("Page8ProgressBar")->value(), 42);
        QCOMPARE(textOf(&view, "Page8Label1"), QStringLiteral("Downloading  5%"));
        view.setLanguage("Chinese");
        QCOMPARE(textOf(&view, "Page6Label1"), QStringLiteral("最新版本 : V0.1.0"));
        QCOMPARE(textOf(&view, "Page8Label1"), QStringLiteral("进度文本"));
        QCOMPARE(textOf(&view, "Page8Label2"), QStringLiteral("进度信息"));
    }

    // Page9 and PageA show the same failure text, yet their retry buttons report different values,
    // so the receiver can tell which download to repeat. The single Ok button of PageB and PageC
    // reports Cancel, not a value of its own.
    void controls_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("value");
        QTest::newRow("6 cancel") << "Page6PushButton1"
                                  << "Page6"
                                  << "Cancel";
        QTest::newRow("6 update") << "Page6PushButton2"
                                  << "Page6"
                                  << "UpdateSoftware";
        QTest::newRow("7 cancel") << "Page7PushButton1"
                                  << "Page7"
                                  << "Cancel";
        QTest::newRow("7 retry") << "Page7PushButton2"
                                 << "Page7"
                                 << "RetryFetch";
        QTest::newRow("9 cancel") << "Page9PushButton1"
                                  << "Page9"
                                  << "Cancel";
        QTest::newRow("9 retry") << "Page9PushButton2"
                                 << "Page9"
                                 << "RetryDownloadSoftware";
        QTest::newRow("A cancel") << "PageAPushButton1"
                                  << "PageA"
                                  << "Cancel";
        QTest::newRow("A retry") << "PageAPushButton2"
                                 << "PageA"
                                 << "RetryDownloadFirmware";
        QTest::newRow("B ok") << "PageBPushButton"
                              << "PageB"
                              << "Cancel";
        QTest::newRow("C ok") << "PageCPushButton"
                              << "PageC"
                              << "Cancel";
    }
    void controls()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, value);
        DeviceConnectorViewS1M1 view;
        QSignalSpy spy(&view, &DeviceConnectorViewBase::attributeChanged);
        // click() needs the button to be enabled, not visible, so it works although the view is
        // never shown and stays on its first page. The signal arrives before click() returns, so
        // there is nothing to wait for.
        view.findChild<QPushButton*>(button)->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QVariantList{page, QStringLiteral("Update"), value}));
    }

    void checkBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("page");
        QTest::newRow("6") << "Page6CheckBox"
                           << "Page6";
        QTest::newRow("7") << "Page7CheckBox"
                           << "Page7";
        QTest::newRow("9") << "Page9CheckBox"
                           << "Page9";
    }
    // The caption is a negative, so the values are inverted: a checked box reports AutoCheckOFF
    // and a cleared one AutoCheckON. The spy starts after the initial state was read and sees one
    // signal for each of the three state changes.
    void checkBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, page);
        DeviceConnectorViewS1M1 view;
        auto* check = view.findChild<QCheckBox*>(box);
        QVERIFY(!check->isChecked());
        QSignalSpy spy(&view, &DeviceConnectorViewBase::attributeChanged);
        check->setCheckState(Qt::Checked);
        check->setCheckState(Qt::Unchecked);
        // Partially checked counts as not checked, so the last change reports AutoCheckON again.
        // Only the full Checked state turns the automatic check off.
        check->setTristate(true);
        check->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0), (QVariantList{page, "Update", "AutoCheckOFF"}));
        QCOMPARE(spy.at(1), (QVariantList{page, "Update", "AutoCheckON"}));
        QCOMPARE(spy.at(2), (QVariantList{page, "Update", "AutoCheckON"}));
    }

    void fontsFollowHeight()
    {
        DeviceConnectorViewS1M1 view;
        // Qt holds back resize events of a hidden widget until it is shown, so the view is shown
        // first and the font sizes follow each resize below.
        view.show();
        view.resize(510, 360);
        QFont font;
        font.setFamily(QFont().family());
        view.setFont(font);
        const int big = view.findChild<QLabel*>("Page0Label1")->font().pointSize();
        // Smaller texts are expected at big - 4, which has to stay a positive size. The check also
        // catches the -1 that pointSize() gives for a font set in pixels.
        QVERIFY(big > 4);
        QCOMPARE(view.findChild<QPushButton*>("Page6PushButton2")->font().pointSize(), big);
        QCOMPARE(view.findChild<QLabel*>("Page6Label2")->font().pointSize(), big - 4);
        QCOMPARE(view.findChild<QCheckBox*>("Page9CheckBox")->font().pointSize(), big - 4);
        const QString style = view.findChild<QCheckBox*>("Page6CheckBox")->styleSheet();
        // The expected lengths go with the 360 pixel height set above: 7.2 is 2 % of it and 18 is
        // 5 %. On failure the whole style sheet is printed.
        QVERIFY2(style.contains("spacing: 7.2px") && style.contains("width: 18px"), qPrintable(style));
        QVERIFY(style.contains("color: rgb(255, 255, 255)"));

        // The long duplicates notice is made smaller until it fits the width.
        auto* notice = view.findChild<QLabel*>("Page4Label1");
        QVERIFY(notice->font().pointSize() < big);
        QVERIFY(QFontMetrics(notice->font()).horizontalAdvance(notice->text()) <= view.width());
        // The new language brings a notice of another width, so the fit has to hold again after
        // the switch.
        view.setLanguage("Chinese");
        QVERIFY(QFontMetrics(notice->font()).horizontalAdvance(notice->text()) <= view.width());

        // Only the height is halved and the width stays at 510, so a smaller font here comes from
        // the height.
        view.resize(510, 180);
        QVERIFY(view.findChild<QLabel*>("Page0Label1")->font().pointSize() < big);
    }
};

DECKHAND_TEST_MAIN(TstDeviceConnectorViewS1M1)
#include "tst_DeviceConnectorViewS1M1.moc"
