/*
 * Declares a window that loads its text from the path given at construction, exposes the label
 * holding it and signals when it is being closed.
 */
#pragma once

#include <QWidget>

class AutoWrappingLabel;

// A scrolling window showing one legal text resource.
class LegalTextWindow : public QWidget
{
    Q_OBJECT

public:
    LegalTextWindow(const QString& path, QWidget* parent = nullptr);

    AutoWrappingLabel* textLabel() const { return label; }

signals:
    void onClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void readFromFileIntoLabel(const QString& path, AutoWrappingLabel* label);

    AutoWrappingLabel* label = nullptr;
};
