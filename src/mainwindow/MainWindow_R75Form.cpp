/*
 * Builds the widget tree of the R75 window: a stack of six pages inside the central widget, plus a
 * status bar. Small helpers create the named sections, frames, grids and splitters, and setupUi
 * puts them together page by page, keeping pointers in the form's members for the window to use
 * later. Sections are left unfilled here; the strips are added by the window's own builders. Page
 * numbers come from the order in which pages join the stack, and Qt's parent-child tree owns the
 * widgets. Selecting the start page and connecting slots by name come last, because they need the
 * finished tree.
 */
#include "mainwindow/MainWindow_R75Form.h"

#include "sections/FieldHeadS1M1.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldHeadS1M2.h"
#include "sections/FieldInputS1M1.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "sections/FieldOriginS1M1.h"
#include "sections/FieldOutputS1M1.h"
#include "sections/FieldOriginS1M2.h"
#include "models/r75/R75_PrivateWidget2.h"
#include "models/r75/R75_PrivateWidget5.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>

namespace {

// A section or panel under its form name; the window names and fills it.
template <typename Section>
Section* section(QWidget* parent, const char* name)
{
    // Section can be any type constructible from a parent and a QString, which lets one helper
    // make fields and private panels alike.
    auto* widget = new Section(parent, QString());
    widget->setObjectName(QLatin1String(name));
    // Expanding in both directions leaves the division of space to the stretch factors and
    // splitters around the section.
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return widget;
}

// Makes the bar at the top of a page. Unlike a section, a head receives its name in the
// constructor as well as through setObjectName.
template <typename Head>
Head* head(QWidget* parent, const char* name)
{
    auto* h = new Head(parent, QLatin1String(name));
    h->setObjectName(QLatin1String(name));
    h->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return h;
}

// A borderless container that lets a splitter or grid treat several widgets as one pane.
QFrame* frame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// Passing the parent to the constructor installs the grid as that widget's layout. A widget can
// have only one, so call this once per widget and use innerGrid for nesting.
QGridLayout* grid(QWidget* parent, const char* name)
{
    auto* layout = new QGridLayout(parent);
    layout->setObjectName(QLatin1String(name));
    // Replaces the margins and spacing of the platform style, so pages fill the window edge to
    // edge unless a caller sets its own values afterwards.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Creates a grid with no owner. The caller has to hand it to another layout with addLayout, which
// takes ownership.
QGridLayout* innerGrid(const char* name)
{
    auto* layout = new QGridLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QSplitter* splitter(QWidget* parent, const char* name)
{
    auto* s = new QSplitter(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setHandleWidth(6);
    // Keeps the user from dragging a pane down to nothing, which would hide its section entirely.
    s->setChildrenCollapsible(false);
    return s;
}

// The page starts without a parent and is adopted by the stack in addWidget. Its index is the
// number of pages added before it, so the order of calls in setupUi fixes the page numbers.
QWidget* page(QStackedWidget* stack, const char* name)
{
    auto* p = new QWidget;
    p->setObjectName(QLatin1String(name));
    stack->addWidget(p);
    return p;
}

} // namespace

// Call once, before anything uses the form's pointers. Those pointers do not own their widgets;
// they stay valid as long as the window keeps its children.
void MainWindow_R75Form::setupUi(QMainWindow* window)
{
    // A name the caller has already given is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow_R75"));
    window->setWindowTitle(QStringLiteral("MainWindow"));
    window->resize(1100, 645);
    // The minimum equals the starting size, so the window can grow but not shrink below its
    // initial layout.
    window->setMinimumSize(1100, 645);
    window->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    gridLayoutCentral = grid(centralWidget, "gridLayoutCentral");
    stackedWidget = new QStackedWidget(centralWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    gridLayoutCentral->addWidget(stackedWidget, 0, 0);

    // 0: upgrade
    PageUpgd = page(stackedWidget, "PageUpgd");
    {
        // Layouts that nothing refers to later stay local. The page owns them once they are
        // installed.
        QGridLayout* layout = grid(PageUpgd, "gridLayout_Upgd");
        PageUpgdLabel1 = new QLabel(PageUpgd);
        PageUpgdLabel1->setObjectName(QStringLiteral("PageUpgdLabel1"));
        PageUpgdProgressBar = new QProgressBar(PageUpgd);
        PageUpgdProgressBar->setObjectName(QStringLiteral("PageUpgdProgressBar"));
        // The bar shows no percentage text of its own.
        PageUpgdProgressBar->setTextVisible(false);
        PageUpgdLabel2 = new QLabel(PageUpgd);
        PageUpgdLabel2->setObjectName(QStringLiteral("PageUpgdLabel2"));
        layout->addWidget(PageUpgdLabel1, 0, 0);
        layout->addWidget(PageUpgdProgressBar, 1, 0);
        layout->addWidget(PageUpgdLabel2, 2, 0);
    }

    // 1: factory
    PageFcty = page(stackedWidget, "PageFcty");
    {
        QGridLayout* layout = grid(PageFcty, "gridLayout_Fcty");
        PageFctyFieldHead = head<FieldHeadS1M2>(PageFcty, "PageFctyFieldHead");
        PageFctyFrameBody = frame(PageFcty, "PageFctyFrameBody");
        layout->addWidget(PageFctyFieldHead, 0, 0);
        layout->addWidget(PageFctyFrameBody, 1, 0);
        // The head gets one part in ten of the height and the body nine, as far as their minimum
        // sizes allow.
        layout->setRowStretch(0, 1);
        layout->setRowStretch(1, 9);
        QGridLayout* body = grid(PageFctyFrameBody, "gridLayout_FctyBody");
        PageFctyLabel = new QLabel(PageFctyFrameBody);
        PageFctyLabel->setObjectName(QStringLiteral("PageFctyLabel"));
        PageFctyPushButton2 = new QPushButton(PageFctyFrameBody);
        PageFctyPushButton2->setObjectName(QStringLiteral("PageFctyPushButton2"));
        PageFctyPushButton1 = new QPushButton(PageFctyFrameBody);
        PageFctyPushButton1->setObjectName(QStringLiteral("PageFctyPushButton1"));
        // The casts give the braced list a single element type. A QLabel pointer mixed with
        // QPushButton pointers would not let the loop deduce one.
        for (QWidget* w : {static_cast<QWidget*>(PageFctyLabel), static_cast<QWidget*>(PageFctyPushButton2),
                           static_cast<QWidget*>(PageFctyPushButton1)})
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        PageFctyPushButton1->setCursor(Qt::PointingHandCursor);
        PageFctyPushButton2->setCursor(Qt::PointingHandCursor);
        // The two buttons are their pictures: no face or frame of the style behind them.
        PageFctyFrameBody->setStyleSheet(
            QStringLiteral("QPushButton {   background-color: transparent;   border: none;}"));
        // These override the zero margins and spacing set by grid(), so they have to come after
        // that call.
        body->setContentsMargins(40, 20, 40, 30);
        body->setHorizontalSpacing(40);
        body->setVerticalSpacing(20);
        // The label spans both columns. Below it, button 2 stands on the left and button 1 on the
        // right.
        body->addWidget(PageFctyLabel, 0, 0, 1, 2);
        body->addWidget(PageFctyPushButton2, 1, 0);
        body->addWidget(PageFctyPushButton1, 1, 1);
        body->setRowStretch(0, 2);
        body->setRowStretch(1, 3);
    }

    // 2: Mobile
    PageMble = page(stackedWidget, "PageMble");
    {
        gridLayout_13 = grid(PageMble, "gridLayout_13");
        PageMbleFieldHead = head<FieldHeadS1M1>(PageMble, "PageMbleFieldHead");
        PageMbleFrameBody = frame(PageMble, "PageMbleFrameBody");
        gridLayout_13->addWidget(PageMbleFieldHead, 0, 0);
        gridLayout_13->addWidget(PageMbleFrameBody, 1, 0);
        // The two factors add up to 645, the starting height of the window, so the head gets about
        // 20 of every 645 pixels.
        gridLayout_13->setRowStretch(0, 20);
        gridLayout_13->setRowStretch(1, 625);
        gridLayout_16 = grid(PageMbleFrameBody, "gridLayout_16");
        PageMbleFieldInput = section<FieldOriginS1M2>(PageMbleFrameBody, "PageMbleFieldInput");
        gridLayout_16->addWidget(PageMbleFieldInput, 0, 0);
        // The lower row is a nested grid, so its column widths are independent of the input
        // section above it.
        gridLayout_15 = innerGrid("gridLayout_15");
        PageMbleSplitterE_O = splitter(PageMbleFrameBody, "PageMbleSplitterE_O");
        PageMbleFieldEffect = section<FieldEffectS1M1>(PageMbleSplitterE_O, "PageMbleFieldEffect");
        PageMbleFieldOutput = section<FieldOriginS1M2>(PageMbleSplitterE_O, "PageMbleFieldOutput");
        // A splitter already takes in children created with it as parent. Adding them explicitly
        // fixes the order, effect on the left and output on the right.
        PageMbleSplitterE_O->addWidget(PageMbleFieldEffect);
        PageMbleSplitterE_O->addWidget(PageMbleFieldOutput);
        PageMbleWidgetConfigMenu = section<R75_PrivateWidget2>(PageMbleFrameBody, "PageMbleWidgetConfigMenu");
        gridLayout_15->addWidget(PageMbleSplitterE_O, 0, 0);
        gridLayout_15->addWidget(PageMbleWidgetConfigMenu, 0, 1);
        // At the starting width of 1100 this gives roughly 935 pixels to the splitter and 165 to
        // the menu. The menu stays outside the splitter, so the user cannot drag its width.
        gridLayout_15->setColumnStretch(0, 85);
        gridLayout_15->setColumnStretch(1, 15);
        // From here on gridLayout_16 owns the nested grid.
        gridLayout_16->addLayout(gridLayout_15, 1, 0);
    }

    // 3: Live streaming
    PageLive = page(stackedWidget, "PageLive");
    {
        gridLayout = grid(PageLive, "gridLayout");
        PageLiveFieldHead = head<FieldHeadS1M1>(PageLive, "PageLiveFieldHead");
        PageLiveSplitterIE_MLO = splitter(PageLive, "PageLiveSplitterIE_MLO");
        gridLayout->addWidget(PageLiveFieldHead, 0, 0);
        gridLayout->addWidget(PageLiveSplitterIE_MLO, 1, 0);
        // One part in sixteen goes to the head, which is about 40 pixels at a height of 645.
        gridLayout->setRowStretch(0, 1);
        gridLayout->setRowStretch(1, 15);

        // Input and effect share one frame, so the page's splitter resizes them together as its
        // left pane.
        PageLiveFrameIE = frame(PageLiveSplitterIE_MLO, "PageLiveFrameIE");
        gridLayout_2 = grid(PageLiveFrameIE, "gridLayout_2");
        PageLiveFieldInput = section<FieldInputS1M1>(PageLiveFrameIE, "PageLiveFieldInput");
        PageLiveFieldEffect = section<FieldEffectS1M1>(PageLiveFrameIE, "PageLiveFieldEffect");
        gridLayout_2->addWidget(PageLiveFieldInput, 0, 0);
        gridLayout_2->addWidget(PageLiveFieldEffect, 1, 0);

        // The right pane stacks the mixer over a row of loopback, output and menu. That row has a
        // splitter of its own, so loopback and output can be resized without moving the outer
        // divider.
        PageLiveFrameMLO = frame(PageLiveSplitterIE_MLO, "PageLiveFrameMLO");
        gridLayout_3 = grid(PageLiveFrameMLO, "gridLayout_3");
        PageLiveFieldMixer = section<FieldMixerS1M1>(PageLiveFrameMLO, "PageLiveFieldMixer");
        gridLayout_3->addWidget(PageLiveFieldMixer, 0, 0);
        gridLayout_4 = innerGrid("gridLayout_4");
        PageLiveSplitterL_O = splitter(PageLiveFrameMLO, "PageLiveSplitterL_O");
        PageLiveFieldLoopback = section<FieldLoopbackS1M1>(PageLiveSplitterL_O, "PageLiveFieldLoopback");
        PageLiveFieldOutput = section<FieldOutputS1M1>(PageLiveSplitterL_O, "PageLiveFieldOutput");
        PageLiveSplitterL_O->addWidget(PageLiveFieldLoopback);
        PageLiveSplitterL_O->addWidget(PageLiveFieldOutput);
        PageLiveWidgetConfigMenu = section<R75_PrivateWidget2>(PageLiveFrameMLO, "PageLiveWidgetConfigMenu");
        gridLayout_4->addWidget(PageLiveSplitterL_O, 0, 0);
        gridLayout_4->addWidget(PageLiveWidgetConfigMenu, 0, 1);
        // The menu column gets one sixth of the row.
        gridLayout_4->setColumnStretch(0, 5);
        gridLayout_4->setColumnStretch(1, 1);
        gridLayout_3->addLayout(gridLayout_4, 1, 0);

        // The order of these two calls decides left and right: input and effect first, then the
        // mixer side.
        PageLiveSplitterIE_MLO->addWidget(PageLiveFrameIE);
        PageLiveSplitterIE_MLO->addWidget(PageLiveFrameMLO);
    }

    // 4: Easy
    PageTyro = page(stackedWidget, "PageTyro");
    {
        QGridLayout* layout = grid(PageTyro, "gridLayout_Tyro");
        PageTyroFieldHead = head<FieldHeadS1M2>(PageTyro, "PageTyroFieldHead");
        PageTyroFrameBody = frame(PageTyro, "PageTyroFrameBody");
        layout->addWidget(PageTyroFieldHead, 0, 0);
        layout->addWidget(PageTyroFrameBody, 1, 0);
        layout->setRowStretch(0, 1);
        layout->setRowStretch(1, 15);
        QGridLayout* body = grid(PageTyroFrameBody, "gridLayout_TyroBody");
        // The Easy page keeps a gap of 6 around and between its two rows, in place of the zero
        // spacing from grid().
        body->setContentsMargins(6, 6, 6, 6);
        body->setSpacing(6);
        // The type must remain FieldOriginS1M1, because initPageTyroFieldTop and
        // initPageTyroFieldBottom take these members as pointers to it. They also add the strips.
        PageTyroFieldTop = section<FieldOriginS1M1>(PageTyroFrameBody, "PageTyroFieldTop");
        PageTyroFieldBottom = section<FieldOriginS1M1>(PageTyroFrameBody, "PageTyroFieldBottom");
        body->addWidget(PageTyroFieldTop, 0, 0);
        body->addWidget(PageTyroFieldBottom, 1, 0);
    }

    // 5: Pro audio
    PageProf = page(stackedWidget, "PageProf");
    {
        gridLayout_11 = grid(PageProf, "gridLayout_11");
        PageProfFieldHead = head<FieldHeadS1M1>(PageProf, "PageProfFieldHead");
        PageProfSplitterIL_MO = splitter(PageProf, "PageProfSplitterIL_MO");
        gridLayout_11->addWidget(PageProfFieldHead, 0, 0);
        gridLayout_11->addWidget(PageProfSplitterIL_MO, 1, 0);
        gridLayout_11->setRowStretch(0, 1);
        gridLayout_11->setRowStretch(1, 15);

        // Loopback sits under the inputs here, whereas the Live page places it beside the outputs.
        PageProfFrameIL = frame(PageProfSplitterIL_MO, "PageProfFrameIL");
        gridLayout_8 = grid(PageProfFrameIL, "gridLayout_8");
        PageProfFieldInput = section<FieldInputS1M1>(PageProfFrameIL, "PageProfFieldInput");
        PageProfFieldLoopback = section<FieldLoopbackS1M1>(PageProfFrameIL, "PageProfFieldLoopback");
        gridLayout_8->addWidget(PageProfFieldInput, 0, 0);
        gridLayout_8->addWidget(PageProfFieldLoopback, 1, 0);

        PageProfFrameMO = frame(PageProfSplitterIL_MO, "PageProfFrameMO");
        gridLayout_9 = grid(PageProfFrameMO, "gridLayout_9");
        PageProfFieldMixer = section<FieldMixerS1M1>(PageProfFrameMO, "PageProfFieldMixer");
        // Output and menu get a frame with its own grid instead of a nested layout. The frame then
        // takes a single cell under the mixer.
        PageProfFrameO = frame(PageProfFrameMO, "PageProfFrameO");
        gridLayout_10 = grid(PageProfFrameO, "gridLayout_10");
        PageProfFieldOutput = section<FieldOutputS1M1>(PageProfFrameO, "PageProfFieldOutput");
        // This page's menu is an R75_PrivateWidget5, while the Mobile and Live pages use
        // R75_PrivateWidget2, so the members are not interchangeable.
        PageProfWidgetConfigMenu = section<R75_PrivateWidget5>(PageProfFrameO, "PageProfWidgetConfigMenu");
        gridLayout_10->addWidget(PageProfFieldOutput, 0, 0);
        gridLayout_10->addWidget(PageProfWidgetConfigMenu, 0, 1);
        // The menu takes a quarter of the width, beside three quarters for the outputs.
        gridLayout_10->setColumnStretch(0, 3);
        gridLayout_10->setColumnStretch(1, 1);
        gridLayout_9->addWidget(PageProfFieldMixer, 0, 0);
        gridLayout_9->addWidget(PageProfFrameO, 1, 0);

        PageProfSplitterIL_MO->addWidget(PageProfFrameIL);
        PageProfSplitterIL_MO->addWidget(PageProfFrameMO);
    }

    // The window takes ownership of the central widget and, through it, of every page.
    window->setCentralWidget(centralWidget);
    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    // Index 2 is the Mobile page, which is shown until the window selects another. Since this runs
    // before the connections below, the change does not reach slots connected by name.
    stackedWidget->setCurrentIndex(2);
    // Qt matches slots called on_<object name>_<signal> to the window's descendants, so this must
    // follow the creation and naming of every widget. Renaming an object would cut such a
    // connection without a compile error. Slots with other names, such as
    // in_easyPlayback_attributeChanged, need an explicit connect.
    QMetaObject::connectSlotsByName(window);
}
