#pragma once

#include <QLabel>

class QTextLayout;

// A plain-text label that wraps at word boundaries and, where a word is wider than the line (an address, a digest),
// inside the word: it never asks for more width than its widest character, and it asks for the height its whole text
// needs at the width it gets.
class WordBreakingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WordBreakingLabel(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins textMargins() const;
    // Lays the text out in lines at most `width` wide; returns the widest line's width and the lines' height.
    QSizeF layOut(QTextLayout& layout, qreal width) const;
};
