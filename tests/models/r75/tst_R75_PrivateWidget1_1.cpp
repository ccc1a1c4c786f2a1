// The ducking channel tile on its own: name width, hover close button, meter and the
// solo operations it ignores.
#include "support/TestMain.h"

#include "app/GlobalFont.h"
#include "models/r75/R75_PrivateWidget1_1.h"
#include "strips/common/HoverCloseController.h"
#include "support/AttributeTriples.h"
#include "widgets/gauges/VolumeMeterS1M8.h"

#include <QHoverEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using Triple = QStringList;

namespace {
const QString kLongName = QStringLiteral("A very long channel name for the tile");

// Measures the text without the tile's help, at 9 points against a limit of 70, so the cut made by
// the tile is checked by a second calculation. The font is a copy; the field keeps its own.
bool fitsAtNinePoints(const QLineEdit* field, const QString& text)
{
    QFont font = field->font();
    font.setPointSize(9);
    return GlobalFont::textFits(font, text, 70);
}

// Sends the hover event straight to the widget, so the real mouse pointer plays no part. For an
// enter the new position is the widget's centre and the old one lies outside; for other types the
// two are swapped.
void hover(QWidget* widget, QEvent::Type type)
{
    const QPointF inside(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF outside(-100, -100);
    QHoverEvent event(type, type == QEvent::HoverEnter ? inside : outside,
                      widget->mapToGlobal(type == QEvent::HoverEnter ? inside : outside),
                      type == QEvent::HoverEnter ? outside : inside);
    QApplication::sendEvent(widget, &event);
}
} // namespace

// Exercises the channel tile without its window, the workspace store or a device. Its children are
// found by object name or type and driven directly, and a signal spy on attributeChanged catches
// what the tile reports. The name tests separate setting a name silently from setting it with
// notification, and the hover test follows the close button from hidden to shown to clicked. The
// meter is judged by comparing pictures, so that test and the hover test wait until the tile is
// exposed.
class TstR75_PrivateWidget1_1 : public QObject
{
    Q_OBJECT

private slots:
    void nameWidthOnlyWithNotify()
    {
        R75_PrivateWidget1_1 tile(nullptr, QStringLiteral("tile"));
        tile.setFont(GlobalFont::font());
        auto* field = tile.findChild<QLineEdit*>("lineEdit");
        QCOMPARE(tile.minimumWidth(), 80);
        // A precondition of the test: in a font where the long name fitted, the cut checked below
        // would never happen.
        QVERIFY(!fitsAtNinePoints(field, kLongName));

        // Without notification the name is kept at full length, even though it is too wide for the
        // field.
        tile.setChannelName(kLongName, false);
        QCOMPARE(tile.channelName(), kLongName);

        // Puts a short name in between, so that the long one is a real change when it is set again
        // with notification.
        tile.setChannelName(QStringLiteral("IN"), false);
        tile.setChannelName(kLongName, true);
        const QString cut = tile.channelName();
        QVERIFY(kLongName.startsWith(cut));
        QVERIFY(cut.size() < kLongName.size());
        QVERIFY(fitsAtNinePoints(field, cut));
        // One character more would no longer fit, so the cut name is the longest start of the text
        // that does, not merely a short enough one.
        QVERIFY(!fitsAtNinePoints(field, kLongName.left(cut.size() + 1)));
    }

    void editingFinishedReportsName_data()
    {
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reported");
        // With neither text nor default name an empty name is still reported; the report is not
        // left out.
        QTest::newRow("empty, no default name") << QString() << QString() << QString();
        QTest::newRow("empty takes the default name") << "IN 1+2" << QString() << "IN 1+2";
        QTest::newRow("a name stays") << "IN 1+2" << "Mics" << "Mics";
    }
    void editingFinishedReportsName()
    {
        QFETCH(QString, defaultName);
        QFETCH(QString, text);
        QFETCH(QString, reported);
        R75_PrivateWidget1_1 tile(nullptr, QString());
        tile.setDefaultName(defaultName);
        QSignalSpy spy(&tile, &InputBase::attributeChanged);
        // The spy is already listening here. Setting the name silently must add no report, as
        // exactly one is expected after editingFinished.
        tile.setChannelName(text, false);
        emit tile.findChild<QLineEdit*>("lineEdit")->editingFinished();
        QCOMPARE(AttributeTriples::of(spy), (QList<Triple>{{QString(), "ChannelName", reported}}));
    }

    void closeButtonOnHover_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("closable");
        QTest::newRow("enabled and closable") << true << true;
        QTest::newRow("not closable") << true << false;
        QTest::newRow("not enabled") << false << true;
    }
    void closeButtonOnHover()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, closable);
        R75_PrivateWidget1_1 tile(nullptr, QString());
        tile.setDefaultName(QStringLiteral("IN 1+2"));
        tile.setEnableFlag(enabled);
        tile.setClosable(closable);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto* field = tile.findChild<QLineEdit*>("lineEdit");
        auto* close = tile.findChild<QPushButton*>("pushButtonClose");
        auto* controller = tile.findChild<HoverCloseController*>();
        QVERIFY(close->isHidden());
        QCOMPARE(close->parentWidget(), static_cast<QWidget*>(&tile));

        hover(field, QEvent::HoverEnter);
        // Both flags are needed. If one is missing the hover must not even start the timer, so
        // there is no need to wait and see whether the button appears. The rest of the test
        // applies to the first row alone.
        if (!(enabled && closable)) {
            QVERIFY(!controller->timer()->isActive());
            QVERIFY(close->isHidden());
            return;
        }
        QCOMPARE(controller->timer()->interval(), 100);
        // The button appears when the 100 ms timer has run out, not at once. The long limit leaves
        // room for a slow machine and costs no time when the button shows up early.
        QTRY_VERIFY_WITH_TIMEOUT(close->isVisible(), 5000);

        QSignalSpy spy(&tile, &InputBase::attributeChanged);
        close->click();
        // The report carries the default name, as the tile was built with an empty one. The click
        // hides the button again without waiting for the pointer to leave.
        QCOMPARE(AttributeTriples::of(spy), (QList<Triple>{{"IN 1+2", "Hide", "1"}}));
        QVERIFY(close->isHidden());
    }

    void clipLampOnLevelOne()
    {
        R75_PrivateWidget1_1 tile(nullptr, QString());
        tile.resize(140, 280);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        auto* meter = tile.findChild<VolumeMeterS1M8*>("widgetVolumeMeter");
        const QImage before = meter->grab().toImage();
        // Level 5 must leave the picture exactly as it was, while level 1 changes it. The first
        // comparison also shows that grabbing twice gives equal pictures, which the later
        // comparisons rely on.
        tile.setMeterLevelLeft(5);
        QCOMPARE(meter->grab().toImage(), before);
        tile.setMeterLevelLeft(1);
        const QImage lit = meter->grab().toImage();
        QVERIFY(lit != before);
        // Only the left half changed: the lamp and bar of IN 1.
        const int half = lit.width() / 2;
        // The middle column is left out because either side may paint on it. In a picture 100
        // pixels wide, half is 50 and the copy takes the 49 columns from 51 on.
        QCOMPARE(lit.copy(half + 1, 0, lit.width() - half - 1, lit.height()),
                 before.copy(half + 1, 0, before.width() - half - 1, before.height()));
    }

    void takesNoPartInSolo()
    {
        R75_PrivateWidget1_1 tile(nullptr, QString());
        // Connected before the first call, so a report from any of the setters below would be
        // caught, including those made to emit.
        QSignalSpy spy(&tile, &InputBase::attributeChanged);
        tile.setSoloState(true);
        tile.setMuteState(true);
        tile.setSoloAndEmit(true);
        tile.setMuteAndEmit(true);
        tile.setSoloLeftAndEmit(true);
        tile.setMuteRightAndEmit(true);
        tile.setChannelEnabled(true);
        QVERIFY(!tile.isSolo() && !tile.isSoloLeft() && !tile.isSoloRight());
        QVERIFY(!tile.isMute() && !tile.isMuteLeft() && !tile.isMuteRight());
        // The enabled flag is the exception among these setters: it is kept, but without a report.
        QVERIFY(tile.isChannelEnabled());
        QVERIFY(spy.isEmpty());
    }
};

DECKHAND_TEST_MAIN(TstR75_PrivateWidget1_1)
#include "tst_R75_PrivateWidget1_1.moc"
