/*
 * Adds a row of clickable bus labels to the section title and tracks which one is hovered and
 * which is current. mMixKeys holds the display order and mMixLabels the label and colours for each
 * key. The event filter turns mouse events into colour changes and a "Mixer" report,
 * layoutTitleExtras places the labels, and paintTitleExtras draws a rounded mark behind the
 * hovered and current ones. Setting the current bus from code changes the look without a report.
 */
#include "sections/FieldMixerBase1.h"

#include "app/GlobalFont.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {
QString labelStyle(const QColor& color)
{
    return QStringLiteral("QLabel {   color: %1;   background-color: transparent;}").arg(color.name(QColor::HexRgb));
}
} // namespace

FieldMixerBase1::FieldMixerBase1(QWidget* parent) : FieldSectionBase(parent) {}

FieldMixerBase1::~FieldMixerBase1() = default;

FieldMixerBase1* FieldMixerBase1::setMixList(QList<MixBusInfo> buses)
{
    for (const MixBusInfo& bus : buses) {
        auto* label = new QLabel(this);
        label->setObjectName(bus.name);
        label->setText(bus.text);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setStyleSheet(labelStyle(bus.colorNormal));
        // Labels have no click signal of their own, so their mouse events are caught in
        // eventFilter.
        label->installEventFilter(this);
        label->show();
        // A bus given again replaces its old label and moves to the end of the order. If the old
        // label was current or hovered, its QPointer becomes null on deletion.
        if (mMixLabels.contains(bus.name)) {
            delete mMixLabels.value(bus.name).label;
            mMixKeys.removeAll(bus.name);
        }
        mMixLabels.insert(bus.name, {label, bus.colorNormal, bus.colorHover, bus.colorCurrent});
        mMixKeys.append(bus.name);
    }
    relayout();
    return this;
}

QLabel* FieldMixerBase1::mixLabel(const QString& key) const
{
    return mMixLabels.value(key).label;
}

QString FieldMixerBase1::currentMixLabel() const
{
    return mLabelCurrent ? mLabelCurrent->objectName() : QString();
}

// Looks up by object name, then compares pointers, so a foreign label that merely shares a bus
// name is not taken for one of ours.
const FieldMixerBase1::MixBusLabel* FieldMixerBase1::entryOf(const QLabel* label) const
{
    if (!label)
        return nullptr;
    auto found = mMixLabels.constFind(label->objectName());
    return found != mMixLabels.constEnd() && found->label == label ? &*found : nullptr;
}

// The member pointer picks which of the three stored colours to apply; labels without an entry are
// left alone.
void FieldMixerBase1::colour(const QLabel* label, QColor MixBusLabel::*which)
{
    if (const MixBusLabel* entry = entryOf(label))
        entry->label->setStyleSheet(labelStyle(entry->*which));
}

FieldMixerBase1* FieldMixerBase1::setCurrentMix(QString key)
{
    // An unknown key yields a default entry with a null label, and the present choice then stays.
    const MixBusLabel entry = mMixLabels.value(key);
    if (!entry.label)
        return this;
    if (mLabelCurrent && mLabelCurrent != entry.label)
        colour(mLabelCurrent, &MixBusLabel::colorNormal);
    mLabelCurrent = entry.label;
    colour(mLabelCurrent, &MixBusLabel::colorCurrent);
    update();
    return this;
}

QStringList FieldMixerBase1::mixTexts() const
{
    QStringList texts;
    for (const QString& key : mMixKeys)
        texts.append(mMixLabels.value(key).label->text());
    return texts;
}

// Searches by the shown text, not the key. With equal texts the first bus in display order wins,
// and no match gives an invalid QColor.
QColor FieldMixerBase1::mixColor(QString text) const
{
    for (const QString& key : mMixKeys) {
        const MixBusLabel& entry = mMixLabels[key];
        if (entry.label->text() == text)
            return entry.colorCurrent;
    }
    return QColor();
}

bool FieldMixerBase1::eventFilter(QObject* watched, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(watched);
    if (label && entryOf(label)) {
        switch (event->type()) {
        case QEvent::Enter:
            mLabelHovered = label;
            if (label != mLabelCurrent)
                colour(label, &MixBusLabel::colorHover);
            update();
            break;
        case QEvent::Leave:
            // The current label keeps its own colour when the pointer leaves, including one that
            // became current by a click during this hover.
            if (mLabelHovered && mLabelHovered != mLabelCurrent)
                colour(mLabelHovered, &MixBusLabel::colorNormal);
            mLabelHovered = nullptr;
            update();
            break;
        case QEvent::MouseButtonRelease:
            if (label != mLabelCurrent) {
                if (mLabelCurrent)
                    colour(mLabelCurrent, &MixBusLabel::colorNormal);
                mLabelCurrent = label;
                colour(label, &MixBusLabel::colorCurrent);
                // Sent after the label state is updated, so receivers already see the new bus in
                // currentMixLabel().
                emit FieldSectionBase::attributeChanged(QString(), QStringLiteral("Mixer"), label->objectName());
            }
            update();
            break;
        default:
            break;
        }
    }
    return FieldSectionBase::eventFilter(watched, event);
}

// Returns the right edge of the last label, or -1 without buses. For a title height of 40 the
// labels are 30 high, start 20 right of the title, sit 8 below the row's top and are 20 apart; a
// text 100 wide gets a label 140 wide.
int FieldMixerBase1::layoutTitleExtras(int titleHeight)
{
    if (mMixKeys.isEmpty())
        return -1;
    const int T = titleHeight;
    const int L = T - T / 4;
    mFont.setPointSize(std::max(1, GlobalFont::fitPointSizeToHeight(mFont, L)));
    int x = T / 2 + mLabelTitle->width() + mLabelTitle->x();
    int right = x;
    for (const QString& key : std::as_const(mMixKeys)) {
        QLabel* label = mMixLabels.value(key).label;
        label->setFont(mFont);
        const int width = int(GlobalFont::textWidthAtHeight(mFont, label->text(), L) * 1.4);
        label->setGeometry(x, mTitleRect.y() + int(T * 0.2), width, L);
        right = x + width;
        x += T / 2 + width;
    }
    return right;
}

int FieldMixerBase1::titleRowMinimumWidth() const
{
    if (mMixKeys.isEmpty())
        return FieldSectionBase::titleRowMinimumWidth();
    const QLabel* last = mMixLabels.value(mMixKeys.last()).label;
    // Relies on the geometry set by layoutTitleExtras and leaves half a label's width free after
    // the last one: x 300 and width 80 give 420.
    return last->x() + int(1.5 * last->width());
}

void FieldMixerBase1::paintTitleExtras(QPainter& painter)
{
    const QList<QLabel*> marked = {mLabelHovered.data(), mLabelCurrent.data()};
    for (QLabel* label : marked) {
        // Either pointer may be null, when nothing is hovered or no bus is current.
        if (!label)
            continue;
        const QRect g = label->geometry();
        const int radius = g.width() / 10;
        if (mBackgroundVisible) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(mPanelColor);
            painter.drawRoundedRect(QRect(g.x(), g.y(), g.width(), int(g.height() * 1.5)), radius, radius);
        } else {
            QPen pen(mPanelColor);
            pen.setWidthF(0.08 * g.height());
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRect(g.x(), g.y(), g.width(), int(g.height() * 1.1)), radius, radius);
        }
    }
}
