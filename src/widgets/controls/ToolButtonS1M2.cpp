/*
 * Fills a flat menu with actions whose texts are looked up by language, and paints the icon and
 * arrow itself. resizeEvent() and paintEvent() split the width by the same two weights, so the
 * icon and arrow sizes stay in step. Receivers get an action's name and not its text, so a change
 * of language does not affect them.
 */
#include "widgets/controls/ToolButtonS1M2.h"

#include <QMenu>
#include <QPainter>
#include <QResizeEvent>

ToolButtonS1M2::ToolButtonS1M2(QWidget* parent) : QToolButton(parent)
{
    // A popup window of its own; as a child it goes with the button.
    mMenu = new QMenu(this);
    setPopupMode(QToolButton::InstantPopup);
    setMenu(mMenu);
}

void ToolButtonS1M2::addAction(QString name, QHash<QString, QString> texts)
{
    // A language missing from `texts` gives an empty text.
    QAction* action = mMenu->addAction(texts.value(mLanguage));
    action->setObjectName(name);
    mActionTexts.insert(action, texts);
    connect(action, &QAction::triggered, this, [this, name]() { emit actionChanged(name); });
}

QAction* ToolButtonS1M2::addSeparator()
{
    return mMenu->addSeparator();
}

void ToolButtonS1M2::setIcon(QString path)
{
    QToolButton::setIcon(QIcon(path));
}

void ToolButtonS1M2::setArrowIcon(QString path)
{
    mArrowIcon = QIcon(path);
    update();
}

void ToolButtonS1M2::setMenuFont(const QFont& font)
{
    mMenu->setFont(font);
}

void ToolButtonS1M2::setLanguage(QString language)
{
    mLanguage = language;
    // An action without an entry in mActionTexts, such as a separator, gets an empty text.
    for (QAction* action : mMenu->actions())
        action->setText(mActionTexts.value(action).value(language));
}

void ToolButtonS1M2::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    // The weights are doubles, so the division keeps its fraction: 3 / (3 + 1) * 80 gives an icon
    // of 60, and the arrow gets 20.
    const int h = int(mIconWeight / (mIconWeight + mArrowWeight) * width());
    setIconSize(QSize(h, h));
    static const QString tmpl = QStringLiteral(R"(
        QMenu{
            background:rgb(%1,%2,%3);
            color:rgb(%4,%5,%6);
            border: 1px solid rgb(130, 135, 144);
            border-radius:3px;
        }
        QMenu::item {
            padding: 5px 10px 5px 10px;
        }
        QMenu::item:selected {
            background:rgb(%7,%8,%9);
        }
        QMenu::separator {
            height: 2px;
            background: rgb(%10, %11, %12);
            margin: 0px 5px 0px 5px;
        }
    )");
    QString style = tmpl;
    // Each arg() fills the lowest marker left, so the twelve calls run from %1 to %12 and the
    // order of the colours must match the template.
    for (const QColor& colour : {mMenuBackground, mMenuTextColor, mSelectedBackground, mSeparatorColor})
        style = style.arg(colour.red()).arg(colour.green()).arg(colour.blue());
    mMenu->setStyleSheet(style);
}

void ToolButtonS1M2::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QRect r = rect();
    painter.drawPixmap(r.topLeft(), icon().pixmap(iconSize(), mode, QIcon::Off));
    if (!mMenu->actions().isEmpty()) {
        // With a width of 80, a = 20 and r.right() = 79, so the arrow starts at x = 59.
        const int a = int(mArrowWeight / (mArrowWeight + mIconWeight) * width());
        painter.drawPixmap(QPoint(r.right() - a, r.bottom() - a), mArrowIcon.pixmap(QSize(a, a), mode, QIcon::Off));
    }
}
