#pragma once

// Every address a window's report tables take, reported by the emulated device as a user's
// device could report it: a valid value, then hostile ones (the type's ends, -1000, -100, -1,
// 2, 7, 255, 65535; for linear gains also 0, 1, -100 dB and +36 dB). The rows come from the
// windows' own address lists (reportAddresses), so that an address added to a table later
// is swept too. One program per page runs the rows of its page (ReportSweep::Sweep).
//
// The valid values of an address come from its control, learnt first: a number's range is
// what its views show (from the greatest value shown as the type's least to the least shown
// as its greatest), and its valid values lie strictly inside it; a choice takes its other
// codes, those that leave every view usable first; a switch its other state; each other
// than the address's default (what the load of a new workspace left in the device). Before
// each report its address is set to a valid value that the report, if taken, moves the
// control away from; so each column finds on its own a value taken that should be
// refused, or a report shown and not stored, however an earlier column left the control.
//
// What each report must leave, with no expectation written by hand:
// - a choice's unknown code: nothing changes, on screen or in the workspace file;
// - a meter level or a state the device tells: nothing stored changes;
// - any other value: what every view shows lies within its control's range; the next load
//   of the workspace shows what was shown before it (a view that jumps means the file or
//   the load disagreed with the screen), the file holds the same text for every key (a
//   number rewritten with other digits is caught too), and reporting back what the load
//   left in the device's registers changes nothing, on screen or on disk;
// - a value reported to a dial of a typed effect while the effect is bypassed (noise
//   reduction, reverb: a choice with one code, the bypass, that disables views no other
//   code does, and the numbers that move those views): the disabled dials show the values
//   of the type the effect returns to, the report neither moves a dial nor is stored, and
//   the next load sends the bypass and after it the values the dials show.
// What a view shows includes whether it can be used. Reports are applied in batches, one
// load per batch; two addresses that move the same view (learnt first, one address at a
// time) never share a batch, so that each view that differs names the address that moved
// it.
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
#include <QFile>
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
        {"valid", 0, false, true},
        {"most negative", kMostNegative, false, false},
        {"-1000", -1000, false, false},
        {"-100", -100, false, false},
        {"-1", -1, false, false},
        {"2", 2, false, false},
        {"7", 7, false, false},
        {"255", 255, false, false},
        {"65535", 65535, false, false},
        {"largest", kLargest, false, false},
        {"linear 0", 0, true, false},
        {"linear 1", 1, true, false},
        {"linear -100 dB", kLinearMinus100, true, false},
        {"linear +36 dB", kLinearPlus36, true, false},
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
    // The last word of a view that cannot be used.
    static constexpr const char* kDisabled = "(disabled)";

    // What a view shows, whether it can be used or not.
    static QString value(const QString& view)
    {
        const QLatin1String mark(kDisabled);
        return (view.endsWith(mark) ? view.left(view.size() - mark.size()) : view).trimmed();
    }

    static Screen read(const QList<QWidget*>& roots)
    {
        Screen screen;
        for (QWidget* root : roots)
            visit(root, root->objectName(), [&screen](QWidget* w, const QString& path) {
                const QString text = shown(w, path, screen);
                if (!text.isEmpty())
                    screen.views.insert(path, text);
            });
        return screen;
    }

    // The widgets of the views named, so that what they show can be read again at once.
    static QList<QWidget*> find(const QList<QWidget*>& roots, const QSet<QString>& paths)
    {
        QList<QWidget*> widgets;
        for (QWidget* root : roots)
            visit(root, root->objectName(), [&](QWidget* w, const QString& path) {
                if (paths.contains(path))
                    widgets << w;
            });
        return widgets;
    }

    // What those widgets show.
    static QStringList shownBy(const QList<QWidget*>& widgets)
    {
        QStringList texts;
        Screen unused;
        for (QWidget* w : widgets)
            texts << shown(w, QString(), unused);
        return texts;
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
            screen.outOfRange.append(
                QStringLiteral("%1 shows %2 outside %3 .. %4").arg(path).arg(value).arg(min).arg(max));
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
        if (!parts.isEmpty() && !w->isEnabled())
            parts << QLatin1String(kDisabled);
        return parts.join(QLatin1Char(' '));
    }

    // Calls visitor with each widget of the tree below w (w too) that is no meter, and its path.
    template <class Visitor>
    static void visit(QWidget* w, const QString& path, const Visitor& visitor)
    {
        if (isMeter(w))
            return;
        visitor(w, path);
        int index = 0;
        for (QObject* child : w->children()) {
            auto* c = qobject_cast<QWidget*>(child);
            if (!c || c->isWindow())
                continue;
            const QString name = c->objectName().isEmpty() ? QLatin1String(c->metaObject()->className()) +
                                                                 QLatin1Char('#') + QString::number(index)
                                                           : c->objectName();
            ++index;
            visit(c, path + QLatin1Char('/') + name, visitor);
        }
    }
};

// The bound workspace as its file on disk holds it, key by key: as auto-save wrote it,
// nothing saved on purpose. The sweep reads it after nearly every report, and most leave it
// as it was: the same bytes at the same place are not parsed again.
inline QMap<QString, QString> fileNow()
{
    static QString lastPath;
    static QByteArray lastBytes;
    static QMap<QString, QString> lastKeys;
    // The events posted so far run, and the writes the store gathers are made.
    QCoreApplication::sendPostedEvents();
    WorkspaceSubject::instance().settle();
    const QString path = WorkspaceSubject::instance().filePath();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError && path == lastPath && bytes == lastBytes && !lastPath.isEmpty())
            return lastKeys;
    }
    const WorkspaceFileReader reader(path);
    QMap<QString, QString> keys;
    if (!reader.isValid()) {
        keys.insert(QStringLiteral("(file)"), QStringLiteral("unreadable"));
        lastPath.clear();
        return keys;
    }
    for (const QString& key : reader.keys())
        keys.insert(key, reader.value(key).toString());
    lastPath = path;
    lastBytes = reader.bytes();
    lastKeys = keys;
    return keys;
}

// The entries of after that differ from before, as "name: before -> after".
// Fails the test with the differences, one a line, unless there are none.
#define SWEEP_SAME(before, after)                                                                                      \
    do {                                                                                                               \
        const QStringList d_ = ReportSweep::differences(before, after);                                                \
        QVERIFY2(d_.isEmpty(), qPrintable(d_.join(QLatin1Char('\n'))));                                                \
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

// A report of the device: an address and its value.
using Report = QPair<quint16, qint32>;

// One page's sweep: the addresses its window lists, what each moves, the values each takes,
// the page's typed effects, and the batches.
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
        const Screen first = mRig->screen();
        const QStringList moved = differences(before.views, first.views) + differences(fileBefore, fileNow());
        if (!moved.isEmpty()) {
            why = QStringLiteral("a load alone moves views:\n") + moved.join(QLatin1Char('\n'));
            return false;
        }
        // The defaults: what a load of a new workspace leaves in the device.
        for (const ReportRows::Address& a : std::as_const(mAddresses))
            if (mRig->device->hasRegister(a.address))
                mDefault.insert(a.address, mRig->device->registerValue(a.address));
        mLearnt = first;
        mLearntFile = fileNow();
        learnChoices();
        learnMoves();
        learnRanges();
        findDials();
        return settleBypass(why);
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
        QList<Report> quiet;
        // Unknown codes of choices: nothing changes. Each choice is set to a valid code first.
        QList<Report> refused;
        QList<Report> refusedFrom;
        // Settings, in batches whose addresses move views of their own, and what each
        // batch's addresses are set to before they are reported.
        QList<QList<Report>> batches;
        QList<QList<Report>> batchesFrom;
        QList<QSet<QString>> batchViews;
        for (const ReportRows::Address& a : std::as_const(mAddresses)) {
            const Kind kind = a.value.kind;
            if (column.linearOnly && kind != Kind::LinearGain)
                continue;
            const qint32 value = column.valid ? validValues(a).value(0) : column.value;
            const Report report{a.address, value};
            ++result.reports;
            if (kind == Kind::Level || kind == Kind::State) {
                quiet << report;
                continue;
            }
            if (kind == Kind::Choice && !a.codes().contains(value)) {
                refused << report;
                refusedFrom << Report{a.address, startValue(a, column)};
                continue;
            }
            const QSet<QString> views = mMoves.value(a.address) + prefixed(mKeys.value(a.address));
            int b = 0;
            while (b < batches.size() && batchViews.at(b).intersects(views))
                ++b;
            if (b == batches.size()) {
                batches.append(QList<Report>());
                batchesFrom.append(QList<Report>());
                batchViews.append(QSet<QString>());
            }
            batches[b] << report;
            // A dial of a typed effect takes reports while its effect is not bypassed.
            const auto typed = mTypeOfDial.constFind(a.address);
            if (typed != mTypeOfDial.cend())
                batchesFrom[b].prepend(Report{mTyped.at(*typed).type, mTyped.at(*typed).returnsTo});
            batchesFrom[b] << Report{a.address, startValue(a, column)};
            batchViews[b].unite(views);
        }

        const QString where =
            QStringLiteral("%1, value %2").arg(QLatin1String(pageName(mPage)), QLatin1String(column.name));
        if (!quiet.isEmpty())
            runQuiet(quiet, where, result);
        if (!refused.isEmpty())
            runRefused(refusedFrom, refused, where, result);
        for (int b = 0; b < batches.size(); ++b)
            runSettings(batchesFrom.at(b), batches.at(b), where, result);
        if (!column.linearOnly)
            runBypassed(column, where, result);
        return result;
    }

private:
    // An effect whose values are kept per type (noise reduction, reverb): its type's address,
    // the code that bypasses it, the type it returns to, the views its bypass disables and
    // the addresses of its dials.
    struct Typed
    {
        quint16 type;
        qint32 bypass;
        qint32 returnsTo;
        QSet<QString> bypassed;
        QList<quint16> dials;
    };

    static bool isSetting(const ReportRows::Address& a)
    {
        return a.value.kind != Kind::Level && a.value.kind != Kind::State;
    }
    static bool isNumber(const ReportRows::Address& a)
    {
        return a.value.kind == Kind::Number || a.value.kind == Kind::LinearGain;
    }

    static QSet<QString> disabledViews(const Screen& screen)
    {
        QSet<QString> views;
        for (auto it = screen.views.cbegin(); it != screen.views.cend(); ++it)
            if (it.value() != ScreenReader::value(it.value()))
                views.insert(it.key());
        return views;
    }

    // The valid values of an address, best first: other than its default, and for a number
    // strictly inside its range (its ends only where it has no value between them), for a
    // choice a code that leaves every view usable; the default last.
    QList<qint32> validValues(const ReportRows::Address& a) const
    {
        const auto found = mDefault.constFind(a.address);
        const bool hasDefault = found != mDefault.cend();
        const qint32 fallback = hasDefault ? *found : 0;
        QList<qint32> values;
        const auto add = [&](qint64 v) {
            if (!values.contains(qint32(v)) && (!hasDefault || v != fallback))
                values << qint32(v);
        };
        switch (a.value.kind) {
        case Kind::Switch:
            add(fallback != 0 ? 0 : 1);
            break;
        case Kind::Choice: {
            const QSet<qint32> disabling = mDisabling.value(a.address);
            for (qint32 code : a.codes())
                if (!disabling.contains(code))
                    add(code);
            for (qint32 code : a.codes())
                add(code);
            break;
        }
        default: {
            const auto low = mLow.constFind(a.address);
            const auto high = mHigh.constFind(a.address);
            if (low == mLow.cend() || high == mHigh.cend() || *low >= *high) {
                // No view shows it: any value will do.
                add(fallback == kLargest ? qint64(fallback) - 1 : qint64(fallback) + 1);
                break;
            }
            // A third, two thirds, the middle, a sixth, five sixths of the way.
            for (int sixths : {2, 4, 3, 1, 5}) {
                const qint64 v = *low + (qint64(*high) - *low) * sixths / 6;
                if (v > *low && v < *high)
                    add(v);
            }
            add(*low);
            add(*high);
            break;
        }
        }
        if (hasDefault && !values.contains(fallback))
            values << fallback;
        return values;
    }

    // Where a report of value leaves the address's control, as a value of the address.
    qint32 landing(const ReportRows::Address& a, qint32 value) const
    {
        if (a.value.kind == Kind::Switch)
            return value != 0 ? 1 : 0;
        const auto low = mLow.constFind(a.address);
        const auto high = mHigh.constFind(a.address);
        if (isNumber(a) && low != mLow.cend() && high != mHigh.cend() && *low < *high)
            return qBound(*low, value, *high);
        return value;
    }

    // The value the address is set to before the column reports to it: for the valid
    // column another valid value than the one it reports, for any other a valid value its
    // report, if taken, moves the control away from.
    qint32 startValue(const ReportRows::Address& a, const Column& column) const
    {
        const QList<qint32> values = validValues(a);
        if (column.valid)
            return values.value(1, values.value(0));
        const qint32 lands = landing(a, column.value);
        for (qint32 v : values)
            if (landing(a, v) != lands)
                return v;
        return values.value(0);
    }

    // The window takes a report at once, without the device: the views and stored keys that
    // differ from what the last such report left are added to moved and keys. Returns the
    // screen after it.
    const Screen& learnReport(quint16 address, qint32 value, QSet<QString>& moved, QSet<QString>& keys)
    {
        mRig->dispatch(address, value);
        Screen screen = mRig->screen();
        QMap<QString, QString> file = fileNow();
        moved.unite(changedNames(mLearnt.views, screen.views));
        keys.unite(changedNames(mLearntFile, file));
        mLearnt = std::move(screen);
        mLearntFile = std::move(file);
        return mLearnt;
    }

    // Each choice's codes, one at a time: what each moves, and which views it leaves that
    // another code lets the user use (an effect's dials while it is bypassed). A choice with
    // exactly one code that alone disables views (a bypass) is a typed effect. Each choice
    // is then left at its first valid value, so that the views its other codes disable are
    // learnt where they can be used.
    void learnChoices()
    {
        for (const ReportRows::Address& a : std::as_const(mAddresses)) {
            if (a.value.kind != Kind::Choice)
                continue;
            QSet<QString> moved;
            QSet<QString> keys;
            QHash<qint32, QSet<QString>> disabled;
            for (qint32 code : a.codes())
                disabled.insert(code, disabledViews(learnReport(a.address, code, moved, keys)));
            mMoves.insert(a.address, moved);
            mKeys.insert(a.address, keys);

            QSet<QString> everywhere = disabled.value(a.codes().value(0));
            for (const QSet<QString>& views : std::as_const(disabled))
                everywhere.intersect(views);
            QList<qint32> alone;
            for (qint32 code : a.codes()) {
                if (!(disabled.value(code) - everywhere).isEmpty())
                    mDisabling[a.address].insert(code);
                QSet<QString> only = disabled.value(code);
                for (qint32 other : a.codes())
                    if (other != code)
                        only.subtract(disabled.value(other));
                if (!only.isEmpty())
                    alone << code;
            }
            if (alone.size() == 1) {
                Typed typed{a.address, alone.first(), 0, disabled.value(alone.first()), {}};
                for (qint32 other : a.codes())
                    if (other != typed.bypass)
                        typed.bypassed.subtract(disabled.value(other));
                mTyped << typed;
            }
            learnReport(a.address, validValues(a).value(0), moved, keys);
        }
    }

    // What each switch and number moves: one report at a time of the state the device does
    // not hold, or of the type's two ends, then of the device's value again (so that each
    // control is moved whereever it was).
    void learnMoves()
    {
        for (const ReportRows::Address& a : std::as_const(mAddresses)) {
            if (!isSetting(a) || a.value.kind == Kind::Choice)
                continue;
            const qint32 now = mRig->device->registerValue(a.address, 0);
            const QList<qint32> values =
                a.value.kind == Kind::Switch ? QList<qint32>{now != 0 ? 0 : 1} : QList<qint32>{kMostNegative, kLargest};
            QSet<QString> moved;
            QSet<QString> keys;
            for (qint32 v : values)
                learnReport(a.address, v, moved, keys);
            learnReport(a.address, now, moved, keys);
            mMoves.insert(a.address, moved);
            mKeys.insert(a.address, keys);
        }
    }

    // The ends of each number's range as its views show it (see searchRange).
    void learnRanges()
    {
        for (const ReportRows::Address& a : std::as_const(mAddresses))
            if (isNumber(a))
                searchRange(a);
    }

    // The ends of a number's range: the greatest value its views show as they show the
    // type's least, and the least they show as the type's greatest, each found by halving
    // (the views hold a report to their range at once). A value between them shows inside
    // the range, whatever the views make of it (a factor, a scale of steps, a last step
    // that stands for no limit). A number that moves no view has no range.
    void searchRange(const ReportRows::Address& a)
    {
        const QList<QWidget*> widgets = ScreenReader::find(mRig->roots(), mMoves.value(a.address));
        if (widgets.isEmpty())
            return;
        const auto shown = [&](qint64 value) {
            mRig->dispatch(a.address, qint32(value));
            return ScreenReader::shownBy(widgets);
        };
        const QStringList least = shown(kMostNegative);
        const QStringList greatest = shown(kLargest);
        if (least == greatest)
            return;
        // Each search keeps the ends' views apart: below shows the one, above the other.
        qint64 below = kMostNegative;
        qint64 above = kLargest;
        while (above - below > 1) {
            const qint64 middle = below + (above - below) / 2;
            (shown(middle) == least ? below : above) = middle;
        }
        const qint64 low = below;
        below = kMostNegative;
        above = kLargest;
        while (above - below > 1) {
            const qint64 middle = below + (above - below) / 2;
            (shown(middle) == greatest ? above : below) = middle;
        }
        mRig->dispatch(a.address, mRig->device->registerValue(a.address, 0));
        if (low < above) {
            mLow.insert(a.address, qint32(low));
            mHigh.insert(a.address, qint32(above));
        }
    }

    // The dials of each typed effect: the numbers that move a view its bypass disables.
    void findDials()
    {
        QList<Typed> withDials;
        for (Typed typed : std::as_const(mTyped)) {
            for (const ReportRows::Address& a : std::as_const(mAddresses)) {
                if (isNumber(a) && mMoves.value(a.address).intersects(typed.bypassed)) {
                    typed.dials << a.address;
                    mTypeOfDial.insert(a.address, int(withDials.size()));
                }
            }
            if (!typed.dials.isEmpty())
                withDials << typed;
        }
        mTyped = withDials;
    }

    static QSet<QString> prefixed(const QSet<QString>& keys)
    {
        QSet<QString> out;
        for (const QString& k : keys)
            out.insert(QStringLiteral("file:") + k);
        return out;
    }

    // The addresses of the batch known to move a view (or, as "file:Group/Key", a stored key).
    QStringList attributed(const QString& view, const QList<Report>& batch) const
    {
        QStringList addresses;
        const bool key = view.startsWith(QLatin1String("file:"));
        for (const auto& r : batch)
            if (key ? mKeys.value(r.first).contains(view.mid(5)) : mMoves.value(r.first).contains(view))
                addresses << hex(r.first);
        return addresses;
    }

    bool excepted(const QString& view, const QList<Report>& batch) const
    {
        for (const Exception& e : exceptions())
            if (e.page == mPage && (!e.view || view.contains(QLatin1String(e.view))))
                for (const auto& r : batch)
                    if (r.first == e.address && attributed(view, {r}).size() == 1)
                        return true;
        return false;
    }

    // Files a disagreement under the addresses that move the view.
    void file(Result& result, const QString& what, const QString& view, const QList<Report>& batch,
              const QString& where)
    {
        const QStringList by = attributed(view, batch);
        result.failures << QStringLiteral("%1, address %2: %3 %4")
                               .arg(where, by.isEmpty() ? QStringLiteral("(none known)") : by.join(QLatin1Char('/')),
                                    what, view);
    }

    // Files every view and stored key that differs between two readings.
    void fileChanges(Result& result, const QString& what, const Screen& before, const Screen& after,
                     const QMap<QString, QString>& fileBefore, const QMap<QString, QString>& fileAfter,
                     const QList<Report>& batch, const QString& where, bool except = false)
    {
        for (const QString& view : changedNames(before.views, after.views))
            if (!except || !excepted(view, batch))
                file(result,
                     QStringLiteral("%1, shown '%2' then '%3':")
                         .arg(what, before.views.value(view, QStringLiteral("(none)")),
                              after.views.value(view, QStringLiteral("(none)"))),
                     view, batch, where);
        for (const QString& key : changedNames(fileBefore, fileAfter))
            if (!except || !excepted(QStringLiteral("file:") + key, batch))
                file(result,
                     QStringLiteral("%1, stored '%2' then '%3':")
                         .arg(what, fileBefore.value(key, QStringLiteral("(none)")),
                              fileAfter.value(key, QStringLiteral("(none)"))),
                     QStringLiteral("file:") + key, batch, where);
    }

    static QString reportList(const QList<Report>& batch)
    {
        QStringList out;
        for (const auto& r : batch)
            out << hex(r.first);
        return out.join(QLatin1Char(' '));
    }

    void runQuiet(const QList<Report>& batch, const QString& where, Result& result)
    {
        const QMap<QString, QString> before = fileNow();
        if (!mRig->deviceReports(batch)) {
            result.failures << QStringLiteral("%1: the window did not take the meter and state reports").arg(where);
            return;
        }
        for (const QString& d : differences(before, fileNow()))
            result.failures << QStringLiteral("%1, a meter or state report: stored %2").arg(where, d);
    }

    void runRefused(const QList<Report>& from, const QList<Report>& batch, const QString& where, Result& result)
    {
        if (!mRig->deviceReports(from)) {
            result.failures << QStringLiteral("%1: the window did not take the choices' valid codes").arg(where);
            return;
        }
        const Screen before = mRig->screen();
        const QMap<QString, QString> fileBefore = fileNow();
        if (!mRig->deviceReports(batch)) {
            result.failures << QStringLiteral("%1: the window did not take the unknown choices").arg(where);
            return;
        }
        fileChanges(result, QStringLiteral("an unknown choice"), before, mRig->screen(), fileBefore, fileNow(), batch,
                    where);
    }

    void runSettings(const QList<Report>& from, const QList<Report>& batch, const QString& where, Result& result)
    {
        // The reports come in the order they are made: each address is set, then reported.
        if (!mRig->deviceReports(from + batch)) {
            result.failures
                << QStringLiteral("%1: the window did not take the reports %2").arg(where, reportList(batch));
            return;
        }
        const Screen shown = mRig->screen();
        for (const QString& out : shown.outOfRange)
            file(result, QStringLiteral("shown out of range:"), out.section(QLatin1Char(' '), 0, 0), batch, where);
        const QMap<QString, QString> stored = fileNow();

        // The next load: what it shows and stores is what was shown and stored before.
        if (!mRig->loadAgain()) {
            result.failures
                << QStringLiteral("%1: the workspace did not load again after %2").arg(where, reportList(batch));
            return;
        }
        const Screen loaded = mRig->screen();
        const QMap<QString, QString> storedAfter = fileNow();
        fileChanges(result, QStringLiteral("after the next load"), shown, loaded, stored, storedAfter, batch, where,
                    true);

        // The device's registers after the load, reported back, change nothing.
        QList<Report> echo;
        for (const auto& r : batch)
            echo << qMakePair(r.first, mRig->device->registerValue(r.first, r.second));
        if (!mRig->deviceReports(echo)) {
            result.failures << QStringLiteral("%1: the window did not take the registers back").arg(where);
            return;
        }
        fileChanges(result, QStringLiteral("the register after the load, reported back"), loaded, mRig->screen(),
                    storedAfter, fileNow(), batch, where, true);
    }

    // The value a dial of a typed effect holds on its type before the effect is bypassed:
    // the same in every column (see settleBypass), another than the valid column reports,
    // and one that no other column's report, if taken, leaves the dial at.
    qint32 bypassStart(const ReportRows::Address& a) const
    {
        const QList<qint32> values = validValues(a);
        for (qsizetype i = 1; i < values.size(); ++i) {
            bool landsThere = false;
            for (const Column& c : columns())
                landsThere = landsThere || (!c.valid && landing(a, c.value) == landing(a, values.at(i)));
            if (!landsThere)
                return values.at(i);
        }
        return values.value(1, values.value(0));
    }

    // What the views of a typed effect's dials show, whether they can be used or not.
    QStringList dialsShow(const Typed& typed) const
    {
        QSet<QString> views;
        for (quint16 dial : typed.dials)
            views.unite(mMoves.value(dial));
        const Screen screen = mRig->screen();
        QStringList shown;
        for (const QString& view : std::as_const(views))
            shown << view + QLatin1Char('=') + ScreenReader::value(screen.views.value(view));
        shown.sort();
        return shown;
    }

    // The type each typed effect returns to from a bypass the workspace was loaded with: each
    // other type is reported with dial values of its own, then the bypass, and after the load
    // the disabled dials show the values of the one. (Which type that is, the panels tell
    // themselves: the one a load starts from, or the one before the bypass; the sweep takes
    // it as it finds it.) Then the effects on those types, their dials at the values they
    // hold in every column (bypassStart), are bypassed and the workspace loaded again: a
    // bypass, and a load while bypassed, copy the values of the type the effect returns to
    // into keys of the bypass's own, so a column finds them there already, and what differs
    // after its bypass and load is what its reports changed.
    bool settleBypass(QString& why)
    {
        if (mTyped.isEmpty())
            return true;
        QList<Report> bypass;
        for (const Typed& typed : std::as_const(mTyped))
            bypass << Report{typed.type, typed.bypass};
        QList<QHash<qint32, QStringList>> shownByType(mTyped.size());
        for (int round = 0;; ++round) {
            QList<Report> reports;
            for (const Typed& typed : std::as_const(mTyped)) {
                // The type a bypass returns to, if it is the one before the bypass: the first
                // valid value, the type the columns start from.
                const ReportRows::Address& type = *find(typed.type);
                QList<qint32> types = type.codes();
                types.removeAll(typed.bypass);
                types.move(types.indexOf(validValues(type).value(0)), types.size() - 1);
                if (round >= types.size())
                    continue;
                reports << Report{typed.type, types.at(round)};
                for (quint16 dial : typed.dials) {
                    const QList<qint32> values = validValues(*find(dial));
                    reports << Report{dial, values.at(round % values.size())};
                }
            }
            if (reports.isEmpty())
                break;
            if (!mRig->deviceReports(reports)) {
                why = QStringLiteral("the typed effects did not take their types' values");
                return false;
            }
            for (int t = 0; t < mTyped.size(); ++t)
                for (const Report& r : std::as_const(reports))
                    if (r.first == mTyped.at(t).type)
                        shownByType[t].insert(r.second, dialsShow(mTyped.at(t)));
        }
        if (!mRig->deviceReports(bypass) || !mRig->loadAgain()) {
            why = QStringLiteral("the typed effects were not bypassed and loaded");
            return false;
        }
        for (int t = 0; t < mTyped.size(); ++t) {
            const QList<qint32> types = shownByType.at(t).keys(dialsShow(mTyped.at(t)));
            if (types.size() != 1) {
                why = QStringLiteral("bypassed and loaded, the dials of %1 show the values of no type of its own")
                          .arg(hex(mTyped.at(t).type));
                return false;
            }
            mTyped[t].returnsTo = types.first();
        }

        QList<Report> onType;
        for (const Typed& typed : std::as_const(mTyped)) {
            onType << Report{typed.type, typed.returnsTo};
            for (quint16 address : typed.dials)
                onType << Report{address, bypassStart(*find(address))};
        }
        if (!mRig->deviceReports(onType) || !mRig->deviceReports(bypass) || !mRig->loadAgain() ||
            !mRig->deviceReports(onType)) {
            why = QStringLiteral("the typed effects were not bypassed and loaded");
            return false;
        }
        return true;
    }

    // The typed effects bypassed, and the column's value reported to each of their dials:
    // the disabled dials show the values of the type the effect returns to, the reports
    // neither move a dial nor are stored, the next load sends the type and after it the
    // values the dials show, and the effect, back on its type, shows what it showed before
    // it was bypassed, which the registers the load left, reported back, do not change.
    void runBypassed(const Column& column, const QString& where, Result& result)
    {
        if (mTyped.isEmpty())
            return;
        QList<Report> onType;
        QList<Report> bypass;
        QList<Report> dials;
        QList<Report> typesAndDials;
        for (const Typed& typed : std::as_const(mTyped)) {
            onType << Report{typed.type, typed.returnsTo};
            bypass << Report{typed.type, typed.bypass};
            typesAndDials << Report{typed.type, typed.bypass};
            for (quint16 address : typed.dials) {
                const ReportRows::Address* a = find(address);
                onType << Report{address, bypassStart(*a)};
                dials << Report{address, column.valid ? validValues(*a).value(0) : column.value};
                typesAndDials << Report{address, 0};
            }
        }
        const QString bypassed = where + QStringLiteral(", bypassed");
        if (!mRig->deviceReports(onType)) {
            result.failures << QStringLiteral("%1: the window did not take the types and their values").arg(bypassed);
            return;
        }
        const Screen typeShown = mRig->screen();
        const QMap<QString, QString> typeStored = fileNow();
        if (!mRig->deviceReports(bypass)) {
            result.failures << QStringLiteral("%1: the window did not take the bypass").arg(bypassed);
            return;
        }
        const Screen bypassShown = mRig->screen();
        for (const Report& d : std::as_const(dials))
            for (const QString& view : mMoves.value(d.first))
                if (ScreenReader::value(bypassShown.views.value(view)) !=
                    ScreenReader::value(typeShown.views.value(view)))
                    file(result,
                         QStringLiteral("the disabled dial shows '%1' where its type showed '%2':")
                             .arg(bypassShown.views.value(view), typeShown.views.value(view)),
                         view, {d}, bypassed);
        const QMap<QString, QString> bypassStored = fileNow();

        if (!mRig->deviceReports(dials)) {
            result.failures << QStringLiteral("%1: the window did not take the dials' reports").arg(bypassed);
            return;
        }
        const Screen reported = mRig->screen();
        const QMap<QString, QString> reportStored = fileNow();
        fileChanges(result, QStringLiteral("a dial's report"), bypassShown, reported, bypassStored, reportStored, dials,
                    bypassed);

        mRig->device->clearWrittenReports();
        if (!mRig->loadAgain()) {
            result.failures << QStringLiteral("%1: the workspace did not load again").arg(bypassed);
            return;
        }
        fileChanges(result, QStringLiteral("after the next load"), reported, mRig->screen(), reportStored, fileNow(),
                    typesAndDials, bypassed);
        const QList<EmulatedDevice::Frame> written = mRig->writtenUpToMarker();
        for (const Typed& typed : std::as_const(mTyped)) {
            qsizetype typeAt = -1;
            for (qsizetype i = 0; i < written.size(); ++i)
                if (written.at(i).address == typed.type)
                    typeAt = i;
            if (typeAt < 0 || written.at(typeAt).value != typed.bypass) {
                result.failures << QStringLiteral("%1, address %2: the load did not send the bypass")
                                       .arg(bypassed, hex(typed.type));
                continue;
            }
            for (quint16 dial : typed.dials) {
                bool after = false;
                for (qsizetype i = typeAt + 1; i < written.size(); ++i)
                    after = after || written.at(i).address == dial;
                if (!after)
                    result.failures << QStringLiteral(
                                           "%1, address %2: the load did not send the dial after its type %3")
                                           .arg(bypassed, hex(dial), hex(typed.type));
            }
        }

        // Back on its type, the effect shows and stores what it did before; what the load
        // sent for the dials, reported back, changes nothing of it.
        QList<Report> back;
        for (const Typed& typed : std::as_const(mTyped)) {
            back << Report{typed.type, typed.returnsTo};
            for (quint16 dial : typed.dials)
                back << Report{dial, mRig->device->registerValue(dial)};
        }
        if (!mRig->deviceReports(back)) {
            result.failures
                << QStringLiteral("%1: the window did not take the types and the registers back").arg(bypassed);
            return;
        }
        fileChanges(result, QStringLiteral("back on its type, with the registers the load left reported back"),
                    typeShown, mRig->screen(), typeStored, fileNow(), typesAndDials, bypassed);
    }

    const ReportRows::Address* find(quint16 address) const
    {
        for (const ReportRows::Address& a : mAddresses)
            if (a.address == address)
                return &a;
        return nullptr;
    }

    Page mPage;
    std::unique_ptr<Rig> mRig;
    QList<ReportRows::Address> mAddresses;
    // What each address moves: views by path, and stored keys.
    QHash<quint16, QSet<QString>> mMoves;
    QHash<quint16, QSet<QString>> mKeys;
    // What a load of a new workspace left in the device.
    QHash<quint16, qint32> mDefault;
    // The codes of each choice that disable views another code leaves usable.
    QHash<quint16, QSet<qint32>> mDisabling;
    // The ends of each number's range, as the device holds them.
    QHash<quint16, qint32> mLow;
    QHash<quint16, qint32> mHigh;
    QList<Typed> mTyped;
    QHash<quint16, int> mTypeOfDial;
    // What the last report taken without the device left (learnReport).
    Screen mLearnt;
    QMap<QString, QString> mLearntFile;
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
