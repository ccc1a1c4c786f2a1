/*
 * Builds the widget tree of the ZT40 window in one pass: the central widget holds a stack, and
 * each page is appended to it with a header above a body of sections, frames and splitters. Small
 * helpers create, name and size the widgets, and the pointers land in the form's members for the
 * window to use afterwards. Widgets belong to their Qt parents and spacers to their layouts, so
 * the form deletes nothing. Three orders matter: pages are added in the sequence of their index
 * constants, splitter children from left to right, and slots are connected after the last named
 * widget exists.
 */
#include "models/zt40/MainWindow_ZT40Form.h"

#include "models/r75/R75_PrivateWidget2.h"
#include "models/r75/R75_PrivateWidget5.h"
#include "sections/FieldEffectS1M1.h"
#include "sections/FieldHeadS1M1.h"
#include "sections/FieldHeadS1M2.h"
#include "sections/FieldHeadS1M3.h"
#include "sections/FieldInputS1M1.h"
#include "sections/FieldLoopbackS1M1.h"
#include "sections/FieldMixerS1M1.h"
#include "sections/FieldOriginS1M2.h"
#include "sections/FieldOutputS1M1.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>

namespace {

// Hands back the same pointer in its own type, so that creation, naming and assignment to a member
// of the form fit in one expression.
template <typename W>
W* expanding(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return widget;
}

// The section type has to be written out at the call, as no argument reveals it. The object name
// comes from expanding(), after the constructor has run.
template <typename Section>
Section* section(QWidget* parent, const char* name)
{
    return expanding(new Section(parent, QString()), name);
}

// A borderless container: with no shape and no line width, the grid inside reaches to the frame's
// edges.
QFrame* frame(QWidget* parent, const char* name)
{
    auto* f = expanding(new QFrame(parent), name);
    f->setFrameShape(QFrame::NoFrame);
    f->setLineWidth(0);
    return f;
}

// Installs the grid on the parent at once. A widget holds one top-level layout, so this may run
// once per widget. Both spacings start at 0; a caller that wants a gap sets it after this call,
// since setSpacing overwrites the horizontal and the vertical value together.
QGridLayout* grid(QWidget* parent, const char* name)
{
    auto* layout = new QGridLayout(parent);
    layout->setObjectName(QLatin1String(name));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// The user can narrow a child only to its minimum size, not drag it shut. The handle is 6 pixels
// wide, the same as the gap the page grids put between sections.
QSplitter* splitter(QWidget* parent, const char* name)
{
    auto* s = expanding(new QSplitter(Qt::Horizontal, parent), name);
    s->setHandleWidth(6);
    s->setChildrenCollapsible(false);
    return s;
}

// A page of the stack: header in row 0, body in row 1, stretched 20 : 625.
QGridLayout* page(QStackedWidget* stack, QWidget*& pageWidget, const char* name, QWidget* (*makeHead)(QWidget*),
                  QWidget*& head)
{
    // The page has no parent until the stack adopts it on the next line. addWidget appends, so the
    // sequence of page() calls decides the indexes: the fourth call yields 3, which must equal
    // PageHiFiIndex. Through the reference the form's member is set before makeHead uses the page
    // as a parent.
    pageWidget = expanding(new QWidget, name);
    stack->addWidget(pageWidget);
    // "PageProf" gives the layout name "gridLayout_PageProf". The temporary byte array lives to
    // the end of the statement, by which time grid() has copied the text into the object name.
    QGridLayout* layout = grid(pageWidget, (QByteArray("gridLayout_") + name).constData());
    head = makeHead(pageWidget);
    layout->addWidget(head, 0, 0);
    // Stretches are shares, not pixels: the header gets about 20 / 645, or 3 percent, of the
    // height unless its minimum size asks for more.
    layout->setRowStretch(0, 20);
    layout->setRowStretch(1, 625);
    return layout;
}

// Fills one row from left to right; a null cell stands for an expanding spacer. The stretches are
// counted from column 0 independently of the cells, so both lists should have the same length,
// spacers included.
void horizontalSpacerRow(QGridLayout* layout, int row, const QList<QWidget*>& cells, const QList<int>& stretches)
{
    int column = 0;
    for (QWidget* cell : cells) {
        if (cell)
            layout->addWidget(cell, row, column);
        else
            layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), row, column);
        ++column;
    }
    for (int i = 0; i < stretches.size(); ++i)
        layout->setColumnStretch(i, stretches.at(i));
}

} // namespace

// Meant to run once per form: a second call would build another tree and overwrite the member
// pointers with it.
void MainWindow_ZT40Form::setupUi(QMainWindow* window)
{
    // A name the window already carries is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MainWindow_ZT40"));
    window->resize(1100, 645);
    window->setMinimumSize(1100, 645);
    window->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    window->setWindowTitle(QCoreApplication::translate("MainWindow_ZT40", "MainWindow"));

    centralWidget = expanding(new QWidget(window), "centralWidget");
    gridLayout_5 = grid(centralWidget, "gridLayout_5");
    stackedWidget = expanding(new QStackedWidget(centralWidget), "stackedWidget");
    stackedWidget->setLineWidth(0);
    gridLayout_5->addWidget(stackedWidget, 0, 0);

    // Shared by the four page() calls, each of which overwrites it, so every block takes its
    // header out before the next page is built.
    QWidget* head = nullptr;

    // 0: factory
    {
        QGridLayout* layout = page(
            stackedWidget, PageFcty, "PageFcty",
            [](QWidget* p) -> QWidget* { return section<FieldHeadS1M2>(p, "PageFctyFieldHead"); }, head);
        // The cast is valid because the function passed just above creates exactly this type.
        // Header and lambda have to be changed together.
        PageFctyFieldHead = static_cast<FieldHeadS1M2*>(head);
        PageFctyFrameBody = frame(PageFcty, "PageFctyFrameBody");
        layout->addWidget(PageFctyFrameBody, 1, 0);

        QGridLayout* body = grid(PageFctyFrameBody, "gridLayout_FctyBody");
        body->addItem(new QSpacerItem(20, 148, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
        // Created without a parent; addLayout below makes it a child of the body grid, which then
        // owns it.
        auto* block = new QGridLayout;
        gridLayout_FctyBlock = block;
        block->setObjectName(QStringLiteral("gridLayout_FctyBlock"));
        block->setSpacing(0);
        body->addLayout(block, 1, 0);
        body->addItem(new QSpacerItem(20, 148, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
        // With 50 : 100 : 50 the block in the middle gets about half the height, and the equal
        // spacers keep it centred.
        body->setRowStretch(0, 50);
        body->setRowStretch(1, 100);
        body->setRowStretch(2, 50);

        PageFctyLabel = expanding(new QLabel(PageFctyFrameBody), "PageFctyLabel");
        PageFctyLabel->setAlignment(Qt::AlignCenter);
        auto* labelRow = new QGridLayout;
        labelRow->setSpacing(0);
        // The label takes 100 of 180 shares, about 56 percent of the width, centred between two
        // spacers of 40.
        horizontalSpacerRow(labelRow, 0, {nullptr, PageFctyLabel, nullptr}, {40, 100, 40});
        block->addLayout(labelRow, 0, 0);
        block->addItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
        PageFctyPushButton1 = expanding(new QPushButton(PageFctyFrameBody), "PageFctyPushButton1");
        PageFctyPushButton2 = expanding(new QPushButton(PageFctyFrameBody), "PageFctyPushButton2");
        PageFctyPushButton1->setCursor(Qt::PointingHandCursor);
        PageFctyPushButton2->setCursor(Qt::PointingHandCursor);
        auto* buttonRow = new QGridLayout;
        buttonRow->setSpacing(0);
        // Of 270 shares each button takes 30, about 11 percent, with 10 between them and 100 at
        // either side.
        horizontalSpacerRow(buttonRow, 0, {nullptr, PageFctyPushButton1, nullptr, PageFctyPushButton2, nullptr},
                            {100, 30, 10, 30, 100});
        block->addLayout(buttonRow, 2, 0);
        // Of 125 shares the notice gets 100, the gap 5 and the button row 20.
        block->setRowStretch(0, 100);
        block->setRowStretch(1, 5);
        block->setRowStretch(2, 20);
    }

    // 1: Game
    {
        QGridLayout* layout = page(
            stackedWidget, PageGame, "PageGame",
            [](QWidget* p) -> QWidget* { return section<FieldHeadS1M1>(p, "PageGameFieldHead"); }, head);
        PageGameFieldHead = static_cast<FieldHeadS1M1*>(head);
        PageGameFrameBody = frame(PageGame, "PageGameFrameBody");
        layout->addWidget(PageGameFrameBody, 1, 0);
        QGridLayout* body = grid(PageGameFrameBody, "gridLayout_GameBody");
        PageGameFieldInput = section<FieldOriginS1M2>(PageGameFrameBody, "PageGameFieldInput");
        PageGameFrameEO = frame(PageGameFrameBody, "PageGameFrameEO");
        body->addWidget(PageGameFieldInput, 0, 0);
        body->addWidget(PageGameFrameEO, 1, 0);
        QGridLayout* eo = grid(PageGameFrameEO, "gridLayout_GameEO");
        // Set after grid(), which put both spacings to 0.
        eo->setHorizontalSpacing(6);
        PageGameSplitterE_O = splitter(PageGameFrameEO, "PageGameSplitterE_O");
        PageGameFieldEffect = section<FieldEffectS1M1>(PageGameSplitterE_O, "PageGameFieldEffect");
        PageGameFieldOutput = section<FieldOriginS1M2>(PageGameSplitterE_O, "PageGameFieldOutput");
        // The sections already have the splitter as parent; these calls fix their order, effect on
        // the left and output on the right.
        PageGameSplitterE_O->addWidget(PageGameFieldEffect);
        PageGameSplitterE_O->addWidget(PageGameFieldOutput);
        PageGameWidgetConfigMenu =
            expanding(new R75_PrivateWidget2(PageGameFrameEO, QString()), "PageGameWidgetConfigMenu");
        eo->addWidget(PageGameSplitterE_O, 0, 0);
        eo->addWidget(PageGameWidgetConfigMenu, 0, 1);
        // The splitter takes 85 percent of the width and the side panel 15; the panel lies outside
        // the splitter, so dragging the handle does not resize it.
        eo->setColumnStretch(0, 85);
        eo->setColumnStretch(1, 15);
    }

    // 2: Pro audio
    {
        gridLayout = page(
            stackedWidget, PageProf, "PageProf",
            [](QWidget* p) -> QWidget* { return section<FieldHeadS1M3>(p, "PageProfFieldHead"); }, head);
        PageProfFieldHead = static_cast<FieldHeadS1M3*>(head);
        PageProfSplitterIE_MLO = splitter(PageProf, "PageProfSplitterIE_MLO");
        gridLayout->addWidget(PageProfSplitterIE_MLO, 1, 0);

        PageProfFrameIE = frame(PageProfSplitterIE_MLO, "PageProfFrameIE");
        gridLayout_2 = grid(PageProfFrameIE, "gridLayout_2");
        gridLayout_2->setVerticalSpacing(6);
        // Only the outer edge gets a margin, here the left one; the right frame below mirrors it.
        // Towards the splitter the margin stays 0, as the handle itself forms the gap.
        gridLayout_2->setContentsMargins(10, 0, 0, 0);
        PageProfFieldInput = section<FieldInputS1M1>(PageProfFrameIE, "PageProfFieldInput");
        PageProfFieldEffect = section<FieldEffectS1M1>(PageProfFrameIE, "PageProfFieldEffect");
        gridLayout_2->addWidget(PageProfFieldInput, 0, 0);
        gridLayout_2->addWidget(PageProfFieldEffect, 1, 0);

        PageProfFrameMLO = frame(PageProfSplitterIE_MLO, "PageProfFrameMLO");
        gridLayout_3 = grid(PageProfFrameMLO, "gridLayout_3");
        gridLayout_3->setVerticalSpacing(6);
        gridLayout_3->setContentsMargins(0, 0, 10, 0);
        PageProfFieldMixer = section<FieldMixerS1M1>(PageProfFrameMLO, "PageProfFieldMixer");
        PageProfFrameLO = frame(PageProfFrameMLO, "PageProfFrameLO");
        gridLayout_3->addWidget(PageProfFieldMixer, 0, 0);
        gridLayout_3->addWidget(PageProfFrameLO, 1, 0);

        // A splitter nested in the right half: loopback and output share the width under the
        // mixer, and their handle moves independently of the outer one.
        gridLayout_4 = grid(PageProfFrameLO, "gridLayout_4");
        gridLayout_4->setHorizontalSpacing(6);
        gridLayout_4->setColumnStretch(0, 85);
        PageProfSplitterL_O = splitter(PageProfFrameLO, "PageProfSplitterL_O");
        PageProfFieldLoopback = section<FieldLoopbackS1M1>(PageProfSplitterL_O, "PageProfFieldLoopback");
        PageProfFieldOutput = section<FieldOutputS1M1>(PageProfSplitterL_O, "PageProfFieldOutput");
        PageProfSplitterL_O->addWidget(PageProfFieldLoopback);
        PageProfSplitterL_O->addWidget(PageProfFieldOutput);
        gridLayout_4->addWidget(PageProfSplitterL_O, 0, 0);

        // The order of these two calls puts input and effect on the left and mixer, loopback and
        // output on the right.
        PageProfSplitterIE_MLO->addWidget(PageProfFrameIE);
        PageProfSplitterIE_MLO->addWidget(PageProfFrameMLO);
    }

    // 3: HiFi
    {
        QGridLayout* layout = page(
            stackedWidget, PageHiFi, "PageHiFi",
            [](QWidget* p) -> QWidget* { return section<FieldHeadS1M1>(p, "PageHiFiFieldHead"); }, head);
        PageHiFiFieldHead = static_cast<FieldHeadS1M1*>(head);
        PageHiFiSplitterIL_MO = splitter(PageHiFi, "PageHiFiSplitterIL_MO");
        layout->addWidget(PageHiFiSplitterIL_MO, 1, 0);

        PageHiFiFrameIL = frame(PageHiFiSplitterIL_MO, "PageHiFiFrameIL");
        QGridLayout* il = grid(PageHiFiFrameIL, "gridLayout_HiFiIL");
        il->setVerticalSpacing(6);
        // Same outer margins as on the Pro audio page: 10 at the left here, 10 at the right in the
        // other frame.
        il->setContentsMargins(10, 0, 0, 0);
        PageHiFiFieldInput = section<FieldInputS1M1>(PageHiFiFrameIL, "PageHiFiFieldInput");
        PageHiFiFieldLoopback = section<FieldLoopbackS1M1>(PageHiFiFrameIL, "PageHiFiFieldLoopback");
        il->addWidget(PageHiFiFieldInput, 0, 0);
        il->addWidget(PageHiFiFieldLoopback, 1, 0);

        PageHiFiFrameMO = frame(PageHiFiSplitterIL_MO, "PageHiFiFrameMO");
        QGridLayout* mo = grid(PageHiFiFrameMO, "gridLayout_HiFiMO");
        mo->setVerticalSpacing(6);
        mo->setContentsMargins(0, 0, 10, 0);
        PageHiFiFieldMixer = section<FieldMixerS1M1>(PageHiFiFrameMO, "PageHiFiFieldMixer");
        PageHiFiFrameO = frame(PageHiFiFrameMO, "PageHiFiFrameO");
        mo->addWidget(PageHiFiFieldMixer, 0, 0);
        mo->addWidget(PageHiFiFrameO, 1, 0);
        QGridLayout* o = grid(PageHiFiFrameO, "gridLayout_HiFiO");
        o->setHorizontalSpacing(6);
        PageHiFiFieldOutput = section<FieldOutputS1M1>(PageHiFiFrameO, "PageHiFiFieldOutput");
        PageHiFiWidgetConfigMenu =
            expanding(new R75_PrivateWidget5(PageHiFiFrameO, QString()), "PageHiFiWidgetConfigMenu");
        o->addWidget(PageHiFiFieldOutput, 0, 0);
        o->addWidget(PageHiFiWidgetConfigMenu, 0, 1);
        // The output section and the side panel share the width 85 : 15 with a fixed boundary, as
        // no splitter lies between them.
        o->setColumnStretch(0, 85);
        o->setColumnStretch(1, 15);
        PageHiFiSplitterIL_MO->addWidget(PageHiFiFrameIL);
        PageHiFiSplitterIL_MO->addWidget(PageHiFiFrameMO);
    }

    window->setCentralWidget(centralWidget);
    statusBar = new QStatusBar(window);
    statusBar->setObjectName(QStringLiteral("statusBar"));
    window->setStatusBar(statusBar);

    // Without this the stack would show the page added first, the factory page. The index matches
    // the window's initial mCurrentPage, PageProf, and the two have to stay equal, because the
    // frame handlers test that member.
    stackedWidget->setCurrentIndex(PageProfIndex);
    // Connects slots such as on_PageFctyPushButton1_clicked to the child whose object name stands
    // in the middle. It looks only at children that exist now, so it has to stay last; renaming a
    // button without its slot would leave the button unconnected.
    QMetaObject::connectSlotsByName(window);
}
