/*
 * Lays out, paints and remembers a titled, scrolling row of strips that the user can hide and add
 * back. setWidgetListAll() fills the row with every strip hidden, and setVisibleList() then
 * chooses which ones show. Each entry's visible flag is the shared state: relayout() skips entries
 * without it, and the hide and add-back slots change it before they emit "Visible". The workspace
 * helpers at the end turn those reports into a stored list and read it back on load.
 */
#include "sections/FieldSectionBase.h"

#include "app/GlobalFont.h"
#include "strips/common/NamedObservers.h"
#include "strips/common/StoredNumber.h"
#include "strips/common/StripBase.h"
#include "widgets/StyleSheets.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

FieldSectionBase::FieldSectionBase(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background: rgb(31, 31, 31);"));
    mWidgetContainer = new QWidget;
    mWidgetContainer->setStyleSheet(QStringLiteral("QWidget {   background-color: transparent;}"));
    mScrollArea = new QScrollArea(this);
    mScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea {   background-color: transparent;}QScrollBar::sub-line:horizontal {   width: 0px;}"
        "QScrollBar::add-line:horizontal {   width: 0px;}QScrollBar::add-page:horizontal, "
        "QScrollBar::sub-page:horizontal {   background: none;}"));
    // The scroll area takes ownership of the container, which was made without a parent.
    mScrollArea->setWidget(mWidgetContainer);
    mScrollArea->setWidgetResizable(true);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->horizontalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    mScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    mScrollArea->setFrameShape(QFrame::NoFrame);
    mScrollArea->setFrameShadow(QFrame::Plain);
    mScrollArea->setLineWidth(0);
    connect(mScrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &FieldSectionBase::in_mScrollArea_valueChanged);
    mLabelTitle = new QLabel(this);
    mLabelTitle->setStyleSheet(QStringLiteral(
        "QLabel {   text-align: left;   color: rgb(222, 222, 222);   background-color: transparent;}"));
    // A child of the container, so that it scrolls along with the strips.
    mWidgetAddition = new ButtonBoxS1M1(mWidgetContainer);
    connect(mWidgetAddition, &ButtonBoxS1M1::attributeChanged, this,
            &FieldSectionBase::in_mWidgetAddition_attributeChanged);
}

FieldSectionBase::~FieldSectionBase()
{
    // Frees the entry records only; the strips are children of the container and go with it.
    qDeleteAll(mWidgetListAll);
    mWidgetListAll.clear();
}

FieldSectionBase* FieldSectionBase::setTitle(QString title)
{
    mLabelTitle->setText(title);
    relayout();
    return this;
}

QString FieldSectionBase::title() const
{
    return mLabelTitle->text();
}

FieldSectionBase* FieldSectionBase::setFont(QFont font)
{
    mFont = font;
    mWidgetAddition->setFont(font);
    relayout();
    return this;
}

// Does not lay the row out again; relayout() reads the box's minimum size the next time it runs.
FieldSectionBase* FieldSectionBase::setAdditionSizePercent(int widthPercent, int heightPercent)
{
    mWidgetAddition->setItemSizePercent(widthPercent, heightPercent);
    return this;
}

FieldSectionBase* FieldSectionBase::setAdditionVisible(bool visible)
{
    // Also read by setStripRow() for the close buttons and by storedVisible(), so set it before
    // the row is filled and loaded.
    mAdditionVisible = visible;
    mWidgetAddition->setVisible(visible);
    relayout();
    return this;
}

FieldSectionBase* FieldSectionBase::setBackgroundVisible(bool visible)
{
    mBackgroundVisible = visible;
    relayout();
    return this;
}

FieldSectionBase* FieldSectionBase::setWidgetListAll(QList<StripBase*> strips)
{
    // Drops the old records, not the strips they point to.
    qDeleteAll(mWidgetListAll);
    mWidgetListAll.clear();
    QStringList names;
    for (StripBase* strip : strips) {
        if (!strip)
            continue;
        names.append(strip->defaultName());
        // Strips built in the row already; moving one re-polishes its whole subtree.
        if (strip->parentWidget() != mWidgetContainer)
            strip->setParent(mWidgetContainer);
        strip->hide();
        // Unique, so that a strip handed in again does not report each hide twice.
        connect(strip, &StripBase::attributeChanged, this, &FieldSectionBase::in_mWidgetListAll_attributeChanged,
                Qt::UniqueConnection);
        mWidgetListAll.append(new StripEntry{false, strip});
    }
    mWidgetAddition->setItems(names);
    relayout();
    return this;
}

// The names only select: the row keeps the order of mWidgetListAll, and a name without a strip is
// passed over. This method emits no attributeChanged itself, so showing a loaded list is not
// reported as a user's change.
FieldSectionBase* FieldSectionBase::setVisibleList(QStringList names)
{
    QStringList hidden;
    for (StripEntry* entry : std::as_const(mWidgetListAll)) {
        const QString name = entry->strip->defaultName();
        if (names.contains(name)) {
            entry->visible = true;
            entry->strip->show();
            entry->strip->setEnableFlag(true);
        } else {
            entry->visible = false;
            entry->strip->hide();
            entry->strip->setEnableFlag(false);
            hidden.append(name);
        }
    }
    // The box offers just the strips that are hidden now, in row order.
    mWidgetAddition->setOfferedItems(hidden);
    relayout();
    update();
    return this;
}

QStringList FieldSectionBase::defaultNames() const
{
    QStringList names;
    for (const StripEntry* entry : mWidgetListAll)
        names.append(entry->strip->defaultName());
    return names;
}

QStringList FieldSectionBase::visibleNames() const
{
    QStringList names;
    for (const StripEntry* entry : mWidgetListAll)
        if (entry->visible)
            names.append(entry->strip->defaultName());
    return names;
}

void FieldSectionBase::in_mScrollArea_valueChanged(int value)
{
    // The panel is painted on the section, not in the scrolled container, so paintEvent() has to
    // shift it by this value.
    mScrollValue = value;
    update();
}

// The strip is found by its default name, which the reported objectName must equal; without a
// match nothing happens.
void FieldSectionBase::in_mWidgetListAll_attributeChanged(QString objectName, QString attribute, QString)
{
    if (attribute == QLatin1String("Hide")) {
        for (StripEntry* entry : std::as_const(mWidgetListAll)) {
            if (entry->strip->defaultName() != objectName)
                continue;
            // Cleared before relayout(), which closes the gap by this flag, and before the signal,
            // so that a listener already finds the strip gone from visibleNames().
            entry->visible = false;
            entry->strip->hide();
            entry->strip->setChannelEnabled(false);
            mWidgetAddition->offerItem(objectName);
            relayout();
            update();
            emit attributeChanged(objectName, QStringLiteral("Visible"), QStringLiteral("0"));
            return;
        }
    } else if (attribute == QLatin1String("Resize")) {
        // The strip's minimum size may have changed, and relayout() derives its width from that.
        relayout();
        update();
    }
}

// Takes any report of the box as the wish to add back the strip named objectName; attribute and
// value are not looked at.
void FieldSectionBase::in_mWidgetAddition_attributeChanged(QString objectName, QString, QString)
{
    for (StripEntry* entry : std::as_const(mWidgetListAll)) {
        if (entry->strip->defaultName() != objectName)
            continue;
        entry->visible = true;
        entry->strip->show();
        entry->strip->setChannelEnabled(true);
        relayout();
        update();
        emit attributeChanged(objectName, QStringLiteral("Visible"), QStringLiteral("1"));
        return;
    }
}

// Keeps the proportions of the minimum size and never goes below it: 100 x 400 in a row of 600
// gives 150, in a row of 300 still 100. A height of zero or less would divide by zero, so the
// plain width is returned then.
int FieldSectionBase::stripWidth(QSize minimum, int rowHeight)
{
    if (minimum.height() <= 0)
        return std::max(minimum.width(), 0);
    const double height = std::max(double(rowHeight), double(minimum.height()));
    return int(height / double(minimum.height()) * double(minimum.width()));
}

void FieldSectionBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

int FieldSectionBase::layoutTitleExtras(int)
{
    // Makes relayout() use the title label's right edge instead.
    return -1;
}

int FieldSectionBase::titleRowMinimumWidth() const
{
    // Twice the label plus its left inset: a label 100 wide at x = 20 asks for 220.
    return 2 * mLabelTitle->width() + mLabelTitle->x();
}

void FieldSectionBase::paintTitleExtras(QPainter&) {}

// Works from the height down: H = 1000 gives a title row T = 53 and a body of 947, so g = 9.47,
// top = 5, bottom = 28, margin = 18, spacing = 11 and a strip height S = 914. Everything that
// changes a size, a title or a visible flag must come through here.
void FieldSectionBase::relayout()
{
    const int H = height();
    const int W = width();
    const int T = int(float(H) / 100.0f * mTitleHeightPercent);
    mTitleRect = QRect(0, 0, W, T);
    // Kept at 1 or more, since QFont takes no point size of zero or below.
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, T)));
    mLabelTitle->setFont(mFont);
    const int titleWidth = GlobalFont::textWidthAtHeight(mFont, mLabelTitle->text(), T);
    mLabelTitle->setGeometry(T / 2, 0, titleWidth, T);
    // Comes after the label's font and geometry are set, because an override places its extras
    // behind the label.
    int titleRight = layoutTitleExtras(T);
    if (titleRight < 0)
        titleRight = mLabelTitle->x() + mLabelTitle->width();

    mBodyRect = QRect(0, T, W, H - T);
    mScrollArea->setGeometry(mBodyRect);
    const float g = float(mBodyRect.height()) / 100.0f;
    const int top = int(g * 0.6f);
    const int bottom = int(g * 3.0f);
    const int margin = int(g * 2.0f);
    const int spacing = int(g * 1.2f);
    const int S = mBodyRect.height() - bottom - top;

    // With margin 18 and spacing 11, two strips 100 wide land at 18 and 129 and leave x at 240.
    int x = margin;
    for (StripEntry* entry : std::as_const(mWidgetListAll)) {
        if (!entry->visible)
            continue;
        const int w = stripWidth(entry->strip->minimumSize(), S);
        entry->strip->setGeometry(x, top, w, S);
        x += w + spacing;
    }
    const int b = stripWidth(mWidgetAddition->minimumSize(), S);
    if (mAdditionVisible && mWidgetAddition->offeredCount() > 0) {
        mWidgetAddition->setGeometry(x, top, b, S);
        x += b + spacing;
    } else {
        // With nothing to offer, the box goes beyond the container's right edge, where it is
        // clipped: x = 240 puts it at 258, while the container is 247 wide.
        mWidgetAddition->setGeometry(x + margin, top, b, S);
    }
    // Trades the last spacing for a margin: 240 + 18 - 11 = 247, which is 18 past the second
    // strip's edge at 229.
    const int content = x + margin - spacing;
    // The area resizes its widget to the viewport; the fixed width holds against that and so
    // creates the scroll range.
    mWidgetContainer->setFixedWidth(std::max(content, 0));
    // In section coordinates, hence the added T. The frame starts about g above the strips and
    // spans at least to the title's right edge.
    mPanelRect = QRect(int(g), int(top + T - g), int(std::max(content, titleRight) - 1.6f * g), int(S + 2.2f * g));
    setMinimumWidth(std::max(0, titleRowMinimumWidth()));

    QScrollBar* bar = mScrollArea->horizontalScrollBar();
    QString style;
    // The bar is always on, so with nothing to scroll only its handle is made invisible and the
    // row height stays the same.
    if (bar->maximum() < 1)
        style = QStringLiteral("QScrollBar::handle:horizontal { background: transparent; }");
    else
        style = QStringLiteral("QScrollBar::handle:horizontal {   background: rgb(161, 161, 161);   min-width: 20px;   "
                               "border-radius: %1px;}QScrollBar::handle:horizontal:hover {   background: rgb(224, "
                               "224, 224);}QScrollBar::handle:horizontal:pressed {   background: rgb(224, 224, 224);}")
                    .arg(QString::number(bottom * 0.2, 'g', 6));
    // The bar fits in the strip left free below the row: bottom = 28 gives a height of 19.6 and a
    // lower margin of 7.
    style += QStringLiteral("QScrollBar:horizontal {   background: rgb(22, 22, 22);   height: %1px;   border-radius: "
                            "%2px;   margin-top: 0px;   margin-bottom: %3px;   margin-left: %4px;   margin-right: %4px;}")
                 .arg(QString::number(bottom * 0.7, 'g', 6), QString::number(bottom * 0.2, 'g', 6),
                      QString::number(bottom * 0.25, 'g', 6), QString::number(margin));
    StyleSheets::setIfChanged(bar, style);
    update();
}

void FieldSectionBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), mFillColor);
    if (mBackgroundVisible) {
        painter.setBrush(mPanelColor);
        // Moves left as the row scrolls right, keeping the panel behind its strips.
        const QRect panel = mPanelRect.translated(-mScrollValue, 0);
        const int radius = mPanelRect.height() / 50;
        painter.drawRoundedRect(panel, radius, radius);
    }
    paintTitleExtras(painter);
}

// The marker is saved under objectName(), so the section needs its name before it loads. An
// existing marker ends the call and keeps the defaults from replacing a stored list.
void FieldSectionBase::writeFirstLoad(NamedObservers* parts, const QList<QPair<QString, QVariant>>& firstWrites)
{
    if (!parts || parts->hasWorkspaceMarker() || !parts->hasBoundWorkspace())
        return;
    parts->saveValue(objectName(), true);
    for (const auto& [key, value] : firstWrites)
        parts->saveDefaultValue(key, value);
}

QStringList FieldSectionBase::storedVisible(NamedObservers* parts, const QString& key)
{
    // With hiding off there is no way to add a strip back, so the stored list is not consulted.
    if (!mAdditionVisible)
        return defaultNames();
    return parts ? parts->loadList(key) : QStringList();
}

void FieldSectionBase::keepVisible(NamedObservers* parts, const QString& key, const QString& name,
                                   const QString& value)
{
    if (!parts || !parts->hasBoundWorkspace())
        return;
    // Read, change and write back the whole list. A new name goes to the end, which does no harm,
    // as setVisibleList() shows strips in row order.
    QStringList list = parts->loadList(key);
    if (StoredNumber::toInt(value) != 0)
        list.append(name);
    else
        list.removeOne(name);
    parts->saveValue(key, toVariantList(list));
}

void FieldSectionBase::appendDefaultNames(QVariantList& names, const QList<StripBase*>& strips)
{
    for (StripBase* strip : strips)
        if (strip)
            names.append(strip->defaultName());
}

QVariantList FieldSectionBase::toVariantList(const QStringList& names)
{
    QVariantList list;
    for (const QString& name : names)
        list.append(name);
    return list;
}

void FieldSectionBase::loadPlainVisible(NamedObservers* parts, const QVariantList& defaultVisible)
{
    // Must precede the read, so that a new workspace already holds the defaults when the list is
    // loaded.
    writeFirstLoad(parts, {{QStringLiteral("Visible"), defaultVisible}});
    setVisibleList(storedVisible(parts, QStringLiteral("Visible")));
}

void FieldSectionBase::applyLanguage(const QString& attribute, const QString& value, const QString& english,
                                     const QString& chinese)
{
    if (attribute != QLatin1String("Language"))
        return;
    // A language other than these two keeps the current title.
    if (value == QLatin1String("English"))
        setTitle(english);
    else if (value == QLatin1String("Chinese"))
        setTitle(chinese);
}
