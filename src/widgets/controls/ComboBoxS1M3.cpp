/*
 * A combo box that opens its list at once on a press anywhere in the closed box and takes the
 * sizes in its style sheet from its height. It is editable so that it has a line edit, whose text
 * can be aligned; the edit takes no typing, and the event filter turns presses on it into
 * showPopup(). Text colour and arrow scale are members that resizeEvent() reads when it builds the
 * sheet, so a change shows only once that runs.
 */
#include "widgets/controls/ComboBoxS1M3.h"

#include "widgets/StyleSheets.h"
#include "widgets/controls/RightAlignDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>

ComboBoxS1M3::ComboBoxS1M3(QWidget* parent, Qt::Alignment alignment) : QComboBox(parent)
{
    setItemDelegate(new RightAlignDelegate(this));
    // lineEdit() returns null until the box is editable, so this has to come before the edit is
    // set up.
    setEditable(true);
    QLineEdit* edit = lineEdit();
    edit->setReadOnly(true);
    edit->setDisabled(true);
    edit->setStyleSheet(QStringLiteral("background: transparent; border: none; color: white;"));
    edit->setAlignment(alignment);
    edit->installEventFilter(this);
    // The view's parent is the popup's container, a separate widget whose mouse events don't pass
    // through the box's own handlers; hence the filter.
    mPopupContainer = view()->parentWidget();
    mPopupContainer->installEventFilter(this);
    setAttribute(Qt::WA_NoMousePropagation);
}

void ComboBoxS1M3::setTextColor(const QColor& color)
{
    // Only stored here: the sheet takes it up at the next resize event or setArrowScale() call.
    mTextColor = color;
}

void ComboBoxS1M3::setFont(const QFont& font)
{
    // Qualified because this class's setFont() hides the base one; an unqualified call would
    // recurse without end.
    QWidget::setFont(font);
    lineEdit()->setFont(font);
}

void ComboBoxS1M3::setArrowScale(double scale)
{
    mArrowScale = scale;
    // An event with equal old and new sizes reruns the sheet building, as the scale changes no
    // geometry.
    QResizeEvent event(size(), size());
    resizeEvent(&event);
}

void ComboBoxS1M3::showPopup()
{
    // Open at once, without the slide animation.
    const bool animate = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
    // The effect setting belongs to the whole application, so the earlier value is put back right
    // after the popup is shown.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QComboBox::showPopup();
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, animate);
}

void ComboBoxS1M3::mousePressEvent(QMouseEvent*)
{
    showPopup();
}

bool ComboBoxS1M3::eventFilter(QObject* watched, QEvent* event)
{
    // Event filters run before the disabled edit discards the press, so it can still be caught
    // here. Returning true ends its handling.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        showPopup();
        return true;
    }
    if (watched == mPopupContainer) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The press that closes the popup must not be replayed onto the box.
            mPopupContainer->setAttribute(Qt::WA_NoMouseReplay);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Keeps the release from the container's own handler. The list view inside it isn't
            // watched, so releases sent to its rows still pick an entry.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBoxS1M3::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    const int h = height();
    const double s = mArrowScale;
    static const QString partA = QStringLiteral(R"(
        QComboBox {
            border: none;
            background-color: transparent;
            color: rgb(%3,%4,%5);
        }

        QComboBox::drop-down {
            border: none;
            subcontrol-origin: padding;
            subcontrol-position: top right;
            width: %1px;
        }

        QComboBox::down-arrow {
            image: url(:/Icon/down.svg);
            width: %1px;
            height: %1px;
        }
            
        QComboBox QScrollBar:vertical {
           background-color: #2e2e2e;
           border-radius: 0px;
           padding-top: 3px;
           padding-bottom: 3px;
           width: %2px;
        }
        QComboBox QScrollBar::handle:vertical {
           width: %2px;
           border-radius: 3px;
           background-color: rgb(112,112,112);
        }
        QComboBox QScrollBar::handle:vertical:hover {
           background-color: rgb(112,112,112);
        }
        QComboBox QScrollBar::add-line:vertical {
           border: none;
        }
        QComboBox QScrollBar::sub-line:vertical {
           border: none;
        }
        QComboBox QScrollBar::add-page:vertical {
           background: none;
        }
        QComboBox QScrollBar::sub-page:vertical {
           background: none;
        }
    )");
    static const QString partB = QStringLiteral(R"(
        QComboBox QAbstractItemView {
            background-color: #2e2e2e;
            color: rgb(%1,%2,%3);
            border: 1px solid #555;
            border-radius: 5px;
            outline: 0;
        }
        QComboBox QAbstractItemView::item:hover {
            background-color: #444;
        }
        QComboBox QAbstractItemView::item:selected {
            background-color: #444;
        }
    )");
    // Each arg() fills the lowest-numbered marker left, in all its places, so the order of calls
    // must follow %1 to %5. With h = 30 and s = 0.5 the arrow is 15px and the scroll bar 5px wide.
    const QString a =
        partA.arg(h * s).arg(h * s / 3).arg(mTextColor.red()).arg(mTextColor.green()).arg(mTextColor.blue());
    const QString b = partB.arg(mTextColor.red()).arg(mTextColor.green()).arg(mTextColor.blue());
    StyleSheets::setIfChanged(this, a + b);
}

void ComboBoxS1M3::wheelEvent(QWheelEvent* event)
{
    // Skipping the base handler keeps the wheel from changing the choice while the pointer is over
    // the closed box.
    event->ignore();
}
