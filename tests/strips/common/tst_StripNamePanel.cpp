// The name band every strip family shares, on the real strips: the parts by name, the
// width limit of the name, the fallback to the default name with its store, and the
// hover close button reporting "Hide".
#include "support/TestMain.h"

#include "app/WorkspaceObserver.h"
#include "effects/EffectS1M1.h"
#include "effects/EffectS1M2.h"
#include "strips/input/InputS1M1.h"
#include "strips/input/InputS1M4.h"
#include "strips/mixer/LoopbackS1M1.h"
#include "strips/mixer/LoopbackS1M2.h"
#include "strips/mixer/MixerS1M1.h"
#include "strips/origin/OriginS1M1.h"
#include "strips/origin/OriginS1M10.h"
#include "strips/origin/OriginS1M12.h"
#include "strips/origin/OriginS1M6.h"
#include "strips/origin/OutputS1M1.h"
#include "strips/origin/OutputS1M2.h"
#include "support/StripBench.h"
#include "support/StyleChangeCounter.h"

#include <QFrame>
#include <QGridLayout>
#include <QHoverEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using Triple = QStringList;
using MakeStrip = std::function<StripBase*()>;
Q_DECLARE_METATYPE(MakeStrip)

namespace {
template <class Strip>
MakeStrip maker()
{
    return [] { return static_cast<StripBase*>(new Strip); };
}
} // namespace

class TstStripNamePanel : public QObject
{
    Q_OBJECT

private slots:
    void nameBand_data()
    {
        QTest::addColumn<MakeStrip>("make");
        QTest::newRow("Easy mic") << maker<OriginS1M1>();
        QTest::newRow("Easy stereo") << maker<OriginS1M6>();
        QTest::newRow("Mobile input") << maker<OriginS1M10>();
        QTest::newRow("Mobile dial") << maker<OriginS1M12>();
        QTest::newRow("output") << maker<OutputS1M1>();
        QTest::newRow("output linked") << maker<OutputS1M2>();
        QTest::newRow("loopback") << maker<LoopbackS1M1>();
        QTest::newRow("loopback linked") << maker<LoopbackS1M2>();
        QTest::newRow("noise cancel") << maker<EffectS1M1>();
        QTest::newRow("reverb") << maker<EffectS1M2>();
        QTest::newRow("mixer") << maker<MixerS1M1>();
        QTest::newRow("mic input") << maker<InputS1M1>();
        QTest::newRow("stereo input") << maker<InputS1M4>();
    }
    void nameBand()
    {
        QFETCH(MakeStrip, make);
        std::unique_ptr<StripBase> strip(make());
        strip->setName(QStringLiteral("Strip_X"));
        strip->setDefaultName(QStringLiteral("X"));
        strip->setSaveNotify(false);
        strip->setEnableFlag(true);
        strip->setClosable(true);
        StripBench bench;
        bench.bind();
        bench.observe({dynamic_cast<WorkspaceObserver*>(strip.get())});
        bench.load();

        auto* layout = strip->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
        auto* frame = strip->findChild<QFrame*>(QStringLiteral("frame"));
        auto* field = strip->findChild<QLineEdit*>(QStringLiteral("lineEdit"));
        auto* close = strip->findChild<QPushButton*>(QStringLiteral("pushButtonClose"));
        QVERIFY(layout && frame && field && close);
        QCOMPARE(layout->parentWidget(), strip.get());
        QCOMPARE(close->parentWidget(), strip.get());
        QVERIFY(close->isHidden());

        // A resize that keeps the strip's width keeps the band's corners: its sheets are
        // not set again (each new sheet restyles the band).
        strip->resize(120, 400);
        strip->show();
        StyleChangeCounter restyles;
        restyles.watch(frame);
        restyles.watch(field);
        strip->resize(120, 440);
        strip->resize(120, 400);
        QCOMPARE(restyles.count, 0);
        strip->hide();

        // A name wider than the strip is cut to what fits.
        const QString wide(80, QLatin1Char('W'));
        field->setText(wide);
        QVERIFY(!field->text().isEmpty());
        QVERIFY(wide.startsWith(field->text()));
        QVERIFY(field->text().size() < wide.size());

        // An emptied name falls back to the default one, which is stored.
        field->setText(QString());
        emit field->editingFinished();
        QCOMPARE(field->text(), QStringLiteral("X"));
        QCOMPARE(bench.stored(QStringLiteral("Strip_X"), QStringLiteral("ChannelName")).toString(),
                 QStringLiteral("X"));

        // The pointer on the name shows the close button; a click reports "Hide" once.
        QHoverEvent enter(QEvent::HoverEnter, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
        QApplication::sendEvent(field, &enter);
        QTRY_VERIFY_WITH_TIMEOUT(!close->isHidden(), 5000);
        bench.record(strip.get());
        close->click();
        QCOMPARE(bench.triples(), (QList<Triple>{{"X", "Hide", "1"}}));
        QVERIFY(close->isHidden());
    }
};

DECKHAND_TEST_MAIN(TstStripNamePanel)
#include "tst_StripNamePanel.moc"
