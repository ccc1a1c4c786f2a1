/*
 * Lays one centred label into a grid and, on each resize, stretches the movie, if there is one, to
 * the widget's whole size without keeping its aspect ratio.
 */
#include "dialogs/MessageBoxWidget6.h"

#include "dialogs/MessageBoxForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QResizeEvent>

MessageBoxWidget6::MessageBoxWidget6(QWidget* parent) : QWidget(parent)
{
    QGridLayout* grid = MessageBoxForm::rootGrid(this);
    setMinimumSize(30, 20);
    mLabelMovie = new QLabel(this);
    mLabelMovie->setObjectName(QStringLiteral("labelMovie"));
    mLabelMovie->setAlignment(Qt::AlignCenter);
    grid->addWidget(mLabelMovie, 0, 0);
}

MessageBoxWidget6::~MessageBoxWidget6()
{
    delete mMovie;
}

void MessageBoxWidget6::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mMovie)
        mMovie->setScaledSize(size());
}
