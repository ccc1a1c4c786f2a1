#pragma once

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>

#include "dialogs/TabWidgetS1M1.h"

#include <cmath>

// Wraps one settings page before it becomes a tab: the page is as high as the area, and
// taller by 15 % of the area per row beyond six, so that long pages scroll instead of
// squeezing their rows. The vertical scroll bar is styled in proportion to the width.
// T offers rowCount(): the rows of its main column.
template <typename T>
class ScrollArea : public QScrollArea
{
public:
    ScrollArea(QWidget* parent, T* page) : QScrollArea(parent), mWidget(page)
    {
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        setFrameShape(QFrame::NoFrame);
        if (page)
            setWidget(page);
    }

    // Adds page to dialog as the tab title. The area joins the dialog before it takes the
    // page: a finished page moved into the area and then, with it, into the dialog would be
    // styled all over twice.
    static ScrollArea* addTab(TabWidgetS1M1& dialog, T* page, const QString& title)
    {
        ScrollArea* area = addTab(dialog, title);
        area->setPage(page);
        return area;
    }

    // An empty tab, for a page that is then made inside the area (its viewport as parent)
    // and handed over with setPage.
    static ScrollArea* addTab(TabWidgetS1M1& dialog, const QString& title)
    {
        auto* area = new ScrollArea(nullptr, nullptr);
        dialog.addTab(area, title);
        return area;
    }

    void setPage(T* page)
    {
        mWidget = page;
        setWidget(page);
    }

    T* page() const { return mWidget; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        const int s = int(std::floor(width() / 100.0 * 3));
        const QString handle =
            QStringLiteral("QScrollBar::handle:vertical {   background: #444444;   min-height: 20px;   border-radius: "
                           "%1px;}QScrollBar::handle:vertical:hover {   background: rgb(224, 224, "
                           "224);}QScrollBar::handle:vertical:pressed {   background: rgb(224, 224, 224);}")
                .arg(0.2 * s);
        const QString bar =
            QStringLiteral("QScrollBar:vertical {   background: transparent;   width: %1px;   border-radius: %2px;   "
                           "margin-top: %4px;   margin-bottom: %4px;   margin-left: 0px;   margin-right: "
                           "%3px;}QScrollBar::add-line:vertical {   border: none;}QScrollBar::sub-line:vertical {   "
                           "border: none;}QScrollBar::add-page:vertical {   background: "
                           "none;}QScrollBar::sub-page:vertical {   background: none;}")
                .arg(0.7 * s)
                .arg(0.2 * s)
                .arg(0.25 * s)
                .arg(0.5 * s);
        verticalScrollBar()->setStyleSheet(handle + bar);
        if (!mWidget)
            return;
        const int rows = mWidget->rowCount();
        int h = height();
        if (rows > 6)
            h = int(std::floor(h + 0.15 * h * (rows - 6)));
        mWidget->setFixedHeight(h);
    }

private:
    T* mWidget = nullptr;
};
