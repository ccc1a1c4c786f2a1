/*
 * Assembles a strip's name band and ties it to the strip by signals and slots. Typing and button
 * clicks go to the strip's slots, which are expected to call back into trimName, finishName and
 * close; these use the two controllers made in the constructor and report through the strip. The
 * strip is the QObject parent of the panel, so it must outlive it, and fitNameBand has to run
 * again after each resize.
 */
#include "strips/common/StripNamePanel.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NameBarFont.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripBase.h"
#include "widgets/StyleSheets.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

StripNamePanel::Parts StripNamePanel::build(QWidget* strip)
{
    Parts parts;
    auto* layout = new QGridLayout(strip);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    parts.frame = new QFrame(strip);
    parts.frame->setObjectName(QStringLiteral("frame"));
    parts.frame->setFrameShape(QFrame::StyledPanel);
    parts.frame->setFrameShadow(QFrame::Raised);
    parts.frame->setStyleSheet(QStringLiteral("QFrame {   background-color: #161616;   border-radius: 8px;}"));
    layout->addWidget(parts.frame, 0, 0);
    parts.lineEdit = new QLineEdit(parts.frame);
    parts.lineEdit->setObjectName(QStringLiteral("lineEdit"));
    parts.lineEdit->setAlignment(Qt::AlignCenter);
    // The button is a child of the strip and is not added to the layout, so the grid does not
    // position it.
    parts.closeButton = new QPushButton(strip);
    parts.closeButton->setObjectName(QStringLiteral("pushButtonClose"));
    return parts;
}

StripNamePanel* StripNamePanel::create(StripBase* strip, int nameRadius)
{
    return new StripNamePanel(strip, build(strip), nameRadius);
}

// The constructor uses the name field and the button at once, so parts handed in from elsewhere
// must be filled in, not left at their null defaults.
StripNamePanel::StripNamePanel(StripBase* strip, const Parts& parts, int nameRadius)
    : QObject(strip), mStrip(strip), mParts(parts)
{
    mParts.lineEdit->setStyleSheet(
        QStringLiteral("QLineEdit {   color: rgb(161, 161, 161);   background-color: rgb(46, 46, 46);   border-radius: "
                       "%1px;   selection-color: rgb(0, 121, 107);   selection-background-color: rgb(224, 247, 250);}")
            .arg(nameRadius));
    // The condition is a callback, so it reads the strip's state when it is called rather than the
    // state at construction.
    mHover = new HoverCloseController(strip, mParts.lineEdit, mParts.closeButton, mParts.frame,
                                      [strip] { return strip->isChannelEnabled() && strip->isClosable(); });
    mNameField = new NameFieldController(strip, mParts.lineEdit, 6);
    // These string-based connections look the slots up by name at run time. Renaming a slot in a
    // strip still compiles, but the connection then fails with just a runtime warning.
    connect(mParts.lineEdit, SIGNAL(textChanged(QString)), strip, SLOT(on_lineEdit_textChanged(QString)));
    connect(mParts.lineEdit, SIGNAL(editingFinished()), strip, SLOT(on_lineEdit_editingFinished()));
    connect(mParts.closeButton, SIGNAL(clicked()), strip, SLOT(on_pushButtonClose_clicked()));
}

void StripNamePanel::trimName(const QString& text)
{
    mNameField->trim(text);
}

void StripNamePanel::finishName()
{
    mStrip->saveAttribute(QStringLiteral("ChannelName"), mNameField->finish(mStrip->defaultName()));
}

void StripNamePanel::close()
{
    // The report carries the default name, not the name the user typed, so a receiver can identify
    // the strip after a rename.
    emit mStrip->attributeChanged(mStrip->defaultName(), QStringLiteral("Hide"), QStringLiteral("1"));
    mHover->hideButton();
}

QFont StripNamePanel::fitNameBand(const QFont& font, double radiusFraction)
{
    // The font is derived from the field's current height, so the field must have its new geometry
    // before this call.
    const QFont fitted = NameBarFont::fitted(font, mParts.lineEdit->height());
    mParts.lineEdit->setFont(fitted);
    const int r = NameBarFont::cornerRadius(mStrip->width(), radiusFraction);
    StyleSheets::setIfChanged(mParts.frame, NameBarFont::frameStyle(r));
    StyleSheets::setIfChanged(mParts.lineEdit, NameBarFont::nameFieldStyle(r));
    return fitted;
}
