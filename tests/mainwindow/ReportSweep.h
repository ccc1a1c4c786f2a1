#pragma once

// Every address a window's report tables take, reported by the emulated device as a user's
// device could report it: a valid value, then hostile ones (the type's ends, -1000, -100, -1,
// 2, 7, 255, 65535; for linear gains also 0, 1, -100 dB and +36 dB). The rows come from the
// windows' own address lists (reportAddresses), so that an address added to a table later
// is swept too. One program per page runs the rows of its page (ReportSweep::Sweep).
//
// What each report must leave, with no expectation written by hand:
// - a choice's unknown code: nothing changes, on screen or in the workspace file;
// - a meter level or a state the device tells: nothing stored changes;
// - any other value: what every view shows lies within its control's range; the next load
//   of the workspace shows what was shown before it (a view that jumps means the file or
//   the load disagreed with the screen), the file holds the same text for every key (a
//   number rewritten with other digits is caught too), and reporting back what the load
//   left in the device's registers changes nothing, on screen or on disk.
// Reports are applied in batches, one load per batch; two addresses that move the same
// view (learnt first, one address at a time) never share a batch, so that each view that
// differs names the address that moved it.
#include "mainwindow/PageRig.h"

#include "app/WorkspaceSubject.h"
#include "mainwindow/MainWindow_R75Form.h"
#include "mainwindow/ReportRows.h"
#include "models/zt40/MainWindow_ZT40Form.h"
#include "support/WorkspaceFileReader.h"
#include "widgets/gauges/DialS1M1.h"
#include "widgets/gauges/DialS1M3.h"
#include "widgets/gauges/DialS1M5.h"
#include "widgets/gauges/DialS1M6.h"
#include "widgets/gauges/IntegerFader.h"
#include "widgets/gauges/VSliderS1M2.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QStackedWidget>

#include <cmath>
#include <limits>
#include <memory>

namespace ReportSweep {

using Kind = ReportRows::Kind;

using Page = WindowPage;

inline const char* pageName(Page page)
{
    switch (page) {
    case Page::R75Mobile:
        return "R75 Mobile";
    case Page::R75Live:
        return "R75 Live";
    case Page::R75Easy:
        return "R75 Easy";
    case Page::R75Pro:
        return "R75 Pro";
    default:
        return "ZT40 Prof";
    }
}

inline QString hex(quint16 address)
{
    return QStringLiteral("0x") + QString::number(address, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// ---------------------------------------------------------------- the values

constexpr qint32 kMostNegative = std::numeric_limits<qint32>::min();
constexpr qint32 kLargest = std::numeric_limits<qint32>::max();
// Linear gains: unity is 2^25; 10^(-100/20) and 10^(36/20) of it.
constexpr qint32 kLinearMinus100 = 335;
constexpr qint32 kLinearPlus36 = 2109850898;

// A column of the sweep: a name and the value every address gets (Valid: one of the
// address's own valid values), and whether only linear gains take it.
struct Column
{
    const char* name;
    qint32 value;
    bool linearOnly;
    bool valid;
};

inline const QList<Column>& columns()
{
    static const QList<Column> list = {
        {"valid", 0, false, true},          {"most negative", kMostNegative, false, false},
        {"-1000", -1000, false, false},     {"-100", -100, false, false},
        {"-1", -1, false, false},           {"2", 2, false, false},
        {"7", 7, false, false},             {"255", 255, false, false},
        {"65535", 65535, false, false},     {"largest", kLargest, false, false},
        {"linear 0", 0, true, false},       {"linear 1", 1, true, false},
        {"linear -100 dB", kLinearMinus100, true, false}, {"linear +36 dB", kLinearPlus36, true, false},
    };
    return list;
}

// ---------------------------------------------------------------- what the screen shows

// What every view of the page and of the window's dialogs shows, by the view's path; and
// the views whose value lies outside their control's range.
struct Screen
{
    QMap<QString, QString> views;
    QStringList outOfRange;
};

class ScreenReader
{
public:
    static Screen read(const QList<QWidget*>& roots)
    {
        Screen screen;
        for (QWidget* root : roots)
            walk(root, root->objectName(), screen);
        return screen;
    }

private:
    static bool isMeter(const QWidget* w)
    {
        const char* name = w->metaObject()->className();
        return std::strstr(name, "Meter") || std::strstr(name, "GIFViewer") || std::strstr(name, "Chart");
    }

    static void inRange(Screen& screen, const QString& path, double value, double min, double max)
    {
        if (!std::isfinite(value) || value < min - 1e-6 || value > max + 1e-6)
            screen.outOfRange.append(QStringLiteral("%1 shows %2 outside %3 .. %4").arg(path).arg(value).arg(min).arg(max));
    }

    static QString shown(QWidget* w, const QString& path, Screen& screen)
    {
        QStringList parts;
        if (w->isHidden())
            parts << QStringLiteral("hidden");
        if (!w->styleSheet().isEmpty())
            parts << QStringLiteral("sheet %1").arg(qHash(w->styleSheet()));
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            parts << b->text();
            if (b->isCheckable())
                parts << (b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            parts << e->text();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            parts << l->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            parts << c->currentText();
        } else if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
            parts << QString::number(s->value());
            inRange(screen, path, s->value(), s->minimum(), s->maximum());
        } else if (auto* k = qobject_cast<QStackedWidget*>(w)) {
            parts << QString::number(k->currentIndex());
        } else if (auto* d = qobject_cast<DialS1M5*>(w)) {
            parts << d->valueText();
        } else if (auto* d = qobject_cast<DialS1M6*>(w)) {
            parts << d->valueText();
        } else if (auto* d = qobject_cast<DialS1M1*>(w)) {
            parts << QString::number(double(d->getValue()));
        } else if (auto* d = qobject_cast<DialS1M3*>(w)) {
            parts << QString::number(double(d->getValue()));
        } else if (auto* f = qobject_cast<VSliderS1M2*>(w)) {
            parts << QString::number(double(f->getValue()));
        } else if (auto* f = qobject_cast<IntegerFader*>(w)) {
            parts << QString::number(f->getValue());
        }
        return parts.join(QLatin1Char(' '));
    }

    static void walk(QWidget* w, const QString& path, Screen& screen)
    {
        if (isMeter(w))
            return;
        const QString text = shown(w, path, screen);
        if (!text.isEmpty())
            screen.views.insert(path, text);
        int index = 0;
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (!c || c->isWindow())
                continue;
            const QString name = c->objectName().isEmpty()
                                     ? QLatin1String(c->metaObject()->className()) + QLatin1Char('#') + QString::number(index)
                                     : c->objectName();
            ++index;
            walk(c, path + QLatin1Char('/') + name, screen);
        }
    }
};

// The bound workspace as its file on disk holds it, key by key: as auto-save wrote it,
// nothing saved on purpose.
inline QMap<QString, QString> fileNow()
{
    const WorkspaceFileReader reader = boundFileAsWritten();
    QMap<QString, QString> keys;
    if (!reader.isValid()) {
        keys.insert(QStringLiteral("(file)"), QStringLiteral("unreadable"));
        return keys;
    }
    for (const QString& key : reader.keys())
        keys.insert(key, reader.value(key).toString());
    return keys;
}

// The entries of after that differ from before, as "name: before -> after".
// Fails the test with the differences, one a line, unless there are none.
#define SWEEP_SAME(before, after)                                                                                     \
    do {                                                                                                               \
        const QStringList d_ = ReportSweep::differences(before, after);                                               \
        QVERIFY2(d_.isEmpty(), qPrintable(d_.join(QLatin1Char('\n'))));                                              \
    } while (false)

inline QStringList differences(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList out;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QString now = after.value(it.key(), QStringLiteral("(gone)"));
        if (now != it.value())
            out << QStringLiteral("%1: '%2' -> '%3'").arg(it.key(), it.value(), now);
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            out << QStringLiteral("%1: (none) -> '%2'").arg(it.key(), it.value());
    return out;
}

// The names of the entries that differ.
inline QSet<QString> changedNames(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QSet<QString> names;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key(), QStringLiteral("(gone)")) != it.value())
            names.insert(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            names.insert(it.key());
    return names;
}

// ---------------------------------------------------------------- the window

class Rig : public PageRig
{
public:
    using PageRig::PageRig;

    // A fresh store and settings, then the window on its page with no report held.
    static std::unique_ptr<Rig> make(Page page)
    {
        freshWorld(page);
        // A second load: the dialogs join a page's workspace after its first opening and take
        // their first-use values from the next one.
        auto rig = std::make_unique<Rig>(page);
        if (!rig->open() || !rig->loadAgain())
            rig->window.reset();
        return rig;
    }

    QList<ReportRows::Address> addresses() const
    {
        return r75() ? MainWindow_R75::reportAddresses() : MainWindow_ZT40::reportAddresses();
    }

    // The page shown and the window's dialogs (every window of its own but the loading
    // indicator).
    QList<QWidget*> roots() const
    {
        QList<QWidget*> list{pageWidget()};
        for (QObject* child : window->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (w && w->isWindow() && w != &window->loadingWindow())
                list << w;
        }
        return list;
    }

    Screen screen() const { return ScreenReader::read(roots()); }
};

// ---------------------------------------------------------------- the table's exceptions

// A view that differs on purpose after an address's report: the page, the address, a part
// of the view's path or stored key ("file:Group/Key"; null: every view and key the address
// moves), and why.
struct Exception
{
    Page page;
    quint16 address;
    const char* view;
    const char* reason;
};

inline const QList<Exception>& exceptions()
{
    static const QList<Exception> list = {
        {Page::ZT40Prof, 0x3103, nullptr,
         "the headphone fader and its equalizer's output gain both take 0x3103 and differ in range (the "
         "fader from -99 to 0 dB, the equalizer from -90 to +9 dB): each holds a report to its own range, "
         "the load sends both, and the device keeps and reports back the last one, which both then show"},
        {Page::R75Easy, 0x4307, "Ducking/",
         "the Easy page keeps ducking in no workspace: its effect panel turns ducking on with every load "
         "(a fixed setting of the Easy mode), and the ducking window, no view of the Easy page, shows what "
         "the device then holds"},
    };
    return list;
}

// ---------------------------------------------------------------- the sweep

// One page's sweep: the addresses its window lists, what each moves, and the batches.
class Sweep
{
public:
    explicit Sweep(Page page) : mPage(page) {}

    // The window on its page, every address learnt; false with a reason when it fails.
    bool prepare(QString& why)
    {
        mRig = Rig::make(mPage);
        if (!mRig->window) {
            why = QStringLiteral("the window did not open on its page");
            return false;
        }
        mAddresses = mRig->addresses();
        if (mAddresses.isEmpty()) {
            why = QStringLiteral("the window lists no address");
            return false;
        }
        // A load alone must leave every view as it was.
        const Screen before = mRig->screen();
        const QMap<QString, QString> fileBefore = fileNow();
        if (!mRig->loadAgain()) {
            why = QStringLiteral("the workspace did not load again");
            return false;
        }
        const QStringList moved = differences(before.views, mRig->screen().views) + differences(fileBefore, fileNow());
        if (!moved.isEmpty()) {
            why = QStringLiteral("a load alone moves views:\n") + moved.join(QLatin1Char('\n'));
            return false;
        }
        learn();
        return true;
    }

    int addressCount() const { return int(mAddresses.size()); }
    void finish() { mRig.reset(); }

    // The disagreements of one column, each naming page, address, value, view and what
    // differed.
    struct Result
    {
        QStringList failures;
        int reports = 0;
    };

    Result run(const Column& column)
    {
        Result result;

        // Meters and states: nothing stored changes.
        QList<QPair<quint16, qint32>> quiet;
        // Unknown codes of choices: nothing changes.
        QList<QPair<quint16, qint32>> refused;
        // Settings, in batches whose addresses move views of their own.
        QList<QList<QPair<quint16, qint32>>> batches;
        QList<QSet<QString>> batchViews;
        for (const ReportRows::Address& a : std::as_const(mAddresses)) {
            const Kind kind = a.value.kind;
            if (column.linearOnly && kind != Kind::LinearGain)
                continue;
            const qint32 value = column.valid ? validValue(a) : column.value;
            const QPair<quint16, qint32> report{a.address, value};
            ++result.reports;
            if (kind == Kind::Level || kind == Kind::State) {
                quiet << report;
                continue;
            }
            if (kind == Kind::Choice && !a.codes().contains(value)) {
                refused << report;
                continue;
            }
            const QSet<QString> views = mMoves.value(a.address) + prefixed(mKeys.value(a.address));
            int b = 0;
            while (b < batches.size() && batchViews.at(b).intersects(views))
                ++b;
            if (b == batches.size()) {
                batches.append(QList<QPair<quint16, qint32>>());
                batchViews.append(QSet<QString>());
            }
            batches[b] << report;
            batchViews[b].unite(views);
        }

        const QString where = QStringLiteral("%1, value %2").arg(QLatin1String(pageName(mPage)), QLatin1String(column.name));
        if (!quiet.isEmpty())
            runQuiet(quiet, where, result);
        if (!refused.isEmpty())
            runRefused(refused, where, result);
        for (const auto& batch : std::as_const(batches))
            runSettings(batch, where, result);
        return result;
    }

private:
    // A valid value of an address, other than what the device holds: a switch turned over,
    // another choice, a number one step on.
    qint32 validValue(const ReportRows::Address& a) const
    {
        const qint32 now = mRig->device->registerValue(a.address, 0);
        switch (a.value.kind) {
        case Kind::Switch:
            return now != 0 ? 0 : 1;
        case Kind::Choice: {
            const QList<qint32> codes = a.codes();
            for (qint32 code : codes)
                if (code != now)
                    return code;
            return codes.value(0);
        }
        case Kind::LinearGain:
            return now / 2;
        default:
            return now == kLargest ? now - 1 : now + 1;
        }
    }

    // What each setting address moves: one report at a time of a valid value and of the
    // type's two ends, each with the screen read before and after, then the device's value
    // again.
    void learn()
    {
        for (const ReportRows::Address& a : std::as_const(mAddresses)) {
            const Kind kind = a.value.kind;
            if (kind == Kind::Level || kind == Kind::State)
                continue;
            QSet<QString> moved;
            QList<qint32> values{validValue(a)};
            if (kind != Kind::Choice && kind != Kind::Switch)
                values << kMostNegative << kLargest;
            QSet<QString> keys;
            for (qint32 v : values) {
                const Screen before = mRig->screen();
                const QMap<QString, QString> fileBefore = fileNow();
                mRig->dispatch(a.address, v);
                moved.unite(changedNames(before.views, mRig->screen().views));
                keys.unite(changedNames(fileBefore, fileNow()));
            }
            mRig->dispatch(a.address, mRig->device->registerValue(a.address, 0));
            mMoves.insert(a.address, moved);
            mKeys.insert(a.address, keys);
        }
    }

    static QSet<QString> prefixed(const QSet<QString>& keys)
    {
        QSet<QString> out;
        for (const QString& k : keys)
            out.insert(QStringLiteral("file:") + k);
        return out;
    }

    // The addresses of the batch known to move a view (or, as "file:Group/Key", a stored key).
    QStringList attributed(const QString& view, const QList<QPair<quint16, qint32>>& batch) const
    {
        QStringList addresses;
        const bool key = view.startsWith(QLatin1String("file:"));
        for (const auto& r : batch)
            if (key ? mKeys.value(r.first).contains(view.mid(5)) : mMoves.value(r.first).contains(view))
                addresses << hex(r.first);
        return addresses;
    }

    bool excepted(const QString& view, const QList<QPair<quint16, qint32>>& batch) const
    {
        for (const Exception& e : exceptions())
            if (e.page == mPage && (!e.view || view.contains(QLatin1String(e.view))))
                for (const auto& r : batch)
                    if (r.first == e.address && attributed(view, {r}).size() == 1)
                        return true;
        return false;
    }

    // Files a disagreement under the addresses that move the view.
    void file(Result& result, const QString& what, const QString& view, const QList<QPair<quint16, qint32>>& batch,
              const QString& where)
    {
        const QStringList by = attributed(view, batch);
        result.failures << QStringLiteral("%1, address %2: %3 %4")
                               .arg(where, by.isEmpty() ? QStringLiteral("(none known)") : by.join(QLatin1Char('/')),
                                    what, view);
    }

    static QString reportList(const QList<QPair<quint16, qint32>>& batch)
    {
        QStringList out;
        for (const auto& r : batch)
            out << hex(r.first);
        return out.join(QLatin1Char(' '));
    }

    void runQuiet(const QList<QPair<quint16, qint32>>& batch, const QString& where, Result& result)
    {
        const QMap<QString, QString> before = fileNow();
        if (!mRig->deviceReports(batch)) {
            result.failures << QStringLiteral("%1: the window did not take the meter and state reports").arg(where);
            return;
        }
        for (const QString& d : differences(before, fileNow()))
            result.failures << QStringLiteral("%1, a meter or state report: stored %2").arg(where, d);
    }

    void runRefused(const QList<QPair<quint16, qint32>>& batch, const QString& where, Result& result)
    {
        const Screen before = mRig->screen();
        const QMap<QString, QString> fileBefore = fileNow();
        if (!mRig->deviceReports(batch)) {
            result.failures << QStringLiteral("%1: the window did not take the unknown choices").arg(where);
            return;
        }
        const Screen after = mRig->screen();
        for (const QString& view : changedNames(before.views, after.views))
            file(result, QStringLiteral("an unknown choice moved the view ('%1' -> '%2')")
                             .arg(before.views.value(view), after.views.value(view)),
                 view, batch, where);
        const QMap<QString, QString> fileAfter = fileNow();
        for (const QString& key : changedNames(fileBefore, fileAfter))
            file(result, QStringLiteral("an unknown choice stored '%1' then '%2':")
                             .arg(fileBefore.value(key, QStringLiteral("(none)")), fileAfter.value(key, QStringLiteral("(none)"))),
                 QStringLiteral("file:") + key, batch, where);
    }

    void runSettings(const QList<QPair<quint16, qint32>>& batch, const QString& where, Result& result)
    {
        if (!mRig->deviceReports(batch)) {
            result.failures << QStringLiteral("%1: the window did not take the reports %2").arg(where, reportList(batch));
            return;
        }
        const Screen shown = mRig->screen();
        for (const QString& out : shown.outOfRange)
            file(result, QStringLiteral("shown out of range:"), out.section(QLatin1Char(' '), 0, 0), batch, where);
        const QMap<QString, QString> stored = fileNow();

        // The next load: what it shows and stores is what was shown and stored before.
        if (!mRig->loadAgain()) {
            result.failures << QStringLiteral("%1: the workspace did not load again after %2").arg(where, reportList(batch));
            return;
        }
        const Screen loaded = mRig->screen();
        for (const QString& view : changedNames(shown.views, loaded.views))
            if (!excepted(view, batch))
                file(result, QStringLiteral("after the next load, shown '%1' then '%2':")
                                 .arg(shown.views.value(view), loaded.views.value(view)),
                     view, batch, where);
        const QMap<QString, QString> storedAfter = fileNow();
        for (const QString& key : changedNames(stored, storedAfter))
            if (!excepted(QStringLiteral("file:") + key, batch))
                file(result, QStringLiteral("after the next load, stored '%1' then '%2':")
                             .arg(stored.value(key, QStringLiteral("(none)")), storedAfter.value(key, QStringLiteral("(none)"))),
                 QStringLiteral("file:") + key, batch, where);

        // The device's registers after the load, reported back, change nothing.
        QList<QPair<quint16, qint32>> echo;
        for (const auto& r : batch)
            echo << qMakePair(r.first, mRig->device->registerValue(r.first, r.second));
        const QMap<QString, QString> storedLoaded = fileNow();
        if (!mRig->deviceReports(echo)) {
            result.failures << QStringLiteral("%1: the window did not take the registers back").arg(where);
            return;
        }
        const Screen echoed = mRig->screen();
        for (const QString& view : changedNames(loaded.views, echoed.views))
            if (!excepted(view, batch))
                file(result, QStringLiteral("the register after the load, reported back, moved '%1' to '%2':")
                                 .arg(loaded.views.value(view), echoed.views.value(view)),
                     view, batch, where);
        const QMap<QString, QString> storedEchoed = fileNow();
        for (const QString& key : changedNames(storedLoaded, storedEchoed))
            if (!excepted(QStringLiteral("file:") + key, batch))
                file(result, QStringLiteral("the register after the load, reported back, stored '%1' then '%2':")
                             .arg(storedLoaded.value(key, QStringLiteral("(none)")),
                                  storedEchoed.value(key, QStringLiteral("(none)"))),
                 QStringLiteral("file:") + key, batch, where);
    }

    Page mPage;
    std::unique_ptr<Rig> mRig;
    QList<ReportRows::Address> mAddresses;
    QHash<quint16, QSet<QString>> mMoves;
    QHash<quint16, QSet<QString>> mKeys;
};

// The rows of a sweep program: one per column.
inline void addColumns()
{
    QTest::addColumn<int>("column");
    for (int i = 0; i < columns().size(); ++i)
        QTest::newRow(columns().at(i).name) << i;
}

// Runs a column and checks it: every disagreement fails the row.
inline void checkColumn(Sweep& sweep, int column)
{
    const Column& c = columns().at(column);
    const Sweep::Result result = sweep.run(c);
    qInfo().noquote() << QStringLiteral("%1 reports").arg(result.reports);
    for (const QString& f : result.failures)
        qInfo().noquote() << f;
    QVERIFY2(result.failures.isEmpty(), qPrintable(QStringLiteral("%1 disagreements (each listed above), the first: %2")
                                                       .arg(result.failures.size())
                                                       .arg(result.failures.value(0))));
}

} // namespace ReportSweep
