#include "support/TextFontCensus.h"

#include "app/AppSettingsSubject.h"
#include "dialogs/CustomTabBar.h"
#include "dialogs/TabWidgetS1M1.h"
#include "support/ModalBoxDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextItem>
#include <QToolButton>
#include <QTransform>
#include <QWidget>
#include <QtMath>

#include <memory>

namespace {

// A text drawn: what, in which font, and the box it takes in the widget's coordinates.
struct DrawnText
{
    QString text;
    QString family;
    QRectF box;
};

// Draws nothing; keeps every text item drawn.
class FontRecordingEngine : public QPaintEngine
{
public:
    FontRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<DrawnText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            mTransform = state.transform();
    }
    Type type() const override { return QPaintEngine::User; }
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        if (textItem.text().trimmed().isEmpty())
            return;
        // Across its advance, and from the top to the bottom of its ink: the room a font
        // keeps above and below its glyphs may be cut without cutting the text.
        const QRectF ink = QFontMetricsF(textItem.font()).tightBoundingRect(textItem.text());
        const QRectF line(p.x(), p.y() + ink.top(), textItem.width(), ink.height());
        texts.append({textItem.text(), textItem.font().family(), mTransform.mapRect(line)});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawRects(const QRect*, int) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawEllipse(const QRect&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawPoints(const QPoint*, int) override {}

private:
    QTransform mTransform;
};

class FontRecordingDevice : public QPaintDevice
{
public:
    explicit FontRecordingDevice(const QSize& size) : mSize(size.expandedTo(QSize(1, 1))) {}
    ~FontRecordingDevice() override = default;

    QPaintEngine* paintEngine() const override { return &mEngine; }
    const QList<DrawnText>& texts() const { return mEngine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return mSize.width();
        case PdmHeight:
            return mSize.height();
        case PdmWidthMM:
            return mSize.width() * 254 / 960;
        case PdmHeightMM:
            return mSize.height() * 254 / 960;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize mSize;
    mutable FontRecordingEngine mEngine;
};

// The text a widget holds for the user, when it is of a kind that holds one.
bool holdsText(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return !label->text().trimmed().isEmpty();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return !button->text().trimmed().isEmpty();
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// A menu is looked at when the widget that pops it up (through any submenus) is shown. Its
// texts are its actions', each in the action's font over the menu's, so only what it draws
// counts.
bool reachableMenu(const QWidget* widget)
{
    if (!qobject_cast<const QMenu*>(widget))
        return false;
    const QWidget* owner = widget->parentWidget();
    while (owner && qobject_cast<const QMenu*>(owner))
        owner = owner->parentWidget();
    return owner && owner->isVisible();
}

QString nameOf(const QWidget* widget)
{
    const QString name = widget->objectName().isEmpty() ? QStringLiteral("<unnamed>") : widget->objectName();
    QString path = name;
    // The nearest named ancestor tells where an unnamed widget is (and, by its class, what
    // it belongs to).
    if (widget->objectName().isEmpty()) {
        for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (!up->objectName().isEmpty()) {
                path = up->objectName() + QStringLiteral(" (") + QLatin1String(up->metaObject()->className()) +
                       QStringLiteral(")/") + name;
                break;
            }
        }
    }
    return path + QStringLiteral(" (") + QLatin1String(widget->metaObject()->className()) + QStringLiteral(")");
}

} // namespace

TextFontCensus::Result TextFontCensus::take(QWidget* root, const QString& family)
{
    Result result;
    result.family = family;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!widget->isVisible() && !reachableMenu(widget))
            continue;
        QSet<QString> wrong;
        if (holdsText(widget)) {
            ++result.texts;
            if (widget->font().family() != family)
                wrong.insert(QStringLiteral("font ") + widget->font().family());
        }
        FontRecordingDevice device(widget->size());
        widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        for (const DrawnText& drawn : device.texts()) {
            ++result.texts;
            if (drawn.family != family)
                wrong.insert(QStringLiteral("drawn in ") + drawn.family);
        }
        if (!wrong.isEmpty()) {
            QStringList what = wrong.values();
            what.sort();
            result.offenders.append(nameOf(widget) + QStringLiteral(": ") + what.join(QStringLiteral(", ")));
        }
    }
    return result;
}

TextFontCensus::Result TextFontCensus::takeFit(QWidget* root)
{
    Result result;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : std::as_const(widgets)) {
        if (!widget->isVisible() && !reachableMenu(widget))
            continue;
        FontRecordingDevice device(widget->size());
        widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
        // A pixel either way for rounding: a line fitted to a height takes all of it.
        const QRectF room = QRectF(widget->rect()).adjusted(-1, -1, 1, 1);
        const QString tip = widget->toolTip();
        for (const DrawnText& drawn : device.texts()) {
            ++result.texts;
            QStringList cut;
            if (drawn.box.left() < room.left())
                cut << QStringLiteral("left by %1 px").arg(qCeil(room.left() - drawn.box.left()));
            if (drawn.box.right() > room.right())
                cut << QStringLiteral("right by %1 px").arg(qCeil(drawn.box.right() - room.right()));
            if (drawn.box.top() < room.top())
                cut << QStringLiteral("top by %1 px").arg(qCeil(room.top() - drawn.box.top()));
            if (drawn.box.bottom() > room.bottom())
                cut << QStringLiteral("bottom by %1 px").arg(qCeil(drawn.box.bottom() - room.bottom()));
            // Shortened on purpose only where the whole text is at hand.
            if (drawn.text.contains(QChar(0x2026)) && (tip.isEmpty() || tip.contains(QChar(0x2026))))
                cut << QStringLiteral("shortened");
            if (!cut.isEmpty())
                result.offenders.append(nameOf(widget) + QStringLiteral(": \"") + drawn.text +
                                        QStringLiteral("\" cut at the ") + cut.join(QStringLiteral(", ")));
        }
    }
    return result;
}

void TextFontCensus::Result::add(const Result& other, const QString& where)
{
    texts += other.texts;
    for (const QString& offender : other.offenders)
        offenders.append(where + QStringLiteral(": ") + offender);
}

QString TextFontCensus::Result::report() const
{
    // Alike widgets (the buttons of one box, the strips of a row) are named once, with a count.
    QStringList lines;
    QHash<QString, int> counts;
    for (const QString& offender : offenders) {
        if (counts[offender]++ == 0)
            lines.append(offender);
    }
    for (QString& line : lines) {
        if (counts.value(line) > 1)
            line += QStringLiteral(" (x%1)").arg(counts.value(line));
    }
    if (texts == 0)
        lines.prepend(QStringLiteral("no texts seen"));
    else if (!lines.isEmpty() && family.isEmpty())
        lines.prepend(QStringLiteral("%1 texts do not fit:").arg(offenders.size()));
    else if (!lines.isEmpty())
        lines.prepend(QStringLiteral("%1 widgets show texts outside %2:").arg(offenders.size()).arg(family));
    return lines.join(QLatin1Char('\n'));
}

bool TextFontCensus::showAsAUserFindsIt(QWidget* window)
{
    AppSettingsSubject::instance().changeLanguage(QStringLiteral("English"));
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QCoreApplication::processEvents();
    return true;
}

TextFontCensus::Result TextFontCensus::takeShown(QWidget* window, const QString& family)
{
    window->show();
    Result result;
    result.family = family;
    if (!QTest::qWaitForWindowExposed(window)) {
        result.offenders.append(QStringLiteral("%1 was not shown").arg(window->objectName()));
        return result;
    }
    // Whatever the showing posted (layouts, style updates) is done first.
    QCoreApplication::processEvents();
    result = take(window, family);
    window->hide();
    return result;
}

TextFontCensus::Result TextFontCensus::takeTabs(TabWidgetS1M1* dialog, const QString& family, TabPart part)
{
    Result all;
    all.family = family;
    for (int tab = 0; tab < dialog->tabBar()->count(); ++tab) {
        dialog->tabBar()->setCurrentIndex(tab);
        Result one;
        if (part == TabPart::Shown) {
            one = takeShown(dialog, family);
        } else {
            dialog->show();
            if (QTest::qWaitForWindowExposed(dialog)) {
                QCoreApplication::processEvents();
                one = takeOpened(dialog, family);
            } else {
                one.offenders.append(QStringLiteral("%1 was not shown").arg(dialog->objectName()));
            }
            dialog->hide();
        }
        for (const QString& offender : std::as_const(one.offenders))
            all.offenders.append(QStringLiteral("tab %1: %2").arg(tab).arg(offender));
        all.texts += one.texts;
    }
    return all;
}

TextFontCensus::Result TextFontCensus::takeMenu(QMenu* menu, const QWidget* opener, const QString& family,
                                                const QString& where)
{
    Result result;
    result.family = family;
    menu->popup(opener ? opener->mapToGlobal(QPoint(0, opener->height())) : QPoint(100, 100));
    if (!QTest::qWaitForWindowExposed(menu)) {
        result.offenders.append(where + QStringLiteral(": not shown"));
        menu->hide();
        return result;
    }
    QCoreApplication::processEvents();
    result.add(take(menu, family), where);
    menu->hide();
    return result;
}

namespace {

// A menu with its submenus, each once, in the order a user reaches them.
void addMenuTree(QMenu* menu, QList<QMenu*>& menus)
{
    if (!menu || menus.contains(menu))
        return;
    menus.append(menu);
    for (QAction* action : menu->actions())
        addMenuTree(action->menu(), menus);
}

} // namespace

TextFontCensus::Result TextFontCensus::takeOpened(QWidget* root, const QString& family)
{
    Result all;
    all.family = family;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QSet<QMenu*> opened;
    const auto open = [&](QMenu* menu, const QWidget* opener, const QString& where) {
        if (opened.contains(menu) || menu->isEmpty())
            return;
        opened.insert(menu);
        const Result one = takeMenu(menu, opener, family, where);
        all.texts += one.texts;
        all.offenders += one.offenders;
    };
    // Lists and the tool buttons' menus first, so that a menu is named by the button that
    // opens it; then the menus other shown widgets pop up.
    for (QWidget* widget : std::as_const(widgets)) {
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isVisible() && combo->count() > 0) {
            combo->showPopup();
            QWidget* popup = combo->view()->window();
            const QString where = QStringLiteral("open list of ") + nameOf(combo);
            if (!popup->isVisible() || !QTest::qWaitForWindowExposed(popup)) {
                all.offenders.append(where + QStringLiteral(": not shown"));
                continue;
            }
            QCoreApplication::processEvents();
            all.add(take(popup, family), where);
            combo->hidePopup();
        } else if (auto* button = qobject_cast<QToolButton*>(widget); button && button->isVisible() && button->menu()) {
            QList<QMenu*> tree;
            addMenuTree(button->menu(), tree);
            for (QMenu* menu : std::as_const(tree)) {
                const QString title = menu == button->menu() ? QString() : QStringLiteral(" / ") + menu->title();
                open(menu, button, QStringLiteral("open menu of ") + nameOf(button) + title);
            }
        }
    }
    for (QWidget* widget : std::as_const(widgets)) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && reachableMenu(menu))
            open(menu, menu->parentWidget(), QStringLiteral("open menu ") + nameOf(menu));
    }
    return all;
}

TextFontCensus::Result TextFontCensus::takeModal(const std::function<void()>& open, const QString& family,
                                                 const std::function<void(QWidget*, Result&)>& close)
{
    // Shared with the driver's timer, which may outlive this call when no box comes up.
    struct State
    {
        Result result;
        bool seen = false;
        bool over = false;
    };
    auto state = std::make_shared<State>();
    state->result.family = family;
    ModalBoxDriver::whenModal([state, family, close](QWidget* modal) {
        if (state->over)
            return;
        state->seen = true;
        if (QTest::qWaitForWindowExposed(modal)) {
            QCoreApplication::processEvents();
            state->result = take(modal, family);
        } else {
            state->result.offenders.append(nameOf(modal) + QStringLiteral(" was not shown"));
        }
        if (close)
            close(modal, state->result);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    open();
    // A box opened without a loop of its own is taken and closed while this waits.
    const bool closed =
        QTest::qWaitFor([&state] { return state->seen && !QApplication::activeModalWidget(); }, 15000);
    state->over = true;
    Result result = state->result;
    if (!state->seen)
        result.offenders.append(QStringLiteral("no modal box came up"));
    else if (!closed)
        result.offenders.append(QStringLiteral("the box stayed open"));
    return result;
}
