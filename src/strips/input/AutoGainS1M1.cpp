/*
 * Runs a timed level measurement inside a modal dialog and returns the result as the dialog's exit
 * code. Button reports from the pages arrive in onPageAttributeChanged, which starts a measurement
 * or ends the dialog. While the countdown timer is active addSample collects levels; its last tick
 * evaluates them and lets a second, single-shot timer bring up the completed or failed page. The
 * pages are addressed by index throughout, and the remaining ticks, samples and cached level are
 * reset together at each start.
 */
#include "strips/input/AutoGainS1M1.h"

#include "app/AppSettingsSubject.h"
#include "strips/input/AutoGainS1M1_WidgetS1M1.h"
#include "strips/input/AutoGainS1M1_WidgetS1M2.h"
#include "strips/input/AutoGainS1M1_WidgetS1M3.h"
#include "strips/input/AutoGainS1M1_WidgetS1M4.h"
#include "widgets/gauges/CircleS1M1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>

#include <climits>

namespace {
constexpr int kTicks = 15;
constexpr float kLowest = -70.0f;
constexpr float kHighest = -6.0f;
// measuredLevel skips five samples and averages the next five, so it needs ten.
constexpr int kSamplesNeeded = 10;
} // namespace

AutoGainS1M1::AutoGainS1M1(FramelessWindow* parent, const QString& name)
    : FramelessWindow(parent), mStack(new QStackedWidget(this))
{
    if (!name.isEmpty())
        setObjectName(name);
    // The order fixes the page numbers used everywhere else: 0 start, 1 counting, 2 completed, 3
    // failed.
    const QList<std::function<AutoGainS1M1_WidgetBase*()>> factories{
        [] { return new AutoGainS1M1_WidgetS1M1; }, [] { return new AutoGainS1M1_WidgetS1M2; },
        [] { return new AutoGainS1M1_WidgetS1M3; }, [] { return new AutoGainS1M1_WidgetS1M4; }};
    for (int index = 0; index < factories.size(); ++index) {
        AutoGainS1M1_WidgetBase* page = factories.at(index)();
        mPages.insert(index, page);
        // The stack becomes the parent of the page and deletes it; mPages just refers to it.
        mStack->addWidget(page);
        connect(page, &AutoGainS1M1_WidgetBase::attributeChanged, this, &AutoGainS1M1::onPageAttributeChanged,
                Qt::UniqueConnection);
    }
    mCountdown.setInterval(1000);
    connect(&mCountdown, &QTimer::timeout, this, &AutoGainS1M1::onCountdownTick, Qt::UniqueConnection);
    mPageSwitch.setSingleShot(true);
    mPageSwitch.setInterval(50);
    connect(&mPageSwitch, &QTimer::timeout, this, [this] { setPage(mPendingPage); });
    setAspectRatioLocked(true);
    setMinimumSize(150, 150);
    setCloseResult(INT_MIN);
    resize(260, 260);
    setCentralWidget(mStack);
    setPage(0);
    // This has to come after the pages are created, because setLanguage writes to their labels and
    // buttons without checking for null.
    setLanguage(QStringLiteral("English"));
}

AutoGainS1M1::~AutoGainS1M1() = default;

void AutoGainS1M1::setTickInterval(int ms)
{
    mCountdown.setInterval(ms);
}

void AutoGainS1M1::setPageDelay(int ms)
{
    mPageSwitch.setInterval(ms);
}

int AutoGainS1M1::exec()
{
    const float scale = AppSettingsSubject::scaleFactor();
    // Being static, the base size is computed on the first call and kept, while the scale factor
    // is read anew for each run.
    static const QSize base(226 + 2 * shadowWidth(), 220 + 2 * shadowWidth());
    const QSize size(int(base.width() * scale), int(base.height() * scale));
    setMinimumSize(size);
    QPoint centre;
    if (QWidget* window = AppSettingsSubject::instance().mMainWindow.data())
        centre = window->geometry().center();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        centre = screen->availableGeometry().center();
    setGeometry(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
    // The dialog can be run repeatedly, and the previous run may have left another page showing.
    setPage(0);
    return FramelessWindow::exec();
}

void AutoGainS1M1::done(int result)
{
    // The timers stop before the base class ends the loop; left running, they would go on changing
    // the pages of a closed dialog.
    mCountdown.stop();
    mPageSwitch.stop();
    FramelessWindow::done(result);
}

void AutoGainS1M1::addSample(float dB)
{
    // Levels that arrive before the start or after the last tick are dropped, so the strip may
    // feed samples at any time.
    if (mCountdown.isActive())
        mSamples.insert(dB);
}

void AutoGainS1M1::setChannelName(QHash<QString, QString> names)
{
    mChannelNames = names;
}

void AutoGainS1M1::setLanguage(QString language)
{
    const bool english = language == QLatin1String("English");
    // An unknown language leaves the present texts as they are.
    if (!english && language != QLatin1String("Chinese"))
        return;
    // The name is read here and is empty if none is set for this language. A later setChannelName
    // shows up in the text only after setLanguage runs again.
    const QString name = mChannelNames.value(language);
    auto text = [english](const char* en, const QString& zh) { return english ? QString::fromUtf8(en) : zh; };
    AutoGainS1M1_WidgetBase* start = mPages.value(0);
    start->label(0)->setText(
        text("Click Start\nto begin autogain match", QStringLiteral("点击\"开始\"进行自动增益匹配")));
    start->label(1)->setText(text("(input gain will reset to 0)", QStringLiteral("(输入增益将重置为0)")));
    start->button(0)->setText(text("Start", QStringLiteral("开始")));
    AutoGainS1M1_WidgetBase* detecting = mPages.value(1);
    detecting->label(0)->setText(english
                                     ? QStringLiteral("Detecting ") + name +
                                           QStringLiteral(" level......\nPlease perform into \nthe microphone.")
                                     : QStringLiteral("检测") + name + QStringLiteral("电平中......\n请对麦克风演奏"));
    detecting->button(0)->setText(text("Cancel", QStringLiteral("取消")));
    AutoGainS1M1_WidgetBase* completed = mPages.value(2);
    completed->label(0)->setText(text("Autogain match\nhas been completed", QStringLiteral("自动增益匹配已完成")));
    completed->button(0)->setText(text("Back", QStringLiteral("返回")));
    completed->button(1)->setText(text("Apply", QStringLiteral("应用")));
    AutoGainS1M1_WidgetBase* failed = mPages.value(3);
    failed->label(0)->setText(text("Autogain detection failed.\nPlease check your device\nconnection and try again",
                                   QStringLiteral("自动增益检测失败,\n请检查设备连接并重试")));
    failed->button(0)->setText(text("Retry", QStringLiteral("重试")));
    // The counting page gets the current tick count back, so changing the language during a
    // measurement does not disturb its display.
    for (int index = 0; index < mPages.size(); ++index)
        mPages.value(index)->circle()->setRemainingSeconds(index == 1 ? float(mRemainingTicks) : 0.0f);
}

void AutoGainS1M1::setFontRecursive(QWidget* widget, QFont font)
{
    if (!widget)
        return;
    widget->setFont(font);
    setChildrenFont(widget, font);
}

void AutoGainS1M1::setChildrenFont(QWidget* widget, QFont font)
{
    setChildrenFont(nullptr, widget, font);
}

void AutoGainS1M1::setChildrenFont(QObject* owner, QWidget* widget, QFont font)
{
    if (!widget)
        return;
    for (QObject* child : widget->children()) {
        // Children that are not widgets, such as layouts, are passed over; the widgets a layout
        // manages are themselves children of the widget and are still reached.
        if (auto* childWidget = qobject_cast<QWidget*>(child)) {
            childWidget->setFont(font);
            setChildrenFont(owner, childWidget, font);
        }
    }
}

void AutoGainS1M1::setPage(int index)
{
    if (index == mCurrentPage || !mPages.contains(index))
        return;
    mCurrentPage = index;
    mStack->setCurrentWidget(mPages.value(index));
}

void AutoGainS1M1::startMeasurement(bool report)
{
    // The report goes out before counting begins, so a directly connected strip has set its gain
    // to 0 before the first sample is accepted. Retry passes false: a second report would make
    // AutoGainFlow::onDialogReport read the dial at 0 and store that over the gain it remembered.
    if (report)
        emit attributeChanged(QStringLiteral("Start"), QStringLiteral("1"));
    // A result page still waiting for its delay would otherwise replace the counting page.
    mPageSwitch.stop();
    setPage(1);
    mRemainingTicks = kTicks;
    mSamples.clear();
    mLevel = 0.0f;
    mLevelCached = false;
    mPages.value(1)->circle()->setRemainingSeconds(float(kTicks));
    mCountdown.start();
}

void AutoGainS1M1::onPageAttributeChanged(QString, QString attribute, QString value)
{
    // Apply truncates to whole tenths toward zero: a level of -18.37 dB ends the dialog with -183.
    // A "Start" with the value "0" measures without reporting.
    if (attribute.startsWith(QLatin1String("Start")))
        startMeasurement(value != QLatin1String("0"));
    else if (attribute == QLatin1String("Cancel"))
        done(INT_MIN);
    else if (attribute == QLatin1String("Apply"))
        done(int(measuredLevel() * 10.0f));
    else if (attribute == QLatin1String("Abandon"))
        done(INT_MIN);
    else if (attribute == QLatin1String("Retry"))
        startMeasurement(false);
}

void AutoGainS1M1::onCountdownTick()
{
    --mRemainingTicks;
    mPages.value(1)->circle()->setRemainingSeconds(float(mRemainingTicks));
    if (mRemainingTicks > 0)
        return;
    mCountdown.stop();
    // With too few samples the level is 0, which lies above kHighest, so a silent or disconnected
    // input leads to the failed page.
    const float level = measuredLevel();
    const bool accepted = level >= kLowest - 0.000001f && level <= kHighest + 0.000001f;
    // The page number is kept in a member because the switch happens later, when mPageSwitch
    // fires.
    mPendingPage = accepted ? 2 : 3;
    mPageSwitch.start();
}

float AutoGainS1M1::measuredLevel()
{
    // The level judged at the last tick is thus the same one Apply returns; startMeasurement
    // clears the cache.
    if (mLevelCached)
        return mLevel;
    if (int(mSamples.size()) < kSamplesNeeded)
        return 0.0f;
    // The set is sorted from loudest to quietest and keeps duplicates. Skipping the five loudest
    // leaves out short peaks: samples of -10, -11 and so on down to -19 average -15 to -19, giving
    // -17.
    auto it = mSamples.begin();
    std::advance(it, 5);
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i, ++it)
        sum += *it;
    mLevel = sum / 5.0f;
    mLevelCached = true;
    return mLevel;
}
