#pragma once

#include <QWidget>

class QPushButton;

// One row of the workspace selector's popup: a dustbin button at its right end. The row's
// object name is the workspace it stands for.
class ComboBoxS1M1_ItemS1M1 : public QWidget
{
    Q_OBJECT

public:
    explicit ComboBoxS1M1_ItemS1M1(QWidget* parent = nullptr);

    QPushButton* deleteButton() const { return mButtonDelete; }
    // Where the dustbin sits in a row of the given size: a square of 90 % of the row's
    // height at its right end, 1 % of its width from the edge, centred vertically.
    static QRect deleteButtonRect(const QSize& row);

signals:
    void deleteClicked(QString item);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mButtonDelete_clicked();

private:
    QPushButton* mButtonDelete = nullptr;
};
