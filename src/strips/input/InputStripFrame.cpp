#include "strips/input/InputStripFrame.h"

#include "strips/common/HoverCloseController.h"
#include "strips/common/NameBarFont.h"
#include "strips/common/NameFieldController.h"
#include "strips/common/StripBase.h"

#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

InputStripFrame::InputStripFrame(StripBase* strip) : QObject(strip), mStrip(strip)
{
    auto* layout = new QGridLayout(strip);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    mFrame = new QFrame(strip);
    mFrame->setObjectName(QStringLiteral("frame"));
    mFrame->setFrameShape(QFrame::StyledPanel);
    mFrame->setFrameShadow(QFrame::Raised);
    layout->addWidget(mFrame, 0, 0);
    mLineEdit = new QLineEdit(mFrame);
    mLineEdit->setObjectName(QStringLiteral("lineEdit"));
    mLineEdit->setAlignment(Qt::AlignCenter);
    mClose = new QPushButton(strip);
    mClose->setObjectName(QStringLiteral("pushButtonClose"));
    mOverlay = new QWidget(mFrame);
    mOverlay->setObjectName(QStringLiteral("widgetOverlay"));
    mOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    mOverlay->setAttribute(Qt::WA_StyledBackground);
    mOverlay->hide();
    mFrame->setStyleSheet(QStringLiteral("QFrame {   background-color: #161616;   border-radius: 8px;}"));
    mOverlay->setStyleSheet(
        QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   border-radius: 8px;}"));
    mLineEdit->setStyleSheet(
        QStringLiteral("QLineEdit {   color: rgb(161, 161, 161);   background-color: rgb(46, 46, 46);   border-radius: "
                       "8px;   selection-color: rgb(0, 121, 107);   selection-background-color: rgb(224, 247, 250);}"));
    mHover = new HoverCloseController(strip, mLineEdit, mClose, mFrame,
                                      [strip] { return strip->isChannelEnabled() && strip->isClosable(); });
    mNameField = new NameFieldController(strip, mLineEdit, 6);
}

QString InputStripFrame::overlayStyle(int radius)
{
    return QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   border-top-left-radius: %1px; "
                          "border-top-right-radius: %1px;}")
        .arg(radius);
}

int InputStripFrame::layoutNameBand(const QFont& font, double radiusFraction)
{
    const int W = mStrip->width();
    const float h = float(mStrip->height()) / 100.0f;
    const int n = int(8 * h);
    mLineEdit->setGeometry(0, 0, W, n);
    const int c = int(float(n) / 100.0f * 50.0f);
    mClose->setGeometry(int(W - 1.3f * c), (n - c) / 2, c, c);
    mOverlay->setGeometry(0, 0, W, n);
    mLineEdit->setFont(NameBarFont::fitted(font, mLineEdit->height()));
    const int r = NameBarFont::cornerRadius(W, radiusFraction);
    mFrame->setStyleSheet(NameBarFont::frameStyle(r));
    mOverlay->setStyleSheet(overlayStyle(r));
    mLineEdit->setStyleSheet(NameBarFont::nameFieldStyle(r));
    return n;
}
