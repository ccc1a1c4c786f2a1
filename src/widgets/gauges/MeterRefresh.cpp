#include "widgets/gauges/MeterRefresh.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace {
QPointer<MeterRefresh> gRefresh;
}

MeterRefresh::Client::~Client()
{
    if (mMarked) {
        if (MeterRefresh* refresh = MeterRefresh::instance())
            refresh->forget(this);
    }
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

void MeterRefresh::mark(Client* client)
{
    if (client->mMarked)
        return;
    client->mMarked = true;
    mMarked.push_back(client);
    if (!mTimer.isActive())
        mTimer.start();
}

void MeterRefresh::forget(Client* client)
{
    if (!client->mMarked)
        return;
    client->mMarked = false;
    mMarked.erase(std::remove(mMarked.begin(), mMarked.end(), client), mMarked.end());
    std::replace(mRefreshing.begin(), mRefreshing.end(), client, static_cast<Client*>(nullptr));
}

void MeterRefresh::refresh()
{
    // Taken out first: an update may run code that marks a client again for the next frame.
    // A client stays marked until its turn, so one that goes away before it is taken off.
    mRefreshing.swap(mMarked);
    for (std::size_t i = 0; i < mRefreshing.size(); ++i) {
        Client* client = mRefreshing[i];
        if (!client)
            continue;
        client->mMarked = false;
        client->frameDue();
    }
    mRefreshing.clear();
}
