#pragma once

#include <QObject>
#include <QTimer>

#include <vector>

// The shared repaint of the level meters. A report or a fall-back step only marks its
// meter; once a frame (20 ms, the pace of the fall-back steps) every marked meter is
// repainted together, so a burst of reports for many meters paints the window once
// instead of once per report. The frame timer runs only while something is marked.
// Anything else that follows the levels (a curve that moves with the input level) may
// take the same frame as a Client.
class MeterRefresh : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFrameMs = 20;

    // Something that is brought up to date once a frame after it has been marked. A
    // client that goes away while marked takes itself off.
    class Client
    {
    public:
        Client() = default;
        Client(const Client&) = delete;
        Client& operator=(const Client&) = delete;

        bool marked() const { return mMarked; }

    protected:
        ~Client();
        // The frame is due.
        virtual void frameDue() = 0;

    private:
        friend class MeterRefresh;
        bool mMarked = false;
    };

    // The refresh of the GUI thread, made on first use as a child of the application;
    // null without an application.
    static MeterRefresh* instance();

    // Brings the client up to date at the next frame (once, however often it is marked).
    void mark(Client* client);
    // Takes a client that goes away off the marked ones.
    void forget(Client* client);

    const QTimer& frameTimer() const { return mTimer; }

private:
    explicit MeterRefresh(QObject* parent);
    void refresh();

    std::vector<Client*> mMarked;
    std::vector<Client*> mRefreshing;
    QTimer mTimer;
};
