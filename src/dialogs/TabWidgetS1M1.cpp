/*
 * Builds a tabbed dialog in which the tab bar drives a page stack: a tab change passes its index
 * straight to the stack. Captions come from a table per language and are replaced when the
 * "Language" setting is reported. A mouse press records whether it hit the title bar, and the
 * later drag calls consult that record.
 */
#include "dialogs/TabWidgetS1M1.h"

#include "dialogs/CustomTabBar.h"

#include <QMouseEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The unscaled size of every settings dialog, taken once from the shadow width of the
// first dialog that is scaled.
QSize& unscaledDialogSize()
{
    static QSize size;
    return size;
}

} // namespace

TabWidgetS1M1::TabWidgetS1M1(QWidget* parent, QString name) : FramelessWindow(parent)
{
    mObserverName = name;
    mBody = new QWidget(this);
    setAspectRatioLocked(true);
    setMinimumSize(350, 250);
    setStretch(1, 11);

    mTabBar = new CustomTabBar(mBody);
    mTabBar->setWeights({60, 72, 64, 72, 64, 72, 64, 72, 60});
    mStackedWidget = new QStackedWidget(mBody);

    mBodyLayout = new QVBoxLayout(mBody);
    mBodyLayout->addWidget(mTabBar, 20);
    mBodyLayout->addWidget(mStackedWidget, 244);
    mBodyLayout->setSpacing(0);
    mBodyLayout->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(mBody);

    mTabBar->setStyleSheet(QStringLiteral(
        "QWidget {   border-radius: 0px;   border-bottom: 1px solid #444444;}"
        "QPushButton {   border: none;   background: transparent;   color: #aaaaaa;   padding-bottom: 8px;}"
        "QPushButton:checked {   color: #00d37f;   border-bottom: 1px solid #00d37f;}"
        "QPushButton:hover {   color: #00d37f;}"));

    connect(mTabBar, &CustomTabBar::currentChanged, this, &TabWidgetS1M1::in_mTabBar_currentChanged);
}

// Page and caption must be added together, because in_mTabBar_currentChanged uses the tab index
// unchanged as the page index.
void TabWidgetS1M1::addTab(QWidget* page, QString title)
{
    mStackedWidget->addWidget(page);
    mTabBar->addTab(title);
}

void TabWidgetS1M1::setTabTexts(TabTexts texts)
{
    mTabTexts = texts;
}

void TabWidgetS1M1::setFont(QFont font)
{
    mFont = font;
    mTabBar->setFont(font);
}

void TabWidgetS1M1::setName(QString name)
{
    setObjectName(name);
    mObserverName = name;
}

void TabWidgetS1M1::setScaleFactor(double factor)
{
    // A default QSize is invalid, so only the first call fills the base; scaling always starts
    // from it and never compounds. With a shadow width of 10 the base is 462 x 310, and factor 1.5
    // gives 693 x 465.
    QSize& base = unscaledDialogSize();
    if (!base.isValid())
        base = QSize(2 * shadowWidth() + 442, 2 * shadowWidth() + 290);
    mScaleFactor = factor;
    setMinimumSize(int(std::floor(base.width() * factor)), int(std::floor(base.height() * factor)));
    resize(minimumSize());
}

void TabWidgetS1M1::applyTabTexts(QString language)
{
    // A language missing from the table leaves the present captions, and an index without a button
    // is skipped.
    const auto entry = mTabTexts.constFind(language);
    if (entry == mTabTexts.constEnd())
        return;
    for (const QPair<int, QString>& caption : *entry) {
        if (QPushButton* tab = mTabBar->button(caption.first))
            tab->setText(caption.second);
    }
}

void TabWidgetS1M1::appSettingChanged(QString objectName, QString attribute, QString value)
{
    Q_UNUSED(objectName);
    if (attribute == QLatin1String("Language"))
        applyTabTexts(value);
}

void TabWidgetS1M1::mousePressEvent(QMouseEvent* event)
{
    QWidget* bar = titleBar();
    // The test runs before the base handler, so that a drag begun there already sees this press's
    // result. The position is mapped because rect() is in the bar's own coordinates.
    mPressOnTitleBar = bar && bar->isVisible() && bar->rect().contains(bar->mapFrom(this, event->position().toPoint()));
    FramelessWindow::mousePressEvent(event);
}

void TabWidgetS1M1::dragWindow(QPointF delta)
{
    // Only the title bar moves the dialog: a drag on a page (a scroll bar, a list) must not.
    if (mPressOnTitleBar)
        FramelessWindow::dragWindow(delta);
}

void TabWidgetS1M1::in_mTabBar_currentChanged(int index)
{
    mStackedWidget->setCurrentIndex(index);
}
