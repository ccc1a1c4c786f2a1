#pragma once

#include <QTreeWidget>

// The tree widget the settings trees derive from; nothing of its own yet.
class CustomTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CustomTreeWidget(QWidget* parent = nullptr);
};
