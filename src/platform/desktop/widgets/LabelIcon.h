/*
 * A small composite widget whose text can be changed after construction, but not its icon.
 */
#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;

// An SVG icon beside a text.
class LabelIcon : public QWidget
{
    Q_OBJECT

public:
    LabelIcon(const QString& iconPath, QSize iconSize, QWidget* parent = nullptr, const QString& text = QString(),
              bool iconAfterText = false);

    void setText(const QString& text);
    void setLabelMinimumWidth(int width);
    // Owned by this widget, so callers may style it but must not delete it.
    QLabel* label() const { return m_label; }

private:
    QHBoxLayout* m_layout = nullptr;
    QLabel* m_label = nullptr;
};
