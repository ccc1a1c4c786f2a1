/*
 * Stacks origin strips in a vertical column and scales their heights to its width. The constructor
 * strips the base section down to the scroll area, then creates and registers the placeholder
 * strips. relayout places the visible strips, sets the container height and stores the band width.
 * styleScrollBar uses that stored width, both after a layout and whenever the scroll range
 * changes.
 */
#include "sections/FieldOriginBase2.h"

#include "app/WorkspaceSubject.h"
#include "strips/origin/InputS2M1.h"
#include "strips/origin/InputS2M2.h"
#include "widgets/StyleSheets.h"
#include "widgets/controls/ButtonBoxS1M1.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

FieldOriginBase2::FieldOriginBase2(QWidget* parent) : FieldSectionBase(parent)
{
    mFillColor = QColor(0, 0, 0);
    setStyleSheet(QStringLiteral("background: rgb(%1, %2, %3);")
                      .arg(mFillColor.red())
                      .arg(mFillColor.green())
                      .arg(mFillColor.blue()));
    mTitleHeightPercent = 0.0f;
    mLabelTitle->hide();
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar stays on because relayout reserves its band whether or not the column scrolls;
    // styleScrollBar hides just the handle.
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea {   background-color: transparent;}QScrollBar::sub-line:vertical {   height: 0px;}"
        "QScrollBar::add-line:vertical {   height: 0px;}QScrollBar::add-page:vertical, "
        "QScrollBar::sub-page:vertical {   background: none;}"));
    mWidgetAddition->hide();
    // The handle shows once the column scrolls, also when the range settles after the layout.
    connect(mScrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { styleScrollBar(); });

    const QList<StripBase*> placeholders = {new InputS2M1(mWidgetContainer, QString()),
                                            (new InputS2M1(mWidgetContainer, QString()))->hideMicButtons(),
                                            new InputS2M2(mWidgetContainer, QString())};
    for (StripBase* strip : placeholders) {
        // Fetched while the strip is whole. QObject emits destroyed from its own destructor, when
        // the StripBase part is already gone, so the lambda captures this pointer instead of
        // asking the strip.
        WorkspaceObserver* observer = strip->observers();
        WorkspaceSubject::instance().addObserver(observer);
        // Registered here, so taken out here: once a placeholder is gone (with the
        // section or on its own), later loads must not reach it.
        connect(strip, &QObject::destroyed, [observer] { WorkspaceSubject::instance().removeObserver(observer); });
        connect(strip, &StripBase::attributeChanged, this, &FieldOriginBase2::in_mWidgetListAll_attributeChanged,
                Qt::UniqueConnection);
        mWidgetListAll.append(new StripEntry{true, strip});
    }
}

FieldOriginBase2::~FieldOriginBase2() = default;

// All measures are percentages of the width. At 500 wide the band is 20, the margin 10 and the
// spacing 6, which leaves strips 470 wide.
void FieldOriginBase2::relayout()
{
    const int W = width();
    mScrollArea->setGeometry(rect());
    mWidgetAddition->hide();
    const float u = float(W) / 100.0f;
    const int band = int(4.0f * u);
    const int margin = int(2.0f * u);
    const int spacing = int(1.2f * u);
    const int S = W - (band + margin);

    int y = margin;
    for (StripEntry* entry : std::as_const(mWidgetListAll)) {
        // Hidden strips take no room, so those below move up.
        if (!entry->visible)
            continue;
        const QSize minimum = entry->strip->minimumSize();
        int h = minimum.height();
        // Keeps the minimum size's proportions: a minimum of 235 by 100 at a width of 470 gives a
        // height of 200. In a column narrower than the minimum width, max() holds the height at
        // the minimum.
        if (minimum.width() > 0)
            h = int(double(std::max(S, minimum.width())) / double(minimum.width()) * double(minimum.height()));
        entry->strip->setGeometry(margin, y, S, h);
        y += h + spacing;
    }
    // y already includes the spacing after the last strip, so it is taken off before the bottom
    // margin is added. One strip 200 high gives 10 + 200 + 10 = 220.
    mWidgetContainer->setFixedHeight(std::max(margin + y - spacing, 0));

    // Stored because the rangeChanged handler runs outside a layout. The height change above can
    // trigger it with the former band, so the bar is styled again below with the new one.
    mBand = band;
    styleScrollBar();
    update();
}

void FieldOriginBase2::styleScrollBar()
{
    const int band = mBand;
    QScrollBar* bar = mScrollArea->verticalScrollBar();
    // Radius and margins follow the band: 20 gives a radius of 2 and margins of 6.
    QString style = QStringLiteral("QScrollBar:vertical {   background: rgb(22, 22, 22);   width: %1px;   "
                                   "border-radius: %2px;   margin-top: %3px;   margin-bottom: %3px;   "
                                   "margin-left: %4px;   margin-right: %4px;}")
                        .arg(QString::number(band), QString::number(band * 0.1), QString::number(band * 0.3),
                             QString::number(band * 0.3));
    if (bar->maximum() < 1)
        style += QStringLiteral("QScrollBar::handle:vertical { background: transparent; }");
    else
        style += QStringLiteral("QScrollBar::handle:vertical {   background: rgb(161, 161, 161);   min-height: 20px;   "
                                "border-radius: %1px;}QScrollBar::handle:vertical:hover {   background: rgb(224, "
                                "224, 224);}QScrollBar::handle:vertical:pressed {   background: rgb(224, 224, 224);}")
                     .arg(QString::number(band * 0.1));
    StyleSheets::setIfChanged(bar, style);
}

// Paints a plain fill and does not call the base version, so none of the base's painting appears.
void FieldOriginBase2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), mFillColor);
}
