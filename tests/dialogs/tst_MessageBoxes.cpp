/*
 * Checks four message box bodies and the dialog shell that hosts them: the texts per language, the
 * report a button click sends, the exclusive check boxes and the font fitting. A body does not
 * close anything itself; it emits a signal with an attribute and a value, and the caller turns
 * that into a dialog result, as the shell test does. Bodies are built by number and their children
 * are reached by object name, so those names are part of what the tests rely on.
 */
#include "support/ModalBoxDriver.h"
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "dialogs/MessageBoxS3M1.h"
#include "dialogs/MessageBoxWidget1.h"
#include "dialogs/MessageBoxWidget2.h"
#include "dialogs/MessageBoxWidget3.h"
#include "dialogs/MessageBoxWidget4.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// The caller owns the body, which has no parent. Numbers other than 1 to 3 give the fourth kind.
std::unique_ptr<QWidget> makeBody(int kind)
{
    switch (kind) {
    case 1:
        return std::make_unique<MessageBoxWidget1>();
    case 2:
        return std::make_unique<MessageBoxWidget2>();
    case 3:
        return std::make_unique<MessageBoxWidget3>();
    default:
        return std::make_unique<MessageBoxWidget4>();
    }
}

// Calls setLanguage on whichever body it is.
void setLanguage(QWidget* body, const QString& language)
{
    // The function has to be called through the concrete type, hence the chain of casts. Comparing
    // the return value with the body itself checks that calls can be chained.
    if (auto* w = qobject_cast<MessageBoxWidget1*>(body))
        QCOMPARE(w->setLanguage(language), w);
    else if (auto* w = qobject_cast<MessageBoxWidget2*>(body))
        QCOMPARE(w->setLanguage(language), w);
    else if (auto* w = qobject_cast<MessageBoxWidget3*>(body))
        QCOMPARE(w->setLanguage(language), w);
    else if (auto* w = qobject_cast<MessageBoxWidget4*>(body))
        QCOMPARE(w->setLanguage(language), w);
}

// Looks for a label first and then for a button. The abstract button class covers both push
// buttons and check boxes.
QString textOf(QWidget* body, const QString& name)
{
    if (auto* label = body->findChild<QLabel*>(name))
        return label->text();
    if (auto* button = body->findChild<QAbstractButton*>(name))
        return button->text();
    // A missing child gives a text that names it, so the comparison fails with a readable message
    // instead of dereferencing null.
    return QStringLiteral("<missing %1>").arg(name);
}

using Texts = QMap<QString, QString>;

} // namespace

class TstMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("language");
        QTest::addColumn<Texts>("texts");
        const Texts english1{{"Label2", "Delete workspace"},
                             {"Label4", "Once deleted, it cannot be recovered."},
                             {"PushButton1", "Cancel"},
                             {"PushButton2", "Ok"}};
        // The button roles are swapped in this body: the first button goes ahead and the second
        // cancels, while in the other three the first one cancels.
        const Texts english2{{"Label1", "A workspace with this name already exists"},
                             {"PushButton1", "Overwrite"},
                             {"PushButton2", "Cancel"}};
        const Texts english3{{"CheckBox1", "Save current workspace and download to device"},
                             {"CheckBox2", "Save as new workspace and download to device"},
                             {"CheckBox3", "Download to device only"},
                             {"PushButton1", "Cancel"},
                             {"PushButton2", "Ok"}};
        const Texts english4{{"CheckBox1", "Reset device, keep configs 1/2"},
                             {"CheckBox2", "Reset device, clear configs 1/2"},
                             {"PushButton1", "Cancel"},
                             {"PushButton2", "Ok"}};
        QTest::newRow("1 English") << 1 << "English" << english1;
        QTest::newRow("1 Chinese") << 1 << "Chinese"
                                   << Texts{{"Label2", "删除工作区"},
                                            {"Label4", "删除后将无法恢复"},
                                            {"PushButton1", "取消"},
                                            {"PushButton2", "确定"}};
        // A language other than the two known ones leaves the texts alone, so a newly built body
        // still shows its English ones.
        QTest::newRow("1 other") << 1 << "French" << english1;
        QTest::newRow("2 English") << 2 << "English" << english2;
        QTest::newRow("2 Chinese") << 2 << "Chinese"
                                   << Texts{{"Label1", "该工作区文件名已经存在"},
                                            {"PushButton1", "覆盖"},
                                            {"PushButton2", "取消"}};
        // Names are matched exactly: in lower case this counts as an unknown language. The result
        // looks the same here because the body starts in English.
        QTest::newRow("2 other") << 2 << "english" << english2;
        QTest::newRow("3 English") << 3 << "English" << english3;
        QTest::newRow("3 Chinese") << 3 << "Chinese"
                                   << Texts{{"CheckBox1", "保存当前工作区并下载到设备"},
                                            {"CheckBox2", "另存为新工作区并下载到设备"},
                                            {"CheckBox3", "仅下载到设备"},
                                            {"PushButton1", "取消"},
                                            {"PushButton2", "确定"}};
        QTest::newRow("3 other") << 3 << "" << english3;
        QTest::newRow("4 English") << 4 << "English" << english4;
        QTest::newRow("4 Chinese") << 4 << "Chinese"
                                   << Texts{{"CheckBox1", "恢复出厂设置，但保留用户配置 1/2"},
                                            {"CheckBox2", "恢复出厂设置，且清除用户配置 1/2"},
                                            {"PushButton1", "取消"},
                                            {"PushButton2", "确定"}};
        QTest::newRow("4 other") << 4 << "German" << english4;
    }

    void texts()
    {
        QFETCH(int, kind);
        QFETCH(QString, language);
        QFETCH(Texts, texts);
        std::unique_ptr<QWidget> body = makeBody(kind);
        setLanguage(body.get(), language);
        // Compares the children listed in the row; others, such as the line for the workspace
        // name, are left out.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            QCOMPARE(textOf(body.get(), it.key()), it.value());
    }

    void otherLanguageKeepsLastTexts()
    {
        MessageBoxWidget2 body;
        // Tells "unknown keeps the texts" from "unknown means English", which a newly built body
        // cannot: after Chinese, an unknown language must leave the Chinese texts.
        body.setLanguage(QStringLiteral("Chinese"))->setLanguage(QStringLiteral("Klingon"));
        QCOMPARE(textOf(&body, QStringLiteral("PushButton1")), QStringLiteral("覆盖"));
    }

    // The name is shown exactly as given, with the caller's quotes and spaces. It sits in the
    // third label of the first body but in the second label of the second.
    void workspaceNameLine()
    {
        MessageBoxWidget1 first;
        QCOMPARE(first.setWorkspaceName(QStringLiteral("\" Live \"")), &first);
        QCOMPARE(textOf(&first, QStringLiteral("Label3")), QStringLiteral("\" Live \""));
        MessageBoxWidget2 second;
        QCOMPARE(second.setWorkspaceName(QStringLiteral("\" Live \"")), &second);
        QCOMPARE(textOf(&second, QStringLiteral("Label2")), QStringLiteral("\" Live \""));
    }

    void reports_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("attribute");
        // Bodies without a choice report "1" for either button. Those with check boxes report the
        // checked item, for cancel as well as for ok.
        QTest::addColumn<QString>("value");
        QTest::newRow("1 cancel") << 1 << ""
                                  << "PushButton1"
                                  << "Cancel"
                                  << "1";
        QTest::newRow("1 ok") << 1 << ""
                              << "PushButton2"
                              << "Ok"
                              << "1";
        // The reported attribute differs from the caption: the button reads "Overwrite" but
        // reports "Override".
        QTest::newRow("2 overwrite") << 2 << ""
                                     << "PushButton1"
                                     << "Override"
                                     << "1";
        // The cancel button of this body reports "Continue", so a caller that waits for "Cancel"
        // would miss it.
        QTest::newRow("2 cancel") << 2 << ""
                                  << "PushButton2"
                                  << "Continue"
                                  << "1";
        // No box is clicked in this row: the first item is already checked in a newly built body.
        QTest::newRow("3 ok, as built") << 3 << ""
                                        << "PushButton2"
                                        << "Ok"
                                        << "Item1";
        QTest::newRow("3 cancel, third") << 3 << "CheckBox3"
                                         << "PushButton1"
                                         << "Cancel"
                                         << "Item3";
        QTest::newRow("3 ok, second") << 3 << "CheckBox2"
                                      << "PushButton2"
                                      << "Ok"
                                      << "Item2";
        QTest::newRow("4 ok, as built") << 4 << ""
                                        << "PushButton2"
                                        << "Ok"
                                        << "Item1";
        QTest::newRow("4 cancel, second") << 4 << "CheckBox2"
                                          << "PushButton1"
                                          << "Cancel"
                                          << "Item2";
    }

    void reports()
    {
        QFETCH(int, kind);
        QFETCH(QString, check);
        QFETCH(QString, button);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        std::unique_ptr<QWidget> body = makeBody(kind);
        // The body is held as a plain QWidget, which does not declare this signal, so it has to be
        // found by its signature at run time. A misspelt signature would show up in the isValid()
        // check.
        QSignalSpy spy(body.get(), SIGNAL(attributeChanged(QString, QString, QString)));
        QVERIFY(spy.isValid());
        if (!check.isEmpty())
            body->findChild<QCheckBox*>(check)->click();
        body->findChild<QPushButton*>(button)->click();
        // Exactly one report also proves that clicking a check box beforehand sends none: the
        // choice travels with the button.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{QString(), attribute, value}));
    }

    void exclusiveChoice()
    {
        MessageBoxWidget3 body;
        auto* first = body.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        auto* second = body.findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
        auto* third = body.findChild<QCheckBox*>(QStringLiteral("CheckBox3"));
        // The checked box is disabled, which is what keeps one item chosen: a click cannot clear
        // it, and picking another box is the way to change the choice.
        QVERIFY(first->isChecked() && !first->isEnabled());
        QVERIFY(!second->isChecked() && second->isEnabled());
        QCOMPARE(body.choice(), QStringLiteral("Item1"));

        // The checked choice cannot be clicked away.
        QTest::mouseClick(first, Qt::LeftButton);
        // Disabled widgets ignore mouse input, so the simulated click above leaves both the box
        // and the choice as they were.
        QVERIFY(first->isChecked());
        QCOMPARE(body.choice(), QStringLiteral("Item1"));

        // Moving the choice must also enable the box that was checked before, or the user could
        // not return to it.
        third->click();
        QVERIFY(third->isChecked() && !third->isEnabled());
        QVERIFY(!first->isChecked() && first->isEnabled());
        QVERIFY(!second->isChecked() && second->isEnabled());
        QCOMPARE(body.choice(), QStringLiteral("Item3"));
    }

    void setFontFitsAtOnce()
    {
        MessageBoxWidget1 body;
        // Gives the body a height of 216, and 216 / 12 = 18 is the height the font is fitted to.
        // The body is not shown, so the sizes must come from setFont() itself and not from a later
        // resize or show event.
        body.resize(368, 264 - 48);
        QFont font = GlobalFont::font();
        QCOMPARE(body.setFont(font), &body);
        const int expected = GlobalFont::fitPointSizeToHeight(font, body.height() / 12);
        QCOMPARE(body.findChild<QLabel*>(QStringLiteral("Label2"))->font().pointSize(), expected);
        QCOMPARE(body.findChild<QPushButton*>(QStringLiteral("PushButton2"))->font().pointSize(), expected);
        // The second message line is set two points smaller than the heading and the buttons.
        QCOMPARE(body.findChild<QLabel*>(QStringLiteral("Label4"))->font().pointSize(), expected - 2);
    }

    void choiceBoxesRestyleForTheirHeight()
    {
        MessageBoxWidget4 body;
        body.resize(424, 272);
        body.show();
        // The height of the check boxes comes from the layout, so it is read once the window is on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&body));
        body.setFont(GlobalFont::font());
        auto* first = body.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
        const int h = first->height();
        QVERIFY(h > 0);
        const QString style = first->styleSheet();
        // The gap is 0.3 and the indicator 0.6 of the box height: for h = 40 the style asks for
        // 12px and 24px. The numbers are formatted as doubles, so a height of 27 gives 8.1px and
        // is not cut to whole pixels.
        QVERIFY2(style.contains(QStringLiteral("spacing: %1px;").arg(QString::number(h * 0.3))), qPrintable(style));
        QVERIFY(style.contains(QStringLiteral("width: %1px;").arg(QString::number(h * 0.6))));
        QCOMPARE(body.findChild<QCheckBox*>(QStringLiteral("CheckBox2"))->styleSheet(), style);
        QRect room = first->rect();
        // The text has to fit beside the indicator. Of the width, 1.3 times the height is set
        // aside: 0.9 for indicator and gap, and 0.4 more as reserve. For h = 40 that takes 52
        // pixels off.
        room.setWidth(room.width() - int(h * 1.3));
        QCOMPARE(first->font().pointSize(), GlobalFont::fitPointSizeToRect(GlobalFont::font(), first->text(), room));
    }

    // The four ways out give four different codes: 2 and 3 come from the caller's handler, 1 is
    // the close result set on the shell, and 0 is QDialog's own rejected result for Escape.
    void shellReturnsCallersCode_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("cancel") << "PushButton1" << 2;
        QTest::newRow("ok") << "PushButton2" << 3;
        QTest::newRow("title bar close") << "buttonClose" << 1;
        QTest::newRow("escape") << "" << 0;
    }

    void shellReturnsCallersCode()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        // Owns the box as its parent, so the box created with new below is deleted when the test
        // returns.
        QWidget caller;
        auto* body = new MessageBoxWidget1();
        body->setFont(GlobalFont::font())->setLanguage(QStringLiteral("English"));
        auto* box = new MessageBoxS3M1(body, &caller);
        QCOMPARE(box->parentWidget(), &caller);
        QCOMPARE(box->centralWidget(), body);
        box->setModal(true);
        // Set apart from 0 so that the title bar's close button can be told from Escape.
        box->setCloseResult(1);
        box->setMovable(false);
        box->setResizable(false);
        // The body knows nothing of the dialog; this connection is what ends it. "Ok" gives 3, and
        // another attribute gives 2.
        connect(body, &MessageBoxWidget1::attributeChanged, box,
                [box](QString, QString attribute, QString) { box->done(attribute == QLatin1String("Ok") ? 3 : 2); });
        // Arranged before exec(), which does not return until the box has been answered.
        ModalBoxDriver::answer(button);
        QCOMPARE(box->exec(), result);
        // The settings made before exec() must still hold after the dialog has run and closed.
        QVERIFY(!box->isMovable());
        QVERIFY(!box->isResizable());
    }

    // Without a body the shell is still a usable dialog: there is no central widget, but the title
    // bar keeps its close button.
    void shellWithoutContent()
    {
        MessageBoxS3M1 box;
        QVERIFY(!box.centralWidget());
        QVERIFY(box.findChild<QPushButton*>(QStringLiteral("buttonClose")));
    }
};

DECKHAND_TEST_MAIN(TstMessageBoxes)
#include "tst_MessageBoxes.moc"
