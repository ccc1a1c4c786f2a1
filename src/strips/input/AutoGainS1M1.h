#pragma once

#include "dialogs/FramelessWindow.h"

#include <QFont>
#include <QHash>
#include <QString>
#include <QTimer>

#include <functional>
#include <set>

class AutoGainS1M1_WidgetBase;
class QStackedWidget;

// The modal dialog that measures an input for 15 ticks and proposes a gain: start page,
// counting page, completed page (level between -70 and -6 dB) or failed page. exec()
// returns the measured level in tenths of a dB after Apply, INT_MIN after Cancel, Back or
// the title-bar close. The strip feeds samples with addSample while it counts.
class AutoGainS1M1 : public FramelessWindow
{
    Q_OBJECT

public:
    explicit AutoGainS1M1(FramelessWindow* parent = nullptr, const QString& name = QString());
    ~AutoGainS1M1() override;

    int exec() override;
    // Every end of the modal loop stops the countdown and drops a pending page switch.
    void done(int result) override;

    void addSample(float dB);
    void setChannelName(QHash<QString, QString> names);
    void setLanguage(QString language);
    void setFontRecursive(QWidget* widget, QFont font);
    static void setChildrenFont(QWidget* widget, QFont font);
    static void setChildrenFont(QObject* owner, QWidget* widget, QFont font);

    // The countdown's tick and the delay before the result page (1000 and 50 ms).
    void setTickInterval(int ms);
    void setPageDelay(int ms);

    int currentPage() const { return mCurrentPage; }
    AutoGainS1M1_WidgetBase* page(int index) const { return mPages.value(index); }
    bool isCounting() const { return mCountdown.isActive(); }
    float measuredLevel();

signals:
    void attributeChanged(QString attribute, QString value);

private slots:
    void onPageAttributeChanged(QString objectName, QString attribute, QString value);
    void onCountdownTick();

private:
    void setPage(int index);
    void startMeasurement(bool report);

    QStackedWidget* mStack;
    QHash<int, AutoGainS1M1_WidgetBase*> mPages;
    int mCurrentPage = -1;
    QTimer mCountdown;
    QTimer mPageSwitch;
    int mPendingPage = -1;
    int mRemainingTicks = 15;
    std::multiset<float, std::greater<float>> mSamples;
    float mLevel = 0.0f;
    bool mLevelCached = false;
    QHash<QString, QString> mChannelNames;
};
