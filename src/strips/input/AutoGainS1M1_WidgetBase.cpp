/*
 * Builds a dialog page from tables and lays it out in proportion to its size. The constructor
 * creates a circle, labels and buttons from the rows it is given and keeps those rows; every
 * resize runs adjustLayout, which reads them again by index. Clicks leave the page as
 * attributeChanged with the report text of the button.
 */
#include "strips/input/AutoGainS1M1_WidgetBase.h"

#include "app/GlobalFont.h"
#include "widgets/gauges/CircleS1M1.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace {
const QString kLabelStyle = QStringLiteral("background:transparent;color: rgba(255, 255, 255, 1)");
const QString kAccentStyle =
    QStringLiteral("color: rgba(255, 255, 255, 1); background: rgba(1, 150, 65, 1);border-radius:%1px");
const QString kPlainStyle =
    QStringLiteral("color: rgba(255, 255, 255, 1); background: rgba(48, 48, 48, 1);border-radius:%1px");
} // namespace

AutoGainS1M1_WidgetBase::AutoGainS1M1_WidgetBase(QWidget* parent, int circleState, const QList<Row>& labels,
                                                 const QList<Button>& buttons)
    : QWidget(parent), mCircle(new CircleS1M1(this)), mLabelRows(labels), mButtonRows(buttons)
{
    mCircle->setObjectName(QStringLiteral("widgetCircle"));
    mCircle->setState(circleState);
    for (int i = 0; i < labels.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("label%1").arg(i + 1));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(kLabelStyle);
        mLabels.append(label);
    }
    for (const Button& entry : buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(entry.name);
        // The lambda outlives the loop entry, so it captures its own copy of the text. That text
        // is sent as both attribute and value.
        const QString report = entry.report;
        connect(button, &QPushButton::clicked, this,
                [this, report] { emit attributeChanged(objectName(), report, report); });
        mButtons.append(button);
    }
}

AutoGainS1M1_WidgetBase::~AutoGainS1M1_WidgetBase() = default;

void AutoGainS1M1_WidgetBase::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    adjustLayout();
}

void AutoGainS1M1_WidgetBase::place(QWidget* widget, const Row& row)
{
    const double w = width();
    const double h = height();
    const int ww = int(row.width * w);
    const int wh = int(row.height * h);
    // A negative x asks for centring: half of a 260 px page is 130 wide and starts at 65.
    const int x = row.x < 0 ? (width() - ww) / 2 : int(row.x * w);
    widget->setGeometry(x, int(row.y * h), ww, wh);
    QFont font = widget->font();
    // The font is fitted to one line's share of the height, so 60 px for three lines gives 20 px
    // each; textLines must not be zero.
    const int fitted = GlobalFont::fitPixelSizeToHeight(font, int(wh / row.textLines));
    // QFont rejects pixel sizes of zero or less, which a tiny page could otherwise produce.
    font.setPixelSize(std::max(1, int(row.fontScale * fitted)));
    widget->setFont(font);
}

void AutoGainS1M1_WidgetBase::adjustLayout()
{
    // The circle takes at most the top 40 % of the height: a page of 300 x 200 gives a side of 80
    // at x = 110.
    const int side = int(std::min(double(width()), 0.4 * height()));
    mCircle->setGeometry((width() - side) / 2, 0, side, side);
    for (int i = 0; i < mLabels.size(); ++i)
        place(mLabels.at(i), mLabelRows.at(i));
    for (int i = 0; i < mButtons.size(); ++i) {
        QPushButton* button = mButtons.at(i);
        place(button, mButtonRows.at(i).row);
        // The radius follows the height that place has just set, so a button 40 px high gets 8 px
        // corners.
        const QString radius = QString::number(0.2 * button->height());
        button->setStyleSheet((mButtonRows.at(i).accent ? kAccentStyle : kPlainStyle).arg(radius));
    }
}
