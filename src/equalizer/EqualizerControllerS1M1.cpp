/*
 * Shows the equalizer bands side by side in a horizontally scrolling area, next to a fixed column
 * of labels. setItemCount makes and removes the EqWidgetIem rows, and setItemDatas and
 * setBandAttribute pass values down to them without any signal of a value change. A user's change
 * comes back through a row's dataChanged and leaves in two forms, as the whole record and as one
 * attributeChanged per changed attribute. Rows get their place only in setScaleFactor, so it has
 * to follow a change of the band count or the panel's size.
 */
#include "equalizer/EqualizerControllerS1M1.h"

#include "app/GlobalFont.h"
#include "equalizer/EqWidgetIem.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>

#include <algorithm>

EqualizerControllerS1M1::EqualizerControllerS1M1(QWidget* parent) : QWidget(parent)
{
    mScrollArea = new QScrollArea(this);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mScrollArea->setFrameShape(QFrame::NoFrame);
    // The area does not size its content: layoutPass sets the height of mWidgetItems and
    // setScaleFactor its width, and the scroll range follows from these.
    mScrollArea->setWidgetResizable(false);
    mWidgetItems = new QWidget();
    mWidgetItems->setObjectName(QStringLiteral("widgetItems"));
    // setWidget makes the scroll area the owner of mWidgetItems, which is why it is created
    // without a parent.
    mScrollArea->setWidget(mWidgetItems);

    // The labels are children of the panel, not of the scrolled widget, so they stay in place
    // while the bands move.
    auto makeLabel = [this](const char* text) {
        auto* label = new QLabel(QString::fromUtf8(text), this);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    mLabelType = makeLabel("Type");
    mLabelGain = makeLabel("Gain");
    mLabelFreq = makeLabel("Freq");
    mLabelQ = makeLabel("Q");

    setStyleSheet(QStringLiteral(
        "QWidget {    background-color: rgb(22,22,22);    border-radius:0px}QLabel {    color: rgb(161,161,161)}"));
    mScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea {   background-color: transparent;}QScrollBar::sub-line:horizontal {   width: 0px;}"
        "QScrollBar::add-line:horizontal {   width: 0px;}QScrollBar::add-page:horizontal, "
        "QScrollBar::sub-page:horizontal {background: none;}"));

    mTexts[mLabelType] = {{"English", "Type"}, {"Chinese", "类型"}};
    mTexts[mLabelGain] = {{"English", "Gain"}, {"Chinese", "增益"}};
    mTexts[mLabelFreq] = {{"English", "Freq"}, {"Chinese", "频率"}};
    mTexts[mLabelQ] = {{"English", "Q"}, {"Chinese", "Q值"}};
}

EqualizerControllerS1M1& EqualizerControllerS1M1::setName(const QString& name)
{
    setObjectName(name);
    return *this;
}

void EqualizerControllerS1M1::setFont(const QFont& font)
{
    mFont = font;
    resizeEvent(nullptr);
}

void EqualizerControllerS1M1::setLanguage(const QString& language)
{
    for (auto it = mTexts.cbegin(); it != mTexts.cend(); ++it) {
        if (auto* label = qobject_cast<QLabel*>(it.key()))
            label->setText(it.value().value(language));
    }
    for (EqWidgetIem* item : std::as_const(mItems))
        item->setLanguage(language);
}

// Places everything except the bands. The scroll bar takes 4% of the height and the bands get the
// rest: at a height of 500 the bar is 20 and the bands are 480 high.
void EqualizerControllerS1M1::layoutPass()
{
    const int w = width();
    const int hTotal = height();
    const float u = float(hTotal) / 100.0f;
    const int bar = int(u * 4);
    const int radius = int(u * 0.7f);
    const int gap = int(u * 2.8f);
    mMargin = int(w * mMarginRatio);
    const int lw = int(w * 0.11);
    const int h = hTotal - bar;
    // The label positions roughly follow the rows EqWidgetIem::updateLayout gives its controls,
    // for example 0.1745 here against 0.185 there for the gain. Change the two together, or the
    // labels drift away from their dials.
    mLabelType->setGeometry(mMargin, int(h * 0.091), lw, int(h * 0.06));
    const int lh = int(h * 0.231132);
    mLabelGain->setGeometry(mMargin, int(h * 0.174528), lw, lh);
    mLabelFreq->setGeometry(mMargin, int(h * 0.424528), lw, lh);
    mLabelQ->setGeometry(mMargin, int(h * 0.674528), lw, lh);
    mScrollArea->setGeometry(mMargin + lw, 0, w - 2 * mMargin - lw, hTotal);
    mWidgetItems->setFixedHeight(std::max(0, h));
    // The two style texts number their placeholders separately, so each is filled in before they
    // are joined.
    mScrollArea->horizontalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar::handle:horizontal {   background: #43CF7C;   min-width: 20px;   border-radius: "
                       "%1px;}QScrollBar::handle:horizontal:hover {   background: #65ffa0;}"
                       "QScrollBar::handle:horizontal:pressed {   background: #65ffa0;}")
            .arg(radius) +
        QStringLiteral("QScrollBar:horizontal {   background: #2B2B2B;   height: %1px;   border-radius: %2px;   "
                       "margin-bottom: %3px;   margin-left: %3px;   margin-right: %3px;}")
            .arg(bar)
            .arg(radius)
            .arg(gap));
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, mLabelType->height())));
    for (QLabel* label : {mLabelType, mLabelGain, mLabelFreq, mLabelQ})
        label->setFont(mFont);
}

void EqualizerControllerS1M1::setScaleFactor(double factor)
{
    mScaleFactor = factor;
    // Runs first because it sets the height of mWidgetItems, which the bands take over below.
    layoutPass();
    const int w = int(mItemWidth * factor);
    const int s = int(width() * 0.005);
    int x = 0;
    for (EqWidgetIem* item : std::as_const(mItems)) {
        item->setGeometry(x, 0, w, mWidgetItems->height());
        x += w + s;
    }
    // The sum includes the gap after the last band, so a little space remains at the right end of
    // the scroll range.
    mWidgetItems->setFixedWidth(x);
    // Each row lays out its contents from its own size, so this must come after the geometry is
    // set.
    for (EqWidgetIem* item : std::as_const(mItems))
        item->setScaleFactor(factor);
}

// Grows or shrinks the list at its end, so the bands that remain keep their values and numbers.
// New bands start with the default record.
void EqualizerControllerS1M1::setItemCount(int count)
{
    count = std::clamp(count, 0, MaxItems);
    while (mItems.size() < count) {
        auto* item = new EqWidgetIem(int(mItems.size()) + 1, mWidgetItems);
        item->setFont(mFont);
        item->setScaleFactor(mScaleFactor);
        // Qt calls the slots in the order of connection, so the whole record goes out before the
        // single attributes.
        connect(item, &EqWidgetIem::dataChanged, this, [this](int index, const EqWidgetItemData& data) {
            emit itemDataChanged(QString::number(index), data);
        });
        connect(item, &EqWidgetIem::dataChanged, this, [this](int index, const EqWidgetItemData& data) {
            // Band 3 of a panel named "eq" reports as "eq@3".
            const QString name = objectName() + QLatin1Char('@') + QString::number(index);
            for (const auto& pair : data.changedAttributes())
                emit attributeChanged(name, pair.first, pair.second);
        });
        // A band made while the panel is hidden appears with it; showing it now would
        // style it (and keep the styles' caches) for a dialog that may never open.
        if (mWidgetItems->isVisible())
            item->show();
        mItems.append(item);
    }
    while (mItems.size() > count) {
        EqWidgetIem* item = mItems.takeLast();
        // Hidden at once, as deleteLater frees the row only when control returns to the event
        // loop; that also lets a row be removed while one of its own signals is being handled.
        item->hide();
        item->deleteLater();
    }
    for (int k = 0; k < mItems.size(); ++k)
        mItems.at(k)->setIndex(k + 1);
    // Sent on every call, even if nothing changed, and with the count after clamping.
    emit ItemCountChanged(count);
}

QList<EqWidgetItemData> EqualizerControllerS1M1::getItemDatas() const
{
    QList<EqWidgetItemData> list;
    for (const EqWidgetIem* item : mItems)
        list.append(item->getData());
    return list;
}

// The number of bands stays as it is: records beyond it are ignored, and bands without a record
// are reset to the default. With 10 bands and 3 records, bands 4 to 10 are reset.
void EqualizerControllerS1M1::setItemDatas(const QList<EqWidgetItemData>& items)
{
    for (int i = 0; i < mItems.size(); ++i)
        mItems.at(i)->setData(i < items.size() ? items.at(i) : EqWidgetItemData::defaultRecord(i + 1));
}

// Band numbers start at 1; a text that is no number, or one outside the present bands, is ignored.
void EqualizerControllerS1M1::setBandAttribute(const QString& band, const QString& attribute, const QString& value)
{
    bool ok = false;
    const int number = band.toInt(&ok);
    if (!ok || number < 1 || number > mItems.size())
        return;
    mItems.at(number - 1)->setAttribute(attribute, value);
}

void EqualizerControllerS1M1::sendAllItemData()
{
    // The records are copied before the first signal, so a receiver that changes the bands does
    // not disturb the loop.
    const QList<EqWidgetItemData> records = getItemDatas();
    for (const EqWidgetItemData& data : records) {
        const QString name = objectName() + QLatin1Char('@') + QString::number(data.index);
        for (const auto& pair : data.allAttributes())
            emit attributeChanged(name, pair.first, pair.second);
    }
}

void EqualizerControllerS1M1::resizeEvent(QResizeEvent* event)
{
    // setFont calls this with a null event, which must not reach the base class.
    if (event)
        QWidget::resizeEvent(event);
    // Only the width is adapted here, using the margin and label width of the last layoutPass; the
    // height and the bands wait for the next setScaleFactor.
    mScrollArea->resize(width() - 2 * mMargin - mLabelType->width(), mScrollArea->height());
}

// A plain QWidget subclass does not paint its style sheet background by itself, so it is drawn
// here through the style.
void EqualizerControllerS1M1::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
