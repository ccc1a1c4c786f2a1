#pragma once

#include <QColor>
#include <QComboBox>

// A read-only choice box: its face is a disabled, transparent line edit with the given
// text alignment, and a press anywhere on it opens the popup. Used through the ordinary
// QComboBox interface (items, current index, activated(int)).
class ComboBoxS1M3 : public QComboBox
{
    Q_OBJECT

public:
    ComboBoxS1M3(QWidget* parent, Qt::Alignment alignment);

    void setTextColor(const QColor& color);
    void setFont(const QFont& font);
    void setArrowScale(double scale);

    void showPopup() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QWidget* mPopupContainer = nullptr;
    double mArrowScale = 1.0;
    QColor mTextColor = Qt::white;
};
