#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

class QCheckBox;
class QMenu;
class QToolButton;

// An image button whose menu (styled for check-box entries) opens at once below the
// button's right edge and is kept on the screen; choosing an entry reports its text.
class ToolButtonS1M3 : public QWidget
{
    Q_OBJECT

public:
    explicit ToolButtonS1M3(QWidget* parent = nullptr);

    QToolButton* toolButton() const { return mToolButton; }
    QMenu* menu() const { return mMenu; }

signals:
    void actionChanged(QString actionName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mMenu_triggered(QAction* action);

private:
    QMenu* mMenu = nullptr;
    QToolButton* mToolButton = nullptr;
    QFont mFont;
    QString mWidestText;
    QString mTextColor = QStringLiteral("rgb(216, 216, 216)");
    QString mImagePath;
    QHash<QString, QCheckBox*> mCheckBoxes;
};
