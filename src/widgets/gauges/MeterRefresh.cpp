#include "widgets/gauges/MeterRefresh.h"

#include "widgets/gauges/MeterCore.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace {
QPointer<MeterRefresh> gRefresh;
}

MeterRefresh::MeterRefresh(QObject* parent) : QObject(parent), mTimer(this)
{
    setObjectName(QStringLiteral("meterRefresh"));
    mTimer.setObjectName(QStringLiteral("meterRefreshTimer"));
    mTimer.setSingleShot(true);
    mTimer.setInterval(kFrameMs);
    connect(&mTimer, &QTimer::timeout, this, &MeterRefresh::refresh);
}

MeterRefresh* MeterRefresh::instance()
{
    if (!gRefresh) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        gRefresh = new MeterRefresh(app);
    }
    return gRefresh;
}

void MeterRefresh::mark(MeterCore* core)
{
    if (core->mMarked)
        return;
    core->mMarked = true;
    mMarked.push_back(core);
    if (!mTimer.isActive())
        mTimer.start();
}

void MeterRefresh::forget(MeterCore* core)
{
    if (!core->mMarked)
        return;
    core->mMarked = false;
    mMarked.erase(std::remove(mMarked.begin(), mMarked.end(), core), mMarked.end());
}

void MeterRefresh::refresh()
{
    // Taken out first: an update may run code that marks a meter again for the next frame.
    mRefreshing.swap(mMarked);
    for (MeterCore* core : mRefreshing)
        core->mMarked = false;
    for (MeterCore* core : mRefreshing)
        core->repaintMarked();
    mRefreshing.clear();
}
