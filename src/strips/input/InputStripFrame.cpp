#include "strips/input/InputStripFrame.h"

#include "strips/common/NameBarFont.h"
#include "strips/common/StripBase.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

InputStripFrame::InputStripFrame(StripBase* strip) : StripNamePanel(strip, build(strip), 8), mStrip(strip)
{
    mOverlay = new QWidget(frame());
    mOverlay->setObjectName(QStringLiteral("widgetOverlay"));
    mOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    mOverlay->setAttribute(Qt::WA_StyledBackground);
    mOverlay->hide();
    mOverlay->setStyleSheet(
        QStringLiteral("QWidget {   background-color: rgba(31, 31, 31, 153);   border-radius: 8px;}"));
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
    lineEdit()->setGeometry(0, 0, W, n);
    const int c = int(float(n) / 100.0f * 50.0f);
    closeButton()->setGeometry(int(W - 1.3f * c), (n - c) / 2, c, c);
    mOverlay->setGeometry(0, 0, W, n);
    fitNameBand(font, radiusFraction);
    mOverlay->setStyleSheet(overlayStyle(NameBarFont::cornerRadius(W, radiusFraction)));
    return n;
}
