/*
 * Shows a row of checkable buttons and reports the chosen one through currentChanged. A click and
 * a call from outside both end in setCurrentIndex, which sets the checked states and then emits.
 * Places and fonts are worked out again when a tab is added, the weights change or the widget is
 * resized.
 */
#include "dialogs/CustomTabBar.h"

#include "app/GlobalFont.h"

#include <QButtonGroup>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <cmath>

CustomTabBar::CustomTabBar(QWidget* parent) : QWidget(parent), mButtonGroup(new QButtonGroup(this))
{
    mButtonGroup->setExclusive(true);
}

QPushButton* CustomTabBar::button(int index) const
{
    return index >= 0 && index < mButtons.size() ? mButtons.at(index) : nullptr;
}

void CustomTabBar::addTab(QString text)
{
    auto* tab = new QPushButton(text, this);
    tab->setCheckable(true);
    mButtonGroup->addButton(tab);
    connect(tab, &QPushButton::clicked, this, [this, tab] { setCurrentIndex(int(mButtons.indexOf(tab))); });
    mButtons.append(tab);
    updateTabGeometry();
    // The first tab is selected at once, so currentChanged(0) is emitted inside addTab: only slots
    // connected before that hear it.
    if (mButtons.size() == 1) {
        tab->setChecked(true);
        emit currentChanged(0);
    }
}

void CustomTabBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= mButtons.size())
        return;
    for (int i = 0; i < mButtons.size(); ++i)
        mButtons.at(i)->setChecked(i == index);
    // Emitted even when index is already the current one, so a second click on the same tab is
    // reported too.
    emit currentChanged(index);
}

void CustomTabBar::setWeights(QList<int> weights)
{
    mWeights = weights;
    updateTabGeometry();
}

void CustomTabBar::updateTabGeometry()
{
    const int n = int(mButtons.size());
    if (n == 0)
        return;
    const int w = width();
    const int h = height();
    QList<QPushButton*> placed;
    if (mWeights.isEmpty()) {
        const int a = w / n;
        for (int i = 0; i < n; ++i) {
            mButtons.at(i)->setGeometry(i * a, 0, a, h);
            placed.append(mButtons.at(i));
        }
    } else {
        double sum = 0;
        for (int weight : mWeights)
            sum += weight;
        QList<int> pixels;
        for (int weight : mWeights)
            pixels.append(sum > 0 ? int(std::floor(w / sum * weight)) : 0);
        int x = 0;
        // Odd entries are tabs, even ones the space before them. Width 100 with weights 1, 3, 1,
        // 3, 2 gives 10, 30, 10, 30, 20 pixels: the tabs start at 10 and 50. A tab without a
        // weight keeps its geometry and font.
        for (int i = 0; i < n && 2 * i + 1 < pixels.size(); ++i) {
            x += pixels.at(2 * i);
            mButtons.at(i)->setGeometry(x, 0, pixels.at(2 * i + 1), h);
            x += pixels.at(2 * i + 1);
            placed.append(mButtons.at(i));
        }
    }
    for (QPushButton* tab : placed) {
        QFont font = this->font();
        const int size = GlobalFont::fitPixelSizeToHeight(font, int(0.75 * tab->height()));
        if (size > 0)
            font.setPixelSize(size);
        tab->setFont(font);
    }
}

void CustomTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateTabGeometry();
}

void CustomTabBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    // A plain QWidget subclass draws its style sheet background only when it paints PE_Widget
    // itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
