#include "widgets/controls/ComboBoxS1M2.h"

#include "app/GlobalFont.h"
#include "widgets/StyleSheets.h"
#include "widgets/controls/ComboBoxS1M1.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <algorithm>

ComboBoxS1M2::ComboBoxS1M2(QWidget* parent) : QComboBox(parent)
{
    connect(this, &ComboBoxS1M2::currentTextChanged, this, &ComboBoxS1M2::in_mComboBox_currentTextChanged);
}

ComboBoxS1M2* ComboBoxS1M2::setItems(QStringList items, QString current)
{
    mArmed = false;
    clear();
    insertItems(count(), items);
    if (findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) {
        setCurrentText(current);
        mArmed = true;
    }
    if (height() > 0) {
        mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, height()));
        fitFont();
    }
    return this;
}

ComboBoxS1M2* ComboBoxS1M2::setFont(QFont font)
{
    mFont = font;
    QResizeEvent event(size(), size());
    resizeEvent(&event);
    update();
    return this;
}

ComboBoxS1M2* ComboBoxS1M2::setName(QString name)
{
    setObjectName(name);
    return this;
}

void ComboBoxS1M2::showPopup()
{
    QComboBox::showPopup();
}

void ComboBoxS1M2::hidePopup()
{
    QComboBox::hidePopup();
}

void ComboBoxS1M2::in_mComboBox_currentTextChanged(QString text)
{
    if (mArmed)
        emit attributeChanged(objectName(), QStringLiteral("ItemChanged"), text);
}

void ComboBoxS1M2::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    const int h = height();
    StyleSheets::setIfChanged(this, ComboBoxS1M1::closedStyleSheet(h));
    mFont.setPointSize(GlobalFont::fitPointSizeToHeight(mFont, h));
    fitFont();
}

// The font fitted to the box's height is made smaller where an entry would not fit beside
// the arrow (a low box leaves the arrow a larger share of its width). The sheet's arrow
// picture (half the height wide, a third of the height padding) is drawn inside the edit
// field, so the text has that much less room than the field.
void ComboBoxS1M2::fitFont()
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    const int room = field - height() / 2 - height() / 3;
    const auto widest = [this](const QFont& font) {
        const QFontMetrics metrics(font);
        int width = 0;
        for (int i = 0; i < count(); ++i)
            width = std::max(width, metrics.horizontalAdvance(itemText(i)));
        return width;
    };
    while (room > 0 && mFont.pointSize() > 1 && widest(mFont) > room)
        mFont.setPointSize(mFont.pointSize() - 1);
    QComboBox::setFont(mFont);
}

void ComboBoxS1M2::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}
