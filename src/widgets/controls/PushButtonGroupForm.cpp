/*
 * Builds the widgets of an image button group inside nested layouts. The constructor makes the
 * group's layout, the frame and an empty grid on it, which the builder methods then fill. Either
 * surround is paired with a method that fills cell (1, 1), or one of the arrangements that start
 * at cell (0, 0) is used alone. Buttons come from makeButton, which records them in `buttons`, the
 * list that lookups by name and the later setup steps go through.
 */
#include "widgets/controls/PushButtonGroupForm.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Expanding spacers of 1 x 1 have next to no size of their own, so the stretch factors set by the
// callers decide how space is shared.
QSpacerItem* groupSpacer(int w = 1, int h = 1, QSizePolicy::Policy horizontal = QSizePolicy::Expanding,
                         QSizePolicy::Policy vertical = QSizePolicy::Expanding)
{
    return new QSpacerItem(w, h, horizontal, vertical);
}

} // namespace

PushButtonGroupForm::PushButtonGroupForm(QWidget* group, const char* className, const QSize& defaultSize,
                                         const QSize& minimumSize)
    : mGroup(group)
{
    if (group->objectName().isEmpty())
        group->setObjectName(QString::fromLatin1(className));
    group->resize(defaultSize);
    // A default QSize is -1 by -1 and so invalid, which leaves the group's minimum size untouched.
    if (minimumSize.isValid())
        group->setMinimumSize(minimumSize);
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* groupLayout = new QGridLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    frame = new QFrame(group);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(0);
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    groupLayout->addWidget(frame, 0, 0);

    mFrameLayout = new QGridLayout(frame);
    mFrameLayout->setContentsMargins(0, 0, 0, 0);
    mFrameLayout->setSpacing(0);
}

QPushButton* PushButtonGroupForm::makeButton(const QString& objectName)
{
    auto* b = new QPushButton(frame);
    b->setObjectName(objectName);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // An explicit minimum replaces the one from the button's size hint, so the group can shrink
    // until its buttons are far smaller than usual.
    b->setMinimumSize(1, 1);
    b->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    buttons.append(b);
    return b;
}

void PushButtonGroupForm::surround(const Surround& stretch)
{
    // Only the four side cells get spacers; the corners stay empty and the centre cell waits for
    // its contents.
    mFrameLayout->addItem(groupSpacer(), 0, 1);
    mFrameLayout->addItem(groupSpacer(), 2, 1);
    mFrameLayout->addItem(groupSpacer(), 1, 0);
    mFrameLayout->addItem(groupSpacer(), 1, 2);
    mFrameLayout->setRowStretch(0, stretch.top);
    mFrameLayout->setRowStretch(1, stretch.centre);
    mFrameLayout->setRowStretch(2, stretch.bottom);
    mFrameLayout->setColumnStretch(0, stretch.left);
    mFrameLayout->setColumnStretch(1, stretch.middle);
    mFrameLayout->setColumnStretch(2, stretch.right);
}

void PushButtonGroupForm::centreColumn(const QStringList& names, int buttonStretch, int gapStretch, int wideGapAfter,
                                       const QSize& wideGap)
{
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // i - 1 is the button above the gap, so a wideGapAfter of 0 replaces the gap between
            // the first two; the default -1 never matches.
            if (i - 1 == wideGapAfter && wideGap.isValid())
                column->addItem(groupSpacer(wideGap.width(), wideGap.height(), QSizePolicy::Minimum));
            else
                column->addItem(groupSpacer());
            // addItem takes no stretch, so it is set afterwards on the item just added, the last
            // in the column.
            column->setStretch(column->count() - 1, gapStretch);
        }
        column->addWidget(makeButton(QStringLiteral("PushButton") + names.at(i)), buttonStretch);
    }
    mFrameLayout->addLayout(column, 1, 1);
}

void PushButtonGroupForm::centreSingle(const QString& name)
{
    mFrameLayout->addWidget(makeButton(QStringLiteral("PushButton") + name), 1, 1);
}

void PushButtonGroupForm::centreTwoByTwo(const QStringList& names, int top, int centre, int bottom)
{
    mFrameLayout->addItem(groupSpacer(20, 9, QSizePolicy::Minimum), 0, 0);
    mFrameLayout->addItem(groupSpacer(20, 9, QSizePolicy::Minimum), 2, 0);
    mFrameLayout->setRowStretch(0, top);
    mFrameLayout->setRowStretch(1, centre);
    mFrameLayout->setRowStretch(2, bottom);
    auto* grid = new QGridLayout();
    grid->setSpacing(0);
    // Doubling the quotient and remainder skips row 1 and column 1, which hold the gaps: button 3
    // goes to row (3 / 2) * 2 = 2 and column (3 % 2) * 2 = 2. The stretches below cover four names
    // at most.
    for (int i = 0; i < names.size(); ++i)
        grid->addWidget(makeButton(QStringLiteral("PushButton") + names.at(i)), (i / 2) * 2, (i % 2) * 2);
    grid->addItem(groupSpacer(), 1, 0);
    grid->addItem(groupSpacer(13, 20), 0, 1);
    grid->setRowStretch(0, 14);
    grid->setRowStretch(1, 6);
    grid->setRowStretch(2, 14);
    grid->setColumnStretch(0, 38);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 38);
    mFrameLayout->addLayout(grid, 1, 0);
}

void PushButtonGroupForm::plainColumn(const QStringList& names, int buttonStretch, int gapStretch)
{
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) {
            column->addItem(groupSpacer());
            column->setStretch(column->count() - 1, gapStretch);
        }
        column->addWidget(makeButton(QStringLiteral("PushButton") + names.at(i)), buttonStretch);
    }
    // Cell (0, 0) is the only one used here, so without surround the column fills the whole frame.
    mFrameLayout->addLayout(column, 0, 0);
}

// Unlike the other builders this one takes full object names, so the caller must include the
// "PushButton" prefix for button() to find them. labelNames needs at least as many entries as
// buttonNames; labels and buttons are appended in step.
void PushButtonGroupForm::labelledColumn(const QStringList& buttonNames, const QStringList& labelNames, int rowStretch,
                                         int gapStretch)
{
    auto* column = new QVBoxLayout();
    column->setSpacing(0);
    for (int i = 0; i < buttonNames.size(); ++i) {
        if (i > 0) {
            column->addItem(groupSpacer());
            column->setStretch(column->count() - 1, gapStretch);
        }
        auto* row = new QGridLayout();
        row->setSpacing(0);
        auto* label = new QLabel(frame);
        label->setObjectName(labelNames.at(i));
        label->setLineWidth(0);
        label->setAlignment(Qt::AlignCenter);
        labels.append(label);
        row->addWidget(label, 0, 0, Qt::AlignCenter);
        row->addItem(groupSpacer(), 0, 1);
        row->addWidget(makeButton(buttonNames.at(i)), 0, 2);
        row->setColumnStretch(0, 5);
        row->setColumnStretch(1, 10);
        row->setColumnStretch(2, 100);
        column->addLayout(row, rowStretch);
    }
    mFrameLayout->addLayout(column, 0, 0);
}

void PushButtonGroupForm::makeButtonsCheckable()
{
    for (QPushButton* b : buttons) {
        b->setCheckable(true);
        b->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    }
}

void PushButtonGroupForm::watchButtons(const QStringList& names, QObject* filter)
{
    for (const QString& name : names) {
        // Names without a button are skipped.
        if (QPushButton* b = button(name))
            b->installEventFilter(filter);
    }
}

QPushButton* PushButtonGroupForm::button(const QString& name) const
{
    const QString objectName = QStringLiteral("PushButton") + name;
    for (QPushButton* b : buttons) {
        if (b->objectName() == objectName)
            return b;
    }
    return nullptr;
}

QString PushButtonGroupForm::buttonName(const QObject* button)
{
    QString name = button ? button->objectName() : QString();
    // The prefix is 10 characters long: "PushButtonAUTO" gives "AUTO". A null button gives an
    // empty name, and a name without the prefix comes back unchanged.
    if (name.startsWith(QStringLiteral("PushButton")))
        name.remove(0, 10);
    return name;
}
