#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class CircleS1M1;
class QLabel;
class QPushButton;

// One page of the auto-gain dialog: a countdown circle with a fixed state, one or two
// labels and one or two buttons. A button click reports (page, X, X) with X the button's
// report name. Each page class supplies the table of its widgets and places them in
// adjustLayout from its own rows.
class AutoGainS1M1_WidgetBase : public QWidget
{
    Q_OBJECT

public:
    // How one label or button sits on the page (fractions of the page's size). x < 0
    // centres the widget; textLines is the share of the height a line of text is fitted to
    // (labels), fontScale the factor on the fitted pixel size.
    struct Row
    {
        double x;
        double y;
        double width;
        double height;
        double textLines;
        double fontScale;
    };
    struct Button
    {
        QString report; // "Start", "Cancel", "Abandon", "Apply", "Retry"
        QString name;   // object name
        bool accent;    // green (Start, Apply) or grey
        Row row;
    };

    AutoGainS1M1_WidgetBase(QWidget* parent, int circleState, const QList<Row>& labels, const QList<Button>& buttons);
    ~AutoGainS1M1_WidgetBase() override;

    CircleS1M1* circle() const { return mCircle; }
    QLabel* label(int index) const { return mLabels.value(index); }
    QPushButton* button(int index) const { return mButtons.value(index); }
    int labelCount() const { return int(mLabels.size()); }
    int buttonCount() const { return int(mButtons.size()); }

    virtual void adjustLayout();

signals:
    void attributeChanged(QString objectName, QString attribute, QString value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(QWidget* widget, const Row& row);

    CircleS1M1* mCircle;
    QList<QLabel*> mLabels;
    QList<Row> mLabelRows;
    QList<QPushButton*> mButtons;
    QList<Button> mButtonRows;
};
