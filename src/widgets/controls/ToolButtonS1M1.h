#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QMenu;
class QToolButton;

// A text button that opens a menu of titled sub-menus at once; choosing an entry shows
// its text on the button and reports it on actionChanged.
class ToolButtonS1M1 : public QWidget
{
    Q_OBJECT

public:
    explicit ToolButtonS1M1(QWidget* parent = nullptr);

    ToolButtonS1M1* addMenu(QString name);
    ToolButtonS1M1* addAction(QString menu, QString action);
    ToolButtonS1M1* setCurrentAction(QString action);
    ToolButtonS1M1* setTextColor(const QColor& color);
    ToolButtonS1M1* setFont(QFont font);

    QToolButton* toolButton() const { return mToolButton; }
    QMenu* menu() const { return mMenu; }

signals:
    void actionChanged(QString actionName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void in_mMenu_triggered(QAction* action);

private:
    void relayout();

    QMenu* mMenu = nullptr;
    QToolButton* mToolButton = nullptr;
    QFont mFont;
    QString mWidestText;
    QString mTextColor = QStringLiteral("rgb(216, 216, 216)");
};
